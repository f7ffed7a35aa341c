// Creation and destruction of windows.
#include <algorithm>

#include "win32/gdi.h"

#include "input_state.h"
#include "message_queue.h"
#include "window_class.h"
#include "window_object.h"

namespace win32::ui {

// One InputState for the whole process, shared by focus, capture and activation.
InputState& input_state() {
    static InputState state;
    return state;
}

namespace {

// Drops focus, capture and activation from a window being destroyed; activation passes to its
// owner if the owner is still live.
void forget_input(HWND hwnd, HWND owner) {
    InputState& input = input_state();
    if (input.focus == hwnd)
        input.focus = nullptr;
    if (input.capture == hwnd)
        input.capture = nullptr;
    if (input.active == hwnd)
        input.active = IsWindow(owner) ? owner : nullptr;
}

void destroy_tree(HWND hwnd);

// top_level_windows returns a copy, so windows destroyed during the loop do not disturb it.
void destroy_owned(HWND owner) {
    for (HWND top : top_level_windows()) {
        Window* window = find_window(top);
        if (window && window->owner == owner && !window->destroying)
            destroy_tree(top);
    }
}

void destroy_tree(HWND hwnd) {
    // The held shared_ptr keeps the object alive after remove_window; the destroying flag stops
    // re-entry from handlers or ownership cycles.
    auto window = hold_window(hwnd);
    if (!window || window->destroying)
        return;
    window->destroying = true;
    call_cbt_hooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0);
    // Owned windows are destroyed first, before this window gets WM_DESTROY.
    destroy_owned(hwnd);
    window->style &= ~WS_VISIBLE;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // A copy, because each child's destruction removes it from this vector.
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        destroy_tree(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    if (Window* parent = find_window(window->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    // Runs after WM_NCDESTROY, so handlers still see focus and capture during destruction.
    forget_input(hwnd, window->owner);
    if (window->dialog && window->dialog->font)
        DeleteObject(window->dialog->font);
    // From here find_window and IsWindow no longer find the handle.
    remove_window(hwnd);
}

} // namespace
} // namespace win32::ui

using namespace win32::ui;

extern "C" HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                                int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                                HINSTANCE instance, LPVOID param) {
    auto window_class = find_class(className);
    if (!window_class) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parent_window = parent ? find_window(parent) : nullptr;
    // A child needs a live parent; a top-level window given a handle that is not live fails too.
    if ((style & WS_CHILD) && !parent_window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (parent && !parent_window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Default position or size becomes 0; x and width decide for both values of their pair.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;

    auto object = std::make_shared<Window>();
    object->window_class = window_class;
    object->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : u"";
    object->style = style;
    object->ex_style = exStyle;
    object->id = reinterpret_cast<LONG_PTR>(menuOrId);
    // Negative sizes are clamped, e.g. width -5 gives right == left.
    object->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    object->proc = window_class->proc;
    object->instance = instance;
    // A child keeps its parent; a top-level window gets no parent and is owned instead.
    if (style & WS_CHILD) {
        object->parent = parent;
    } else if (parent_window) {
        // A top-level window is owned by the top-level window of the one given.
        Window* owner = parent_window;
        while (owner->is_child() && find_window(owner->parent))
            owner = find_window(owner->parent);
        object->owner = owner->handle;
    }
    // The handle exists only from here, so hooks and messages below can address the window.
    Window& window = add_window(object);
    HWND hwnd = window.handle;
    if (parent_window && (style & WS_CHILD))
        parent_window->children.push_back(hwnd);

    // Members are in CREATESTRUCTW's order, so height and width come before y and x.
    CREATESTRUCTW create{
        param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    CBT_CREATEWNDW cbt{&create, nullptr};
    bool refused = call_cbt_hooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd),
                                  reinterpret_cast<LPARAM>(&cbt)) != 0;
    // A refusing hook, a window destroyed during the hook, a false WM_NCCREATE or -1 from
    // WM_CREATE tears down the window and any children made meanwhile.
    if (refused || !IsWindow(hwnd) ||
        !SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        destroy_tree(hwnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (Window* created = find_window(hwnd); created && (created->style & WS_VISIBLE))
        created->invalid = true;
    // A handler may have destroyed the window during creation; then null is returned.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

extern "C" BOOL DestroyWindow(HWND hwnd) {
    if (!checked_window(hwnd))
        return FALSE;
    destroy_tree(hwnd);
    return TRUE;
}

extern "C" BOOL IsWindow(HWND hwnd) {
    return find_window(hwnd) != nullptr;
}
