// CSliderCtrl: trackbars.
#pragma once

#include "mfc/wnd.h"

// A CWnd with trackbar calls. Bind it to a dialog's trackbar through DDX_Control or
// SubclassDlgItem before use, as with the other control classes.
class CSliderCtrl : public CWnd {
  public:
    int GetPos() const;
    void SetPos(int nPos);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetTicFreq(int nFreq);
    int SetPageSize(int nSize);
    int GetPageSize() const;
    int SetLineSize(int nSize);
    int GetLineSize() const;
};
