// The custom-properties dialog's error messages: a box over the dialog with
// the caption "Custom Properties Error", the error icon and an OK button.
#pragma once

#include "win32/types.h"

void ShowCustomPropertiesError(HWND owner, LPCWSTR text);
