// Closing up a colour list: the slot takes the selected entry's value, and
// "Other Colors" runs the colour picker when there is one.
#include "custom_settings_fixture.h"

#include "color_tables.h"
#include "custom_property_keys.h"

#include "colorpicker/picker_automation.h"
#include "win32/testing.h"

#include <filesystem>

namespace {

using namespace ui_testing;

// Index of the "Other Colors" entry in a swap list; entries 0 to 7 are the named colours, which is
// why the compare list, lacking this entry, has exactly 8 items.
constexpr int other_colors = 8;

// Sets the host executable path the win32 testing layer reports, widening each char on its own, so
// it fits ASCII paths; the picker is searched beside this host, so the tests switch between the
// scratch folder and the build output to make loading fail or succeed.
void set_host(const std::string& host) {
    win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
}

// Without a colour picker on the library search.
class Color_Closeup : public Custom_Settings_Test {
  protected:
    // Each test starts with the host in the scratch folder, where no picker lies beside it, so
    // picking Other Colors here cannot load one.
    void SetUp() override {
        Custom_Settings_Test::SetUp();
        set_host(folder_.host("plothost"));
    }

    // Item data of the selected entry; the selection must be a real index, since -1 would index
    // out of range.
    static int selected_data(const automation::ControlState& list) {
        return static_cast<int>(list.item_data[static_cast<std::size_t>(list.selection)]);
    }
};

// Swap list 1 drives m_ColorSlot[3] and compare list 1 drives m_ColorSlot[0]; COLORREF is
// 0x00BBGGRR, so Red (entry 1) is 0x0000FF and Magenta (entry 6) is 0xFF00FF.
TEST_F(Color_Closeup, ChosenEntryBecomesTheSlotsColour) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor1, true);
    // 0x123456 matches no named entry, so each list opens on something other than the entries
    // picked below.
    configure_long(RASTER_RGB_Compare1_IndexColor, 0x123456);
    configure_long(RASTER_RGB_Swap1_IndexColor, 0x123456);
    const auto dialog = open_dialog();
    const int red = 1;
    const int magenta = 6;

    // Picking a named entry writes its value both into the slot and into the item data of Other
    // Colors.
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::pick(IDC_SWAP1, red)));
    const auto swap = control(*dialog, IDC_SWAP1);
    EXPECT_EQ(dialog->m_ColorSlot[3].m_nColor, 0x0000FF);
    EXPECT_EQ(swap.item_data[other_colors], 0x0000FF) << "Other Colors follows the choice";
    EXPECT_EQ(swap.selection, red);

    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::pick(IDC_COMPARE1, magenta)));
    const auto compare = control(*dialog, IDC_COMPARE1);
    EXPECT_EQ(dialog->m_ColorSlot[0].m_nColor, 0xFF00FF);
    EXPECT_EQ(compare.items.size(), 8u);
    EXPECT_EQ(compare.selection, magenta);
    // No picker ran, so every slot's picked colour keeps its -1.
    for (int slot = 0; slot < CDlgCustomSettings::color_slot_count; ++slot)
        EXPECT_EQ(dialog->m_nPickedColor[slot], -1) << "nothing picked, slot " << slot;
}

// Without a picker, Other Colors keeps the stored 0x123456 and m_hColorDll stays null; swap 2
// stores 0x00FFFF, Yellow's own value, so keeping it moves the selection onto Yellow and slot 4
// holds it.
TEST_F(Color_Closeup, OtherColorsWithoutAPickerKeepsTheEntrysValue) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor1, true);
    configure_boolean(RASTER_ConvertColor2, true);
    configure_long(RASTER_RGB_Swap1_IndexColor, 0x123456);
    configure_long(RASTER_RGB_Swap2_IndexColor, 0x00FFFF);
    const auto dialog = open_dialog();

    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::pick(IDC_SWAP1, other_colors)));
    auto swap = control(*dialog, IDC_SWAP1);
    EXPECT_EQ(swap.selection, other_colors);
    EXPECT_EQ(selected_data(swap), 0x123456);
    EXPECT_EQ(dialog->m_hColorDll, nullptr);

    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::pick(IDC_SWAP2, other_colors)));
    swap = control(*dialog, IDC_SWAP2);
    EXPECT_EQ(swap.items[swap.selection], u"Yellow") << "a basic value selects its entry";
    EXPECT_EQ(dialog->m_ColorSlot[4].m_nColor, 0x00FFFF);
}

TEST_F(Color_Closeup, ListWithoutItsItemIsLeftAlone) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor3, true);
    const auto dialog = open_dialog();
    // The slot is set after the dialog opens, so the check below shows that the close-up wrote
    // nothing into it.
    dialog->m_ColorSlot[5].m_nColor = 0x445566;
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::close_up(IDC_SWAP3)));
    EXPECT_EQ(dialog->m_ColorSlot[5].m_nColor, 0x445566);
    EXPECT_TRUE(control(*dialog, IDC_SWAP3).items.empty());
}

// With the colour picker of the installed layout beside the host.
class Color_Choice : public Color_Closeup {
  protected:
    // The base SetUp runs first, then the host moves to the build output, where the picker lies
    // beside it; row 1 is switched on so swap list 1 is live.
    void SetUp() override {
        Color_Closeup::SetUp();
        set_host(std::string(VELKO_OUT_DIR) + "/host/plothost");
        switch_row_1_on();
    }

    void switch_row_1_on() {
        configure_boolean(custom_key::RASTER_ChangeColor, true);
        configure_boolean(custom_key::RASTER_ConvertColor1, true);
    }

    // Chooses "Other Colors" in swap list 1; the picker plays `script` and
    // tells the index it started at.
    int choose_other_colors(CDlgCustomSettings& dialog, automation::Script script) {
        // Stays -1 when the picker never opens.
        int start = -1;
        // The inspect step goes first so the start index is read before the script's own steps
        // change the picker.
        script.insert(script.begin(), automation::inspect([&start](HWND picker) {
                          // The picker keeps its start index as its dialog's value.
                          start = static_cast<int>(GetWindowLongPtrW(picker, DWLP_USER));
                      }));
        // The script must be queued before the pick, since the pick is what opens the picker.
        automation::queue_dialog(script);
        EXPECT_TRUE(automation::perform(dialog.m_hWnd, automation::pick(IDC_SWAP1, other_colors)));
        return start;
    }
};

// One picker run: custom_color is the swap list's m_nCustomColor afterwards and picked is
// m_nPickedColor[3], each -1 when nothing was taken.
struct Choice_Case {
    const char* name;
    int stored; // the swap item's value
    automation::Script picker;
    int start;             // the index the picker starts at
    int color;             // the slot's colour afterwards
    const char16_t* shown; // the selected entry
    int custom_color;
    int picked;
};

// Cancel leaves custom_color and picked at -1; swatch 0 and an OK on the start index count as no
// choice, so picked stays -1, though in the last case custom_color still becomes
// IndexColorTable[9].
TEST_F(Color_Choice, PickerChoiceBecomesTheSlotsColour) {
    const std::vector<Choice_Case> cases = {
        {"black of the palette is the list's White",
         0x0000FF,
         {colorpicker::pick_swatch(7), automation::ok()},
         1,
         0x000000,
         u"White",
         0x000000,
         0x000000},
        {"a palette colour keeps Other Colors",
         0x0000FF,
         {colorpicker::pick_swatch(33), automation::ok()},
         1,
         IndexColorTable[33],
         u"Other Colors",
         IndexColorTable[33],
         IndexColorTable[33]},
        {"Cancel restores the entry's own value",
         0x123456,
         {colorpicker::pick_swatch(33), automation::cancel()},
         0,
         0x123456,
         u"Other Colors",
         -1,
         -1},
        {"Cancel on a basic value selects its entry",
         0x00FF00,
         {automation::cancel()},
         3,
         0x00FF00,
         u"Green",
         -1,
         -1},
        {"index 0 is no choice",
         0xFF0000,
         {colorpicker::pick_swatch(0), automation::ok()},
         5,
         0xFF0000,
         u"Blue",
         -1,
         -1},
        {"the start index is no choice",
         IndexColorTable[9],
         {automation::ok()},
         9,
         IndexColorTable[9],
         u"Other Colors",
         IndexColorTable[9],
         -1},
    };
    for (const Choice_Case& c : cases) {
        // start_over clears the configuration, so row 1 must be switched on again before storing
        // the case's value.
        start_over();
        switch_row_1_on();
        configure_long(custom_key::RASTER_RGB_Swap1_IndexColor, c.stored);
        const auto dialog = open_dialog();
        EXPECT_EQ(choose_other_colors(*dialog, c.picker), c.start) << c.name;
        const auto swap = control(*dialog, IDC_SWAP1);
        EXPECT_EQ(dialog->m_ColorSlot[3].m_nColor, c.color) << c.name;
        EXPECT_EQ(swap.items[swap.selection], c.shown) << c.name;
        // In every case the Other Colors item data ends equal to the slot's colour.
        EXPECT_EQ(static_cast<int>(swap.item_data[other_colors]), c.color) << c.name;
        EXPECT_EQ(dialog->m_ColorSlot[3].m_combo.m_nCustomColor, c.custom_color) << c.name;
        EXPECT_EQ(dialog->m_nPickedColor[3], c.picked) << c.name;
        EXPECT_NE(dialog->m_hColorDll, nullptr) << c.name;
    }
}

// The first pick runs with the host in the scratch folder: the load fails and no dialog shows;
// with the host moved back, the load is tried again and succeeds, the second choice reuses the
// same module, and the two choices show two dialogs in all.
TEST_F(Color_Choice, PickerIsLoadedOnceAndAFailedLoadIsTriedAgain) {
    configure_long(custom_key::RASTER_RGB_Swap1_IndexColor, 0x0000FF);
    const auto dialog = open_dialog();
    set_host(folder_.host("plothost"));
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::pick(IDC_SWAP1, other_colors)));
    EXPECT_EQ(dialog->m_hColorDll, nullptr);
    EXPECT_TRUE(automation::dialogs_shown().empty()) << "no picker, no dialog";

    set_host(std::string(VELKO_OUT_DIR) + "/host/plothost");
    choose_other_colors(*dialog, {automation::cancel()});
    const HMODULE loaded = dialog->m_hColorDll;
    EXPECT_NE(loaded, nullptr);
    choose_other_colors(*dialog, {automation::cancel()});
    EXPECT_EQ(dialog->m_hColorDll, loaded);
    EXPECT_EQ(automation::dialogs_shown().size(), 2u);
}

// A picture of the picker opened from the dialog, for a person to look at.
TEST_F(Color_Choice, PictureOfThePicker) {
    // The stored value is palette entry 43, so the picker opens on that swatch; the folder is made
    // before the picture is written into it.
    configure_long(custom_key::RASTER_RGB_Swap1_IndexColor, IndexColorTable[43]);
    const auto dialog = open_dialog();
    std::filesystem::create_directories(UI_TEST_PICTURES_DIR);
    bool written = false;
    choose_other_colors(*dialog, {automation::inspect([&written](HWND picker) {
                                      written = automation::write_png(picker, UI_TEST_PICTURES_DIR
                                                                      "/color_picker.png");
                                  }),
                                  automation::cancel()});
    EXPECT_TRUE(written);
}

} // namespace
