// The window handle map: permanent objects, temporary objects, attaching and
// subclassing.
#include "mfc/button.h"
#include "mfc/combo_box.h"
#include "mfc/edit.h"
#include "mfc/slider_ctrl.h"
#include "mfc/static.h"
#include "mfc/wnd.h"

#include "win32/wstring.h"

#include <map>

#include "temporary_objects.h"

namespace {

// Maps each attached or subclassed handle to its owning CWnd; Attach refuses a handle already
// present, so each handle has at most one object here.
std::map<HWND, CWnd*>& permanent_objects() {
    static std::map<HWND, CWnd*> objects;
    return objects;
}

using WindowTemporaries = mfc::TemporaryPool<CWnd, HWND, &CWnd::m_hWnd>;

// Function-local static, so the pool is built on first use and registers itself with the temporary
// registry then.
WindowTemporaries& temporary_objects() {
    static WindowTemporaries pool;
    return pool;
}

// A temporary object of the class library's class for the window's class, so
// that a dialog item can be used as the control it is.
std::unique_ptr<CWnd> make_wrapper(HWND hWnd) {
    // A class name longer than 63 characters is cut off and matches none of the known classes,
    // giving a plain CWnd.
    WCHAR name[64] = {};
    GetClassNameW(hWnd, name, 64);
    // Class names compare case-insensitively.
    if (lstrcmpiW(name, WC_BUTTONW) == 0)
        return std::make_unique<CButton>();
    if (lstrcmpiW(name, WC_COMBOBOXW) == 0)
        return std::make_unique<CComboBox>();
    if (lstrcmpiW(name, WC_EDITW) == 0)
        return std::make_unique<CEdit>();
    if (lstrcmpiW(name, WC_STATICW) == 0)
        return std::make_unique<CStatic>();
    if (lstrcmpiW(name, TRACKBAR_CLASSW) == 0)
        return std::make_unique<CSliderCtrl>();
    return std::make_unique<CWnd>();
}

} // namespace

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto found = permanent_objects().find(hWnd);
    return found != permanent_objects().end() ? found->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr)
        return nullptr;
    // A permanent object wins over a temporary one, so a window subclassed after a temporary was
    // made returns the permanent object.
    if (CWnd* permanent = FromHandlePermanent(hWnd))
        return permanent;
    // The pool stores hWnd into the made object's m_hWnd and keeps it until the enclosing
    // TemporaryScope ends, so repeated calls return the same pointer.
    return temporary_objects().get(hWnd, [hWnd] { return make_wrapper(hWnd); });
}

BOOL CWnd::Attach(HWND hWndNew) {
    // Fails if this object already has a window, the handle is no window, or another object owns
    // it.
    if (m_hWnd != nullptr || !::IsWindow(hWndNew) || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    permanent_objects()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return nullptr;
    // The original procedure is put back only while the window still exists.
    if (m_pfnSuper != nullptr) {
        if (::IsWindow(hWnd))
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    auto found = permanent_objects().find(hWnd);
    // Only an entry pointing at this object is erased, so detaching another object with the same
    // handle leaves the permanent mapping intact.
    if (found != permanent_objects().end() && found->second == this)
        permanent_objects().erase(found);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd))
        return FALSE;
    // Attach comes first so that messages reaching AfxWndProc right after the swap find this
    // object.
    LONG_PTR previous =
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    // A window without a procedure of its own gets the default one.
    m_pfnSuper = previous != 0 ? reinterpret_cast<WNDPROC>(previous) : DefWindowProcW;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr)
        return FALSE;
    HWND item = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    // FALSE when the parent has no item with that ID.
    return item != nullptr && SubclassWindow(item);
}

HWND CWnd::UnsubclassWindow() {
    return Detach();
}

void CWnd::detach_destroyed_window() {
    // Detach restores the procedure and drops the map entry before PostNcDestroy, so an override
    // that deletes the object leaves nothing pointing at it.
    Detach();
    PostNcDestroy();
}
