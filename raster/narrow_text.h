// Wide texts turned into the narrow texts the print module takes.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>
#include <string_view>

// The text in the code page; characters the code page lacks become its
// default character. Empty when the code page cannot be used.
std::string narrow_text(UINT code_page, std::u16string_view text);

// As many whole characters of the text as fit in `max_bytes` bytes in the
// code page: a character of several bytes is never split.
std::string narrow_text_cut(UINT code_page, std::u16string_view text, std::size_t max_bytes);
