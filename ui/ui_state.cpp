/*
 * Defines the dialogs' shared state and makes the screen palette in place.
 */
#include "ui_state.h"

#include <new>

bool Screen_Palette_Holder::create_once(const LOGPALETTE* logical) {
    if (palette_ != nullptr)
        return true;
    // If creation fails, the object is destroyed and palette_ stays null, so a later call tries
    // again.
    auto* palette = new (storage_) CPalette;
    if (!palette->CreatePalette(logical)) {
        palette->~CPalette();
        return false;
    }
    palette_ = palette;
    return true;
}

Detail_Settings DetailSettings{};
WCHAR TempFolder[ui_path_capacity]{};
WCHAR WorkingCopyPath[ui_path_capacity]{};
Screen_Palette_Holder ScreenPalette;
char DefinitionText[definition_text_capacity]{};
char PaperBlockBuffers[paper_block_count][paper_block_capacity]{};
