// What of a raster device's window reaches the paper: the part page output
// sends to the print module, read from the window the device reports after
// establish_configuration (the window size of its current renderer
// options). Device units: x from column 0 to the right, y up.
//
// The page image is one column and one row larger than the window. Page
// output sends the band, the window's first columns, and the window's rows
// from the top down to y = 1: the image's last row (y = 0) is never sent,
// and on roll paper borderless the row above it neither.
//
// Header only, so that a host that loads the driver plans its pages by the
// same rules.
#pragma once

#include "odrin/int_xy.h"

#include <cstdint>
#include <string_view>

// The window is wider than the band by these columns.
inline constexpr std::int32_t window_columns_beyond_band = 9;

// The paper source of roll paper borderless.
inline constexpr std::u16string_view borderless_paper_source = u"P2";

struct Sent_Area {
    std::int32_t last_column; // columns 0 .. last_column
    std::int32_t bottom;      // rows y = bottom .. top
    std::int32_t top;
};

constexpr Sent_Area sent_area(const ZT_Int_XY& window, bool borderless) noexcept {
    return {window.x - window_columns_beyond_band - 1, borderless ? 2 : 1, window.y};
}
