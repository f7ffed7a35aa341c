// The start-up every MFC module exports: routes attach and detach to the
// module's application object.
#include "mfc/winapp.h"

#include "win32/module.h"

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               LPVOID /*reserved*/) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        return mfc::dll_process_attach(instance);
    case DLL_PROCESS_DETACH:
        mfc::dll_process_detach();
        return TRUE;
    default:
        return TRUE;
    }
}
