// Case folding of UTF-16 text for comparisons without regard to case.
#pragma once

#include <string_view>

namespace win32 {

// The lower-case form of the Latin (ASCII, Latin-1, Latin Extended-A), Greek
// and Cyrillic capital letters; every other unit is itself.
char16_t fold_case(char16_t c);

bool equal_ignoring_case(std::u16string_view left, std::u16string_view right);

} // namespace win32
