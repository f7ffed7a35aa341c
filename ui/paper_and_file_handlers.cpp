// Handlers of the Paper Config dialog, import, export, OK and Cancel. Until
// their work is built, each leaves the dialog as it is; OK and Cancel end it
// as every dialog does.
#include "custom_settings_dialog.h"

void CDlgCustomSettings::OnBnClickedPaperConfig() {}

void CDlgCustomSettings::OnBnClickedExport() {}

void CDlgCustomSettings::OnBnClickedImport() {}

void CDlgCustomSettings::OnOK() {
    CDialog::OnOK();
}

void CDlgCustomSettings::OnCancel() {
    CDialog::OnCancel();
}
