// The exports of "color.dll".
#include "win32/module.h"
#include "win32/window.h"

#include "picker_dialog.h"
#include "swatch_grid.h"

#define COLOR_PICKER_EXPORT extern "C" __attribute__((visibility("default")))

class CDC;

namespace {

constexpr int palette_entries = 256;

HINSTANCE& own_instance() {
    static HINSTANCE instance = nullptr;
    return instance;
}

} // namespace

COLOR_PICKER_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        own_instance() = instance;
    else if (reason == DLL_PROCESS_DETACH)
        colorpicker::unregister_swatch_grid(instance);
    return TRUE;
}

// Registers the swatch grid; TRUE when it is there.
COLOR_PICKER_EXPORT int InitColorDLL() {
    return colorpicker::register_swatch_grid(own_instance()) ? TRUE : FALSE;
}

// The device-context object is the caller's; the picker draws in a window of
// its own and leaves it untouched. A start outside the palette, or another
// palette size, answers the start (no choice).
COLOR_PICKER_EXPORT int DoColorDialog(CDC*, int start, int entries, int, int) {
    if (start < 0 || start >= palette_entries || entries != palette_entries) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return start;
    }
    try {
        return colorpicker::run_picker(own_instance(), start);
    } catch (...) {
        return start;
    }
}
