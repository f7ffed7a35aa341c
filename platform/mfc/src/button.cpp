/*
 * Wraps a push button, check box or radio button as messages sent to its window; the style query
 * keeps only the low 16 bits of the window style.
 */
#include "mfc/button.h"

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}

UINT CButton::GetButtonStyle() const {
    return static_cast<UINT>(GetWindowLongW(m_hWnd, GWL_STYLE)) & 0xFFFF;
}
