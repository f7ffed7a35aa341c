// While a window exchanges its data, the notifications its controls send it
// (WM_COMMAND from a control) are not dispatched to its handlers.
#pragma once

#include "win32/types.h"

namespace mfc {

// The window whose control notifications are ignored, or null.
HWND notification_lockout() noexcept;

// Locks out the notifications of `window`'s controls while it lives; the
// window locked out before comes back at its end, also when the exchange
// throws.
class Notification_Lockout {
  public:
    explicit Notification_Lockout(HWND window) noexcept;
    ~Notification_Lockout();
    Notification_Lockout(const Notification_Lockout&) = delete;
    Notification_Lockout& operator=(const Notification_Lockout&) = delete;

  private:
    HWND m_previous;
};

} // namespace mfc
