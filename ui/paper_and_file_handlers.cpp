// Handlers of the Paper Config dialog, import and export. Until their work is
// built, each leaves the dialog as it is.
#include "custom_settings_dialog.h"

void CDlgCustomSettings::OnBnClickedPaperConfig() {}

void CDlgCustomSettings::OnBnClickedExport() {}

void CDlgCustomSettings::OnBnClickedImport() {}
