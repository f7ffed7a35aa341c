#include "mfc/message_box.h"

#include "mfc/winapp.h"
#include "win32/module.h"
#include "win32/msgbox.h"
#include "win32/path.h"

namespace {

// The caption is the application's name; an application constructed without
// one is named after its module file, as the target does.
std::u16string application_caption() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pszAppName != nullptr)
        return app->m_pszAppName;
    WCHAR path[MAX_PATH] = {};
    if (GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH) == 0)
        return {};
    WCHAR name[MAX_PATH] = {};
    if (_wsplitpath_s(path, nullptr, 0, nullptr, 0, name, MAX_PATH, nullptr, 0) != 0)
        return {};
    return name;
}

} // namespace

int AfxMessageBox(LPCWSTR text, UINT type, UINT /*help_id*/) {
    const std::u16string caption = application_caption();
    return MessageBoxW(nullptr, text, caption.c_str(), type);
}
