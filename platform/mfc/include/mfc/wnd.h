// CWnd: the class library's object for a window. Objects map window handles:
// a permanent object is attached to its window (Attach, SubclassWindow,
// creation through the class library); a subclassed one also receives the
// window's messages through its message map. FromHandle gives the permanent
// object of a handle, or else a temporary one that the class library deletes
// at the end of the modal run it was made in.
#pragma once

#include "mfc/cstring.h"
#include "mfc/message_map.h"

#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/window.h"

class CDC;
class CDataExchange;
struct CCreateContext;

class CWnd {
  public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window a permanent object still holds, as the class
    // library does; detach first to keep it.
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Handle map. FromHandle(nullptr) is null.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // FALSE when this object already holds a window or the handle already
    // has a permanent object (or is no window).
    BOOL Attach(HWND hWndNew);
    // Gives the window back; a subclassed window gets its own procedure back.
    HWND Detach();
    // Attach, and route the window's messages through this object.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation: a child window of the parent, attached before its first message.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    virtual BOOL DestroyWindow();

    // Dialog items. GetDlgItem gives the permanent object of the item or a
    // temporary one of the class library's class for the item's window class.
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    void SetDlgItemText(int nID, LPCWSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;

    // State and text.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCWSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CWnd* GetParent() const;
    CWnd* SetFocus();
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // A device context of the window's client area; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Data exchange between the controls and the members: TRUE saves the
    // controls into the members and validates, FALSE loads the controls.
    // Control notifications to this window are not dispatched meanwhile.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The owner a modal window gets: the top-level window of the parent, or
    // of the thread's active window when there is no parent.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr);

  protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Message handling: WindowProc runs the message map (OnWndMsg) and hands
    // unhandled messages to the window's own procedure (DefWindowProc).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message the parent reflects to the control it came from (WM_COMMAND,
    // WM_NOTIFY, WM_DRAWITEM); TRUE when the control handled it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After the window is gone and the object detached.
    virtual void PostNcDestroy();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    static HWND safe_owner_handle(HWND parent);

  private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    BOOL dispatch_to_child(HWND child, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT* pResult);
    BOOL dispatch_window_message(UINT message, LPARAM lParam, LRESULT* pResult);
    void detach_destroyed_window();

    WNDPROC m_pfnSuper = nullptr; // the window's own procedure while subclassed
};

// The window procedure of every subclassed window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
