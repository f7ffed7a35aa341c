// The "Paper Config..." button: the Paper Config dialog over the
// custom-properties dialog, on the current paper's defaults row.
#include "custom_settings_dialog.h"
#include "detail_setting_dialog.h"

#include "paper_defaults.h"
#include "ui_state.h"

// The class library gives the dialog its owner, as for any modal dialog. A
// closing with OK counts as a change even when no value changed.
void CDlgCustomSettings::OnBnClickedPaperConfig() {
    CDlgDetailSetting dialog;
    DetailSettings.defaults_row =
        DefaultsRowOrFirstPaper(CurrentPaperIndex(), m_fResolutionX, m_nCartridge, m_nColorDevice);
    if (dialog.DoModal() == IDOK)
        DetailSettings.export_allowed = 0;
}
