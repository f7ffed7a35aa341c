/*
 * Works out a window's frame and caption sizes from its style bits, and from those the screen
 * positions of its window and client origins, walking up the parent chain for child windows.
 */
#include "window_geometry.h"

namespace win32::ui {

RECT nonclient_insets(const Window& window) {
    int frame = 0;
    // The thickest frame style wins (4, else 3, else 1), then edges add to it; e.g. WS_THICKFRAME
    // with WS_EX_CLIENTEDGE and WS_CAPTION gives 6 on each side and 24 at the top.
    if (window.style & WS_THICKFRAME)
        frame = 4;
    else if ((window.style & WS_DLGFRAME) || (window.style & DS_MODALFRAME) ||
             (window.ex_style & WS_EX_DLGMODALFRAME))
        frame = 3;
    else if (window.style & WS_BORDER)
        frame = 1;
    if (window.ex_style & WS_EX_CLIENTEDGE)
        frame += 2;
    if (window.ex_style & WS_EX_STATICEDGE)
        frame += 1;
    int top = frame + (window.has(WS_CAPTION) ? caption_height : 0);
    return RECT{frame, top, frame, frame};
}

POINT window_origin_on_screen(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    // A child's rect is in its parent's client area, so the parent's client origin is added; this
    // recurses up to the top-level window.
    if (window.is_child()) {
        if (Window* parent = find_window(window.parent)) {
            POINT parent_origin = client_origin_on_screen(*parent);
            origin.x += parent_origin.x;
            origin.y += parent_origin.y;
        }
    }
    return origin;
}

POINT client_origin_on_screen(const Window& window) {
    POINT origin = window_origin_on_screen(window);
    RECT insets = nonclient_insets(window);
    return POINT{origin.x + insets.left, origin.y + insets.top};
}

Window& top_level_of(Window& window) {
    Window* current = &window;
    while (current->is_child()) {
        Window* parent = find_window(current->parent);
        // A parent handle that is no longer live ends the walk at the last live window.
        if (!parent)
            break;
        current = parent;
    }
    return *current;
}

} // namespace win32::ui
