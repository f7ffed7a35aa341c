#include "creation_hook.h"

#include "mfc/wnd.h"

namespace mfc {
namespace {

// One hook while any creation is in progress; nested creations (a dialog
// opened from another's handler) take turns with the pending object.
struct HookState {
    HHOOK hook = nullptr;
    int users = 0;
    CWnd* pending = nullptr;
};

HookState& state() {
    static HookState hook_state;
    return hook_state;
}

LRESULT CALLBACK creation_filter(int code, WPARAM wParam, LPARAM lParam) {
    HookState& hook_state = state();
    if (code == HCBT_CREATEWND && hook_state.pending != nullptr) {
        CWnd* object = hook_state.pending;
        hook_state.pending = nullptr;
        object->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(hook_state.hook, code, wParam, lParam);
}

} // namespace

CreationHook::CreationHook(CWnd* object) : m_previous(state().pending) {
    HookState& hook_state = state();
    if (hook_state.users++ == 0)
        hook_state.hook = SetWindowsHookExW(WH_CBT, creation_filter, nullptr, 0);
    hook_state.pending = object;
}

CreationHook::~CreationHook() {
    HookState& hook_state = state();
    hook_state.pending = m_previous;
    if (--hook_state.users == 0 && hook_state.hook != nullptr) {
        UnhookWindowsHookEx(hook_state.hook);
        hook_state.hook = nullptr;
    }
}

} // namespace mfc
