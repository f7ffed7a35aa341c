// The state of windows: default procedure, longs, text, relations, enabling,
// visibility, focus, geometry and invalidation.
#include <algorithm>

#include "win32/controls.h"
#include "win32/gdi.h"

#include "input_state.h"
#include "window_geometry.h"
#include "window_object.h"

namespace win32::ui {

// Sends WM_COMMAND to the parent with the id in the low word and the code in the high word; an
// unknown or top-level control returns 0 without sending.
LRESULT notify_parent_command(HWND control, WORD code) {
    Window* window = find_window(control);
    if (!window || !window->is_child())
        return 0;
    return SendMessageW(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id), code),
                        reinterpret_cast<LPARAM>(control));
}

// The header lives on the stack, so the parent may read it only during the send and must not keep
// its address.
LRESULT send_notify(HWND control, UINT code) {
    Window* window = find_window(control);
    if (!window || !window->is_child())
        return 0;
    NMHDR header{control, static_cast<UINT_PTR>(window->id), code};
    return SendMessageW(window->parent, WM_NOTIFY, static_cast<WPARAM>(window->id),
                        reinterpret_cast<LPARAM>(&header));
}

namespace {

// Copies at most capacity-1 characters and always terminates the buffer; the count returned
// excludes the terminator. "Hello" into capacity 4 gives "Hel" and returns 3, and capacity 0
// writes nothing.
int copy_text(const std::u16string& text, LPWSTR buffer, std::size_t capacity) {
    if (!buffer || capacity == 0)
        return 0;
    std::size_t count = std::min(capacity - 1, text.size());
    text.copy(buffer, count);
    buffer[count] = 0;
    return static_cast<int>(count);
}

} // namespace
} // namespace win32::ui

using namespace win32::ui;

// Default handling for every procedure here: an unknown handle and any unlisted message return 0.
// Text and font changes only mark the window invalid; nothing is painted at this point.
extern "C" LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = find_window(hwnd);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        // A null text pointer sets an empty string.
        window->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        window->invalid = true;
        return TRUE;
    case WM_GETTEXT:
        return copy_text(window->text, reinterpret_cast<LPWSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        // Only a nonzero low word of lParam asks for a repaint.
        if (LOWORD(lParam))
            window->invalid = true;
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->font);
    case WM_PAINT:
        // Clearing the flag here stops UpdateWindow from sending WM_PAINT again to a window whose
        // procedure forwards its painting here.
        window->invalid = false;
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_HELP:
        // Help requests travel up to the parent, and the parent's answer is returned.
        if (window->is_child())
            return SendMessageW(window->parent, WM_HELP, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

// GWLP_HWNDPARENT yields the parent for child windows and the owner otherwise. Dialog indices are
// answered only for windows that carry dialog state; any other index sets ERROR_INVALID_PARAMETER
// and returns 0.
extern "C" LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* window = checked_window(hwnd);
    if (!window)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(window->is_child() ? window->parent : window->owner);
    case GWLP_ID:
        return window->id;
    case GWL_STYLE:
        // Cast through LONG so that a style with the top bit set comes back sign-extended.
        return static_cast<LONG_PTR>(static_cast<LONG>(window->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(window->ex_style));
    case GWLP_USERDATA:
        return window->user_data;
    }
    if (window->dialog) {
        switch (index) {
        case DWLP_MSGRESULT:
            return window->dialog->msg_result;
        case DWLP_DLGPROC:
            return reinterpret_cast<LONG_PTR>(window->dialog->proc);
        case DWLP_USER:
            return window->dialog->user;
        }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

// Each index returns the value it replaced. A null window procedure is refused with
// ERROR_INVALID_PARAMETER.
extern "C" LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* window = checked_window(hwnd);
    if (!window)
        return 0;
    auto exchange = [](auto& field, auto new_value) {
        auto old = field;
        field = new_value;
        return old;
    };
    switch (index) {
    case GWLP_WNDPROC:
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return reinterpret_cast<LONG_PTR>(exchange(window->proc, reinterpret_cast<WNDPROC>(value)));
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(
            exchange(window->instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_HWNDPARENT:
        // A child's parent is not changed here; the index falls through to the dialog indices and
        // otherwise ends in the invalid-parameter error, so children move through SetParent.
        if (window->is_child())
            break;
        return reinterpret_cast<LONG_PTR>(exchange(window->owner, reinterpret_cast<HWND>(value)));
    case GWLP_ID:
        return exchange(window->id, value);
    case GWL_STYLE:
        return static_cast<LONG>(exchange(window->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE:
        return static_cast<LONG>(exchange(window->ex_style, static_cast<DWORD>(value)));
    case GWLP_USERDATA:
        return exchange(window->user_data, value);
    }
    if (window->dialog) {
        switch (index) {
        case DWLP_MSGRESULT:
            return exchange(window->dialog->msg_result, value);
        case DWLP_DLGPROC:
            return reinterpret_cast<LONG_PTR>(
                exchange(window->dialog->proc, reinterpret_cast<DLGPROC>(value)));
        case DWLP_USER:
            return exchange(window->dialog->user, value);
        }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

// Narrows the pointer-sized value to LONG, so pointer-valued indices lose their upper bits on
// 64-bit targets.
extern "C" LONG GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

extern "C" LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

extern "C" int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!checked_window(hwnd) || !buffer || maxCount <= 0)
        return 0;
    // Pre-terminated, so a procedure that does not answer WM_GETTEXT still leaves an empty string;
    // the text comes through SendMessageW, so a replaced procedure can supply its own.
    buffer[0] = 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(buffer)));
}

extern "C" int GetWindowTextLengthW(HWND hwnd) {
    if (!checked_window(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

extern "C" BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!checked_window(hwnd))
        return FALSE;
    return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

extern "C" HWND GetParent(HWND hwnd) {
    Window* window = checked_window(hwnd);
    if (!window)
        return nullptr;
    return window->is_child() ? window->parent : window->owner;
}

// Moves only child windows, and only to an existing window; the child is removed from its old
// parent's list and appended last, so GetWindow then reports it as GW_HWNDLAST. Returns the old
// parent.
extern "C" HWND SetParent(HWND child, HWND newParent) {
    Window* window = checked_window(child);
    Window* parent = newParent ? checked_window(newParent) : nullptr;
    if (!window || (newParent && !parent) || !window->is_child() || !parent)
        return nullptr;
    HWND old = window->parent;
    if (Window* old_parent = find_window(old)) {
        auto& siblings = old_parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    }
    window->parent = newParent;
    parent->children.push_back(child);
    return old;
}

// GW_CHILD gives the first child in list order. Sibling relations come from the parent's children
// list, so a top-level window has no siblings and gets null for them.
extern "C" HWND GetWindow(HWND hwnd, UINT relation) {
    Window* window = checked_window(hwnd);
    if (!window)
        return nullptr;
    if (relation == GW_OWNER)
        return window->owner;
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    Window* parent = window->is_child() ? find_window(window->parent) : nullptr;
    if (!parent)
        return nullptr;
    const auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return std::next(it) == siblings.end() ? nullptr : *std::next(it);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *std::prev(it);
    }
    return nullptr;
}

extern "C" HWND GetDesktopWindow() {
    return nullptr;
}

// Walks up any number of levels and stops at the first top-level window, so an owned window never
// counts as a child of its owner.
extern "C" BOOL IsChild(HWND parent, HWND hwnd) {
    Window* window = find_window(hwnd);
    while (window && window->is_child()) {
        if (window->parent == parent)
            return TRUE;
        window = find_window(window->parent);
    }
    return FALSE;
}

// Returns nonzero if the window was disabled before. Only an actual change marks it invalid, drops
// focus from a window being disabled and sends WM_ENABLE, with the focus dropped before the
// message.
extern "C" BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* window = checked_window(hwnd);
    if (!window)
        return FALSE;
    BOOL was_disabled = (window->style & WS_DISABLED) != 0;
    if (enable)
        window->style &= ~WS_DISABLED;
    else
        window->style |= WS_DISABLED;
    // Example: enabling a disabled window compares 1 with 0 and acts; enabling an already enabled
    // window compares 0 with 0 and sends nothing.
    if (was_disabled != !enable) {
        window->invalid = true;
        if (!enable && input_state().focus == hwnd)
            SetFocus(nullptr);
        SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return was_disabled;
}

extern "C" BOOL IsWindowEnabled(HWND hwnd) {
    Window* window = checked_window(hwnd);
    return window && !(window->style & WS_DISABLED);
}

extern "C" BOOL ShowWindow(HWND hwnd, int command) {
    Window* window = checked_window(hwnd);
    if (!window)
        return FALSE;
    BOOL was_visible = (window->style & WS_VISIBLE) != 0;
    // Every command other than SW_HIDE shows the window.
    bool show = command != SW_HIDE;
    if (show == static_cast<bool>(was_visible))
        return was_visible;
    if (show)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~WS_VISIBLE;
    window->invalid = true;
    SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // Looked up again because a WM_SHOWWINDOW handler may have destroyed the window. A top-level
    // window becomes active when shown, unless SW_SHOWNA is used; hiding the active one passes
    // activation to its owner if the owner still exists.
    if (Window* shown = find_window(hwnd); shown && !shown->is_child()) {
        if (show && command != SW_SHOWNA)
            input_state().active = hwnd;
        else if (!show && input_state().active == hwnd)
            input_state().active = IsWindow(shown->owner) ? shown->owner : nullptr;
    }
    return was_visible;
}

// Every window up to and including the top-level one must carry WS_VISIBLE; a parent that can no
// longer be found makes the result FALSE.
extern "C" BOOL IsWindowVisible(HWND hwnd) {
    Window* window = find_window(hwnd);
    while (window) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
        if (!window->is_child())
            return TRUE;
        window = find_window(window->parent);
    }
    return FALSE;
}

extern "C" HWND GetActiveWindow() {
    return input_state().active;
}

// Only top-level windows can be activated; no activation messages are sent.
extern "C" HWND SetActiveWindow(HWND hwnd) {
    Window* window = checked_window(hwnd);
    if (!window || window->is_child())
        return nullptr;
    HWND previous = input_state().active;
    input_state().active = hwnd;
    return previous;
}

extern "C" HWND GetFocus() {
    return input_state().focus;
}

// An unknown or disabled window is refused with null, which a caller cannot tell apart from "no
// previous focus". The new focus is stored before WM_KILLFOCUS is sent, so that handler already
// sees it from GetFocus; setting the same window again sends nothing.
extern "C" HWND SetFocus(HWND hwnd) {
    InputState& input = input_state();
    HWND previous = input.focus;
    if (hwnd) {
        Window* window = checked_window(hwnd);
        if (!window || (window->style & WS_DISABLED))
            return nullptr;
    }
    if (previous == hwnd)
        return previous;
    input.focus = hwnd;
    if (IsWindow(previous)) {
        find_window(previous)->invalid = true;
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    if (IsWindow(hwnd)) {
        find_window(hwnd)->invalid = true;
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

extern "C" HWND GetCapture() {
    return input_state().capture;
}

extern "C" BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* window = checked_window(hwnd);
    if (!window || !rect)
        return FALSE;
    // The size comes from the stored rect, the position from the screen origin that
    // window_origin_on_screen computes for the window.
    POINT origin = window_origin_on_screen(*window);
    *rect = RECT{origin.x, origin.y, origin.x + (window->rect.right - window->rect.left),
                 origin.y + (window->rect.bottom - window->rect.top)};
    return TRUE;
}

extern "C" BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* window = checked_window(hwnd);
    if (!window || !rect)
        return FALSE;
    RECT insets = nonclient_insets(*window);
    LONG width = window->rect.right - window->rect.left - insets.left - insets.right;
    LONG height = window->rect.bottom - window->rect.top - insets.top - insets.bottom;
    *rect = RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
    return TRUE;
}

extern "C" BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* window = checked_window(hwnd);
    if (!window)
        return FALSE;
    // Negative sizes are stored as zero, but WM_SIZE below carries the values as passed; WM_SIZE
    // is sent whether or not a repaint was asked for.
    window->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (repaint)
        window->invalid = true;
    SendMessageW(hwnd, WM_SIZE, 0, MAKELPARAM(width, height));
    return TRUE;
}

extern "C" BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* window = checked_window(hwnd);
    if (!window || !point)
        return FALSE;
    POINT origin = client_origin_on_screen(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

extern "C" BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* window = checked_window(hwnd);
    if (!window || !point)
        return FALSE;
    POINT origin = client_origin_on_screen(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// The rectangle and erase flag are ignored: the whole window and all its descendants are marked
// invalid, and a null handle marks every top-level tree.
extern "C" BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!hwnd) {
        for (HWND top : top_level_windows())
            InvalidateRect(top, nullptr, TRUE);
        return TRUE;
    }
    Window* window = checked_window(hwnd);
    if (!window)
        return FALSE;
    window->invalid = true;
    for (HWND child : window->children)
        InvalidateRect(child, nullptr, TRUE);
    return TRUE;
}

extern "C" BOOL UpdateWindow(HWND hwnd) {
    auto window = hold_window(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only the window's own WS_VISIBLE bit is checked, not its ancestors'; its children are not
    // painted by this call.
    if (window->invalid && (window->style & WS_VISIBLE))
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}
