// Conversion between UTF-16 and a code page, the work behind
// WideCharToMultiByte and MultiByteToWideChar.
#pragma once

#include "win32/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// The code page a code-page argument stands for (CP_ACP and CP_THREAD_ACP:
// the ANSI code page; CP_OEMCP: 437).
UINT actual_code_page(UINT code_page);

// Whether the C library can convert the code page.
bool code_page_available(UINT code_page);

struct EncodedText {
    std::string bytes;
    bool used_default = false;
};

// nullopt: unknown code page, or a unit without mapping while strict.
// Without strict, such a unit becomes default_char (in UTF-8, U+FFFD).
std::optional<EncodedText> encode(UINT code_page, std::u16string_view text, char default_char,
                                  bool strict);
// nullopt: unknown code page, or an invalid byte sequence while strict.
// Without strict, such a byte becomes U+FFFD.
std::optional<std::u16string> decode(UINT code_page, std::string_view bytes, bool strict);

} // namespace win32
