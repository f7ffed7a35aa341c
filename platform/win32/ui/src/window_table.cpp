/*
 * Owns every window object in a map keyed by handle, plus a creation-order list of top-level
 * handles. find_window gives a raw pointer for quick access; hold_window shares ownership so an
 * object outlives remove_window while a caller still needs it.
 */
#include "window_object.h"

#include <algorithm>
#include <map>

namespace win32::ui {
namespace {

struct WindowTable {
    std::map<HWND, std::shared_ptr<Window>> windows;
    std::vector<HWND> top_level;
};

WindowTable& table() {
    static WindowTable* instance = new WindowTable; // outlives static destructors
    return *instance;
}

} // namespace

std::uintptr_t next_handle_value() {
    // Shared by every kind of object; the first value given is 0x10004 and each later one is 4
    // higher.
    static std::uintptr_t next = 0x10000;
    next += 4;
    return next;
}

Window* find_window(HWND hwnd) {
    auto& windows = table().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

std::shared_ptr<Window> hold_window(HWND hwnd) {
    auto& windows = table().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second;
}

Window* checked_window(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

Window& add_window(std::shared_ptr<Window> window) {
    window->handle = reinterpret_cast<HWND>(next_handle_value());
    Window& added = *window;
    // Whether a window is top level is decided once, from its style when added.
    if (!added.is_child())
        table().top_level.push_back(added.handle);
    table().windows.emplace(added.handle, std::move(window));
    return added;
}

void remove_window(HWND hwnd) {
    auto& top = table().top_level;
    top.erase(std::remove(top.begin(), top.end(), hwnd), top.end());
    // Frees the object now unless a hold_window reference is still alive.
    table().windows.erase(hwnd);
}

std::vector<HWND> top_level_windows() {
    // Returned by value, so callers may destroy windows while iterating.
    return table().top_level;
}

} // namespace win32::ui
