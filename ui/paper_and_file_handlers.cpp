// Handlers of the paper settings, the Paper Config dialog, import, export, OK
// and Cancel. Until their work is built, each leaves the dialog as it is; OK
// and Cancel end it as every dialog does.
#include "custom_settings_dialog.h"

void CDlgCustomSettings::OnCbnSelchangeColorCorrectMode() {}

void CDlgCustomSettings::OnCbnSelchangeGamma() {}

void CDlgCustomSettings::OnCbnSelchangePaperType() {}

void CDlgCustomSettings::OnBnClickedPaperConfig() {}

void CDlgCustomSettings::OnBnClickedExport() {}

void CDlgCustomSettings::OnBnClickedImport() {}

void CDlgCustomSettings::OnBnClickedBidirectional() {}

void CDlgCustomSettings::OnBnClickedMatteBlack() {}

void CDlgCustomSettings::OnBnClickedPhotoBlack() {}

void CDlgCustomSettings::OnOK() {
    CDialog::OnOK();
}

void CDlgCustomSettings::OnCancel() {
    CDialog::OnCancel();
}
