// Dialog data exchange: DDX_ routines move values between controls and
// members in the direction of the exchange, DDV_ routines validate on saving.
// A failed validation shows the class library's message and fails the whole
// exchange: the routines after it do nothing and UpdateData returns FALSE.
#pragma once

#include "mfc/cstring.h"
#include "mfc/wnd.h"

class CDataExchange {
  public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0; // the control last prepared, which a failure points at
    BOOL m_bEditLastControl = FALSE;

    // The control of the id, remembered as the last one; null (and the
    // exchange failed) when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Fails the exchange. On saving, the focus goes back to the last control
    // (an edit's text selected) so that the user can correct it.
    void Fail();
    bool HasFailed() const { return m_bFailed; }

  private:
    bool m_bFailed = false;
};

// Binds the control of the id to the object (subclassed on the first exchange).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A check box's state (0, 1 or 2); an out-of-range value loads as 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A list's text. Loading selects the first entry that begins with the text,
// ignoring case; an empty or unmatched text leaves the selection. Saving
// reads the selected entry (an editable list: its edit text).
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// The same, but loading selects only an entry of exactly the text (ignoring
// case).
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// An edit's text.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// On saving, a text longer than nChars shows the standard message and fails
// the exchange; on loading, it limits the edit of the last DDX_Text to nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
