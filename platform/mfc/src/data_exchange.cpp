/*
 * Carries values between a window's member variables and its child controls. UpdateData makes a
 * CDataExchange for one direction, where saving reads controls into variables and loading writes
 * variables into controls, and runs DoDataExchange under a Notification_Lockout naming that
 * window. Each DDX_ routine returns at once after a failure and fetches its control through
 * PrepareCtrl, which records it as the last one so that a later Fail or DDV_MaxChars acts on it.
 * The lockout is a thread-local window handle that each lockout sets and then restores.
 */
#include "mfc/data_exchange.h"

#include "mfc/message_box.h"

#include "win32/dialog.h"

#include "win32/msgbox.h"
#include "win32/wstring.h"

#include "notification_lockout.h"

#include <utility>

namespace {

// The class library's message for a text over its length.
constexpr const char16_t* too_many_characters = u"Please enter no more than %d characters.";

// Sets the text only when it differs, so that an unchanged control sends no
// notification.
void set_window_text_if_changed(HWND control, const CString& text) {
    CString current;
    CWnd::FromHandle(control)->GetWindowText(current);
    if (!(current == text))
        ::SetWindowTextW(control, text);
}

} // namespace

namespace mfc {

namespace {

// The window whose notifications are held off on this thread, or null; only Notification_Lockout
// changes it.
thread_local HWND locked_out = nullptr;

} // namespace

HWND notification_lockout() noexcept {
    return locked_out;
}

// Keeps the handle it replaces so the destructor can put it back, which unwinds nested lockouts in
// reverse order.
Notification_Lockout::Notification_Lockout(HWND window) noexcept
    : m_previous(std::exchange(locked_out, window)) {}

Notification_Lockout::~Notification_Lockout() {
    locked_out = m_previous;
}

} // namespace mfc

// FALSE when any step called Fail or could not find its control; the lockout covers exactly the
// run of DoDataExchange.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    const mfc::Notification_Lockout lockout(m_hWnd);
    DoDataExchange(&exchange);
    return exchange.HasFailed() ? FALSE : TRUE;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// A missing window or control id marks failure directly, without Fail, so no control gets focus.
// On success nIDC becomes the last control and the edit flag is cleared, which only
// PrepareEditCtrl sets again.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (control == nullptr) {
        m_bFailed = true;
        return nullptr;
    }
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    if (control != nullptr)
        m_bEditLastControl = TRUE;
    return control;
}

// Only while saving does it move focus back to the last prepared control, and select all its text
// when that was an edit, so the user lands on the value that failed; loading just records the
// failure.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl != 0 && m_pDlgWnd != nullptr) {
        HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        ::SetFocus(control);
        if (m_bEditLastControl)
            ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
    m_bFailed = true;
}

// A control object that already has a window is left alone, so repeated UpdateData calls never
// subclass it twice; a subclass that fails goes through Fail.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (pDX->HasFailed() || rControl.m_hWnd != nullptr)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control != nullptr && !rControl.SubclassWindow(control))
        pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->HasFailed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
        return;
    }
    // Loading turns any value outside unchecked..indeterminate into unchecked and writes it back:
    // a value of 5 leaves the box unchecked and value at 0.
    if (value < BST_UNCHECKED || value > BST_INDETERMINATE)
        value = BST_UNCHECKED;
    ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

namespace {

// Loading selects the entry that `find` (CB_FINDSTRING or CB_FINDSTRINGEXACT)
// gives for the text.
void exchange_list_text(CDataExchange* pDX, int nIDC, CString& value, UINT find) {
    if (pDX->HasFailed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    // Saving takes the control's whole window text rather than a list entry, so an editable combo
    // box yields what was typed.
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(control)->GetWindowText(value);
        return;
    }
    // A wParam of -1 searches the list from its first entry.
    const LRESULT found = ::SendMessageW(control, find, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(value.GetString()));
    if (found != CB_ERR) {
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        return;
    }
    // An editable list shows the text in its edit; a drop-down list ignores it.
    const bool editable =
        (::GetWindowLongW(control, GWL_STYLE) & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
    if (editable)
        set_window_text_if_changed(control, value);
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    exchange_list_text(pDX, nIDC, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    exchange_list_text(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

// Prepares the control as an edit, which lets a following DDV_MaxChars limit it and a Fail select
// its text.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->HasFailed())
        return;
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        set_window_text_if_changed(control, value);
}

// Must come right after the DDX call for the same control, since loading acts on the last prepared
// control. Saving rejects text longer than nChars with a message box and Fail; loading limits the
// edit instead, sending a negative nChars as 0.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->HasFailed())
        return;
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() <= nChars)
            return;
        CString prompt;
        prompt.Format(too_many_characters, nChars);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    // When the last prepared control was not an edit, nothing is limited.
    if (pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        HWND control = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
        ::SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(nChars > 0 ? nChars : 0), 0);
    }
}
