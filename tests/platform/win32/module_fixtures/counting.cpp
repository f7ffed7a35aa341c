// Counts its start-ups and detaches.
#include "fixture_events.h"
#include "win32/module.h"

extern "C" {

// Holds the handle passed in at process attach.
HINSTANCE counting_instance = nullptr;

// Notes attach and detach events, and always returns TRUE, so loading never fails here.
BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        counting_instance = instance;
        note_event("counting attach");
    } else if (reason == DLL_PROCESS_DETACH) {
        note_event("counting detach");
    }
    return TRUE;
}
}
