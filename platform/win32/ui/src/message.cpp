/*
 * Keeps one process-wide queue of posted messages and a stack of CBT hooks. PostMessageW appends
 * to the queue, PeekMessageW takes the first matching entry in posting order, and DispatchMessageW
 * hands it to SendMessageW, which calls the window procedure directly, or DefWindowProcW when the
 * window has none. pump_messages drains the queue and then sends WM_PAINT to each visible invalid
 * window, parents before children. The newest CBT hook is called first.
 */
#include <algorithm>
#include <deque>
#include <vector>

#include "message_queue.h"
#include "window_object.h"

namespace win32::ui {
namespace {

std::deque<MSG>& posted() {
    // Allocated and never destroyed, so calls made during static destruction still find it.
    static auto* queue = new std::deque<MSG>;
    return *queue;
}

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};
std::vector<Hook>& cbt_hooks() {
    static auto* hooks = new std::vector<Hook>;
    return *hooks;
}

void paint_tree(HWND hwnd) {
    auto window = hold_window(hwnd);
    // A hidden window ends the walk for its whole subtree, visible children included.
    if (!window || !(window->style & WS_VISIBLE))
        return;
    if (window->invalid)
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    // Copied so that a paint handler adding or removing children does not disturb the loop.
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        paint_tree(child);
}

} // namespace

void pump_messages() {
    MSG msg;
    // Messages posted by handlers during dispatch are picked up by the same loop.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    paint_invalid_windows();
}

void paint_invalid_windows() {
    for (HWND top : top_level_windows())
        paint_tree(top);
}

LRESULT call_cbt_hooks(int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = cbt_hooks();
    if (hooks.empty())
        return 0;
    // The newest hook runs first and passes on through CallNextHookEx.
    return hooks.back().proc(code, wParam, lParam);
}

} // namespace win32::ui

using namespace win32::ui;

extern "C" LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto window = hold_window(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    WNDPROC proc = window->proc ? window->proc : DefWindowProcW;
    return proc(hwnd, message, wParam, lParam);
}

extern "C" BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed; such a message can be peeked, but DispatchMessageW drops it.
    if (hwnd && !checked_window(hwnd))
        return FALSE;
    posted().push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    return TRUE;
}

extern "C" BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax,
                             UINT removeMessage) {
    if (!msg)
        return FALSE;
    auto& queue = posted();
    auto matches = [&](const MSG& m) {
        // A window filter also matches messages for its descendants; a 0,0 range means every
        // message.
        bool window_ok = !hwnd || m.hwnd == hwnd || IsChild(hwnd, m.hwnd);
        bool range_ok = (filterMin == 0 && filterMax == 0) ||
                        (m.message >= filterMin && m.message <= filterMax);
        return window_ok && range_ok;
    };
    auto it = std::find_if(queue.begin(), queue.end(), matches);
    if (it == queue.end())
        return FALSE;
    *msg = *it;
    // Without PM_REMOVE the message stays, so the next peek returns it again.
    if (removeMessage & PM_REMOVE)
        queue.erase(it);
    return TRUE;
}

extern "C" LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

extern "C" BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

extern "C" LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    if (!proc)
        return 0;
    if (!find_window(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return proc(hwnd, message, wParam, lParam);
}

extern "C" HHOOK SetWindowsHookExW(int hookId, HOOKPROC proc, HINSTANCE, DWORD) {
    if (hookId != WH_CBT || !proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Hook handles come from the shared handle counter.
    HHOOK handle = reinterpret_cast<HHOOK>(next_handle_value());
    cbt_hooks().push_back(Hook{handle, proc});
    return handle;
}

extern "C" BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = cbt_hooks();
    auto it =
        std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

extern "C" LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = cbt_hooks();
    auto it =
        std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    // The chain runs from newest to oldest: the next hook is the entry before this one, so the
    // oldest hook or an unknown handle ends the chain with 0.
    if (it == hooks.end() || it == hooks.begin())
        return 0;
    return std::prev(it)->proc(code, wParam, lParam);
}
