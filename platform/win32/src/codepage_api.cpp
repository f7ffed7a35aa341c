/*
 * Implements GetACP, WideCharToMultiByte and MultiByteToWideChar on top of encode and decode. Each
 * first checks flags and arguments, then converts the whole input into a string, and finally
 * deliver either copies it into the caller's buffer or reports the size needed. Every failure
 * answers 0 and sets the reason through SetLastError.
 */
#include "win32/codepage.h"

#include "code_page_conversion.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace win32;

namespace {

// The length a count stands for: -1 takes the text with its terminator.
template <typename Char> std::optional<std::size_t> input_length(const Char* text, int count) {
    // Counts below -1 are rejected. -1 measures up to the terminator and includes it, so the
    // output is terminated too: "abc" with -1 is 4 units long.
    if (count < -1)
        return std::nullopt;
    return count == -1 ? std::char_traits<Char>::length(text) + 1 : static_cast<std::size_t>(count);
}

// Hands a converted text to the caller's buffer by the size rules.
template <typename Char> int deliver(std::basic_string_view<Char> text, Char* out, int out_size) {
    // A result longer than INT_MAX cannot be reported as an int count, so it is refused instead.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int needed = static_cast<int>(text.size());
    // An out_size of 0 is a size query: the length is returned and nothing is written, even when
    // out is null.
    if (out_size == 0)
        return needed;
    if (needed > out_size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // No terminator is added; the output has one only when the input length included one.
    std::copy(text.begin(), text.end(), out);
    return needed;
}

} // namespace

extern "C" {

UINT GetACP() {
    return actual_code_page(CP_ACP);
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide_text, int wide_count, LPSTR bytes,
                        int byte_size, LPCSTR default_char, BOOL* used_default_char) {
    const bool utf8 = actual_code_page(code_page) == CP_UTF8;
    // For UTF-8 only WC_ERR_INVALID_CHARS passes; for other code pages only WC_NO_BEST_FIT_CHARS,
    // which is accepted but not passed on to encode.
    const DWORD allowed = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    if ((flags & ~allowed) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const std::optional<std::size_t> length =
        wide_text != nullptr ? input_length(wide_text, wide_count) : std::nullopt;
    // Empty input is invalid rather than a zero-length result. With UTF-8, any default_char or
    // used_default_char pointer is rejected.
    if (!length || *length == 0 || byte_size < 0 || (bytes == nullptr && byte_size != 0) ||
        (utf8 && (default_char != nullptr || used_default_char != nullptr)) ||
        !code_page_available(code_page)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A null or empty default_char falls back to '?'.
    const char replacement = default_char != nullptr && *default_char != '\0' ? *default_char : '?';
    const std::optional<EncodedText> encoded =
        encode(code_page, std::u16string_view(wide_text, *length), replacement,
               (flags & WC_ERR_INVALID_CHARS) != 0);
    if (!encoded) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (used_default_char != nullptr)
        *used_default_char = encoded->used_default ? TRUE : FALSE;
    return deliver(std::string_view(encoded->bytes), bytes, byte_size);
}

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR bytes, int byte_count, LPWSTR wide_text,
                        int wide_size) {
    // MB_PRECOMPOSED is accepted, but only MB_ERR_INVALID_CHARS reaches decode, as its strict
    // switch.
    if ((flags & ~static_cast<DWORD>(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const std::optional<std::size_t> length =
        bytes != nullptr ? input_length(bytes, byte_count) : std::nullopt;
    if (!length || *length == 0 || wide_size < 0 || (wide_text == nullptr && wide_size != 0) ||
        !code_page_available(code_page)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    const std::optional<std::u16string> decoded =
        decode(code_page, std::string_view(bytes, *length), strict);
    if (!decoded) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return deliver(std::u16string_view(*decoded), wide_text, wide_size);
}
}
