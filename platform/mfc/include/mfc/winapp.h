// The application object of a module and the library start-up that drives it.
#pragma once

#include "win32/types.h"

class CWinApp {
  public:
    explicit CWinApp(LPCWSTR app_name = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Called once when the module attaches; FALSE makes the load fail.
    virtual BOOL InitInstance();
    // Called when the module detaches, and right after a failed InitInstance.
    virtual int ExitInstance();

    LPCWSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);

namespace mfc {

// Library start-up and termination, run by the module's DllMain.
BOOL dll_process_attach(HINSTANCE instance);
void dll_process_detach();

} // namespace mfc
