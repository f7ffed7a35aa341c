// The owner-drawn colour list: each entry shows a colour swatch, then its
// name.
#pragma once

#include "afxwin.h"

class CColorComboBox : public CComboBox {
  public:
    explicit CColorComboBox(int nCustomColor);
    ~CColorComboBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The swatch colour of an entry whose text is no colour name; -1 for none.
    int m_nCustomColor;
};
