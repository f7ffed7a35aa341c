/*
 * Converts UTF-16 text to a code page with WideCharToMultiByte, either whole or cut to a byte
 * limit. narrow_text asks for the size first and converts second; narrow_text_cut converts the
 * whole text and, only when that is too long, rebuilds it one character at a time, so that no
 * multibyte sequence is split.
 */
#include "narrow_text.h"

#include "win32/codepage.h"

#include <limits>

namespace {

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool is_low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Code units of the character that starts at `at`: 2 for a surrogate pair.
std::size_t character_units(std::u16string_view text, std::size_t at) {
    // A high surrogate at the end, or one not followed by a low surrogate, counts as one unit on
    // its own.
    return at + 1 < text.size() && is_high_surrogate(text[at]) && is_low_surrogate(text[at + 1])
               ? 2
               : 1;
}

} // namespace

std::string narrow_text(UINT code_page, std::u16string_view text) {
    // WideCharToMultiByte takes int lengths, so a text longer than int can count yields an empty
    // result, as an empty text does.
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    const int units = static_cast<int>(text.size());
    // With a null buffer the call only reports the bytes needed.
    const int needed =
        WideCharToMultiByte(code_page, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    const int written = WideCharToMultiByte(code_page, 0, text.data(), units, bytes.data(), needed,
                                            nullptr, nullptr);
    // A failed second call leaves the result empty rather than a run of NUL bytes.
    bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return bytes;
}

std::string narrow_text_cut(UINT code_page, std::u16string_view text, std::size_t max_bytes) {
    std::string whole = narrow_text(code_page, text);
    if (whole.size() <= max_bytes)
        return whole;
    std::string cut;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t units = character_units(text, at);
        const std::string character = narrow_text(code_page, text.substr(at, units));
        // The cut stops at the first character that does not fit: with a limit of 5 and characters
        // of 2 bytes each, two characters (4 bytes) are kept.
        if (cut.size() + character.size() > max_bytes)
            break;
        cut += character;
        at += units;
    }
    return cut;
}
