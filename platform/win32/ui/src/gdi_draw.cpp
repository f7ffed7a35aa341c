// Rectangles, pixels and block copies.
#include "gdi_objects.h"

namespace win32::ui {
namespace {

// Turns DC coordinates into surface coordinates by adding the DC's origin.
RECT to_target(const DeviceContext& dc, const RECT& rect) {
    return RECT{rect.left + dc.origin.x, rect.top + dc.origin.y, rect.right + dc.origin.x,
                rect.bottom + dc.origin.y};
}

} // namespace
} // namespace win32::ui

using namespace win32::ui;

// Fails for an unknown DC, a null rectangle, or a hollow or unknown brush; a DC with no surface
// reports success without drawing.
extern "C" int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = find_dc(handle);
    std::uint32_t pixel = 0;
    if (!dc || !rect || !brush_color(*dc, brush, pixel))
        return 0;
    if (dc->target)
        fill(*dc->target, dc->clip, to_target(*dc, *rect), pixel);
    return 1;
}

extern "C" int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = find_dc(handle);
    std::uint32_t pixel = 0;
    if (!dc || !rect || !brush_color(*dc, brush, pixel))
        return 0;
    if (dc->target)
        frame(*dc->target, dc->clip, to_target(*dc, *rect), pixel);
    return 1;
}

extern "C" BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = find_dc(handle);
    // The pixels lie two apart; the side columns start two below the top row and stop above the
    // bottom row, so no corner is inverted twice.
    if (!dc || !rect)
        return FALSE;
    if (!dc->target)
        return TRUE;
    // A dotted frame, inverted, so that drawing it twice removes it.
    RECT r = to_target(*dc, *rect);
    if (r.right <= r.left || r.bottom <= r.top)
        return TRUE;
    for (int x = r.left; x < r.right; x += 2) {
        invert(*dc->target, dc->clip, x, r.top);
        // A one-row or one-column rectangle would otherwise invert the same pixel twice and cancel
        // it.
        if (r.bottom - 1 != r.top)
            invert(*dc->target, dc->clip, x, r.bottom - 1);
    }
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        invert(*dc->target, dc->clip, r.left, y);
        if (r.right - 1 != r.left)
            invert(*dc->target, dc->clip, r.right - 1, y);
    }
    return TRUE;
}

// Returns the colour the pixel received after palette resolution.
extern "C" COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    DeviceContext* dc = find_dc(handle);
    if (!dc || !dc->target)
        return CLR_INVALID;
    std::uint32_t pixel = resolve_color(*dc, color);
    put(*dc->target, dc->clip, x + dc->origin.x, y + dc->origin.y, pixel);
    return colorref_of(pixel);
}

extern "C" COLORREF GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = find_dc(handle);
    if (!dc || !dc->target)
        return CLR_INVALID;
    int tx = x + dc->origin.x, ty = y + dc->origin.y;
    RECT r = intersect(dc->clip, dc->target->bounds());
    // Points outside the clip or surface read as CLR_INVALID.
    if (tx < r.left || tx >= r.right || ty < r.top || ty >= r.bottom)
        return CLR_INVALID;
    return colorref_of(dc->target->row(ty)[tx]);
}

// Only SRCCOPY is accepted; each pixel is copied only when its source lies inside the source clip
// and surface and its destination inside theirs, and every other pixel is skipped.
extern "C" BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source,
                       int sourceX, int sourceY, DWORD rop) {
    DeviceContext* to = find_dc(destination);
    DeviceContext* from = find_dc(source);
    if (!to || !from || rop != SRCCOPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!to->target || !from->target)
        return TRUE;
    RECT source_bounds = intersect(from->clip, from->target->bounds());
    RECT target_bounds = intersect(to->clip, to->target->bounds());
    for (int row = 0; row < height; ++row) {
        int sy = sourceY + from->origin.y + row, ty = y + to->origin.y + row;
        if (sy < source_bounds.top || sy >= source_bounds.bottom || ty < target_bounds.top ||
            ty >= target_bounds.bottom)
            continue;
        const std::uint32_t* in = from->target->row(sy);
        std::uint32_t* out = to->target->row(ty);
        for (int col = 0; col < width; ++col) {
            int sx = sourceX + from->origin.x + col, tx = x + to->origin.x + col;
            if (sx >= source_bounds.left && sx < source_bounds.right && tx >= target_bounds.left &&
                tx < target_bounds.right)
                out[tx] = in[sx];
        }
    }
    return TRUE;
}
