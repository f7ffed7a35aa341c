// Static texts, frames and pictures.
#include <algorithm>

#include "win32/controls.h"
#include "win32/dialog.h"

#include "control_paint.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {
namespace {

// Adds the handle stored by STM_SETIMAGE to the shared control state; it starts null and is only
// swapped here, never drawn or released.
struct StaticData : ControlData {
    HANDLE image = nullptr;
};

void paint(HWND hwnd, const Window& window) {
    PaintScope scope(hwnd);
    HDC dc = scope.dc();
    RECT client = scope.client();
    bool enabled = !(window.style & WS_DISABLED);
    // The type bits pick one case; picture and rectangle types return after drawing, and every
    // text type falls through to the label code below.
    switch (window.style & SS_TYPEMASK) {
    case SS_ICON:
    case SS_BITMAP: {
        // A picture shows as its frame; the image data is not drawn.
        frame_system(dc, client, COLOR_BTNSHADOW);
        return;
    }
    case SS_BLACKRECT:
        fill_system(dc, client, COLOR_WINDOWFRAME);
        return;
    case SS_GRAYRECT:
        fill_system(dc, client, COLOR_BTNSHADOW);
        return;
    case SS_WHITERECT:
        fill_system(dc, client, COLOR_WINDOW);
        return;
    case SS_BLACKFRAME:
        frame_system(dc, client, COLOR_WINDOWFRAME);
        return;
    case SS_GRAYFRAME:
    case SS_ETCHEDFRAME:
        frame_system(dc, client, COLOR_BTNSHADOW);
        return;
    case SS_WHITEFRAME:
        frame_system(dc, client, COLOR_WINDOW);
        return;
    }
    fill_system(dc, client, COLOR_BTNFACE);
    if (window.style & SS_SUNKEN)
        frame_system(dc, client, COLOR_BTNSHADOW);
    // Only an exact SS_CENTER or SS_RIGHT type changes the alignment; any other text type is drawn
    // left-aligned.
    Align align = Align::left;
    if ((window.style & SS_TYPEMASK) == SS_CENTER)
        align = Align::center;
    else if ((window.style & SS_TYPEMASK) == SS_RIGHT)
        align = Align::right;
    RECT text_area = client;
    // With SS_SUNKEN the text area shrinks by one pixel on each side, so the label stays inside
    // the frame drawn above.
    if (window.style & SS_SUNKEN)
        InflateRect(&text_area, -1, -1);
    // Text starts at the top, one line per 13 pixels; this draws the first line.
    text_area.bottom = std::min(text_area.bottom, text_area.top + 13);
    draw_label(dc, text_area, window.text, enabled, align);
}

// Handles the image messages, the dialog code and painting; everything else goes to
// DefWindowProcW. STM_SETIMAGE ignores the image type in wParam and returns the handle it
// replaced, so a caller that owns the old image gets it back and can release it.
LRESULT static_message(HWND hwnd, Window& window, StaticData& data, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    switch (message) {
    case STM_SETIMAGE: {
        HANDLE previous = data.image;
        data.image = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(data.image);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_PAINT:
        paint(hwnd, window);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// The window procedure: control_proc is given StaticData as the state type and static_message as
// the handler.
LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return control_proc<StaticData, static_message>(hwnd, message, wParam, lParam);
}

} // namespace win32::ui
