/*
 * Dependency fixture whose start-up notes an event and exports the value 7.
 */
#include "fixture_events.h"
#include "win32/module.h"

extern "C" {

BOOL DllMain(HINSTANCE, DWORD, LPVOID) {
    note_event("dependency entry");
    return TRUE;
}

int dependency_value() {
    return 7;
}
}
