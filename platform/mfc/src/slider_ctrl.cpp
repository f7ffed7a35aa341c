/*
 * Wraps a trackbar control: each method sends one trackbar message (SetRange sends two) and casts
 * the LRESULT to int.
 */
#include "mfc/slider_ctrl.h"

int CSliderCtrl::GetPos() const {
    return static_cast<int>(SendMessage(TBM_GETPOS));
}

void CSliderCtrl::SetPos(int nPos) {
    // TRUE in wParam asks the trackbar to redraw at the new position.
    SendMessage(TBM_SETPOS, TRUE, nPos);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // The minimum is set without a redraw; only the maximum's message carries bRedraw, so the
    // control repaints at most once.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}

void CSliderCtrl::SetTicFreq(int nFreq) {
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}

int CSliderCtrl::SetPageSize(int nSize) {
    // Returns the previous page size, as the trackbar reports it; SetLineSize below does the same
    // for the line size.
    return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize));
}

int CSliderCtrl::GetPageSize() const {
    return static_cast<int>(SendMessage(TBM_GETPAGESIZE));
}

int CSliderCtrl::SetLineSize(int nSize) {
    return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize));
}

int CSliderCtrl::GetLineSize() const {
    return static_cast<int>(SendMessage(TBM_GETLINESIZE));
}
