// The swatch grid: a control showing the 256 palette colours, 16 a row, with
// the chosen one framed. A click chooses a swatch.
#pragma once

#include "win32/window.h"

namespace colorpicker {

// wParam the palette index to frame.
inline constexpr UINT grid_set_choice = WM_USER + 0;
// Answers the framed palette index.
inline constexpr UINT grid_get_choice = WM_USER + 1;
// Sent to the parent in WM_COMMAND when a click chose a swatch.
inline constexpr WORD grid_choice_changed = 1;

// The class "ColorSwatchGrid" of the module; registering twice is harmless.
bool register_swatch_grid(HINSTANCE instance);
void unregister_swatch_grid(HINSTANCE instance);

} // namespace colorpicker
