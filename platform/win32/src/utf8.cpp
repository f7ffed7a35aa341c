/*
 * Converts between UTF-16 and UTF-8 through the code page converter, answering an empty string
 * both for empty input and when conversion fails.
 */
#include "win32/utf8.h"

#include "code_page_conversion.h"

#include "win32/codepage.h"

namespace win32 {

std::string utf16_to_utf8(std::u16string_view text) {
    if (text.empty())
        return {};
    // '?' is the replacement byte handed to encode.
    std::optional<EncodedText> encoded = encode(CP_UTF8, text, '?', false);
    return encoded ? std::move(encoded->bytes) : std::string();
}

std::u16string utf8_to_utf16(std::string_view text) {
    if (text.empty())
        return {};
    std::optional<std::u16string> decoded = decode(CP_UTF8, text, false);
    return decoded ? std::move(*decoded) : std::u16string();
}

} // namespace win32
