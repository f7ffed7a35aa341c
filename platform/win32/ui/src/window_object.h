// The window object behind an HWND, and the table that owns them all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/dialog.h"
#include "win32/window.h"

namespace win32::ui {

struct Surface;

// State a built-in control class keeps; each class derives its own.
struct ControlData {
    virtual ~ControlData() = default;
};

struct WindowClass {
    std::u16string name;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    UINT style = 0;
    ATOM atom = 0;
    bool built_in = false;
};

struct DialogData {
    DLGPROC proc = nullptr;
    LONG_PTR msg_result = 0;
    LONG_PTR user = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HFONT font = nullptr; // the template font, owned by the dialog
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> window_class;
    std::u16string text;
    DWORD style = 0;
    DWORD ex_style = 0;
    LONG_PTR id = 0; // child id (the menu handle of a top-level window)
    HWND parent = nullptr;
    HWND owner = nullptr;
    RECT rect{};                      // pixels: in the parent's client area, or on the screen
    std::optional<RECT> dialog_units; // x, y, width, height of a template item
    std::optional<int> image_id;      // a template item's ordinal title
    WNDPROC proc = nullptr;
    LONG_PTR user_data = 0;
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    std::vector<HWND> children; // creation order = tab and z order
    bool invalid = false;
    bool destroying = false;
    std::unique_ptr<ControlData> control;
    std::unique_ptr<DialogData> dialog;
    std::shared_ptr<Surface> surface; // top-level windows: what GetDC draws on

    bool is_child() const { return (style & WS_CHILD) != 0; }
    bool has(DWORD bits) const { return (style & bits) == bits; }
};

// Handles that are not live give null.
Window* find_window(HWND hwnd);
// Keeps a window object alive across a call that may destroy it.
std::shared_ptr<Window> hold_window(HWND hwnd);
// Registers a new window object and gives it its handle.
Window& add_window(std::shared_ptr<Window> window);
void remove_window(HWND hwnd);
// Every live top-level window, in creation order.
std::vector<HWND> top_level_windows();

// Sets ERROR_INVALID_WINDOW_HANDLE when the handle is not live.
Window* checked_window(HWND hwnd);

template <class Data> Data* control_data(Window& window) {
    return dynamic_cast<Data*>(window.control.get());
}

template <class Data> Data* control_data(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window ? control_data<Data>(*window) : nullptr;
}

// The handler of a built-in control's messages, with its window and data.
template <class Data>
using Control_Handler = LRESULT (*)(HWND hwnd, Window& window, Data& data, UINT message,
                                    WPARAM wParam, LPARAM lParam);

// The window procedure of a built-in control: WM_NCCREATE makes the
// control's data, a handle that is not live answers 0 and a window without
// the control's data goes to DefWindowProcW; `handle` answers the rest.
template <class Data, Control_Handler<Data> handle>
LRESULT CALLBACK control_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = find_window(hwnd);
    if (!window)
        return 0;
    if (message == WM_NCCREATE) {
        window->control = std::make_unique<Data>();
        return TRUE;
    }
    Data* data = control_data<Data>(*window);
    if (!data)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return handle(hwnd, *window, *data, message, wParam, lParam);
}

// A fresh handle value for any user or GDI object (never dereferenced).
std::uintptr_t next_handle_value();

} // namespace win32::ui
