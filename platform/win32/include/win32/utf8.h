// UTF-16 <-> UTF-8, for the texts this system keeps in files, paths and on
// the terminal. The same conversion as WideCharToMultiByte and
// MultiByteToWideChar with CP_UTF8, without their buffer handling.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// A lone surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);
// A byte that starts no well-formed sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

} // namespace win32
