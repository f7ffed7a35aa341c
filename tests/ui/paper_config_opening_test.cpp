// The "Paper Config..." button of the custom-properties dialog: the defaults
// row of the current paper, the owner of the Paper Config dialog, and the
// Export permission that OK takes away.
#include "custom_settings_fixture.h"

#include "ui_state.h"

namespace {

using namespace ui_testing;

using Paper_Config_Opening = Custom_Settings_Test;

// Each case sets the dialog's colour device, horizontal resolution, cartridge and both paper
// indexes, then clicks Paper Config. The cartridge picks which index counts: with cartridge 1,
// paper_pk 3 at 720 dpi in colour gives row 29. The last case asks for monochrome Photo Black
// index 5, past that list's four kinds, and gets row 46, the row of its first paper at 360 dpi.
TEST_F(Paper_Config_Opening, DefaultsRowOfTheCurrentPaper) {
    struct Case {
        const char* name;
        int color_device;
        float resolution;
        int cartridge;
        int paper_mk;
        int paper_pk;
        int row;
    };
    const Case cases[] = {
        {"colour Photo Black at 720 dpi", 1, 720.0f, 1, 0, 3, 29},
        {"colour Matte Black at 360 dpi", 1, 360.0f, 0, 2, 5, 2},
        {"colour Photo Black at 300 dpi", 1, 300.0f, 1, 4, 1, 7},
        {"monochrome Matte Black at 720 dpi", 0, 720.0f, 0, 4, 0, 64},
        {"monochrome Photo Black at 360 dpi", 0, 360.0f, 2, 0, 3, 49},
        {"a paper index outside its list takes the first paper", 0, 360.0f, 1, 0, 5, 46},
    };
    for (const Case& c : cases) {
        start_over();
        const auto dialog = open_dialog();
        dialog->m_nColorDevice = c.color_device;
        dialog->m_fResolutionX = c.resolution;
        dialog->m_nCartridge = c.cartridge;
        dialog->m_nPaperMk = c.paper_mk;
        dialog->m_nPaperPk = c.paper_pk;
        // Cancel is queued before the click so the modal Paper Config dialog closes at once and
        // the click returns.
        automation::queue_dialog({automation::cancel()});
        ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::click(IDC_PAPER_CONFIG)))
            << c.name;
        // The row is stored even though the Paper Config dialog was cancelled.
        EXPECT_EQ(DetailSettings.defaults_row, c.row) << c.name;
        // Exactly one dialog may appear per click, and it must be Paper Config.
        ASSERT_EQ(automation::dialogs_shown().size(), 1u) << c.name;
        EXPECT_EQ(automation::dialogs_shown()[0].caption, u"Paper Config") << c.name;
    }
}

// Only OK clears the Export permission; Cancel and the close box keep it at 1.
TEST_F(Paper_Config_Opening, OKTakesAwayTheExportPermission) {
    struct Case {
        const char* name;
        automation::Action closing;
        int export_allowed;
    };
    const Case cases[] = {
        {"OK without a change", automation::ok(), 0},
        {"Cancel", automation::cancel(), 1},
        {"the close box", automation::close(), 1},
    };
    for (const Case& c : cases) {
        start_over();
        const auto dialog = open_dialog();
        // Set to 1 first so that its clearing by OK can be seen.
        DetailSettings.export_allowed = 1;
        const Detail_Settings before = DetailSettings;
        HWND owner = nullptr;
        automation::queue_dialog({
            automation::inspect([&](HWND hwnd) { owner = GetWindow(hwnd, GW_OWNER); }),
            c.closing,
        });
        ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::click(IDC_PAPER_CONFIG)))
            << c.name;
        EXPECT_EQ(owner, dialog->m_hWnd) << c.name << ": the active window owns it";
        EXPECT_EQ(DetailSettings.export_allowed, c.export_allowed) << c.name;
        // Paper thickness and roll tension stay unchanged under every closing, OK without a change
        // included.
        EXPECT_EQ(DetailSettings.paper_thick, before.paper_thick) << c.name;
        EXPECT_EQ(DetailSettings.roll_tension, before.roll_tension) << c.name;
    }
}

} // namespace
