// CWnd: creation, destruction and the window's state, text and items.
#include "mfc/wnd.h"
#include "mfc/dc.h"
#include "mfc/winapp.h"

#include "win32/dialog.h"
#include "win32/gdi.h"

#include <vector>

#include "creation_hook.h"

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Only a window this object owns in the permanent map is destroyed; an object whose handle is
    // mapped to another object just lets go of its handle.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    Detach();
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
    // A child window needs a parent with a window; the control ID travels in the HMENU slot.
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr)
        return FALSE;
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd != nullptr)
        return FALSE;
    // Fields in CREATESTRUCTW order: lpCreateParams, hInstance, hMenu, hwndParent, cy, cx, y, x,
    // style, lpszName, lpszClass, dwExStyle.
    CREATESTRUCTW cs{
        lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
        x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    // PreCreateWindow may edit cs, and the creation call reads only cs, so its changes take
    // effect.
    if (!PreCreateWindow(cs))
        return FALSE;
    HWND created = nullptr;
    {
        // The braces end the hook's lifetime right after CreateWindowExW returns.
        mfc::CreationHook hook(this);
        created = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    if (created == nullptr) {
        // Detach leaves m_hWnd null even if a handle was attached during the failed call, so a
        // later CreateEx is not refused by the check at its top.
        Detach();
        return FALSE;
    }
    // Success only if the new handle ended up attached to this object; if nothing attached it,
    // m_hWnd is still null and the call reports failure.
    return m_hWnd == created;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) {
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    // Read before destroying, since the WM_NCDESTROY sent during ::DestroyWindow detaches a
    // subclassed window through AfxWndProc, after which this lookup would fail.
    const bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL destroyed = ::DestroyWindow(hWnd);
    // A window that was attached without being subclassed sends its
    // WM_NCDESTROY elsewhere: detach here.
    if (permanent && m_hWnd == hWnd)
        Detach();
    return destroyed;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    // A handle without a permanent object gets a temporary wrapper; a missing item gives null.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    if (phWnd != nullptr)
        *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) {
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing item leaves an empty string and a count of 0.
    rString.Empty();
    HWND item = ::GetDlgItem(m_hWnd, nID);
    if (item == nullptr)
        return 0;
    // FromHandle may make a temporary wrapper for the item.
    FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

void CWnd::SetWindowText(LPCWSTR lpszString) {
    ::SetWindowTextW(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra WCHAR for the terminator; a zero or negative length still gets a one-element
    // buffer, and length 5 gives 6 slots.
    std::vector<WCHAR> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    const int copied = ::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()));
    // Only the copied characters are taken, so a text that shrank between the two calls is not
    // padded, and a failed copy gives an empty string.
    rString = CString(
        std::u16string_view(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0)));
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    if (pDC == nullptr)
        return 0;
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

HWND CWnd::safe_owner_handle(HWND parent) {
    // Without a parent the active window is the start; child windows are walked up until a window
    // without WS_CHILD or null is reached, so a button inside a dialog resolves to the dialog.
    HWND owner = parent != nullptr ? parent : ::GetActiveWindow();
    while (owner != nullptr && (::GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    return owner;
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent) {
    // Null when there is neither a parent nor an active window.
    return FromHandle(safe_owner_handle(pParent != nullptr ? pParent->m_hWnd : nullptr));
}

void CWnd::DoDataExchange(CDataExchange*) {}
