// Keyboard focus, the active window and the mouse capture of the UI thread.
#pragma once

#include "win32/window.h"

namespace win32::ui {

struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};
InputState& input_state();

// Helpers of the controls: WM_COMMAND and WM_NOTIFY to the parent.
LRESULT notify_parent_command(HWND control, WORD code);
LRESULT send_notify(HWND control, UINT code);

} // namespace win32::ui
