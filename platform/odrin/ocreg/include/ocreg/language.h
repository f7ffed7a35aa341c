// Language folder of the installation: the name of the folder beside a
// driver that holds its language-specific files ("en", "fr", ...).
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string_view>

extern "C" {
// The language folder name. The text stays valid for the life of the
// process; it changes only through ocreg::set_language.
LPCWSTR GetLanguage();
}

namespace ocreg {

// Longest folder name, in characters.
inline constexpr std::size_t language_name_capacity = 15;

// Sets the folder name GetLanguage answers (the host's or a test's choice).
// Refuses, keeping the current name, an empty name, one longer than
// language_name_capacity, or one holding a path separator.
bool set_language(std::u16string_view folder_name);

// Back to "en".
void reset_language();

} // namespace ocreg
