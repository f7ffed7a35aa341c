// While a window exchanges its data, the notifications its controls send it
// (WM_COMMAND from a control) are not dispatched to its handlers.
#pragma once

#include "win32/types.h"

namespace mfc {

// The window whose control notifications are ignored, or null.
HWND& notification_lockout();

} // namespace mfc
