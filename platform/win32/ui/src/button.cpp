// Push buttons, check boxes, radio buttons and group boxes.
#include "win32/controls.h"
#include "win32/dialog.h"

#include "control_internal.h"
#include "control_paint.h"
#include "input_state.h"
#include "text_face.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {
namespace {

constexpr int box_size = 13;

// Per-button state: check holds a BST_ value (0 unchecked, 1 checked, 2 indeterminate), and pushed
// mirrors the last BM_SETSTATE.
struct ButtonData : ControlData {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
};

bool is_check_type(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Repaints only when the value actually changes. Without button data the call does nothing.
void set_check(HWND hwnd, UINT check) {
    auto* data = control_data<ButtonData>(hwnd);
    if (data && data->check != check) {
        data->check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// Acts like a user click. Group boxes, disabled buttons and windows without button data ignore it;
// the others take focus, update their check by type and send BN_CLICKED to the parent. Manual
// types such as BS_CHECKBOX, BS_3STATE, BS_RADIOBUTTON and push buttons keep their check and only
// notify.
void click(HWND hwnd, Window& window) {
    UINT type = window.style & BS_TYPEMASK;
    auto* data = control_data<ButtonData>(hwnd);
    if (type == BS_GROUPBOX || !data || (window.style & WS_DISABLED))
        return;
    SetFocus(hwnd);
    switch (type) {
    case BS_AUTOCHECKBOX:
        set_check(hwnd, data->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: from indeterminate, (2 + 1) % 3 wraps back to
        // 0.
        set_check(hwnd, (data->check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        // Unchecks only the other auto radio buttons of the same group before checking this one,
        // so plain radio buttons in the group keep their state.
        for (HWND member : group_members(hwnd))
            if (member != hwnd && button_type(member) == BS_AUTORADIOBUTTON)
                set_check(member, BST_UNCHECKED);
        set_check(hwnd, BST_CHECKED);
        break;
    }
    notify_parent_command(hwnd, BN_CLICKED);
}

void paint_box(HDC dc, const RECT& box, UINT type, UINT check, bool enabled) {
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    fill_system(dc, box, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    frame_system(dc, box, COLOR_WINDOWFRAME);
    if (check == BST_UNCHECKED)
        return;
    RECT mark = box;
    // Insets the 13-pixel box: 4 pixels for radios leaves a 5-pixel mark, and 3 pixels for check
    // boxes leaves a 7-pixel mark.
    InflateRect(&mark, radio ? -4 : -3, radio ? -4 : -3);
    fill_system(dc, mark, check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

void paint(HWND hwnd, Window& window) {
    PaintScope scope(hwnd);
    HDC dc = scope.dc();
    RECT client = scope.client();
    UINT type = window.style & BS_TYPEMASK;
    bool enabled = !(window.style & WS_DISABLED);
    auto* data = control_data<ButtonData>(hwnd);
    if (type == BS_GROUPBOX) {
        // The frame starts 6 pixels down so its top edge runs through the middle of the 13-pixel
        // label strip. The label's face-colored fill then hides the frame behind the text.
        RECT line{client.left, client.top + 6, client.right, client.bottom};
        frame_system(dc, line, COLOR_BTNSHADOW);
        RECT label{client.left + 8, client.top, client.left + 10 + text::width(window.text),
                   client.top + 13};
        fill_system(dc, label, COLOR_BTNFACE);
        draw_label(dc, RECT{label.left + 1, label.top, label.right, label.bottom}, window.text,
                   enabled);
        return;
    }
    fill_system(dc, client, COLOR_BTNFACE);
    if (is_check_type(type)) {
        // Centers the box vertically: a client 20 pixels high gives top = (20 - 13) / 2 = 3.
        int top = client.top + (client.bottom - client.top - box_size) / 2;
        paint_box(dc, RECT{client.left, top, client.left + box_size, top + box_size}, type,
                  data ? data->check : 0, enabled);
        draw_label(dc, RECT{client.left + box_size + 4, client.top, client.right, client.bottom},
                   window.text, enabled);
        return;
    }
    // The default push button gets a text-colored frame so it stands out from ordinary push
    // buttons.
    frame_system(dc, client, type == BS_DEFPUSHBUTTON ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    draw_label(dc, client, window.text, enabled, Align::center);
    if (GetFocus() == hwnd) {
        RECT focus = client;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

} // namespace

// Windows without button data report BS_TYPEMASK, which matches none of the types tested
// elsewhere, so callers such as the radio loop in click skip them.
UINT button_type(HWND button) {
    if (!control_data<ButtonData>(button))
        return BS_TYPEMASK;
    return find_window(button)->style & BS_TYPEMASK;
}

namespace {

LRESULT button_message(HWND hwnd, Window& window, ButtonData& data, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    UINT type = window.style & BS_TYPEMASK;
    switch (message) {
    case BM_GETCHECK:
        return is_check_type(type) ? data.check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (is_check_type(type))
            set_check(hwnd, static_cast<UINT>(wParam) <= BST_INDETERMINATE
                                ? static_cast<UINT>(wParam)
                                : BST_CHECKED);
        return 0;
    case BM_GETSTATE:
        // Combines the check value with BST_PUSHED from the last BM_SETSTATE and BST_FOCUS while
        // the button has focus.
        return data.check | (data.pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        data.pushed = wParam != 0;
        return 0;
    case BM_SETSTYLE:
        // Replaces only the low 16 bits of the style, which hold the type, and repaints when the
        // low word of lParam is nonzero.
        window.style = (window.style & ~0xFFFFu) | LOWORD(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        click(hwnd, window);
        return 0;
    case WM_CHAR:
        if (wParam == u' ')
            click(hwnd, window);
        return 0;
    // Tells dialog navigation how to treat each type: group boxes as static text, radios as
    // arrow-key groups, and push buttons as default or not.
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case WM_PAINT:
        paint(hwnd, window);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return control_proc<ButtonData, button_message>(hwnd, message, wParam, lParam);
}

} // namespace win32::ui
