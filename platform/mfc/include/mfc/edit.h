// CEdit: single-line edit controls.
#pragma once

#include "mfc/wnd.h"

class CEdit : public CWnd {
  public:
    // The most characters the edit accepts; 0 lifts the limit.
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0);
    UINT GetLimitText() const;
    // Selects from start to end and, unless told not to, scrolls the caret
    // into view.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
};
