// Reading control state as a user sees it.
#include "win32/controls.h"

#include "automation_state.h"
#include "control_internal.h"
#include "window_object.h"

namespace win32::automation {
namespace {

// Sizes the buffer from GetWindowTextLengthW plus one unit for the terminator. The result is read
// from the buffer up to its first null, so an empty title gives an empty string.
std::u16string text_of(HWND hwnd) {
    std::vector<WCHAR> buffer(GetWindowTextLengthW(hwnd) + 1);
    GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

// Appends one entry to items and one to item_data for each combo entry, in list order, so both
// vectors share indices with the control. The selection stays CB_ERR (-1) when nothing is picked.
void read_list(HWND hwnd, ControlState& state) {
    LRESULT count = SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXTLEN returns CB_ERR for lists that keep no text. That leaves the one-unit
        // zeroed buffer, so an empty string is recorded while the item data is still read.
        LRESULT length = SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0);
        std::vector<WCHAR> buffer(length > 0 ? length + 1 : 1, 0);
        if (length >= 0)
            SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        state.items.emplace_back(buffer.data());
        state.item_data.push_back(SendMessageW(hwnd, CB_GETITEMDATA, i, 0));
    }
    state.selection = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
}

// Copies the fields the window object holds directly and asks the control by message only for what
// lives in its own data. The class name decides which extra fields are filled; other classes leave
// them at their defaults.
ControlState read(HWND hwnd) {
    ui::Window& window = *ui::find_window(hwnd);
    ControlState state;
    state.hwnd = hwnd;
    state.id = static_cast<int>(window.id);
    state.class_name = window.window_class->name;
    state.style = window.style;
    state.ex_style = window.ex_style;
    state.text = text_of(hwnd);
    state.enabled = IsWindowEnabled(hwnd);
    state.visible = IsWindowVisible(hwnd);
    state.rect = window.rect;
    state.dialog_unit_rect = window.dialog_units;
    state.image_id = window.image_id;
    const std::u16string& name = window.window_class->name;
    if (name == u"Button") {
        state.checked = static_cast<UINT>(SendMessageW(hwnd, BM_GETCHECK, 0, 0));
    } else if (name == u"ComboBox") {
        read_list(hwnd, state);
    } else if (name == TRACKBAR_CLASSW) {
        state.position = static_cast<int>(SendMessageW(hwnd, TBM_GETPOS, 0, 0));
        state.range_min = static_cast<int>(SendMessageW(hwnd, TBM_GETRANGEMIN, 0, 0));
        state.range_max = static_cast<int>(SendMessageW(hwnd, TBM_GETRANGEMAX, 0, 0));
    } else if (name == PROGRESS_CLASSW) {
        state.position = static_cast<int>(SendMessageW(hwnd, PBM_GETPOS, 0, 0));
        // PBM_GETRANGE with TRUE returns the low limit and with FALSE the high limit.
        state.range_min = static_cast<int>(SendMessageW(hwnd, PBM_GETRANGE, TRUE, 0));
        state.range_max = static_cast<int>(SendMessageW(hwnd, PBM_GETRANGE, FALSE, 0));
    }
    return state;
}

} // namespace

// GetDlgItem yields null when the dialog has no child with that id, and that maps to an empty
// result instead of a read.
std::optional<ControlState> control(HWND dialog, int id) {
    HWND hwnd = GetDlgItem(dialog, id);
    if (!hwnd)
        return std::nullopt;
    return read(hwnd);
}

std::vector<ControlState> controls(HWND dialog) {
    std::vector<ControlState> result;
    ui::Window* window = ui::find_window(dialog);
    if (!window)
        return result;
    // Iterates a copy because reading sends messages to each child, which may change the live
    // list. Handles that are no longer windows are skipped.
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        if (IsWindow(child))
            result.push_back(read(child));
    return result;
}

} // namespace win32::automation
