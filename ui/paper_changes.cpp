// Changes of paper type, cartridge, gamma, colour mode and bidirectional
// printing. Leaving a paper kind stores its values into its block, entering
// one loads them; every change of a value the document holds forbids Export
// until the next OK.
#include "custom_settings_dialog.h"

#include "paper_blocks.h"
#include "ui_state.h"

Paper_Settings CDlgCustomSettings::PaperValues() const {
    return {m_nGamma,
            m_nBidirectional,
            DetailSettings.ink_density,
            DetailSettings.delay_time,
            DetailSettings.feed_offset,
            DetailSettings.vacuum,
            DetailSettings.roll_tension,
            DetailSettings.paper_thick,
            DetailSettings.platen_gap,
            m_nMonoGamma};
}

void CDlgCustomSettings::SetPaperValues(const Paper_Settings& values) {
    m_nGamma = values.gamma;
    m_nBidirectional = values.bothway;
    DetailSettings.ink_density = values.inkdensity;
    DetailSettings.delay_time = values.delaytime;
    DetailSettings.feed_offset = values.feedoffset;
    DetailSettings.vacuum = values.vacuum;
    DetailSettings.roll_tension = values.rolltension;
    DetailSettings.paper_thick = values.paperthick;
    DetailSettings.platen_gap = values.gap;
    m_nMonoGamma = values.mono;
}

void CDlgCustomSettings::StorePaper(int paper_index, int cartridge) {
    StorePaperSettings(paper_index, m_fResolutionX, cartridge, PaperValues(), m_nColorDevice);
}

// A paper without a block leaves every value as it is.
void CDlgCustomSettings::LoadPaper(int paper_index, int cartridge, float resolution) {
    Paper_Settings values = PaperValues();
    LoadPaperSettings(paper_index, resolution, cartridge, values, m_nColorDevice);
    SetPaperValues(values);
}

// Re-selecting the current paper stores nothing: its block's values come
// back.
void CDlgCustomSettings::OnCbnSelchangePaperType() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAPER_TYPE));
    if (list == nullptr)
        return;
    const int selection = list->GetCurSel();
    if (selection != CurrentPaperIndex())
        StorePaper(CurrentPaperIndex(), m_nCartridge);
    CurrentPaperIndex() = selection;
    LoadPaper(selection, m_nCartridge, m_fResolutionX);
    RefreshPaperControls();
    DetailSettings.export_allowed = 0;
}

void CDlgCustomSettings::OnBnClickedMatteBlack() {
    SwitchCartridge(0);
}

void CDlgCustomSettings::OnBnClickedPhotoBlack() {
    SwitchCartridge(1);
}

// Each cartridge keeps its own paper index. Any cartridge value but 0 is
// Photo Black, as in the blocks: only a change between the two stores and
// loads.
void CDlgCustomSettings::SwitchCartridge(int cartridge) {
    if (IsPhotoBlack(m_nCartridge) != IsPhotoBlack(cartridge)) {
        StorePaper(CurrentPaperIndex(), m_nCartridge);
        m_nCartridge = cartridge;
        LoadPaper(CurrentPaperIndex(), m_nCartridge, m_fResolutionX);
        RefreshPaperControls();
    }
    m_nCartridge = cartridge;
    UpdateData(TRUE);
    FillPaperList();
    DetailSettings.export_allowed = 0;
}

void CDlgCustomSettings::OnCbnSelchangeGamma() {
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GAMMA)))
        ShownGamma() = list->GetCurSel();
    DetailSettings.export_allowed = 0;
}

// The document does not hold the colour mode: Export stays allowed.
void CDlgCustomSettings::OnCbnSelchangeColorCorrectMode() {
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR_CORRECT_MODE)))
        m_nColorMode = list->GetCurSel();
}

void CDlgCustomSettings::OnBnClickedBidirectional() {
    m_nBidirectional = IsDlgButtonChecked(IDC_BIDIRECTIONAL) == BST_CHECKED ? 1 : 0;
    UpdateData(TRUE);
    DetailSettings.export_allowed = 0;
}
