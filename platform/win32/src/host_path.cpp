/*
 * Converts paths between UTF-8 host form and UTF-16 Windows form by changing the encoding and
 * swapping separators. Drive letters and every other character pass through unchanged.
 */
#include "win32/host_path.h"

#include "win32/utf8.h"

namespace win32 {

std::string to_host_path(std::u16string_view windows_path) {
    std::string path = utf16_to_utf8(windows_path);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::u16string to_windows_path(std::string_view host_path) {
    std::u16string path = utf8_to_utf16(host_path);
    for (char16_t& c : path)
        if (c == u'/')
            c = u'\\';
    return path;
}

} // namespace win32
