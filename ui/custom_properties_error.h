// The custom-properties dialog's error messages: a box over the dialog with
// the caption "Custom Properties Error", the error icon and an OK button.
#pragma once

#include "win32/types.h"

#include <string_view>

void ShowCustomPropertiesError(HWND owner, LPCWSTR text);

// A file that could not be written or read: what failed, the file and the
// system's reason, each on a line of its own.
void ShowCustomPropertiesFileError(HWND owner, std::u16string_view what, std::u16string_view file,
                                   std::u16string_view reason);
