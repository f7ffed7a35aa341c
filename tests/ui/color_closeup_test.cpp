// Closing up a colour list: the slot takes the selected entry's value, and
// "Other Colors" runs the colour picker when there is one.
#include "custom_settings_fixture.h"

#include "custom_property_keys.h"

#include "win32/testing.h"

namespace {

using namespace ui_testing;

constexpr int other_colors = 8;

// Without a colour picker on the library search.
class Color_Closeup : public Custom_Settings_Test {
  protected:
    void SetUp() override {
        Custom_Settings_Test::SetUp();
        const std::string host = folder_.host("plothost");
        win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
    }

    static int selected_data(const automation::ControlState& list) {
        return static_cast<int>(list.item_data[static_cast<std::size_t>(list.selection)]);
    }
};

TEST_F(Color_Closeup, ChosenEntryBecomesTheSlotsColour) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor1, true);
    configure_long(RASTER_RGB_Compare1_IndexColor, 0x123456);
    configure_long(RASTER_RGB_Swap1_IndexColor, 0x123456);
    const auto dialog = open_dialog();
    const int red = 1;
    const int magenta = 6;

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
    for (int slot = 0; slot < CDlgCustomSettings::color_slot_count; ++slot)
        EXPECT_EQ(dialog->m_nPickedColor[slot], -1) << "nothing picked, slot " << slot;
}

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
    dialog->m_ColorSlot[5].m_nColor = 0x445566;
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::close_up(IDC_SWAP3)));
    EXPECT_EQ(dialog->m_ColorSlot[5].m_nColor, 0x445566);
    EXPECT_TRUE(control(*dialog, IDC_SWAP3).items.empty());
}

} // namespace
