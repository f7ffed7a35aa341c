// CDialog: a dialog box built from a dialog template of the module's
// resources (the resource handle first, then the module itself), modal
// (DoModal) or modeless (Create). OK and Cancel reach the virtual OnOK and
// OnCancel; WM_INITDIALOG reaches OnInitDialog.
#pragma once

#include "mfc/wnd.h"

#include "win32/dialog.h"

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Runs the dialog; the EndDialog result, or -1 when the template is
    // missing or the window cannot be made. Without a parent the dialog is
    // owned by the thread's active window (its top-level window).
    virtual INT_PTR DoModal();
    // Makes the dialog modeless; FALSE when the template is missing or the
    // window cannot be made.
    virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;

    // Loads the controls from the members (UpdateData(FALSE)); TRUE gives the
    // focus to the first tab stop. A failed exchange ends the dialog with -1.
    virtual BOOL OnInitDialog();
    // Saves and validates the controls and ends with IDOK; a failed exchange
    // keeps the dialog open.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

  protected:
    CDialog();

    LPCWSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of the class library's dialogs.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
