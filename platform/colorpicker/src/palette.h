// The picker's 256 palette colours (0x00BBGGRR).
#pragma once

#include <array>

namespace colorpicker {

using Palette = std::array<int, 256>;

// 0 to 7 the basic colours, 8 and 9 two near-whites, 10 to 249 24 hues in
// steps of 15 degrees with five brightnesses each, every one followed by its
// pastel (half the saturation), 250 to 255 greys.
const Palette& palette();

} // namespace colorpicker
