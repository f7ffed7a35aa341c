// Posted messages and the painting of invalid windows.
#pragma once

#include "win32/window.h"

namespace win32::ui {

// Delivers every posted message (also those posted meanwhile), then sends
// WM_PAINT to the visible windows that are invalid.
void pump_messages();
void paint_invalid_windows();

// The CBT hook chain; a non-zero answer to HCBT_CREATEWND refuses creation.
LRESULT call_cbt_hooks(int code, WPARAM wParam, LPARAM lParam);

} // namespace win32::ui
