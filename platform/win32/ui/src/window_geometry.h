// Where a window's client area lies: frame and caption sizes by style.
#pragma once

#include "window_object.h"

namespace win32::ui {

inline constexpr int caption_height = 18;

// Widths of the non-client parts on each side.
RECT nonclient_insets(const Window& window);
// The client area's top-left corner on the screen.
POINT client_origin_on_screen(const Window& window);
// The window's top-left corner on the screen.
POINT window_origin_on_screen(const Window& window);
// The top-level window a window lies in (itself when it has no parent).
Window& top_level_of(Window& window);

} // namespace win32::ui
