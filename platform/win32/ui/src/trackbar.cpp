// Trackbars (sliders): range, position, ticks, page size, custom draw and
// the notifications of a drag.
#include <algorithm>

#include "win32/controls.h"
#include "win32/dialog.h"

#include "control_internal.h"
#include "control_paint.h"
#include "input_state.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {
namespace {

// The thumb is 2*5+1 = 11 pixels wide, centred on the position's x; the channel is inset by this
// plus 2 so the thumb stays inside the client area at both ends.
constexpr int thumb_half_width = 5;

// Starts with the range 0..100, position 0, one tick per unit, a page of 20 and a line of 1.
struct TrackbarData : ControlData {
    int min = 0;
    int max = 100;
    int position = 0;
    int tick_frequency = 1;
    int page_size = 20;
    int line_size = 1;

    // The upper bound is max(min, max) because std::clamp needs hi >= lo; with an inverted range
    // such as min 10, max 5 the position is pinned to 10.
    void clamp() { position = std::clamp(position, min, std::max(min, max)); }
};

// Repaints only when the message's redraw flag is nonzero; the background is not erased because
// draw fills the whole client area.
void changed(HWND hwnd, WPARAM redraw) {
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
}

template <class T> LRESULT exchange(T& field, T value) {
    T old = field;
    field = value;
    return static_cast<LRESULT>(old);
}

// Top-level trackbars send nothing. The position travels in the high word cut to 16 bits, so 70000
// arrives as 4464; the trackbar's handle goes in lParam.
void scroll(HWND hwnd, const Window& window, WORD code, int position) {
    if (!window.is_child())
        return;
    UINT message = window.style & TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(window.parent, message, MAKEWPARAM(code, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Returns the parent's answer, or CDRF_DODEFAULT for a top-level trackbar; the record lives on the
// stack only for the duration of the send.
LRESULT custom_draw(HWND hwnd, const Window& window, HDC dc, const RECT& client, DWORD stage) {
    if (!window.is_child())
        return CDRF_DODEFAULT;
    NMCUSTOMDRAW record{};
    record.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(window.id), NM_CUSTOMDRAW};
    record.dwDrawStage = stage;
    record.hdc = dc;
    record.rc = client;
    return SendMessageW(window.parent, WM_NOTIFY, static_cast<WPARAM>(window.id),
                        reinterpret_cast<LPARAM>(&record));
}

void draw(HDC dc, const Window& window, const TrackbarData& data, const RECT& client) {
    fill_system(dc, client, COLOR_BTNFACE);
    // For a client area 100 wide, the channel runs from x=7 to x=93.
    int left = client.left + thumb_half_width + 2, right = client.right - thumb_half_width - 2;
    int middle = (client.top + client.bottom) / 2 - 2;
    RECT channel{left, middle - 2, right, middle + 2};
    fill_system(dc, channel, COLOR_WINDOW);
    frame_system(dc, channel, COLOR_BTNSHADOW);
    // At least 1, so an empty or inverted range does not divide by zero; with 0..100, x_of(50) = 7
    // + 86*50/100 = 50.
    int span = std::max(1, data.max - data.min);
    auto x_of = [&](int value) { return left + (right - left) * (value - data.min) / span; };
    // Ticks need TBS_AUTOTICKS, and TBS_NOTICKS wins over it; each tick is one pixel wide, drawn
    // from 5 to 2 pixels above the bottom.
    if ((window.style & TBS_AUTOTICKS) && !(window.style & TBS_NOTICKS)) {
        for (int value = data.min; value <= data.max; value += std::max(1, data.tick_frequency)) {
            RECT tick{x_of(value), client.bottom - 5, x_of(value) + 1, client.bottom - 2};
            fill_system(dc, tick, COLOR_BTNTEXT);
        }
    }
    int x = x_of(data.position);
    RECT thumb{x - thumb_half_width, middle - 7, x + thumb_half_width + 1, middle + 8};
    // A disabled trackbar draws its thumb in the face colour instead of the highlight.
    fill_system(dc, thumb, window.style & WS_DISABLED ? COLOR_BTNFACE : COLOR_HIGHLIGHT);
    frame_system(dc, thumb, COLOR_BTNTEXT);
}

void paint(HWND hwnd, const Window& window) {
    PaintScope scope(hwnd);
    LRESULT answer = custom_draw(hwnd, window, scope.dc(), scope.client(), CDDS_PREPAINT);
    // The handler may have changed or destroyed the trackbar.
    auto* data = control_data<TrackbarData>(hwnd);
    if (!data)
        return;
    // The parent can suppress the default drawing with CDRF_SKIPDEFAULT and ask for a second
    // notification after it with CDRF_NOTIFYPOSTPAINT.
    if (!(answer & CDRF_SKIPDEFAULT))
        draw(scope.dc(), window, *data, scope.client());
    if (answer & CDRF_NOTIFYPOSTPAINT)
        custom_draw(hwnd, window, scope.dc(), scope.client(), CDDS_POSTPAINT);
}

LRESULT trackbar_message(HWND hwnd, Window& window, TrackbarData& data, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return data.position;
    case TBM_GETRANGEMIN:
        return data.min;
    case TBM_GETRANGEMAX:
        return data.max;
    case TBM_SETPOS: {
        // As the system's trackbar: an unmoved thumb is not repainted, so
        // that a parent setting the position while it draws comes to rest.
        const int before = data.position;
        data.position = static_cast<int>(lParam);
        data.clamp();
        // An unmoved thumb passes FALSE, so no repaint happens whatever the caller asked.
        changed(hwnd, data.position != before ? wParam : FALSE);
        return 0;
    }
    case TBM_SETRANGE:
        // Both words are sign-extended through SHORT, so MAKELPARAM(-10, 10) gives the range
        // -10..10.
        data.min = static_cast<SHORT>(LOWORD(lParam));
        data.max = static_cast<SHORT>(HIWORD(lParam));
        data.clamp();
        changed(hwnd, wParam);
        return 0;
    case TBM_SETRANGEMIN:
        data.min = static_cast<int>(lParam);
        data.clamp();
        changed(hwnd, wParam);
        return 0;
    case TBM_SETRANGEMAX:
        data.max = static_cast<int>(lParam);
        data.clamp();
        changed(hwnd, wParam);
        return 0;
    case TBM_SETTICFREQ:
        // Kept at least 1 so TBM_GETNUMTICS can divide by it; this repaints at once, as there is
        // no redraw flag.
        data.tick_frequency = std::max(1, static_cast<int>(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETTICFREQ:
        return data.tick_frequency;
    case TBM_GETNUMTICS:
        if (window.style & TBS_NOTICKS)
            return 0;
        // With range 0..100 and frequency 10 this counts 100/10 + 1 = 11 ticks, both ends
        // included.
        return (std::max(0, data.max - data.min)) / data.tick_frequency + 1;
    case TBM_SETTIC:
    case TBM_CLEARTICS:
        return TRUE;
    case TBM_SETPAGESIZE:
        return exchange(data.page_size, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
        return data.page_size;
    case TBM_SETLINESIZE:
        return exchange(data.line_size, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
        return data.line_size;
    case WM_GETDLGCODE:
        // Asks the dialog manager to pass arrow keys to the trackbar instead of using them for
        // navigation.
        return DLGC_WANTARROWS;
    case WM_PAINT:
        paint(hwnd, window);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK trackbar_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return control_proc<TrackbarData, trackbar_message>(hwnd, message, wParam, lParam);
}

// Performs a complete drag in one call: focus and capture go to the trackbar, the clamped position
// is stored and repainted, then the parent receives TB_THUMBTRACK, TB_THUMBPOSITION and
// TB_ENDTRACK, followed by NM_RELEASEDCAPTURE. It returns false for an unknown or disabled
// trackbar.
bool trackbar_drag(HWND trackbar, int position) {
    auto* data = control_data<TrackbarData>(trackbar);
    auto window = hold_window(trackbar);
    if (!data || !window || (window->style & WS_DISABLED))
        return false;
    SetFocus(trackbar);
    InputState& input = input_state();
    input.capture = trackbar;
    data->position = position;
    data->clamp();
    // Saved once, so all three scroll messages carry the same position even if a handler changes
    // it in between.
    int reached = data->position;
    InvalidateRect(trackbar, nullptr, FALSE);
    scroll(trackbar, *window, TB_THUMBTRACK, reached);
    // Each send can destroy the trackbar, so every later step first checks that the handle is
    // still a window.
    if (IsWindow(trackbar))
        scroll(trackbar, *window, TB_THUMBPOSITION, reached);
    if (IsWindow(trackbar))
        scroll(trackbar, *window, TB_ENDTRACK, reached);
    // Capture is released only if no handler has taken it for another window meanwhile.
    if (input.capture == trackbar)
        input.capture = nullptr;
    if (IsWindow(trackbar))
        send_notify(trackbar, NM_RELEASEDCAPTURE);
    return true;
}

} // namespace win32::ui
