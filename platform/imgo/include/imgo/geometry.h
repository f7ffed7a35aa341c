// Sizes and positions in pixels: x counts columns from the left, y rows from
// the top.
#pragma once

#include <cstdint>

namespace Imgo {

struct Size {
    std::int32_t width;
    std::int32_t height;
};
static_assert(sizeof(Size) == 8);

struct Point {
    std::int32_t x;
    std::int32_t y;
};
static_assert(sizeof(Point) == 8);

} // namespace Imgo
