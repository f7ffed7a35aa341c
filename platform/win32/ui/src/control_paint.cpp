/*
 * Drawing helpers for the built-in controls: PaintScope holds a BeginPaint until its destructor
 * ends it and notes the client rectangle; fill_system and frame_system paint with system colour
 * brushes; draw_label places and draws one clipped line of text.
 */
#include "control_paint.h"

#include "win32/window.h"

#include "text_face.h"

namespace win32::ui {

PaintScope::PaintScope(HWND hwnd) : hwnd_(hwnd) {
    BeginPaint(hwnd, &paint_);
    GetClientRect(hwnd, &client_);
}

PaintScope::~PaintScope() {
    EndPaint(hwnd_, &paint_);
}

void fill_system(HDC dc, const RECT& area, int color_index) {
    FillRect(dc, &area, GetSysColorBrush(color_index));
}

void frame_system(HDC dc, const RECT& area, int color_index) {
    FrameRect(dc, &area, GetSysColorBrush(color_index));
}

void draw_label(HDC dc, const RECT& area, std::u16string_view text, bool enabled, Align align) {
    // Width comes from text::width, not the DC's font. Centring 40 pixels in a 100-wide area gives
    // x = left + 30; wider text starts left of the area and is clipped.
    int width = text::width(text);
    int x = area.left;
    if (align == Align::center)
        x = area.left + (area.right - area.left - width) / 2;
    else if (align == Align::right)
        x = area.right - width;
    int y = area.top + (area.bottom - area.top - text::line_height) / 2;
    int old_mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old_color = SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &area, text.data(), static_cast<UINT>(text.size()), nullptr);
    SetTextColor(dc, old_color);
    SetBkMode(dc, old_mode);
}

} // namespace win32::ui
