/*
 * Finds the folder of the running executable and derives the default driver's path from that
 * folder's parent.
 */
#include "installation.h"

#include <windows.h>

namespace plothost {

std::u16string host_folder() {
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Zero means the call failed and MAX_PATH means the path was truncated; both give an empty
    // folder.
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::u16string folder(path, length);
    // Keeps the trailing backslash; with none found, npos + 1 is 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(u'\\') + 1);
}

std::u16string default_driver_path() {
    const std::u16string folder = host_folder();
    // The search starts at size() - 2 to skip the folder's own trailing backslash, e.g.
    // "C:\app\bin\" gives "C:\app\".
    const std::size_t parent_end = folder.find_last_of(u'\\', folder.size() - 2) + 1;
    return folder.substr(0, parent_end) + u"drivers\\velko_lf4xx6xx_en15_64_12.zdi";
}

} // namespace plothost
