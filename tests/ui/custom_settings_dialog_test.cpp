// The dialog class: construction, the data exchange with its custom-colour
// step, the message map and the modal run.
#include "custom_settings_fixture.h"

#include "custom_property_keys.h"

#include <filesystem>
#include <tuple>
#include <vector>

namespace {

using namespace ui_testing;

using Custom_Settings_Dialog = Custom_Settings_Test;

// Construction adds one reference to the shared definition, and destruction at the end of the
// inner scope must give it back.
TEST_F(Custom_Settings_Dialog, KeepsItsOwnReferenceToTheDefinition) {
    ASSERT_EQ(SPMP::reference_count(definition_.get()), 1);
    {
        CDlgCustomSettings dialog(definition_);
        EXPECT_EQ(SPMP::reference_count(definition_.get()), 2);
        // Defaults after construction: colour device 1, no colour library loaded yet, and every
        // slot White with value 0 and no custom colour, -1.
        EXPECT_EQ(dialog.m_nColorDevice, 1);
        EXPECT_EQ(dialog.m_hColorDll, nullptr);
        for (const ColorSlot& slot : dialog.m_ColorSlot) {
            EXPECT_EQ(slot.m_strName, u"White");
            EXPECT_EQ(slot.m_nColor, 0);
            EXPECT_EQ(slot.m_combo.m_nCustomColor, -1);
        }
    }
    EXPECT_EQ(SPMP::reference_count(definition_.get()), 1);
}

TEST_F(Custom_Settings_Dialog, ReleasesEveryItemItTook) {
    using namespace custom_key;
    // Every custom item is offered, so the opening takes a reference to each. While the dialog is
    // open, Swap3's count is above the two held outside it.
    for (const Custom_Property_Key& key : custom_item_keys())
        set_offered(key.key, 0);
    // Held here so the item list outlives the dialog and its counts can be read after reset.
    const auto items = definition_->get_plotter_configuration()->get_custom_configuration();
    auto dialog = open_dialog();
    EXPECT_GT(SPMP::reference_count(items->find_item(RASTER_RGB_Swap3_IndexColor).get()), 2);
    dialog.reset();
    for (const Custom_Property_Key& key : custom_item_keys())
        EXPECT_EQ(SPMP::reference_count(items->find_item(key.key).get()), 2)
            << "the list and this lookup";
}

// A palette colour beyond the eight basic ones shows in its swatch at every
// exchange; other colours leave the custom colour as it is.
TEST_F(Custom_Settings_Dialog, DataExchangeSetsPaletteColoursAsCustomColours) {
    using namespace custom_key;
    // Three kinds of value: 0x123456 is in no table, 0xFEFEFE is palette row 8 beyond the basic
    // eight, and 0xFF0000 is basic blue. Only slot 3, holding Swap1's 0xFEFEFE, gets a custom
    // colour.
    configure_long(RASTER_RGB_Compare1_IndexColor, 0x123456);
    configure_long(RASTER_RGB_Swap1_IndexColor, 0xFEFEFE);
    configure_long(RASTER_RGB_Swap2_IndexColor, 0xFF0000);
    const auto dialog = open_dialog();
    EXPECT_EQ(dialog->m_ColorSlot[0].m_combo.m_nCustomColor, -1);
    EXPECT_EQ(dialog->m_ColorSlot[3].m_combo.m_nCustomColor, 0xFEFEFE);
    EXPECT_EQ(dialog->m_ColorSlot[4].m_combo.m_nCustomColor, -1);

    // Both directions reapply the palette colour: slot 3 gets 0xFEFEFE back after being reset to
    // -1, while 77 on the basic slot 4 is left alone.
    for (const BOOL save : {TRUE, FALSE}) {
        dialog->m_ColorSlot[3].m_combo.m_nCustomColor = -1;
        dialog->m_ColorSlot[4].m_combo.m_nCustomColor = 77;
        ASSERT_TRUE(dialog->UpdateData(save));
        EXPECT_EQ(dialog->m_ColorSlot[3].m_combo.m_nCustomColor, 0xFEFEFE) << save;
        EXPECT_EQ(dialog->m_ColorSlot[4].m_combo.m_nCustomColor, 77) << save;
    }
}

TEST_F(Custom_Settings_Dialog, DataExchangeMovesSwitchesAndListTexts) {
    using namespace custom_key;
    configure_long(RASTER_RGB_Swap1_IndexColor, 0x00FF00);
    const auto dialog = open_dialog();
    EXPECT_EQ(dialog->m_ColorSlot[3].m_strName, u"Green");
    dialog->m_nDraw2Black = 1;
    dialog->m_nConvertColor[2] = 1;
    // Exchanging toward the controls selects the first entry that begins with this text. In list
    // order, Blue at 5 comes before Black at 7.
    dialog->m_ColorSlot[3].m_strName = u"bl"; // the first entry that begins so
    ASSERT_TRUE(dialog->UpdateData(FALSE));
    EXPECT_EQ(control(*dialog, IDC_DRAW2BLACK).checked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(control(*dialog, IDC_CONVERT_COLOR3).checked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(control(*dialog, IDC_SWAP1).selection, 5) << "Blue";

    // Selecting gamma entry 1 and exchanging back reads the texts: "2.2", the first paper, and
    // slot 3's full name "Blue" in place of the prefix.
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::select(IDC_GAMMA, 1)));
    ASSERT_TRUE(dialog->UpdateData(TRUE));
    EXPECT_EQ(dialog->m_strGamma, u"2.2");
    EXPECT_EQ(dialog->m_strPaper, u"Bond Sheet");
    EXPECT_EQ(dialog->m_ColorSlot[3].m_strName, u"Blue");
}

// Each entry's message, notification and control, in the order of the map.
TEST_F(Custom_Settings_Dialog, MessageMapListsTheHandlersInOrder) {
    // Derived only to make the protected GetThisMessageMap callable from the test.
    struct Exposed : CDlgCustomSettings {
        using CDlgCustomSettings::CDlgCustomSettings;
        using CDlgCustomSettings::GetThisMessageMap;
    };
    using Entry = std::tuple<UINT, UINT, UINT>;
    const std::vector<Entry> expected = {
        {WM_COMMAND, BN_CLICKED, IDC_HELP_BUTTON},
        {WM_HELP, 0, 0},
        {WM_COMMAND, BN_CLICKED, IDC_CHANGE_COLOR},
        {WM_COMMAND, BN_CLICKED, IDC_DRAW2BLACK},
        {WM_COMMAND, BN_CLICKED, IDC_CONVERT_COLOR1},
        {WM_COMMAND, BN_CLICKED, IDC_CONVERT_COLOR2},
        {WM_COMMAND, BN_CLICKED, IDC_CONVERT_COLOR3},
        {WM_COMMAND, CBN_CLOSEUP, IDC_COMPARE1},
        {WM_COMMAND, CBN_CLOSEUP, IDC_COMPARE2},
        {WM_COMMAND, CBN_CLOSEUP, IDC_COMPARE3},
        {WM_COMMAND, CBN_CLOSEUP, IDC_SWAP1},
        {WM_COMMAND, CBN_CLOSEUP, IDC_SWAP2},
        {WM_COMMAND, CBN_CLOSEUP, IDC_SWAP3},
        {WM_COMMAND, CBN_SELCHANGE, IDC_COLOR_CORRECT_MODE},
        {WM_COMMAND, CBN_SELCHANGE, IDC_GAMMA},
        {WM_COMMAND, CBN_SELCHANGE, IDC_PAPER_TYPE},
        {WM_COMMAND, BN_CLICKED, IDC_PAPER_CONFIG},
        {WM_COMMAND, BN_CLICKED, IDC_EXPORT},
        {WM_COMMAND, BN_CLICKED, IDC_IMPORT},
        {WM_COMMAND, BN_CLICKED, IDC_BIDIRECTIONAL},
        {WM_COMMAND, BN_CLICKED, IDC_MATTE_BLACK},
        {WM_COMMAND, BN_CLICKED, IDC_PHOTO_BLACK},
    };
    std::vector<Entry> entries;
    const AFX_MSGMAP* map = Exposed::GetThisMessageMap();
    // Walks this class's own map up to its end marker, recording message, notification code and
    // control id.
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->kind != mfc::HandlerKind::end;
         ++entry)
        entries.emplace_back(entry->nMessage, entry->nCode, entry->nID);
    EXPECT_EQ(entries, expected);
    // IDOK is absent from this class's entries, yet the lookup finds it, because the search goes
    // on into the base dialog's map.
    EXPECT_NE(mfc::find_message_entry(map, WM_COMMAND, 0, IDOK), nullptr)
        << "OK and Cancel come from the dialog base";
}

TEST_F(Custom_Settings_Dialog, ModalRunEndsWithOkOrCancel) {
    struct Case {
        const char* name;
        automation::Action ending;
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK", automation::click(IDOK), IDOK},
        {"Cancel", automation::click(IDCANCEL), IDCANCEL},
        {"the close box", automation::close(), IDCANCEL},
    };
    for (const Case& c : cases) {
        start_over();
        CDlgCustomSettings dialog(definition_);
        // One scripted action ends each modal run. The close box counts as Cancel.
        automation::queue_dialog({c.ending});
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    }
}

// A picture of the opened dialog, for a person to look at.
TEST_F(Custom_Settings_Dialog, PictureOfTheOpenedDialog) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor1, true);
    configure_boolean(RASTER_ConvertColor2, true);
    configure_long(RASTER_RGB_Compare1_IndexColor, 0x0000FF);
    configure_long(RASTER_RGB_Swap1_IndexColor, 0xFF0000);
    configure_long(RASTER_RGB_Compare2_IndexColor, 0x000000);
    configure_long(RASTER_RGB_Swap2_IndexColor, 0x7F7FFF);
    configure_long(RASTER_RGB_Compare3_IndexColor, 0xFFFFFF);
    configure_long(RASTER_RGB_Swap3_IndexColor, 0x00FFFF);
    set_offered(BothSideProcess_360, 1);
    set_offered(PaperKindMode_mk_color, 2);
    const auto dialog = open_dialog();
    // Creates the folder first so the write has somewhere to go. An existing folder is accepted.
    std::filesystem::create_directories(UI_TEST_PICTURES_DIR);
    EXPECT_TRUE(
        automation::write_png(dialog->m_hWnd, UI_TEST_PICTURES_DIR "/custom_properties_101.png"));
}

} // namespace
