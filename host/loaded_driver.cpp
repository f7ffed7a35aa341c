#include "loaded_driver.h"

#include "host_error.h"
#include "win32/error_text.h"
#include "win32/host_path.h"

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

// Why LoadLibraryW failed, from its last error. A module that is not found
// is opened as a file, for the system's reason.
std::string load_failure_reason(const std::u16string& path) {
    switch (GetLastError()) {
    case ERROR_BAD_EXE_FORMAT:
        return "not a driver module (not a complete shared object)";
    case ERROR_DLL_INIT_FAILED:
        return "its start-up failed";
    case ERROR_MOD_NOT_FOUND:
        break;
    default:
        return win32::last_error_reason();
    }
    if (!has_folder(path))
        return "not found beside the host nor in the current folder";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return win32::last_error_reason();
    CloseHandle(file);
    return "a module it needs was not found";
}

} // namespace

Loaded_Driver::Loaded_Driver(const std::u16string& path)
    : m_module(LoadLibraryW(name_as_given(path).c_str())) {
    if (m_module == nullptr)
        throw File_Error(win32::to_host_path(path), driver_load_failed, load_failure_reason(path));
}

} // namespace plothost
