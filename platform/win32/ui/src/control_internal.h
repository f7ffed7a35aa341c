// What the dialog manager and the automation ask of the built-in controls
// beyond their messages: the user's gestures.
#pragma once

#include <string_view>
#include <vector>

#include "win32/window.h"

namespace win32::ui {

// The controls of the group a control belongs to: from the nearest sibling
// at or before it with WS_GROUP to the next sibling with WS_GROUP.
std::vector<HWND> group_members(HWND control);

UINT button_type(HWND button); // the BS_ type, or BS_TYPEMASK when not a button

// A list that is dropped down, an entry chosen and closed up again;
// close_up_only drops and closes without choosing.
bool combobox_pick(HWND combo, int index);
bool combobox_close_up(HWND combo);
// A closed list whose selection moves (arrow keys): CBN_SELCHANGE only.
bool combobox_select(HWND combo, int index);

// The thumb dragged to a position and released.
bool trackbar_drag(HWND trackbar, int position);

} // namespace win32::ui
