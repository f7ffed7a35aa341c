// Progress bars: range, step and position.
#include <algorithm>

#include "win32/controls.h"

#include "control_paint.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {
namespace {

struct ProgressData : ControlData {
    int low = 0;
    int high = 100;
    int position = 0;
    int step = 10;

    // The upper bound is max(low, high) so std::clamp never gets an inverted range; with high
    // below low the position pins to low.
    void clamp() { position = std::clamp(position, low, std::max(low, high)); }
    // Past either end the bar starts over from the other one.
    void wrap() {
        int span = high - low;
        // Examples with range 0-100: 105 wraps to 5, 250 to 50 and -3 to 97; an empty or inverted
        // range pins to low.
        if (span <= 0) {
            position = low;
        } else if (position > high) {
            position = low + (position - low) % span;
        } else if (position < low) {
            position = high - (low - position) % span;
        }
    }
};

LRESULT packed_range(const ProgressData& data) {
    // Each bound is cut to 16 bits, so the old range returned by PBM_SETRANGE32 loses larger
    // values.
    return MAKELRESULT(static_cast<WORD>(data.low), static_cast<WORD>(data.high));
}

void paint(HWND hwnd, const Window& window, const ProgressData& data) {
    PaintScope scope(hwnd);
    HDC dc = scope.dc();
    RECT client = scope.client();
    fill_system(dc, client, COLOR_BTNFACE);
    frame_system(dc, client, COLOR_BTNSHADOW);
    // At least 1 so an empty or inverted range does not divide by zero.
    int span = std::max(1, data.high - data.low);
    RECT bar = client;
    InflateRect(&bar, -2, -2);
    // The bar is scaled to the inner width: a 104-pixel client leaves 100 pixels, and position 30
    // of 0-100 fills 30 of them.
    bar.right = bar.left + (bar.right - bar.left) * (data.position - data.low) / span;
    if (!(window.style & WS_DISABLED))
        fill_system(dc, bar, COLOR_HIGHLIGHT);
}

LRESULT progress_message(HWND hwnd, Window& window, ProgressData& data, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    auto redraw = [&] { InvalidateRect(hwnd, nullptr, FALSE); };
    switch (message) {
    case PBM_SETRANGE: {
        LRESULT old = packed_range(data);
        // LOWORD and HIWORD are unsigned, so this message sets bounds from 0 to 65535.
        data.low = LOWORD(lParam);
        data.high = HIWORD(lParam);
        data.clamp();
        redraw();
        return old;
    }
    case PBM_SETRANGE32: {
        LRESULT old = packed_range(data);
        data.low = static_cast<int>(wParam);
        data.high = static_cast<int>(lParam);
        data.clamp();
        redraw();
        return old;
    }
    case PBM_GETRANGE:
        if (lParam)
            *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{data.low, data.high};
        // A non-zero wParam asks for the low bound, zero for the high one.
        return wParam ? data.low : data.high;
    case PBM_SETPOS: {
        int old = data.position;
        data.position = static_cast<int>(wParam);
        data.clamp();
        redraw();
        return old;
    }
    case PBM_DELTAPOS: {
        int old = data.position;
        data.position += static_cast<int>(wParam);
        data.clamp();
        redraw();
        return old;
    }
    case PBM_SETSTEP: {
        int old = data.step;
        // No redraw, since the step does not move the bar.
        data.step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        int old = data.position;
        data.position += data.step;
        // Stepping wraps around, while PBM_SETPOS and PBM_DELTAPOS clamp.
        data.wrap();
        redraw();
        return old;
    }
    case PBM_GETPOS:
        return data.position;
    case WM_PAINT:
        paint(hwnd, window, data);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK progress_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return control_proc<ProgressData, progress_message>(hwnd, message, wParam, lParam);
}

} // namespace win32::ui
