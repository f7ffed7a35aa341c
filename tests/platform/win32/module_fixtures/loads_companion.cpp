// Loads the library beside it at start-up and frees it at detach, the way a
// driver loads its resource library.
#include "fixture_events.h"
#include "win32/module.h"
#include "win32/path.h"

namespace {
HMODULE companion = nullptr;
}

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) {
        if (companion != nullptr && FreeLibrary(companion))
            note_event("companion freed");
        return TRUE;
    }
    WCHAR path[MAX_PATH];
    WCHAR drive[3];
    WCHAR dir[256];
    if (GetModuleFileNameW(instance, path, MAX_PATH) == 0 ||
        _wsplitpath_s(path, drive, 3, dir, 256, nullptr, 0, nullptr, 0) != 0 ||
        _wmakepath(path, drive, dir, u"w32_plain", u"dll") != 0)
        return FALSE;
    companion = LoadLibraryW(path);
    if (companion != nullptr)
        note_event("companion loaded");
    return companion != nullptr;
}
