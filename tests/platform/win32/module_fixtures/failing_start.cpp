// A module whose start-up refuses the load.
#include "fixture_events.h"
#include "win32/module.h"

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
    note_event(reason == DLL_PROCESS_ATTACH ? "failing attach" : "failing detach");
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
