// The opening's controls and members from the custom configuration items.
#include "custom_settings_fixture.h"

#include "custom_property_keys.h"
#include "ui_state.h"

#include <vector>

namespace {

using namespace ui_testing;

using Controls_From_Items = Custom_Settings_Test;

// One custom item to put in place before opening: its key and the value it holds.
struct Offered_Item {
    std::u16string_view key;
    std::int32_t value;
};

// What the print settings show after the opening, for one configuration;
// by default a colour entry at 360 dpi without items.
struct Print_Settings_Case {
    const char* name;
    // Expected settings when nothing is overridden. Each case below names only the fields it
    // changes.
    std::int32_t color_value = colour;
    float resolution = 360.0f;
    std::vector<Offered_Item> items = {};
    // The entries expected in the paper list. The matte black colour papers apply unless a case
    // sets CartrigeOpt to 1 or switches to monochrome.
    Names papers = mk_papers;
    int paper_selection = 0;
    Names gamma = gamma_names;
    int gamma_selection = 0;
    bool color_mode_enabled = true;
    Names color_modes = color_mode_names;
    const char16_t* quality = u"Quality Selection: Fast";
    // The row DetailSettings ends on, which depends on paper, cartridge and resolution. For
    // example, it is 60 for monochrome at 720 dpi and 29 for photo black colour paper 3 at 720
    // dpi.
    int defaults_row = 0;
    UINT photo_black = BST_UNCHECKED;
    UINT matte_black = BST_UNCHECKED;
    // Expected m_nCartridge. A configured 5 in 8-colour mode ends as 1.
    int cartridge = 0;
};

// With no items, every colour list is empty and disabled, and every switch is unchecked, with all
// but the main switch disabled.
TEST_F(Controls_From_Items, WithoutAnyItemEverythingTakesItsAbsentValue) {
    const auto dialog = open_dialog();
    for (int id : CDlgCustomSettings::color_list_ids) {
        const auto list = control(*dialog, id);
        EXPECT_TRUE(list.items.empty()) << id;
        EXPECT_FALSE(list.enabled) << id;
    }
    for (int id : {IDC_DRAW2BLACK, IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3})
        EXPECT_FALSE(control(*dialog, id).enabled) << id;
    for (int id : {IDC_CHANGE_COLOR, IDC_DRAW2BLACK, IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2,
                   IDC_CONVERT_COLOR3, IDC_BIDIRECTIONAL, IDC_PHOTO_BLACK, IDC_MATTE_BLACK})
        EXPECT_EQ(control(*dialog, id).checked, static_cast<UINT>(BST_UNCHECKED)) << id;

    // The print settings fall back to the first matte black colour paper, two colour modes with
    // the first chosen, Fast quality and the first of two gamma entries.
    const auto paper = control(*dialog, IDC_PAPER_TYPE);
    EXPECT_EQ(paper.items, mk_papers);
    EXPECT_EQ(paper.selection, 0);
    const auto mode = control(*dialog, IDC_COLOR_CORRECT_MODE);
    EXPECT_TRUE(mode.enabled);
    EXPECT_EQ(mode.items.size(), 2u);
    EXPECT_EQ(mode.selection, 0);
    EXPECT_EQ(control(*dialog, IDC_QUALITY).text, u"Quality Selection: Fast");
    const auto gamma = control(*dialog, IDC_GAMMA);
    EXPECT_EQ(gamma.items, (std::vector<std::u16string>{u"1.8", u"2.2"}));
    EXPECT_EQ(gamma.selection, 0);

    // Detail values are all 0 apart from paper_thick, which falls back to 1.
    EXPECT_EQ(DetailSettings.roll_tension, 0);
    EXPECT_EQ(DetailSettings.feed_offset, 0);
    EXPECT_EQ(DetailSettings.ink_density, 0);
    EXPECT_EQ(DetailSettings.delay_time, 0);
    EXPECT_EQ(DetailSettings.paper_thick, 1);
    EXPECT_EQ(DetailSettings.vacuum, 0);
    EXPECT_EQ(DetailSettings.platen_gap, 0);
    EXPECT_EQ(DetailSettings.defaults_row, 0);

    // Each reference is tested through its conversion to bool. None may hold an item when nothing
    // is configured.
    const CDlgCustomSettings::ItemRef* references[] = {&dialog->m_itemChangeColor,
                                                       &dialog->m_itemDraw2Black,
                                                       &dialog->m_itemConvertColor1,
                                                       &dialog->m_itemConvertColor2,
                                                       &dialog->m_itemConvertColor3,
                                                       &dialog->m_itemCompare1,
                                                       &dialog->m_itemCompare2,
                                                       &dialog->m_itemCompare3,
                                                       &dialog->m_itemSwap1,
                                                       &dialog->m_itemSwap2,
                                                       &dialog->m_itemSwap3,
                                                       &dialog->m_itemDeviceID,
                                                       &dialog->m_itemGammaMode,
                                                       &dialog->m_itemPaperKindModeMk,
                                                       &dialog->m_itemPaperKindModePk,
                                                       &dialog->m_itemBothSideProcess,
                                                       &dialog->m_itemColorCorrectMode,
                                                       &dialog->m_itemFeedOffset,
                                                       &dialog->m_itemInkDensity,
                                                       &dialog->m_itemPathDelayTime,
                                                       &dialog->m_itemPaperThick,
                                                       &dialog->m_itemVacuumIndex,
                                                       &dialog->m_itemCartrigeOpt,
                                                       &dialog->m_itemColor8Mode,
                                                       &dialog->m_itemPlatenGapMode,
                                                       &dialog->m_itemRollTensionMode,
                                                       &dialog->m_itemMonoGammaMode};
    for (const auto* reference : references)
        EXPECT_FALSE(*reference);
}

TEST_F(Controls_From_Items, PrintSettingsFollowDeviceCartridgeAndPaper) {
    using namespace custom_key;
    // In every monochrome case, the colour mode list is disabled and empty. In colour, matte black
    // paper 1 does the same, while paper 2 keeps the modes. Monochrome matte black paper 3 uses
    // the mono gamma names and MonoGammaMode, paper 5 the colour gamma. In 8-colour mode,
    // CartrigeOpt 5 checks Photo Black with cartridge 1, and 0 checks Matte Black. At 300 dpi the
    // gamma selection 1 comes from GammaMode_720, not GammaMode_360. Out-of-range or negative
    // indices select -1, and the defaults row then stays that of the first paper.
    const std::vector<Print_Settings_Case> cases = {
        {.name = "monochrome at 720 dpi",
         .color_value = monochrome,
         .resolution = 720.0f,
         .color_mode_enabled = false,
         .color_modes = {},
         .quality = u"Quality Selection: High",
         .defaults_row = 60},
        {.name = "Matte Black on Vellum Sheet prints without colour mode",
         .items = {{PaperKindMode_mk_color, 1}, {ColorCorrectMode, 1}},
         .paper_selection = 1,
         .color_mode_enabled = false,
         .color_modes = {},
         .defaults_row = 1},
        {.name = "Matte Black on Coated Bright Sheet has the colour modes",
         .items = {{PaperKindMode_mk_color, 2}, {ColorCorrectMode, 1}},
         .paper_selection = 2,
         .defaults_row = 2},
        {.name = "monochrome Matte Black, Heavy Flat Sheet uses the mono gamma",
         .color_value = monochrome,
         .items = {{PaperKindMode_mk_mono, 3}, {GammaMode_360, 1}, {MonoGammaMode_360, 4}},
         .paper_selection = 3,
         .gamma = mono_gamma_names,
         .gamma_selection = 4,
         .color_mode_enabled = false,
         .color_modes = {},
         .defaults_row = 43},
        {.name = "monochrome Matte Black, Light Flat Sheet uses the colour gamma",
         .color_value = monochrome,
         .items = {{PaperKindMode_mk_mono, 5}, {GammaMode_360, 1}, {MonoGammaMode_360, 4}},
         .paper_selection = 5,
         .gamma_selection = 1,
         .color_mode_enabled = false,
         .color_modes = {},
         .defaults_row = 45},
        {.name = "monochrome Photo Black uses the mono gamma on every paper",
         .color_value = monochrome,
         .items = {{CartrigeOpt, 1}, {PaperKindMode_pk_mono, 0}, {MonoGammaMode_360, 2}},
         .papers = pk_mono_papers,
         .gamma = mono_gamma_names,
         .gamma_selection = 2,
         .color_mode_enabled = false,
         .color_modes = {},
         .defaults_row = 46,
         .cartridge = 1},
        {.name = "8-colour mode off: Photo Black papers, no radio button",
         .items = {{Color8Mode, 0}, {CartrigeOpt, 1}, {PaperKindMode_pk_color, 2}},
         .papers = pk_color_papers,
         .paper_selection = 2,
         .defaults_row = 8,
         .cartridge = 1},
        {.name = "8-colour mode on: a cartridge value of 5 becomes Photo Black",
         .items = {{Color8Mode, 1}, {CartrigeOpt, 5}},
         .papers = pk_color_papers,
         .defaults_row = 6,
         .photo_black = BST_CHECKED,
         .cartridge = 1},
        {.name = "8-colour mode on with Matte Black",
         .items = {{Color8Mode, 1}, {CartrigeOpt, 0}},
         .matte_black = BST_CHECKED},
        {.name = "300 dpi reads the 720 dpi items and the 360 dpi defaults",
         .resolution = 300.0f,
         .items = {{GammaMode_720, 1}, {GammaMode_360, 0}},
         .gamma_selection = 1,
         .quality = u"Quality Selection: High"},
        {.name = "Photo Black colour paper 3 at 720 dpi",
         .resolution = 720.0f,
         .items = {{CartrigeOpt, 1}, {PaperKindMode_pk_color, 3}},
         .papers = pk_color_papers,
         .paper_selection = 3,
         .quality = u"Quality Selection: High",
         .defaults_row = 29,
         .cartridge = 1},
        {.name = "indices beyond their lists select nothing; defaults of the first paper",
         .color_value = monochrome,
         .resolution = 720.0f,
         .items = {{PaperKindMode_mk_mono, 4000000}, {GammaMode_720, -3}},
         .paper_selection = -1,
         .gamma_selection = -1,
         .color_mode_enabled = false,
         .color_modes = {},
         .quality = u"Quality Selection: High",
         .defaults_row = 60},
        {.name = "a negative colour mode selects nothing",
         .items = {{ColorCorrectMode, -1}, {PaperKindMode_mk_color, -7}},
         .paper_selection = -1},
    };
    for (const Print_Settings_Case& c : cases) {
        // start_over resets the configuration between cases, so one case's items do not reach the
        // next.
        start_over();
        select_mode(c.color_value, c.resolution);
        // set_offered makes an item both configured and offered, which the next test shows is
        // needed for it to count.
        for (const Offered_Item& item : c.items)
            set_offered(item.key, item.value);
        // Opened only after every item is in place, because the controls are read after the
        // opening.
        const auto dialog = open_dialog();

        const auto paper = control(*dialog, IDC_PAPER_TYPE);
        EXPECT_EQ(paper.items, c.papers) << c.name;
        EXPECT_EQ(paper.selection, c.paper_selection) << c.name;
        const auto gamma = control(*dialog, IDC_GAMMA);
        EXPECT_EQ(gamma.items, c.gamma) << c.name;
        EXPECT_EQ(gamma.selection, c.gamma_selection) << c.name;
        const auto mode = control(*dialog, IDC_COLOR_CORRECT_MODE);
        EXPECT_EQ(mode.enabled, c.color_mode_enabled) << c.name;
        EXPECT_EQ(mode.items, c.color_modes) << c.name;
        EXPECT_EQ(control(*dialog, IDC_QUALITY).text, c.quality) << c.name;
        // DetailSettings is shared state written by the opening, so it is checked after each open.
        EXPECT_EQ(DetailSettings.defaults_row, c.defaults_row) << c.name;
        EXPECT_EQ(control(*dialog, IDC_PHOTO_BLACK).checked, c.photo_black) << c.name;
        EXPECT_EQ(control(*dialog, IDC_MATTE_BLACK).checked, c.matte_black) << c.name;
        EXPECT_EQ(dialog->m_nCartridge, c.cartridge) << c.name;
    }
}

// Only an item that is both configured and offered reaches the dialog's values. A configured-only
// item keeps its reference but is not read, and an offered-only item gets no reference.
TEST_F(Controls_From_Items, OfferedItemsCountOnlyWhenAlsoOffered) {
    using namespace custom_key;
    select_mode(colour, 720.0f);
    set_offered(InkDensity_720, -50);
    set_offered(FeedOffset_720, 70);
    set_offered(PathDelayTime_720, 12);
    set_offered(VacuumIndex_720, 9);
    set_offered(RollTensionMode_720, 3);
    set_offered(PlatenGapMode_720, 4);
    // The mode is 720 dpi, so this 360 dpi value of 7 is not read, and ink_density ends as -50.
    set_offered(InkDensity_360, 7);
    configure_long(PaperThick_720, 8); // configured, not offered
    offer(Device_ID);                  // offered, not configured
    const auto dialog = open_dialog();

    EXPECT_EQ(DetailSettings.ink_density, -50);
    EXPECT_EQ(DetailSettings.feed_offset, 70);
    EXPECT_EQ(DetailSettings.delay_time, 12);
    EXPECT_EQ(DetailSettings.vacuum, 9) << "no range check";
    EXPECT_EQ(DetailSettings.roll_tension, 3);
    EXPECT_EQ(DetailSettings.platen_gap, 4);
    EXPECT_EQ(DetailSettings.paper_thick, 1) << "not offered, so not read";
    EXPECT_TRUE(dialog->m_itemPaperThick) << "the reference is kept for OK";
    EXPECT_FALSE(dialog->m_itemDeviceID);
    EXPECT_EQ(dialog->m_nDeviceId, 0);
}

// The box is checked only for 1. A value of 2 shows unchecked, while the member still holds 2.
TEST_F(Controls_From_Items, BidirectionalBoxShowsOnlyZeroOrOne) {
    struct Case {
        std::int32_t value;
        UINT checked;
    };
    for (const Case c : {Case{0, BST_UNCHECKED}, Case{1, BST_CHECKED}, Case{2, BST_UNCHECKED}}) {
        start_over();
        set_offered(custom_key::BothSideProcess_360, c.value);
        const auto dialog = open_dialog();
        EXPECT_EQ(control(*dialog, IDC_BIDIRECTIONAL).checked, c.checked) << c.value;
        EXPECT_EQ(dialog->m_nBidirectional, c.value) << "the value is kept";
    }
}

// Compare2 holds basic red. Swap2 holds 0x123456, a value in no table, so its ninth entry carries
// that value and is selected. Compare3 holds the same value but belongs to a row that is off.
TEST_F(Controls_From_Items, ColourListsShowTheirItemsValues) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor2, true);
    configure_long(RASTER_RGB_Compare2_IndexColor, 0x0000FF);
    configure_long(RASTER_RGB_Swap2_IndexColor, 0x123456);
    configure_long(RASTER_RGB_Compare3_IndexColor, 0x123456);
    const auto dialog = open_dialog();

    const auto compare = control(*dialog, IDC_COMPARE2);
    ASSERT_EQ(compare.items.size(), 8u);
    EXPECT_EQ(compare.items[compare.selection], u"Red");
    EXPECT_TRUE(compare.enabled);
    const auto swap = control(*dialog, IDC_SWAP2);
    ASSERT_EQ(swap.items.size(), 9u);
    EXPECT_EQ(swap.selection, 8);
    EXPECT_EQ(swap.item_data[8], 0x123456);
    EXPECT_TRUE(swap.enabled);
    const auto other_compare = control(*dialog, IDC_COMPARE3);
    EXPECT_EQ(other_compare.items[other_compare.selection], u"White")
        << "a compare colour outside the eight shows White";
    // Lists follow their row's switch. ConvertColor3 is not configured, so row 3 stays disabled
    // even though it has a value.
    EXPECT_FALSE(other_compare.enabled) << "row 3 is switched off";
    EXPECT_EQ(dialog->m_ColorSlot[1].m_nOtherIndex, 8);
    EXPECT_EQ(dialog->m_ColorSlot[0].m_nOtherIndex, 0) << "an absent item leaves the list empty";
    // No colour has been picked at opening, so every slot reports -1.
    for (int slot = 0; slot < CDlgCustomSettings::color_slot_count; ++slot)
        EXPECT_EQ(dialog->m_nPickedColor[slot], -1) << slot;
    EXPECT_EQ(control(*dialog, IDC_CHANGE_COLOR).checked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(control(*dialog, IDC_CONVERT_COLOR2).checked, static_cast<UINT>(BST_CHECKED));
}

// A row that is on has enabled lists even without colour items, because enabling follows the
// switches, not the items. A row never configured gets no item reference.
TEST_F(Controls_From_Items, SwitchedOnRowWithoutItemsHasEnabledEmptyLists) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor1, true);
    configure_boolean(RASTER_Draw2Black, false);
    const auto dialog = open_dialog();
    for (int id : {IDC_COMPARE1, IDC_SWAP1}) {
        EXPECT_TRUE(control(*dialog, id).enabled) << id;
        EXPECT_TRUE(control(*dialog, id).items.empty()) << id;
    }
    EXPECT_FALSE(control(*dialog, IDC_COMPARE2).enabled);
    EXPECT_TRUE(dialog->m_itemChangeColor);
    EXPECT_FALSE(dialog->m_itemConvertColor2);
}

} // namespace
