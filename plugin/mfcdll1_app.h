// The driver library's application object: owns the companion resource library.
#pragma once

#include <afxwin.h>

class CMfcdll1App : public CWinApp {
  public:
    CMfcdll1App();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Module handle of the resource library; null until InitInstance succeeds.
    HINSTANCE m_resource_dll = nullptr;
};

// The resource library's handle: every message text, the progress dialogs and
// every error record come from it.
HINSTANCE get_resource_instance();
