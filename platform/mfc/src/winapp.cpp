/*
 * Registers the CWinApp in the module's static state at construction and drives it from the DLL
 * attach and detach entry points: attach records the instance handle and runs InitInstance,
 * undoing with ExitInstance on failure; detach runs ExitInstance only while the module is
 * initialized. The accessors read whichever module state is current on the thread.
 */
#include "mfc/winapp.h"

#include "mfc/module_state.h"

CWinApp::CWinApp(LPCWSTR app_name) : m_pszAppName(app_name) {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    state->m_pCurrentWinApp = this;
    state->m_lpszCurrentAppName = app_name;
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    // The pointer is cleared only if no other CWinApp has replaced it since.
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

CWinApp* AfxGetApp() {
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resources) {
    AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}

namespace mfc {

namespace {

void terminate_module(AFX_MODULE_STATE* state) {
    state->m_bInitialized = false;
    // Resource lookups fall back to the module itself, dropping any handle AfxSetResourceHandle
    // set.
    state->m_hCurrentResourceHandle = state->m_hCurrentInstanceHandle;
}

} // namespace

BOOL dll_process_attach(HINSTANCE instance) {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    // This module's state is current for the rest of the call, so AfxGetApp and the other
    // accessors called from InitInstance see it.
    AFX_MANAGE_STATE(state);
    state->m_hCurrentInstanceHandle = instance;
    state->m_hCurrentResourceHandle = instance;
    state->m_bInitialized = true;

    CWinApp* app = state->m_pCurrentWinApp;
    // A module without a CWinApp object still attaches successfully.
    if (app == nullptr)
        return TRUE;
    app->m_hInstance = instance;
    if (!app->InitInstance()) {
        app->ExitInstance();
        terminate_module(state);
        return FALSE;
    }
    return TRUE;
}

void dll_process_detach() {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    AFX_MANAGE_STATE(state);
    // A failed attach clears m_bInitialized, so ExitInstance is not run a second time here.
    if (!state->m_bInitialized)
        return;
    if (CWinApp* app = state->m_pCurrentWinApp)
        app->ExitInstance();
    terminate_module(state);
}

} // namespace mfc
