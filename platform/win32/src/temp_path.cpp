#include "win32/file.h"

#include "errno_map.h"
#include "text_buffer.h"
#include "win32/host_path.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Makes the folder at path with mode 0700 when missing. ERROR_SUCCESS when it
// is a real folder (not a link) of this user that no one else may enter.
DWORD check_private_folder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return win32::error_from_errno(errno);
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ERROR_ACCESS_DENIED;
    struct stat status {};
    const bool private_folder = fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) &&
                                status.st_uid == geteuid() && (status.st_mode & 077) == 0;
    close(fd);
    return private_folder ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// An absolute folder from the environment, without trailing separators.
std::string environment_folder(const char* name) {
    const char* value = std::getenv(name);
    std::string folder = value != nullptr && value[0] == '/' ? std::string(value) : std::string{};
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder == "/" ? std::string{} : folder;
}

// The user's runtime folder first, then the temporary folder.
std::vector<std::string> candidate_folders() {
    std::vector<std::string> folders;
    if (const std::string runtime = environment_folder("XDG_RUNTIME_DIR"); !runtime.empty())
        folders.push_back(runtime + "/velko");
    std::string temporary = environment_folder("TMPDIR");
    if (temporary.empty())
        temporary = "/tmp";
    folders.push_back(temporary + "/velko-" + std::to_string(geteuid()));
    return folders;
}

} // namespace

extern "C" {

DWORD GetTempPathW(DWORD buffer_length, LPWSTR buffer) {
    if (buffer == nullptr && buffer_length > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD error = ERROR_PATH_NOT_FOUND;
    for (const std::string& folder : candidate_folders()) {
        const std::u16string path = win32::to_windows_path(folder) + u'\\';
        if (path.size() > MAX_PATH)
            continue;
        error = check_private_folder(folder);
        if (error != ERROR_SUCCESS)
            continue;
        if (!win32::copy_terminated(path, buffer, buffer_length))
            return static_cast<DWORD>(path.size() + 1);
        return static_cast<DWORD>(path.size());
    }
    SetLastError(error);
    return 0;
}
}
