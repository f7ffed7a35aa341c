/*
 * Converts text between UTF-16 and UTF-8 with the Windows code page calls, each in two passes: the
 * first asks for the size, the second fills a buffer of that size. to_utf8 gives an empty string
 * for empty, too long or unconvertible input.
 */
#include "utf8.h"

#include "win32/codepage.h"

#include <climits>

namespace odrin::conf {

std::string to_utf8(std::u16string_view text) {
    // One UTF-16 unit becomes at most 3 UTF-8 bytes, so this bound keeps the byte count within
    // int.
    if (text.empty() || text.size() > INT_MAX / 3)
        return {};
    const int wide_count = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_count, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_count, bytes.data(), size, nullptr,
                            nullptr);
    return bytes;
}

std::optional<ZT_String> from_utf8(std::string_view text) {
    // Handled before the call, whose 0 result would otherwise read as a failure.
    if (text.empty())
        return ZT_String();
    if (text.size() > INT_MAX)
        return std::nullopt;
    const int byte_count = static_cast<int>(text.size());
    const int size =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), byte_count, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::u16string wide(static_cast<std::size_t>(size), u'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), byte_count, wide.data(),
                            size) != size)
        return std::nullopt;
    return ZT_String(std::u16string_view(wide));
}

} // namespace odrin::conf
