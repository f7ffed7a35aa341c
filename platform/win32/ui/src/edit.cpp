// Single-line edit controls: text, limit, selection and typing.
#include <algorithm>

#include "win32/controls.h"
#include "win32/dialog.h"

#include "control_paint.h"
#include "input_state.h"
#include "text_face.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {
namespace {

// Cap on the text limit, in UTF-16 units; EM_LIMITTEXT maps 0 to it and clamps larger requests to
// it.
constexpr std::size_t largest_limit = 0x7FFFFFFE;

// The selection runs from anchor to caret in either direction, so code that edits text uses low()
// and high() rather than the raw ends; both count UTF-16 units.
struct EditData : ControlData {
    std::size_t limit = largest_limit;
    std::size_t anchor = 0; // where the selection started
    std::size_t caret = 0;  // where it ends; the caret
    std::size_t low() const { return std::min(anchor, caret); }
    std::size_t high() const { return std::max(anchor, caret); }
};

// Repaints with erase, then tells the parent EN_UPDATE before EN_CHANGE.
void text_changed(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    notify_parent_command(hwnd, EN_UPDATE);
    notify_parent_command(hwnd, EN_CHANGE);
}

// Replaces the selection by as much of the insert as the limit lets in;
// false (and EN_MAXTEXT) when something was cut.
bool replace_selection(HWND hwnd, Window& window, EditData& data, std::u16string insert) {
    // Clamping keeps replace() inside the text even if the stored ends lie past it. Example: text
    // "hello", limit 6, selection 1..3, insert "abcd": kept = 3, room = 3, the insert is cut to
    // "abc", the text becomes "habclo" with the caret at 4, and EN_MAXTEXT follows.
    std::size_t low = std::min(data.low(), window.text.size());
    std::size_t high = std::min(data.high(), window.text.size());
    std::size_t kept = window.text.size() - (high - low);
    // Room is zero when the text already fills or exceeds the limit, as after the limit is lowered
    // below the current length.
    std::size_t room = kept < data.limit ? data.limit - kept : 0;
    bool cut = insert.size() > room;
    if (cut)
        insert.resize(room);
    // With nothing left to insert and nothing selected the text is untouched and no change is
    // notified, but a cut insert still reports EN_MAXTEXT.
    if (insert.empty() && low == high) {
        if (cut)
            notify_parent_command(hwnd, EN_MAXTEXT);
        return !cut;
    }
    window.text.replace(low, high - low, insert);
    data.anchor = data.caret = low + insert.size();
    text_changed(hwnd);
    // The parent's handling of EN_UPDATE or EN_CHANGE can destroy the control, so EN_MAXTEXT goes
    // out only while the window still exists.
    if (cut && IsWindow(hwnd))
        notify_parent_command(hwnd, EN_MAXTEXT);
    return !cut;
}

void type_character(HWND hwnd, Window& window, EditData& data, char16_t c) {
    if (window.style & ES_READONLY)
        return;
    // Backspace with no selection moves the anchor one unit back, so the replace deletes the unit
    // before the caret; with a selection it deletes the selection; at caret 0 it changes nothing.
    if (c == u'\b') {
        if (data.low() == data.high() && data.caret > 0 && data.caret <= window.text.size())
            data.anchor = data.caret - 1;
        replace_selection(hwnd, window, data, u"");
        return;
    }
    // Any other control character is dropped without changing the text.
    if (c < 0x20)
        return;
    // ES_NUMBER admits only ASCII digits, and the case styles convert only ASCII letters.
    if ((window.style & ES_NUMBER) && (c < u'0' || c > u'9'))
        return;
    if ((window.style & ES_UPPERCASE) && c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if ((window.style & ES_LOWERCASE) && c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c - u'A' + u'a');
    replace_selection(hwnd, window, data, std::u16string(1, c));
}

// A negative start collapses the selection at the caret; a negative end means the text's end, so
// (0, -1) selects all. Example: on "abc", (5, 1) gives anchor 3 and caret 1.
void set_selection(const Window& window, EditData& data, LONG_PTR start, LONG_PTR end) {
    std::size_t length = window.text.size();
    if (start < 0) {
        data.anchor = data.caret = std::min(data.caret, length);
        return;
    }
    auto clamp = [&](LONG_PTR v) { return v < 0 ? length : std::min<std::size_t>(v, length); };
    data.anchor = clamp(start);
    data.caret = clamp(end);
}

void paint(HWND hwnd, const Window& window, const EditData& data) {
    PaintScope scope(hwnd);
    HDC dc = scope.dc();
    RECT client = scope.client();
    bool enabled = !(window.style & WS_DISABLED);
    // Disabled and read-only controls get the button face instead of the window background.
    fill_system(dc, client,
                enabled && !(window.style & ES_READONLY) ? COLOR_WINDOW : COLOR_BTNFACE);
    RECT text_area{client.left + 1, client.top, client.right - 1, client.bottom};
    std::u16string shown =
        window.style & ES_PASSWORD ? std::u16string(window.text.size(), u'*') : window.text;
    draw_label(dc, text_area, shown, enabled);
    if (GetFocus() == hwnd) {
        // The caret's x is measured on the shown text, so in password mode it sits after as many
        // asterisks as there are units before the caret.
        int x = text_area.left + text::width(std::u16string_view(shown).substr(0, data.caret));
        RECT caret{x, client.top + 1, x + 1, client.bottom - 1};
        fill_system(dc, caret, COLOR_WINDOWTEXT);
    }
}

LRESULT edit_message(HWND hwnd, Window& window, EditData& data, UINT message, WPARAM wParam,
                     LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        // Set text bypasses the limit and puts the caret at the start.
        window.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        data.anchor = data.caret = 0;
        text_changed(hwnd);
        return TRUE;
    case WM_CHAR:
        type_character(hwnd, window, data, static_cast<char16_t>(wParam));
        return 0;
    case EM_REPLACESEL:
        if (!(window.style & ES_READONLY))
            replace_selection(hwnd, window, data, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
        return 0;
    case EM_SETSEL:
        // Both ends pass through int so that (WPARAM)-1 arrives as -1 for set_selection's negative
        // cases.
        set_selection(window, data, static_cast<LONG_PTR>(static_cast<int>(wParam)),
                      static_cast<LONG_PTR>(static_cast<int>(lParam)));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case EM_GETSEL: {
        // The pointers get full offsets; the return value packs each end clamped to 0xFFFF.
        DWORD low = static_cast<DWORD>(data.low()), high = static_cast<DWORD>(data.high());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = low;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = high;
        return MAKELRESULT(std::min<DWORD>(low, 0xFFFF), std::min<DWORD>(high, 0xFFFF));
    }
    case EM_LIMITTEXT:
        data.limit = wParam == 0 ? largest_limit : std::min<std::size_t>(wParam, largest_limit);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(data.limit);
    case EM_SETREADONLY:
        if (wParam)
            window.style |= ES_READONLY;
        else
            window.style &= ~static_cast<DWORD>(ES_READONLY);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    // There is no scroll position to move, so this only reports success.
    case EM_SCROLLCARET:
        return TRUE;
    case WM_SETFOCUS:
        notify_parent_command(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        notify_parent_command(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT:
        paint(hwnd, window, data);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return control_proc<EditData, edit_message>(hwnd, message, wParam, lParam);
}

} // namespace win32::ui
