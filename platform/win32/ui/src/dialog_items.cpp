// Dialog items by id, groups and tab order.
#include <algorithm>
#include <string>

#include "win32/controls.h"
#include "win32/dialog.h"

#include "control_internal.h"
#include "dialog_manager.h"
#include "text_face.h"
#include "window_object.h"

namespace win32::ui {

// Walks back to the nearest sibling with WS_GROUP, or the first sibling, and forward to the next
// WS_GROUP sibling, excluded: with siblings A(group) B C D(group), C gives A, B, C. A window
// without a known parent is its own group.
std::vector<HWND> group_members(HWND control) {
    Window* window = find_window(control);
    Window* parent = window && window->is_child() ? find_window(window->parent) : nullptr;
    if (!parent)
        return {control};
    const auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), control);
    auto starts_group = [](HWND hwnd) {
        Window* w = find_window(hwnd);
        return w && (w->style & WS_GROUP);
    };
    auto first = at;
    while (first != siblings.begin() && !starts_group(*first))
        --first;
    auto last = std::next(at);
    while (last != siblings.end() && !starts_group(*last))
        ++last;
    return std::vector<HWND>(first, last);
}

} // namespace win32::ui

using namespace win32::ui;

namespace {

bool can_take_focus(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window && (window->style & WS_VISIBLE) && !(window->style & WS_DISABLED);
}

// The next (or previous) of the candidates after `from`, wrapping.
HWND next_of(const std::vector<HWND>& candidates, HWND from, bool previous, bool (*accept)(HWND)) {
    if (candidates.empty())
        return nullptr;
    auto at = std::find(candidates.begin(), candidates.end(), from);
    std::size_t count = candidates.size();
    // With from absent, forward starts at count - 1 and backward at 0, so the first step lands on
    // an end. With four candidates and from at index 1, going back checks 0, 3, 2, 1.
    std::size_t start = at == candidates.end() ? (previous ? 0 : count - 1)
                                               : static_cast<std::size_t>(at - candidates.begin());
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t i = previous ? (start + count - step) % count : (start + step) % count;
        if (accept(candidates[i]))
            return candidates[i];
    }
    // The last step revisits from itself; when nothing is accepted, from comes back unchanged,
    // possibly null.
    return from;
}

} // namespace

extern "C" HWND GetDlgItem(HWND dialog, int id) {
    Window* window = checked_window(dialog);
    if (!window)
        return nullptr;
    // The first child in order whose id matches; ERROR_CONTROL_ID_NOT_FOUND otherwise.
    for (HWND child : window->children) {
        Window* control = find_window(child);
        if (control && static_cast<int>(control->id) == id)
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

extern "C" int GetDlgCtrlID(HWND hwnd) {
    Window* window = checked_window(hwnd);
    // Top-level windows have no control id and give 0.
    return window && window->is_child() ? static_cast<int>(window->id) : 0;
}

extern "C" LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

extern "C" UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
    // Emptied first so a missing control leaves an empty string.
    if (buffer && maxCount > 0)
        buffer[0] = 0;
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(GetWindowTextW(control, buffer, maxCount)) : 0;
}

extern "C" BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextW(control, text) : FALSE;
}

// Reads up to 63 characters, skips leading spaces, takes a sign only when isSigned, then digits up
// to the first space, ignoring what follows. "  -42 x" signed gives -42 as 0xFFFFFFD6; "12a", an
// unsigned "-5" or a value past 0xFFFFFFFF gives 0 with translated FALSE.
extern "C" UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    WCHAR buffer[64];
    int length = GetWindowTextW(control, buffer, 64);
    std::u16string text(buffer, length);
    std::size_t at = text.find_first_not_of(u' ');
    if (at == std::u16string::npos)
        return 0;
    bool negative = false;
    if (isSigned && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    if (at >= text.size())
        return 0;
    long long value = 0;
    for (; at < text.size() && text[at] != u' '; ++at) {
        if (text[at] < u'0' || text[at] > u'9')
            return 0;
        value = value * 10 + (text[at] - u'0');
        if (value > 0xFFFFFFFFLL)
            return 0;
    }
    if (negative)
        value = -value;
    // Signed results must fit an int: "3000000000" signed fails.
    if (isSigned && (value > 0x7FFFFFFFLL || value < -0x80000000LL))
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

extern "C" BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // Signed values are reinterpreted as int, so 0xFFFFFFFF is written as -1; the ASCII digits
    // widen one to one.
    std::string digits = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    return SetDlgItemTextW(dialog, id, text.c_str());
}

extern "C" BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessageW(control, BM_SETCHECK, check, 0);
    return TRUE;
}

extern "C" UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessageW(control, BM_GETCHECK, 0, 0)) : 0;
}

extern "C" BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!checked_window(dialog) || firstId > lastId)
        return FALSE;
    // Ids without a control are skipped; a checkId outside the range unchecks every button in it.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageW(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

extern "C" HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!checked_window(dialog))
        return nullptr;
    // With no control, or one outside the dialog, the search starts from the first child's group.
    if (!control || !IsChild(dialog, control)) {
        Window* window = find_window(dialog);
        if (window->children.empty())
            return nullptr;
        control = window->children.front();
    }
    return next_of(group_members(control), control, previous, can_take_focus);
}

extern "C" HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window* window = checked_window(dialog);
    if (!window)
        return nullptr;
    // Tab stops are focusable controls with WS_TABSTOP; the unary plus turns the lambda into the
    // function pointer next_of takes, over all children in order.
    auto tab_stop = [](HWND hwnd) {
        Window* w = find_window(hwnd);
        return can_take_focus(hwnd) && w && (w->style & WS_TABSTOP);
    };
    return next_of(window->children, control, previous, +tab_stop);
}

extern "C" BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (!checked_window(dialog) || !rect)
        return FALSE;
    // Both corners convert as points, so right and bottom are coordinates, not sizes.
    RECT top_left =
        dialog_units_to_pixels(static_cast<short>(rect->left), static_cast<short>(rect->top), 0, 0);
    RECT bottom_right = dialog_units_to_pixels(static_cast<short>(rect->right),
                                               static_cast<short>(rect->bottom), 0, 0);
    *rect = RECT{top_left.left, top_left.top, bottom_right.left, bottom_right.top};
    return TRUE;
}

extern "C" LONG GetDialogBaseUnits() {
    return MAKELONG(text::dialog_base_unit_x, text::dialog_base_unit_y);
}
