/*
 * Defines the dialog's message map, its construction, its data exchange and the lookup of a colour
 * slot's item reference. Clicks, list close-ups and selection changes are routed to the handlers.
 * DoDataExchange binds each colour list to its slot's owner-drawn combo box and exchanges the
 * selection by text. It then gives a slot whose colour is a palette colour outside the basic eight
 * that colour as its swatch.
 */
#include "custom_settings_dialog.h"

#include "color_tables.h"

BEGIN_MESSAGE_MAP(CDlgCustomSettings, CDialog)
ON_BN_CLICKED(IDC_HELP_BUTTON, &CDlgCustomSettings::OnBnClickedHelp)
ON_WM_HELPINFO()
ON_BN_CLICKED(IDC_CHANGE_COLOR, &CDlgCustomSettings::OnBnClickedChangeColor)
ON_BN_CLICKED(IDC_DRAW2BLACK, &CDlgCustomSettings::OnBnClickedDraw2Black)
ON_BN_CLICKED(IDC_CONVERT_COLOR1, &CDlgCustomSettings::OnBnClickedConvertColor1)
ON_BN_CLICKED(IDC_CONVERT_COLOR2, &CDlgCustomSettings::OnBnClickedConvertColor2)
ON_BN_CLICKED(IDC_CONVERT_COLOR3, &CDlgCustomSettings::OnBnClickedConvertColor3)
ON_CBN_CLOSEUP(IDC_COMPARE1, &CDlgCustomSettings::OnCbnCloseupCompare1)
ON_CBN_CLOSEUP(IDC_COMPARE2, &CDlgCustomSettings::OnCbnCloseupCompare2)
ON_CBN_CLOSEUP(IDC_COMPARE3, &CDlgCustomSettings::OnCbnCloseupCompare3)
ON_CBN_CLOSEUP(IDC_SWAP1, &CDlgCustomSettings::OnCbnCloseupSwap1)
ON_CBN_CLOSEUP(IDC_SWAP2, &CDlgCustomSettings::OnCbnCloseupSwap2)
ON_CBN_CLOSEUP(IDC_SWAP3, &CDlgCustomSettings::OnCbnCloseupSwap3)
ON_CBN_SELCHANGE(IDC_COLOR_CORRECT_MODE, &CDlgCustomSettings::OnCbnSelchangeColorCorrectMode)
ON_CBN_SELCHANGE(IDC_GAMMA, &CDlgCustomSettings::OnCbnSelchangeGamma)
ON_CBN_SELCHANGE(IDC_PAPER_TYPE, &CDlgCustomSettings::OnCbnSelchangePaperType)
ON_BN_CLICKED(IDC_PAPER_CONFIG, &CDlgCustomSettings::OnBnClickedPaperConfig)
ON_BN_CLICKED(IDC_EXPORT, &CDlgCustomSettings::OnBnClickedExport)
ON_BN_CLICKED(IDC_IMPORT, &CDlgCustomSettings::OnBnClickedImport)
ON_BN_CLICKED(IDC_BIDIRECTIONAL, &CDlgCustomSettings::OnBnClickedBidirectional)
ON_BN_CLICKED(IDC_MATTE_BLACK, &CDlgCustomSettings::OnBnClickedMatteBlack)
ON_BN_CLICKED(IDC_PHOTO_BLACK, &CDlgCustomSettings::OnBnClickedPhotoBlack)
END_MESSAGE_MAP()

namespace {

// Picker indices from 8 up are palette colours that are not one of the eight basic values, as
// ColorToIndex defines them.
constexpr int first_palette_only_index = 8;

} // namespace

CDlgCustomSettings::CDlgCustomSettings(const ZT_Smart_Pointer<ZT_Plotter_Definition>& definition,
                                       CWnd* pParent)
    : CDialog(IDD_CUSTOM_SETTINGS, pParent), m_definition(definition) {
    // Every slot's text starts as "White", the first basic entry, until FillColorSlots reads the
    // items.
    for (ColorSlot& slot : m_ColorSlot) {
        slot.m_strName.Empty();
        slot.m_strName.LoadString(IDS_COLOR_WHITE);
    }
}

// Members go in reverse order of declaration: the item references from the
// last one, then the definition, the strings and the colour lists.
CDlgCustomSettings::~CDlgCustomSettings() = default;

BOOL CDlgCustomSettings::Create(LPCWSTR, LPCWSTR, DWORD, const RECT&, CWnd* pParentWnd, UINT,
                                CCreateContext*) {
    // The class name, title, style, rectangle, control ID and context are ignored; the dialog
    // always comes from IDD_CUSTOM_SETTINGS.
    return CDialog::Create(IDD_CUSTOM_SETTINGS, pParentWnd);
}

BOOL CDlgCustomSettings::PreCreateWindow(CREATESTRUCTW& cs) {
    return CDialog::PreCreateWindow(cs);
}

INT_PTR CDlgCustomSettings::DoModal() {
    return CDialog::DoModal();
}

void CDlgCustomSettings::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The five switches are exchanged as check states through the same members that the click
    // handlers toggle.
    DDX_Check(pDX, IDC_CHANGE_COLOR, m_nChangeColor);
    DDX_Check(pDX, IDC_DRAW2BLACK, m_nDraw2Black);
    DDX_Check(pDX, IDC_CONVERT_COLOR1, m_nConvertColor[0]);
    DDX_Check(pDX, IDC_CONVERT_COLOR2, m_nConvertColor[1]);
    DDX_Check(pDX, IDC_CONVERT_COLOR3, m_nConvertColor[2]);
    for (int slot = 0; slot < color_slot_count; ++slot) {
        // DDX_Control attaches the list to the slot's CColorComboBox on the first exchange;
        // DDX_CBString then moves the selection, by its text, to or from m_strName.
        DDX_Control(pDX, color_list_ids[slot], m_ColorSlot[slot].m_combo);
        DDX_CBString(pDX, color_list_ids[slot], m_ColorSlot[slot].m_strName);
    }
    DDX_CBString(pDX, IDC_COLOR_CORRECT_MODE, m_strColorMode);
    DDX_CBString(pDX, IDC_GAMMA, m_strGamma);
    DDX_CBString(pDX, IDC_PAPER_TYPE, m_strPaper);

    // A palette colour other than the eight basic ones shows in its list's
    // swatch: those have the picker's indices from 8 on.
    for (ColorSlot& slot : m_ColorSlot) {
        // Runs on every exchange, in either direction; a basic value (index 0 to 7) leaves the
        // earlier m_nCustomColor as it is.
        if (ColorToIndex(slot.m_nColor) >= first_palette_only_index)
            slot.m_combo.m_nCustomColor = slot.m_nColor;
    }
}

// Slots 0 to 5 map to compare 1 to 3 and then swap 1 to 3, the order of color_list_ids; `slot`
// must lie in that range.
CDlgCustomSettings::ItemRef& CDlgCustomSettings::SlotItem(int slot) {
    ItemRef* const items[color_slot_count] = {&m_itemCompare1, &m_itemCompare2, &m_itemCompare3,
                                              &m_itemSwap1,    &m_itemSwap2,    &m_itemSwap3};
    return *items[slot];
}
