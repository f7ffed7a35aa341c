/*
 * Turns the system's temporary folder into a host path without trailing separators, or throws
 * Host_Error with the system's reason.
 */
#include "temporary_folder.h"

#include "host_error.h"

#include "win32/error_text.h"
#include "win32/host_path.h"

#include <windows.h>

namespace plothost {

std::string temporary_folder() {
    WCHAR path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    // A result above MAX_PATH is the buffer size the path would need, so a path too long counts as
    // none.
    if (length == 0 || length > MAX_PATH)
        throw Host_Error("the system names no private temporary folder for the driver (" +
                         win32::last_error_reason() + "); nothing was changed");
    std::string folder = win32::to_host_path(std::u16string_view(path, length));
    // A lone "/" is kept, so the result is never emptied.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace plothost
