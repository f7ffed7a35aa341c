// Combo boxes: the list, its selection and search, and owner drawing.
#include <algorithm>

#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/wstring.h"

#include "control_internal.h"
#include "control_paint.h"
#include "input_state.h"
#include "text_face.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {
namespace {

// Each entry is two pixels taller than a text line.
constexpr UINT default_item_height = text::line_height + 2;
constexpr int field_padding = 6; // closed height = item height + padding
constexpr int button_width = 17;

// Per-control state. items keeps list order and selection holds an index or CB_ERR. dropped is the
// open state, seen only through notifications; item_height serves both the entries and the closed
// field; dropped_height is the height given at creation.
struct ComboData : ControlData {
    struct Item {
        std::u16string text;
        ULONG_PTR data = 0;
    };
    std::vector<Item> items;
    int selection = CB_ERR;
    bool dropped = false;
    UINT item_height = default_item_height;
    int dropped_height = 0;
};

bool owner_drawn(const Window& window) {
    return (window.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// Owner-drawn lists without CBS_HASSTRINGS keep the value given, not a text.
bool keeps_strings(const Window& window) {
    return !owner_drawn(window) || (window.style & CBS_HASSTRINGS);
}

// The compare is unsigned, so -1 passed as a WPARAM wraps to a huge value and counts as invalid.
bool valid_index(const ComboData& data, WPARAM index) {
    return static_cast<std::size_t>(index) < data.items.size();
}

// Compares only the first prefix.size() units, ignoring case. A prefix longer than the text never
// matches.
bool starts_with_ignoring_case(const std::u16string& text, const std::u16string& prefix) {
    return prefix.size() <= text.size() &&
           _wcsnicmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Searches after `start` (-1: from the first entry) and wraps around. An
// empty text matches nothing.
LRESULT find(const Window& window, const ComboData& data, WPARAM start, LPARAM key, bool exact) {
    std::size_t count = data.items.size();
    if (count == 0)
        return CB_ERR;
    int first = static_cast<int>(start);
    // With three entries and start 1, begin is 2 and entries are tried in the order 2, 0, 1, so
    // the start entry itself comes last.
    std::size_t begin = first < 0 || static_cast<std::size_t>(first) >= count ? 0 : first + 1;
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t i = (begin + n) % count;
        const ComboData::Item& item = data.items[i];
        // Lists without text compare each stored value with key directly.
        if (!keeps_strings(window)) {
            if (item.data == static_cast<ULONG_PTR>(key))
                return static_cast<LRESULT>(i);
            continue;
        }
        if (!key)
            return CB_ERR;
        std::u16string wanted = reinterpret_cast<LPCWSTR>(key);
        if (wanted.empty())
            return CB_ERR;
        // CB_FINDSTRINGEXACT needs the whole text to be equal, ignoring case. CB_FINDSTRING and
        // CB_SELECTSTRING accept a prefix.
        bool match = exact ? lstrcmpiW(item.text.c_str(), wanted.c_str()) == 0
                           : starts_with_ignoring_case(item.text, wanted);
        if (match)
            return static_cast<LRESULT>(i);
    }
    return CB_ERR;
}

// Only owner-drawn lists tell the parent about removed entries, passing the index and the item
// value in WM_DELETEITEM.
void send_delete_item(HWND hwnd, const Window& window, UINT index, ULONG_PTR data) {
    if (!owner_drawn(window))
        return;
    DELETEITEMSTRUCT record{ODT_COMBOBOX, static_cast<UINT>(window.id), index, hwnd, data};
    SendMessageW(window.parent, WM_DELETEITEM, static_cast<WPARAM>(window.id),
                 reinterpret_cast<LPARAM>(&record));
}

// Builds the item from lParam, as text or as a plain value, then picks the index, inserts, and
// returns that index or CB_ERR. Lists that keep strings refuse a null text.
LRESULT insert(HWND hwnd, Window& window, ComboData& data, WPARAM at, LPARAM value, bool sorted) {
    ComboData::Item item;
    if (keeps_strings(window)) {
        if (!value)
            return CB_ERR;
        item.text = reinterpret_cast<LPCWSTR>(value);
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    std::size_t index;
    // A sorted insert goes before the first entry that compares greater, ignoring case, so equal
    // texts land after the existing ones: with "a" and "c", adding "B" gives index 1. Lists
    // without text skip sorting and use the given position.
    if (sorted && keeps_strings(window)) {
        auto it = std::find_if(data.items.begin(), data.items.end(), [&](const auto& existing) {
            return lstrcmpiW(existing.text.c_str(), item.text.c_str()) > 0;
        });
        index = static_cast<std::size_t>(it - data.items.begin());
    } else if (static_cast<int>(at) == -1) {
        index = data.items.size();
    } else if (static_cast<std::size_t>(at) <= data.items.size()) {
        index = static_cast<std::size_t>(at);
    } else {
        return CB_ERR;
    }
    data.items.insert(data.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    // A selection at or after the insert point moves down by one so it stays on the same entry.
    if (data.selection >= static_cast<int>(index))
        ++data.selection;
    InvalidateRect(hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(index);
}

// Out-of-range indices, -1 included, clear the selection. The new selection is returned, so
// clearing returns CB_ERR.
LRESULT set_selection(HWND hwnd, ComboData& data, WPARAM index) {
    data.selection = valid_index(data, index) ? static_cast<int>(index) : CB_ERR;
    InvalidateRect(hwnd, nullptr, FALSE);
    return data.selection;
}

// Runs at creation. It records the created height as the dropped height, lets the parent measure
// an owner-drawn child, then shrinks the window to its closed height: an item height of 16 gives
// 16 + 6 = 22 pixels.
void measure(HWND hwnd, Window& window, ComboData& data) {
    data.dropped_height = window.rect.bottom - window.rect.top;
    if (owner_drawn(window) && window.is_child()) {
        // The selection field first, then the entries (all alike when fixed).
        for (UINT item_id : {static_cast<UINT>(-1), 0u}) {
            MEASUREITEMSTRUCT record{ODT_COMBOBOX,
                                     static_cast<UINT>(window.id),
                                     item_id,
                                     static_cast<UINT>(window.rect.right - window.rect.left),
                                     default_item_height,
                                     0};
            SendMessageW(window.parent, WM_MEASUREITEM, static_cast<WPARAM>(window.id),
                         reinterpret_cast<LPARAM>(&record));
            if (item_id == 0 && record.itemHeight > 0)
                data.item_height = record.itemHeight;
        }
    }
    // Looks the window up again after the parent messages and skips the resize if it is gone.
    if (Window* measured = find_window(hwnd))
        measured->rect.bottom =
            measured->rect.top + static_cast<LONG>(data.item_height) + field_padding;
}

void paint(HWND hwnd, const Window& window, const ComboData& data) {
    PaintScope scope(hwnd);
    HDC dc = scope.dc();
    RECT client = scope.client();
    bool enabled = !(window.style & WS_DISABLED);
    fill_system(dc, client, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    frame_system(dc, client, COLOR_BTNSHADOW);
    RECT button{client.right - button_width, client.top + 1, client.right - 1, client.bottom - 1};
    fill_system(dc, button, COLOR_BTNFACE);
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    // Three one-pixel rows of width 7, 5 and 3, each moved one pixel in and down, draw a downward
    // arrow centered in the button.
    for (int row = 0; row < 3; ++row) {
        RECT arrow{cx - 3 + row, cy - 1 + row, cx + 4 - row, cy + row};
        fill_system(dc, arrow, COLOR_BTNTEXT);
    }
    RECT field{client.left + 3, client.top + 3, button.left - 1, client.bottom - 3};
    bool focused = GetFocus() == hwnd;
    // Owner-drawn combos hand the whole field to the parent as an ODS_COMBOBOXEDIT item. When
    // nothing is selected, itemID is -1 and itemData is 0.
    if (owner_drawn(window)) {
        UINT state = ODS_COMBOBOXEDIT | (enabled ? 0 : ODS_DISABLED) |
                     (focused ? ODS_SELECTED | ODS_FOCUS : 0);
        bool has_item = data.selection >= 0;
        DRAWITEMSTRUCT record{ODT_COMBOBOX,
                              static_cast<UINT>(window.id),
                              has_item ? static_cast<UINT>(data.selection) : static_cast<UINT>(-1),
                              ODA_DRAWENTIRE,
                              state,
                              hwnd,
                              dc,
                              field,
                              has_item ? data.items[data.selection].data : 0};
        SendMessageW(window.parent, WM_DRAWITEM, static_cast<WPARAM>(window.id),
                     reinterpret_cast<LPARAM>(&record));
        return;
    }
    // Without a selection, editable kinds show the window text while a drop-down list shows
    // nothing.
    if (data.selection >= 0)
        draw_label(dc, field, data.items[data.selection].text, enabled);
    else if ((window.style & 3) != CBS_DROPDOWNLIST)
        draw_label(dc, field, window.text, enabled);
    if (focused)
        DrawFocusRect(dc, &field);
}

// The caller's buffer must hold the text plus a terminator. The result is the length without the
// terminator.
LRESULT copy_item_text(const ComboData::Item& item, LPARAM buffer) {
    if (!buffer)
        return CB_ERR;
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    item.text.copy(out, item.text.size());
    out[item.text.size()] = 0;
    return static_cast<LRESULT>(item.text.size());
}

// Sends CBN_DROPDOWN or CBN_CLOSEUP only on a real change. A repeated request returns TRUE and
// sends nothing.
LRESULT show_dropdown(HWND hwnd, ComboData& data, bool show) {
    if (data.dropped == show)
        return TRUE;
    data.dropped = show;
    notify_parent_command(hwnd, show ? CBN_DROPDOWN : CBN_CLOSEUP);
    return TRUE;
}

LRESULT combobox_message(HWND hwnd, Window& window, ComboData& data, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    // The low two style bits pick the combo kind. A drop-down list has no text of its own, so its
    // text messages answer from the selected entry.
    bool drop_list = (window.style & 3) == CBS_DROPDOWNLIST;
    switch (message) {
    case WM_CREATE:
        measure(hwnd, window, data);
        return 0;
    case CB_ADDSTRING:
        return insert(hwnd, window, data, static_cast<WPARAM>(-1), lParam,
                      (window.style & CBS_SORT) != 0);
    case CB_INSERTSTRING:
        return insert(hwnd, window, data, wParam, lParam, false);
    // Deleting the selected entry clears the selection, and deleting one before it shifts the
    // selection up. The control repaints before the parent receives WM_DELETEITEM, and the result
    // is the remaining count.
    case CB_DELETESTRING: {
        if (!valid_index(data, wParam))
            return CB_ERR;
        int index = static_cast<int>(wParam);
        ULONG_PTR item_data = data.items[index].data;
        data.items.erase(data.items.begin() + index);
        if (data.selection == index)
            data.selection = CB_ERR;
        else if (data.selection > index)
            --data.selection;
        InvalidateRect(hwnd, nullptr, FALSE);
        send_delete_item(hwnd, window, static_cast<UINT>(index), item_data);
        return static_cast<LRESULT>(data.items.size());
    }
    case CB_RESETCONTENT: {
        // Items are moved out first, so the control is already empty when the parent receives
        // WM_DELETEITEM. The messages go from the last index down to 0.
        auto items = std::move(data.items);
        data.items.clear();
        data.selection = CB_ERR;
        InvalidateRect(hwnd, nullptr, FALSE);
        for (std::size_t i = items.size(); i-- > 0;)
            send_delete_item(hwnd, window, static_cast<UINT>(i), items[i].data);
        return CB_OKAY;
    }
    case CB_GETCOUNT:
        return static_cast<LRESULT>(data.items.size());
    case CB_GETCURSEL:
        return data.selection;
    case CB_SETCURSEL:
        return set_selection(hwnd, data, wParam);
    case CB_GETLBTEXT:
        // Lists without text have no string to give, so both text queries fail for them.
        if (!valid_index(data, wParam) || !keeps_strings(window))
            return CB_ERR;
        return copy_item_text(data.items[wParam], lParam);
    case CB_GETLBTEXTLEN:
        if (!valid_index(data, wParam) || !keeps_strings(window))
            return CB_ERR;
        return static_cast<LRESULT>(data.items[wParam].text.size());
    case CB_GETITEMDATA:
        if (!valid_index(data, wParam))
            return CB_ERR;
        return static_cast<LRESULT>(data.items[wParam].data);
    case CB_SETITEMDATA:
        if (!valid_index(data, wParam))
            return CB_ERR;
        data.items[wParam].data = static_cast<ULONG_PTR>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_FINDSTRING:
        return find(window, data, wParam, lParam, false);
    case CB_FINDSTRINGEXACT:
        return find(window, data, wParam, lParam, true);
    case CB_SELECTSTRING: {
        LRESULT found = find(window, data, wParam, lParam, false);
        if (found != CB_ERR)
            set_selection(hwnd, data, static_cast<WPARAM>(found));
        return found;
    }
    case CB_SHOWDROPDOWN:
        return show_dropdown(hwnd, data, wParam != 0);
    case CB_GETDROPPEDSTATE:
        return data.dropped ? TRUE : FALSE;
    case CB_SETITEMHEIGHT:
        // Heights outside 1 to 255 are refused. Index -1 (the field) and index 0 both set the
        // closed height to the new value plus the padding.
        if (lParam <= 0 || lParam > 255)
            return CB_ERR;
        data.item_height = static_cast<UINT>(lParam);
        if (static_cast<int>(wParam) == -1 || wParam == 0)
            window.rect.bottom = window.rect.top + static_cast<LONG>(lParam) + field_padding;
        return 0;
    case CB_GETITEMHEIGHT:
        return static_cast<LRESULT>(data.item_height);
    case WM_GETTEXT:
        // Copies the selected entry's text, cut to fit the buffer: with wParam 4 and "Hello",
        // "Hel" is copied and 3 returned. A null buffer or a zero size copies nothing. Other kinds
        // fall through to DefWindowProcW and the window text.
        if (drop_list) {
            if (!lParam || wParam == 0)
                return 0;
            std::u16string text = data.selection >= 0 ? data.items[data.selection].text : u"";
            std::size_t count = std::min<std::size_t>(wParam - 1, text.size());
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            text.copy(out, count);
            out[count] = 0;
            return static_cast<LRESULT>(count);
        }
        break;
    case WM_GETTEXTLENGTH:
        if (drop_list)
            return data.selection >= 0
                       ? static_cast<LRESULT>(data.items[data.selection].text.size())
                       : 0;
        break;
    case WM_SETTEXT:
        // Drop-down lists refuse new text because their text always comes from the selection.
        if (drop_list)
            return CB_ERR;
        break;
    case WM_SETFOCUS:
        notify_parent_command(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The list closes before CBN_KILLFOCUS, so the parent sees CBN_CLOSEUP first.
        show_dropdown(hwnd, data, false);
        notify_parent_command(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
        paint(hwnd, window, data);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK combobox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return control_proc<ComboData, combobox_message>(hwnd, message, wParam, lParam);
}

// Sets the selection as a user would, but sends CBN_SELCHANGE only when the index really changes.
// An invalid index changes nothing and returns false.
bool combobox_select(HWND combo, int index) {
    auto* data = control_data<ComboData>(combo);
    if (!data || !valid_index(*data, static_cast<WPARAM>(index)))
        return false;
    bool changed = data->selection != index;
    set_selection(combo, *data, static_cast<WPARAM>(index));
    if (changed)
        notify_parent_command(combo, CBN_SELCHANGE);
    return true;
}

// Plays a user picking from the open list: focus, CBN_DROPDOWN, the new selection, CBN_SELENDOK,
// CBN_CLOSEUP, then CBN_SELCHANGE if the index changed. The data is looked up again after steps
// that notify the parent, since a handler may destroy the combo; that ends the sequence with
// false.
bool combobox_pick(HWND combo, int index) {
    auto* data = control_data<ComboData>(combo);
    if (!data || !valid_index(*data, static_cast<WPARAM>(index)))
        return false;
    SetFocus(combo);
    show_dropdown(combo, *data, true);
    if (!(data = control_data<ComboData>(combo)))
        return false;
    bool changed = data->selection != index;
    set_selection(combo, *data, static_cast<WPARAM>(index));
    notify_parent_command(combo, CBN_SELENDOK);
    if (!(data = control_data<ComboData>(combo)))
        return false;
    show_dropdown(combo, *data, false);
    if (changed && IsWindow(combo))
        notify_parent_command(combo, CBN_SELCHANGE);
    return true;
}

// Plays a user opening the list and dismissing it without choosing. The selection is left
// unchanged, and the parent sees CBN_DROPDOWN, CBN_SELENDCANCEL and CBN_CLOSEUP in that order.
bool combobox_close_up(HWND combo) {
    auto* data = control_data<ComboData>(combo);
    if (!data)
        return false;
    SetFocus(combo);
    show_dropdown(combo, *data, true);
    if (!(data = control_data<ComboData>(combo)))
        return false;
    notify_parent_command(combo, CBN_SELENDCANCEL);
    if (!(data = control_data<ComboData>(combo)))
        return false;
    show_dropdown(combo, *data, false);
    return true;
}

} // namespace win32::ui
