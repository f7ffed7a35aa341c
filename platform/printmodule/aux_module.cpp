// An auxiliary module of the print module: it is only named to the print
// module by path, so it has nothing to do but load.
#include "module_export.h"

#include "win32/module.h"

PRINT_MODULE_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
