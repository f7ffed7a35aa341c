/*
 * Draws each item of an owner-drawn colour combo box as its text beside a square swatch. The
 * swatch colour comes from the basic table when the text names a basic colour, else from the box's
 * custom colour. When a screen palette exists, it is selected into the context for the drawing and
 * put back afterwards.
 */
#include "color_combo_box.h"

#include "color_lists.h"
#include "color_tables.h"
#include "ui_state.h"

namespace {

// Selects the screen palette into a context for a scope, when there is one.
class Selected_Screen_Palette {
  public:
    // RealizePalette maps the selected palette into the system palette; the previous palette is
    // kept for the destructor.
    explicit Selected_Screen_Palette(CDC& dc) : dc_(dc) {
        if (CPalette* palette = ScreenPalette.get()) {
            previous_ = dc_.SelectPalette(palette, FALSE);
            dc_.RealizePalette();
        }
    }
    // The palette is put back only if one was selected.
    ~Selected_Screen_Palette() {
        if (previous_)
            dc_.SelectPalette(previous_, FALSE);
    }
    Selected_Screen_Palette(const Selected_Screen_Palette&) = delete;
    Selected_Screen_Palette& operator=(const Selected_Screen_Palette&) = delete;

  private:
    CDC& dc_;
    CPalette* previous_ = nullptr;
};

} // namespace

CColorComboBox::CColorComboBox(int nCustomColor) : m_nCustomColor(nCustomColor) {}

CColorComboBox::~CColorComboBox() = default;

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& item = *lpDrawItemStruct;
    // An item ID of -1 means no item to draw.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    CDC* dc = CDC::FromHandle(item.hDC);
    if (!dc)
        return;
    Selected_Screen_Palette palette(*dc);

    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));

    CString text;
    GetLBText(static_cast<int>(item.itemID), text);
    const CSize extent = dc->GetTextExtent(text);
    const RECT& r = item.rcItem;
    const int height = r.bottom - r.top;
    // The swatch side is the item height less 4: at height 20 it is 16 pixels from left + 2, and
    // the text starts at left + 21.
    const int s = height - 4;
    // ETO_OPAQUE fills the whole item rectangle with the background, so the earlier drawing is
    // cleared. The text is centred vertically.
    dc->ExtTextOut(r.left + s + 5, r.top + (height - extent.cy) / 2, ETO_OPAQUE | ETO_CLIPPED, &r,
                   text, nullptr);

    {
        const int name = ColorTextToIndex(text);
        // A text that names no basic colour gives a negative index and takes m_nCustomColor.
        const int color = name >= 0 ? BasicColorTable[name] : m_nCustomColor;
        const RECT swatch{r.left + 2, r.top + 2, r.left + 2 + s, r.bottom - 2};
        // Palette-relative, so that on a palette display the swatch takes the
        // nearest colour of the screen palette; -1 draws white.
        CBrush brush(0x02000000 | (static_cast<COLORREF>(color) & 0xFFFFFF));
        dc->FillRect(&swatch, &brush);
        dc->FrameRect(&swatch,
                      CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    }

    // The focus rectangle is drawn last, over the text and swatch.
    if (item.itemState & ODS_FOCUS)
        dc->DrawFocusRect(&r);
}
