// Playing the user of the colour picker "color.dll": the swatch grid has 16
// swatches a row, index 0 at the top left, one every 14 pixels.
#pragma once

#include "colorpicker/picker_ids.h"
#include "win32/automation.h"

namespace colorpicker {

inline constexpr int grid_columns = 16;
inline constexpr int swatch_pitch = 14; // pixels from one swatch to the next
inline constexpr int swatch_size = 12;  // then a gap of 2

// The swatch of a palette index in the grid's client area.
inline RECT swatch_rect(int index) {
    const int left = (index % grid_columns) * swatch_pitch;
    const int top = (index / grid_columns) * swatch_pitch;
    return RECT{left, top, left + swatch_size, top + swatch_size};
}

// Clicks the swatch of a palette index; OK then answers it.
inline win32::automation::Action pick_swatch(int index) {
    const RECT swatch = swatch_rect(index);
    return win32::automation::click_at(
        IDC_SWATCH_GRID, POINT{(swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2});
}

} // namespace colorpicker
