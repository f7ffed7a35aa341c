// Handlers of import and export. Until their work is built, each leaves the
// dialog as it is.
#include "custom_settings_dialog.h"

void CDlgCustomSettings::OnBnClickedExport() {}

void CDlgCustomSettings::OnBnClickedImport() {}
