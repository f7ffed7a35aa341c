/*
 * Loads the external colour picker, finds its dialog export and runs it over a memory device
 * context. LoadColorPicker must run first: FindColorDialog gives null for a null module, and
 * RunColorDialog expects a non-null function from it.
 */
#include "color_picker.h"

#include "ui_state.h"

#include "win32/module.h"

namespace {

constexpr int palette_entries = 256;

template <class Function> Function export_of(HMODULE module, const char* name) {
    // Casting through a plain function pointer turns GetProcAddress's result into the wanted
    // signature; a missing export gives null.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void LoadColorPicker(HMODULE& module) {
    if (module)
        return;
    module = LoadLibraryW(u"color.dll");
    if (!module)
        return;
    if (auto init = export_of<InitColorDLLFunction>(module, "InitColorDLL"))
        init();
}

DoColorDialogFunction FindColorDialog(HMODULE module) {
    if (!module)
        return nullptr;
    return export_of<DoColorDialogFunction>(module, "DoColorDialog");
}

int RunColorDialog(DoColorDialogFunction dialog, CWnd& window, int start) {
    CDC memory;
    CDC* window_dc = window.GetDC();
    memory.CreateCompatibleDC(window_dc);
    // The window context is needed only to create the compatible one, so it is released at once.
    if (window_dc)
        window.ReleaseDC(window_dc);
    if (!memory.GetSafeHdc())
        return start;
    if (CPalette* palette = ScreenPalette.get())
        memory.SelectPalette(palette, FALSE);
    return dialog(&memory, start, palette_entries, 0, 0);
}
