/*
 * Wraps a combo box control so that each query or edit becomes one message to its window, with the
 * reply cast back to the caller's type. GetLBText needs two messages, one to measure an item and
 * one to copy it. The control also handles a WM_DRAWITEM that reaches it as a child notice,
 * sending it to DrawItem, and passes every other notice on to CWnd.
 */
#include "mfc/combo_box.h"

#include <vector>

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CComboBox::AddString(LPCWSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::InsertString(int nIndex, LPCWSTR lpszString) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                        reinterpret_cast<LPARAM>(lpszString)));
}

// The index goes through unchanged as the WPARAM.
int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}

// Empties rString first, so every failure leaves the caller an empty string alongside CB_ERR.
int CComboBox::GetLBText(int nIndex, CString& rString) const {
    rString.Empty();
    const int length = GetLBTextLen(nIndex);
    if (length == CB_ERR)
        return CB_ERR;
    // One slot more than the measured length holds the terminator that CB_GETLBTEXT writes: a
    // 5-character item gets a 6-WCHAR buffer.
    std::vector<WCHAR> text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                                    reinterpret_cast<LPARAM>(text.data())));
    // A negative count such as CB_ERR, or one above the measured length, is reported as CB_ERR;
    // otherwise only the copied characters go into the string.
    if (copied < 0 || copied > length)
        return CB_ERR;
    rString = CString(std::u16string_view(text.data(), static_cast<std::size_t>(copied)));
    return copied;
}

int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

// A start index of -1 searches the whole list from its first entry.
int CComboBox::FindString(int nStartAfter, LPCWSTR lpszString) const {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCWSTR lpszString) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszString)));
}

BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}

// Draws nothing, yet OnChildNotify still reports the WM_DRAWITEM it routes here as handled.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

// Treats lParam as the draw structure and sets both *pResult and the return value to TRUE, so the
// notice counts as handled.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *pResult = TRUE;
    return TRUE;
}
