// The window procedure of subclassed windows and the message-map dispatch.
#include "mfc/module_state.h"
#include "mfc/wnd.h"

#include "notification_lockout.h"

namespace {

constexpr UINT odt_menu = 1; // owner-drawn menus have no control to reflect to

} // namespace

namespace mfc {

const AFX_MSGMAP_ENTRY* find_message_entry(const AFX_MSGMAP* map, UINT message, UINT code,
                                           UINT id) {
    // Walks from the class's own map through each base map, so a derived class's entry hides a
    // base entry for the same message, code and ID.
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->kind != HandlerKind::end;
             ++entry) {
            // IDs match the range nID..nLastID: an entry for 100..105 catches a command with ID
            // 103.
            if (entry->nMessage == message && entry->nCode == code && id >= entry->nID &&
                id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

} // namespace mfc

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
    // No base map, so the walk in find_message_entry stops here.
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // Every message runs with this module's state current, restored when the procedure returns.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* object = CWnd::FromHandlePermanent(hWnd);
    // A handle without a permanent object goes to the default procedure.
    if (object == nullptr)
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    LRESULT result = object->WindowProc(nMsg, wParam, lParam);
    // After the last message the object is detached and told through PostNcDestroy.
    if (nMsg == WM_NCDESTROY) {
        // The handler may have detached or deleted the object meanwhile.
        if (CWnd* still = CWnd::FromHandlePermanent(hWnd))
            still->detach_destroyed_window();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window passes messages on to the procedure it had before.
    if (m_pfnSuper != nullptr)
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // A null header is not dispatched.
        return header != nullptr && OnNotify(wParam, lParam, pResult);
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Owner-draw messages are reflected to the control's permanent object through
        // OnChildNotify; a menu item has no control window.
        return item != nullptr && item->CtlType != odt_menu &&
               dispatch_to_child(item->hwndItem, message, wParam, lParam, pResult);
    }
    default:
        // Other messages go to the message map, looked up with code 0 and ID 0; only help_info
        // handlers run.
        return dispatch_window_message(message, lParam, pResult);
    }
}

BOOL CWnd::dispatch_window_message(UINT message, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = mfc::find_message_entry(GetMessageMap(), message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    switch (entry->kind) {
    case mfc::HandlerKind::help_info:
        *pResult = (this->*entry->help_info)(reinterpret_cast<HELPINFO*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CWnd::dispatch_to_child(HWND child, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* pResult) {
    // Only controls with a permanent object take reflected messages; temporaries never do.
    CWnd* control = child != nullptr ? FromHandlePermanent(child) : nullptr;
    return control != nullptr && control->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // wParam 0x00010064 gives ID 100 and code 1.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr) {
        // During the exchange the notification counts as handled, so neither the control nor the
        // map sees it.
        if (mfc::notification_lockout() == m_hWnd)
            return TRUE;
        LRESULT ignored = 0;
        // The control gets the first chance; if it handles the message, the parent's map is
        // skipped.
        if (dispatch_to_child(control, WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
    }
    // Commands with a null lParam skip the lockout and reflection and go straight to the map.
    const AFX_MSGMAP_ENTRY* entry = mfc::find_message_entry(GetMessageMap(), WM_COMMAND, code, id);
    // An entry of another kind for the same message, code and ID does not run, and the command
    // counts as unhandled.
    if (entry == nullptr || entry->kind != mfc::HandlerKind::command)
        return FALSE;
    (this->*entry->command)();
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (dispatch_to_child(header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry = mfc::find_message_entry(
        GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    if (entry == nullptr || entry->kind != mfc::HandlerKind::notify)
        return FALSE;
    *pResult = 0;
    (this->*entry->notify)(header, pResult);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    // By default a control handles no reflected message, so the parent's map is consulted.
    return FALSE;
}

// By default does nothing; it runs after the object is detached, so an override may delete the
// object.
void CWnd::PostNcDestroy() {}
