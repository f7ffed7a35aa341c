// Opening the custom-properties dialog: the working copy of the Advanced
// Definitions file and its paper blocks, the shared screen palette, then the
// controls from the custom configuration items.
#include "custom_settings_dialog.h"

#include "custom_properties_error.h"
#include "definition_file.h"
#include "paper_blocks.h"
#include "ui_state.h"
#include "working_copy.h"

#include "odrin/color_cube.h"
#include "odrin/palette.h"
#include "win32/file.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::u16string_view working_copy_name = u"velko4xx6xx.px_";
constexpr DWORD temp_path_capacity = 2048;

constexpr const WCHAR* definition_incorrect =
    u"The contents of the definition file are incorrect.\nDefaults will be used.";

// A LOGPALETTE with room for all 256 entries.
struct Screen_Logical_Palette {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[256];

    const LOGPALETTE* get() const { return reinterpret_cast<const LOGPALETTE*>(this); }
};
static_assert(offsetof(Screen_Logical_Palette, palNumEntries) ==
              offsetof(LOGPALETTE, palNumEntries));
static_assert(offsetof(Screen_Logical_Palette, palPalEntry) == offsetof(LOGPALETTE, palPalEntry));
static_assert(sizeof(Screen_Logical_Palette) == 4 + 256 * sizeof(PALETTEENTRY));

constexpr std::int32_t cube_first_entry = 10;
constexpr std::int32_t cube_levels = 6;
constexpr std::int32_t grey_end = 236; // the greys fill the entries up to here

// TempFolder and WorkingCopyPath; both stay empty when the answer does not
// fit, so that nothing is read or written at a place nobody chose.
void SetWorkingCopyPath() {
    TempFolder[0] = u'\0';
    WorkingCopyPath[0] = u'\0';
    WCHAR folder[temp_path_capacity];
    const DWORD length = GetTempPathW(temp_path_capacity, folder);
    if (length == 0 || length + working_copy_name.size() >= ui_path_capacity)
        return;
    std::u16string_view(folder, length).copy(TempFolder, length);
    TempFolder[length] = u'\0';
    std::u16string_view(folder, length).copy(WorkingCopyPath, length);
    working_copy_name.copy(WorkingCopyPath + length, working_copy_name.size());
    WorkingCopyPath[length + working_copy_name.size()] = u'\0';
}

enum class Working_Copy { not_opened, correct, incorrect, link };

// A link is not followed: whatever it points to is not the working copy.
Working_Copy ReadWorkingCopy() {
    const DWORD attributes = GetFileAttributesW(WorkingCopyPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return Working_Copy::link;
    {
        const Definition_File file(OpenFileForRead(WorkingCopyPath));
        if (!file.is_open())
            return Working_Copy::not_opened;
        ReadDefinitionText(file.get());
    }
    return ValidateDefinitionText(DefinitionText) ? Working_Copy::correct : Working_Copy::incorrect;
}

} // namespace

BOOL CDlgCustomSettings::OnInitDialog() {
    PrepareWorkingCopy();
    CDialog::OnInitDialog();
    PrepareScreenPalette();
    FillControlsFromItems();
    UpdateData(FALSE);
    return TRUE;
}

// A valid working copy is used as it is; a missing one is written from the
// defaults, an incorrect one too after the message.
void CDlgCustomSettings::PrepareWorkingCopy() {
    SetWorkingCopyPath();
    const Working_Copy state = ReadWorkingCopy();
    if (state == Working_Copy::correct) {
        SplitIntoPaperBlocks(DefinitionText);
        return;
    }
    if (state != Working_Copy::not_opened)
        ShowCustomPropertiesError(m_hWnd, definition_incorrect);
    // A link is replaced by the defaults' own file, never followed.
    WriteDefinitionFile(WorkingCopyPath, Definition_Source::defaults);
    SplitIntoPaperBlocks(DefinitionText);
}

// Only a display with a 256-entry system palette gets one: the system's
// entries with a 6 x 6 x 6 colour cube from entry 10 and ten greys after it.
void CDlgCustomSettings::PrepareScreenPalette() {
    Screen_Logical_Palette logical{};
    logical.palVersion = 0x300;
    logical.palNumEntries = 256;
    UINT system_entries = 0;
    {
        CDC screen;
        if (screen.CreateCompatibleDC(nullptr))
            system_entries = GetSystemPaletteEntries(screen, 0, 256, logical.palPalEntry);
    }
    if (system_entries != 256)
        return;

    ZT_Color_Cube cube(ZT_Int_RGB{2, 2, 2}, 1.0f, 0);
    cube.set_levels(ZT_Int_RGB{cube_levels, cube_levels, cube_levels});
    cube.set_first_entry(cube_first_entry);
    const ZT_Smart_Pointer<ZT_Palette> palette(new ZT_Palette());
    if (!palette)
        return;
    palette->install(cube);

    const std::int32_t grey_first = cube.get_first_entry() + cube.get_entry_count();
    const std::int32_t greys = grey_end - grey_first;
    for (std::int32_t k = 0; k < greys; ++k) {
        const std::uint32_t level =
            255u * static_cast<std::uint32_t>(k) / static_cast<std::uint32_t>(greys - 1);
        palette->set_entry(grey_first + k, 0xFF000000u | level << 16 | level << 8 | level);
    }
    for (std::int32_t i = cube_first_entry; i < grey_end; ++i) {
        const std::uint32_t color = palette->get_entry(i);
        logical.palPalEntry[i] = {static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8),
                                  static_cast<BYTE>(color), PC_NOCOLLAPSE};
    }
    ScreenPalette.create_once(logical.get());
}
