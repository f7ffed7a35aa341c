// Pixel memory that bitmaps and window surfaces draw on: 0x00RRGGBB, rows
// top down. Every write is clipped once to a rectangle, then rows are stepped.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/geometry.h"

namespace win32::ui {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface(int w, int h, std::uint32_t fill = 0xFFFFFF)
        : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}
    RECT bounds() const { return RECT{0, 0, width, height}; }
    std::uint32_t* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
};

RECT intersect(const RECT& a, const RECT& b);
void fill(Surface& surface, const RECT& clip, const RECT& area, std::uint32_t color);
void invert(Surface& surface, const RECT& clip, int x, int y);
void put(Surface& surface, const RECT& clip, int x, int y, std::uint32_t color);
// A one-pixel frame just inside the area.
void frame(Surface& surface, const RECT& clip, const RECT& area, std::uint32_t color);

// COLORREF (0x00BBGGRR) <-> surface pixel (0x00RRGGBB).
inline std::uint32_t pixel_of(std::uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
inline std::uint32_t colorref_of(std::uint32_t pixel) {
    return pixel_of(pixel);
}

} // namespace win32::ui
