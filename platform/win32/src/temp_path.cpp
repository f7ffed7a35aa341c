#include "win32/file.h"

#include "errno_map.h"
#include "temp_path.h"
#include "text_buffer.h"
#include "win32/host_path.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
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

// The folder GetTempPathW found first: the process keeps to it.
struct DecidedFolder {
    std::mutex lock;
    std::optional<std::string> folder;
};
DecidedFolder& decided() {
    static DecidedFolder* const instance = new DecidedFolder;
    return *instance;
}

// ERROR_SUCCESS when the decided folder, or else the first candidate that
// fits and is private, is (or becomes) the decided one.
DWORD decide_folder() {
    std::optional<std::string>& folder = decided().folder;
    if (folder)
        return check_private_folder(*folder);
    DWORD error = ERROR_PATH_NOT_FOUND;
    for (const std::string& candidate : candidate_folders()) {
        if (win32::to_windows_path(candidate).size() + 1 > MAX_PATH)
            continue;
        error = check_private_folder(candidate);
        if (error == ERROR_SUCCESS) {
            folder = candidate;
            break;
        }
    }
    return error;
}

} // namespace

namespace win32 {

void forget_temp_path() {
    std::lock_guard lock(decided().lock);
    decided().folder.reset();
}

} // namespace win32

extern "C" {

DWORD GetTempPathW(DWORD buffer_length, LPWSTR buffer) {
    if (buffer == nullptr && buffer_length > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(decided().lock);
    const DWORD error = decide_folder();
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return 0;
    }
    const std::u16string path = win32::to_windows_path(*decided().folder) + u'\\';
    if (!win32::copy_terminated(path, buffer, buffer_length))
        return static_cast<DWORD>(path.size() + 1);
    return static_cast<DWORD>(path.size());
}
}
