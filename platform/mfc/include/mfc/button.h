// CButton: push buttons, check boxes and radio buttons.
#pragma once

#include "mfc/wnd.h"

class CButton : public CWnd {
  public:
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    UINT GetButtonStyle() const;
};
