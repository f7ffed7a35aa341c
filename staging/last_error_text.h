// The system's reason for the calling thread's last error, as a person reads
// it ("No space left on device").
#pragma once

#include "win32/types.h"

#include <string>

// Writes the text, always terminated, into `text` of `capacity` characters
// (at least 1).
void LastErrorText(WCHAR* text, DWORD capacity) noexcept;

std::u16string LastErrorText();
