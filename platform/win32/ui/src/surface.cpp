/*
 * Clips and draws on a Surface: rectangle fills, one-pixel frames, single pixels and inversions.
 * Each operation first cuts its target down to the caller's clip and the surface bounds, so the
 * loops that follow index rows directly without further checks.
 */
#include "surface.h"

#include <algorithm>

namespace win32::ui {

// An empty overlap comes back with zero width or height instead of a negative one, so loops over
// it run zero times; a={0,0,10,10} and b={20,0,30,10} give {20,0,20,10}.
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

void fill(Surface& surface, const RECT& clip, const RECT& area, std::uint32_t color) {
    RECT r = intersect(intersect(area, clip), surface.bounds());
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = surface.row(y);
        std::fill(row + r.left, row + r.right, color);
    }
}

void put(Surface& surface, const RECT& clip, int x, int y, std::uint32_t color) {
    RECT r = intersect(clip, surface.bounds());
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
        surface.row(y)[x] = color;
}

// XOR with 0xFFFFFF flips all three colour bytes and leaves the top byte unchanged, so inverting
// the same pixel twice restores it.
void invert(Surface& surface, const RECT& clip, int x, int y) {
    RECT r = intersect(clip, surface.bounds());
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
        surface.row(y)[x] ^= 0xFFFFFF;
}

// The four edges are separate one-pixel fills, each clipped on its own; a one-pixel-wide area gets
// overlapping strips of the same colour.
void frame(Surface& surface, const RECT& clip, const RECT& area, std::uint32_t color) {
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    fill(surface, clip, RECT{area.left, area.top, area.right, area.top + 1}, color);
    fill(surface, clip, RECT{area.left, area.bottom - 1, area.right, area.bottom}, color);
    fill(surface, clip, RECT{area.left, area.top, area.left + 1, area.bottom}, color);
    fill(surface, clip, RECT{area.right - 1, area.top, area.right, area.bottom}, color);
}

} // namespace win32::ui
