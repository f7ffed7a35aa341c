// The controls that show the current paper: the paper type list, and the
// gamma list, colour mode list and bidirectional box that depend on it.
#include "custom_settings_dialog.h"

#include "named_list.h"
#include "paper_kind_lists.h"
#include "paper_settings.h"
#include "ui_state.h"
#include "value_lists.h"

int CDlgCustomSettings::CurrentPaperIndex() const {
    return IsPhotoBlack(m_nCartridge) ? m_nPaperPk : m_nPaperMk;
}

int& CDlgCustomSettings::CurrentPaperIndex() {
    return IsPhotoBlack(m_nCartridge) ? m_nPaperPk : m_nPaperMk;
}

// A monochrome print on a paper that asks for it uses the monochrome gamma;
// every other print the colour one.
bool CDlgCustomSettings::UsesMonoGamma() const {
    return m_nColorDevice != 1 && mono_gamma_flag_of(m_nCartridge, CurrentPaperIndex()) == 1;
}

int& CDlgCustomSettings::ShownGamma() {
    return UsesMonoGamma() ? m_nMonoGamma : m_nGamma;
}

void CDlgCustomSettings::FillPaperList() {
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAPER_TYPE)))
        FillNamedList(*list, paper_kind_list(m_nCartridge, m_nColorDevice == 1),
                      CurrentPaperIndex());
}

void CDlgCustomSettings::ShowGammaList() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GAMMA));
    if (list == nullptr)
        return;
    if (UsesMonoGamma())
        FillNamedList(*list, mono_gamma_list, ShownGamma());
    else
        FillNamedList(*list, gamma_list, ShownGamma());
}

// Matte Black's "Vellum Sheet" (index 1) prints without colour correction:
// the list then shows nothing, and m_nColorMode keeps its value.
void CDlgCustomSettings::ShowColorModeList() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR_CORRECT_MODE));
    if (list == nullptr)
        return;
    const bool offered = m_nColorDevice == 1 && (IsPhotoBlack(m_nCartridge) || m_nPaperMk != 1);
    if (offered)
        FillNamedList(*list, color_mode_list, m_nColorMode);
    else
        list->ResetContent();
    list->EnableWindow(offered ? TRUE : FALSE);
}

// A value other than 0 or 1 leaves the box as it is.
void CDlgCustomSettings::ShowBidirectional() {
    if (m_nBidirectional == 0 || m_nBidirectional == 1)
        CheckDlgButton(IDC_BIDIRECTIONAL, static_cast<UINT>(m_nBidirectional));
}

void CDlgCustomSettings::RefreshPaperControls() {
    ShowGammaList();
    ShowColorModeList();
    ShowBidirectional();
}
