#include "loaded_driver.h"

#include "driver_resource_library.h"
#include "host_error.h"
#include "installation.h"
#include "win32/error_text.h"
#include "win32/host_path.h"

#include <array>
#include <optional>
#include <vector>

namespace plothost {

namespace {

bool has_folder(const std::u16string& path) {
    return path.find_first_of(u"\\/") != std::u16string::npos;
}

// The module loader adds ".dll" to a file name without an extension; a
// trailing dot keeps the name as the user gave it.
std::u16string name_as_given(const std::u16string& path) {
    const std::size_t file_start = path.find_last_of(u"\\/") + 1;
    if (path.find(u'.', file_start) == std::u16string::npos)
        return path + u".";
    return path;
}

// Where the loader looks for a module: a path as given; a bare name beside
// the host, then in the current folder.
std::vector<std::u16string> module_places(const std::u16string& path) {
    if (has_folder(path))
        return {path};
    const std::u16string beside_host = host_folder();
    if (beside_host.empty())
        return {path};
    return {beside_host + path, path};
}

bool holds_file(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The driver's start-up fails when it finds no resource library.
std::string start_up_failure(const std::u16string& module) {
    const std::array<std::u16string, 2> places = resource_library_places(module);
    if (holds_file(places[0]) || holds_file(places[1]))
        return "its start-up failed";
    return "its start-up failed: no resource library at " + win32::to_host_path(places[0]) +
           " nor at " + win32::to_host_path(places[1]);
}

struct Load_Failure {
    std::u16string file; // the place the reason is about
    std::string reason;
};

// Why LoadLibraryW failed, from its last error. Where the loader looked,
// the module is opened as a file: for the system's reason, or for what a
// module that is there lacks. A bare name's place that holds something but
// no module (a folder) is passed over, as the loader does.
Load_Failure load_failure(const std::u16string& path) {
    const DWORD error = GetLastError();
    if (error == ERROR_BAD_EXE_FORMAT)
        return {path, "not a driver module (not a complete shared object)"};
    if (error != ERROR_MOD_NOT_FOUND && error != ERROR_DLL_INIT_FAILED)
        return {path, win32::last_error_reason()};
    std::optional<Load_Failure> passed_over;
    for (const std::u16string& place : module_places(path)) {
        const HANDLE file = CreateFileW(place.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const bool nothing_there =
                GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
            if (has_folder(path))
                return {place, win32::last_error_reason()};
            if (!nothing_there && !passed_over)
                passed_over = Load_Failure{place, win32::last_error_reason()};
            continue;
        }
        CloseHandle(file);
        if (error == ERROR_DLL_INIT_FAILED)
            return {place, start_up_failure(place)};
        return {place, "a module it needs was not found"};
    }
    if (passed_over)
        return *passed_over;
    return {path, "not found beside the host nor in the current folder"};
}

} // namespace

Loaded_Driver::Loaded_Driver(const std::u16string& path)
    : m_module(LoadLibraryW(name_as_given(path).c_str())) {
    if (m_module == nullptr) {
        const Load_Failure failure = load_failure(path);
        throw File_Error(win32::to_host_path(failure.file), driver_load_failed, failure.reason);
    }
}

} // namespace plothost
