// Process-wide values of the custom-properties dialogs. Zero when the driver
// is loaded, they outlive every dialog; one dialog at a time, nothing is
// locked.
#pragma once

#include "mfc/gdi_objects.h"
#include "win32/types.h"

#include <cstddef>

// The current paper's mechanical values at the current resolution, and two
// values the dialogs share across openings.
struct Detail_Settings {
    int roll_tension;   // row of roll_tension_list
    int feed_offset;    // -70 to 70, in 0.01 %
    int ink_density;    // -50 to 50, in %
    int delay_time;     // 0 to 50, in 0.1 s
    int paper_thick;    // 1 to 15, in 0.1 mm
    int vacuum;         // 0 standard, 1 to 4 for suction -1 to -4
    int platen_gap;     // row of platen_gap_list
    int defaults_row;   // row of paper_default_table of the current paper
    int export_allowed; // 1 when Export may copy the working copy
};
static_assert(sizeof(Detail_Settings) == 36);
static_assert(offsetof(Detail_Settings, platen_gap) == 24);
static_assert(offsetof(Detail_Settings, export_allowed) == 32);

// Characters, terminator included.
inline constexpr std::size_t ui_path_capacity = 1024;
// Bytes, terminator included.
inline constexpr std::size_t definition_text_capacity = 45056;
inline constexpr std::size_t paper_block_capacity = 8192;
inline constexpr std::size_t paper_block_count = 44;

// The dialogs' screen palette: made at most once per process, on a display
// with a 256-entry system palette, and never deleted. It lives in static
// storage so that no allocation is left behind when the driver is unloaded.
class Screen_Palette_Holder {
  public:
    Screen_Palette_Holder() = default;
    Screen_Palette_Holder(const Screen_Palette_Holder&) = delete;
    Screen_Palette_Holder& operator=(const Screen_Palette_Holder&) = delete;

    // Null until created.
    CPalette* get() const noexcept { return palette_; }
    // Creates the palette from `logical` unless it exists already; later calls
    // change nothing. True when the palette exists afterwards.
    bool create_once(const LOGPALETTE* logical);

  private:
    alignas(CPalette) unsigned char storage_[sizeof(CPalette)];
    CPalette* palette_ = nullptr;
};

extern Detail_Settings DetailSettings;
// The temporary folder, ending in a backslash.
extern WCHAR TempFolder[ui_path_capacity];
// TempFolder followed by the working copy's file name.
extern WCHAR WorkingCopyPath[ui_path_capacity];
extern Screen_Palette_Holder ScreenPalette;
// The document text, NUL-terminated: at most 45,055 bytes.
extern char DefinitionText[definition_text_capacity];
// One NUL-terminated paper block per paper number and resolution: block
// 2 x (paper number - 1) at 360 dpi and the next one at 720 dpi.
extern char PaperBlockBuffers[paper_block_count][paper_block_capacity];
