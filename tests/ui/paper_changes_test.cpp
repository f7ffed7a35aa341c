// Changes of paper type, cartridge, gamma, colour mode and bidirectional
// printing: the paper blocks they store and load, the lists they refresh and
// Export's permission.
#include "custom_settings_fixture.h"

#include "custom_property_keys.h"
#include "paper_blocks.h"
#include "ui_state.h"

namespace {

using namespace ui_testing;

class Paper_Changes : public Custom_Settings_Test {
  protected:
    void perform(const CDlgCustomSettings& dialog, const automation::Action& action) {
        ASSERT_TRUE(automation::perform(dialog.m_hWnd, action));
    }

    // The block of a paper at 360 dpi.
    static Paper_Settings block(int paper_index, int cartridge, int color = 1) {
        Paper_Settings settings{};
        const char* text = GetPaperBlockBuffer(360.0f, cartridge, paper_index, color);
        EXPECT_TRUE(text && ParsePaperBlock(text, settings)) << paper_index;
        return settings;
    }
};

// The default document holds gamma 1 and bidirectional printing for every
// paper; the opening without items shows gamma 0 and no bidirectional.
TEST_F(Paper_Changes, LeavingAPaperKindStoresItsValuesForItsReturn) {
    const auto dialog = open_dialog();
    perform(*dialog, automation::select(IDC_PAPER_TYPE, 2));
    EXPECT_EQ(dialog->m_nPaperMk, 2);
    EXPECT_EQ(control(*dialog, IDC_GAMMA).selection, 1) << "loaded from its block";
    EXPECT_EQ(control(*dialog, IDC_BIDIRECTIONAL).checked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(block(0, 0).gamma, 0) << "the values of the opening went into paper 0's block";

    perform(*dialog, automation::select(IDC_GAMMA, 0));
    perform(*dialog, automation::check(IDC_BIDIRECTIONAL, false));
    DetailSettings.feed_offset = -33;
    perform(*dialog, automation::select(IDC_PAPER_TYPE, 0));
    perform(*dialog, automation::select(IDC_PAPER_TYPE, 2));

    EXPECT_EQ(dialog->m_nGamma, 0);
    EXPECT_EQ(dialog->m_nBidirectional, 0);
    EXPECT_EQ(DetailSettings.feed_offset, -33);
    EXPECT_EQ(control(*dialog, IDC_GAMMA).selection, 0);
    EXPECT_EQ(control(*dialog, IDC_BIDIRECTIONAL).checked, static_cast<UINT>(BST_UNCHECKED));
}

// Changes since the last store are undone; right after opening the block's
// values replace those of the items.
TEST_F(Paper_Changes, ReselectingTheCurrentPaperReloadsItsBlock) {
    set_offered(custom_key::PaperKindMode_mk_color, 3);
    const auto dialog = open_dialog();
    DetailSettings.ink_density = 40;
    // A list reports no change to its own selection; the notification comes
    // as a keyboard choice of the same entry would send it.
    const HWND list = dialog->GetDlgItem(IDC_PAPER_TYPE)->m_hWnd;
    ::SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_PAPER_TYPE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(dialog->m_nGamma, 1);
    EXPECT_EQ(dialog->m_nMonoGamma, 3);
    EXPECT_EQ(DetailSettings.ink_density, 0);
    EXPECT_EQ(DetailSettings.paper_thick, 2);
    EXPECT_EQ(block(3, 0).inkdensity, 0) << "nothing stored";
}

// Each cartridge keeps its own paper kind and that paper's values.
TEST_F(Paper_Changes, CartridgeRoundTripRestoresEachCartridgesPaper) {
    using namespace custom_key;
    set_offered(Color8Mode, 1);
    set_offered(PaperKindMode_mk_color, 2);
    set_offered(PaperKindMode_pk_color, 4);
    const auto dialog = open_dialog();
    DetailSettings.vacuum = 3;

    perform(*dialog, automation::click(IDC_PHOTO_BLACK));
    EXPECT_EQ(dialog->m_nCartridge, 1);
    EXPECT_EQ(control(*dialog, IDC_PAPER_TYPE).items, pk_color_papers);
    EXPECT_EQ(control(*dialog, IDC_PAPER_TYPE).selection, 4);
    EXPECT_EQ(DetailSettings.vacuum, 0) << "Photo Black paper 4's block";
    EXPECT_EQ(DetailSettings.paper_thick, 2);
    EXPECT_EQ(block(2, 0).vacuum, 3);
    DetailSettings.vacuum = 1;

    perform(*dialog, automation::click(IDC_MATTE_BLACK));
    EXPECT_EQ(dialog->m_nCartridge, 0);
    EXPECT_EQ(control(*dialog, IDC_PAPER_TYPE).items, mk_papers);
    EXPECT_EQ(control(*dialog, IDC_PAPER_TYPE).selection, 2);
    EXPECT_EQ(DetailSettings.vacuum, 3);
    EXPECT_EQ(block(4, 1).vacuum, 1);
    EXPECT_EQ(dialog->m_nPaperMk, 2);
    EXPECT_EQ(dialog->m_nPaperPk, 4);
}

// The radio of the cartridge in use stores and loads nothing (the blocks keep
// gamma 1, the dialog its gamma 0), yet refills the paper list. A cartridge
// value of 2 is Photo Black, as in the blocks.
TEST_F(Paper_Changes, RadioOfTheCartridgeInUseOnlyRefillsThePaperList) {
    using namespace custom_key;
    struct Case {
        const char* name;
        std::int32_t stored_cartridge;
        int radio;
        const Names& papers;
    };
    const Case cases[] = {
        {"Matte Black", 0, IDC_MATTE_BLACK, mk_papers},
        {"Photo Black", 1, IDC_PHOTO_BLACK, pk_color_papers},
        {"Photo Black over a cartridge value of 2", 2, IDC_PHOTO_BLACK, pk_color_papers},
    };
    for (const Case& c : cases) {
        start_over();
        set_offered(CartrigeOpt, c.stored_cartridge);
        set_offered(PaperKindMode_mk_color, 1);
        set_offered(PaperKindMode_pk_color, 3);
        const auto dialog = open_dialog();
        DetailSettings.export_allowed = 1;
        auto* list = dynamic_cast<CComboBox*>(dialog->GetDlgItem(IDC_PAPER_TYPE));
        ASSERT_NE(list, nullptr);
        list->ResetContent();

        perform(*dialog, automation::click(c.radio));
        EXPECT_EQ(dialog->m_nGamma, 0) << c.name << ": nothing loaded";
        for (int cartridge : {0, 1})
            for (int paper : {1, 3})
                EXPECT_EQ(block(paper, cartridge).gamma, 1) << c.name << ": nothing stored";
        EXPECT_EQ(dialog->m_nCartridge, c.stored_cartridge == 0 ? 0 : 1) << c.name;
        EXPECT_EQ(control(*dialog, IDC_PAPER_TYPE).items, c.papers) << c.name;
        EXPECT_EQ(control(*dialog, IDC_PAPER_TYPE).selection, c.stored_cartridge == 0 ? 1 : 3)
            << c.name;
        EXPECT_EQ(DetailSettings.export_allowed, 0) << c.name;
    }
}

// In monochrome printing the paper kind decides the gamma list, and the
// gamma chosen goes to the value the list shows.
TEST_F(Paper_Changes, MonochromeGammaFollowsThePaperKind) {
    struct Case {
        int cartridge;
        int paper;
        bool mono_gamma;
    };
    const Case cases[] = {
        {1, 0, true},  {1, 1, true},  {1, 2, true}, {1, 3, true}, {0, 0, false},
        {0, 1, false}, {0, 2, false}, {0, 3, true}, {0, 4, true}, {0, 5, false},
    };
    for (const Case& c : cases) {
        start_over();
        select_mode(monochrome, 360.0f);
        set_offered(custom_key::CartrigeOpt, c.cartridge);
        set_offered(custom_key::GammaMode_360, 1);
        set_offered(custom_key::MonoGammaMode_360, 3);
        const auto dialog = open_dialog();
        const int other_paper = c.paper == 0 ? 1 : 0;
        perform(*dialog, automation::select(IDC_PAPER_TYPE, other_paper));
        perform(*dialog, automation::select(IDC_PAPER_TYPE, c.paper));
        const auto gamma = control(*dialog, IDC_GAMMA);
        EXPECT_EQ(gamma.items, c.mono_gamma ? mono_gamma_names : gamma_names)
            << c.cartridge << "/" << c.paper;
        EXPECT_EQ(gamma.selection, c.mono_gamma ? 3 : 1) << c.cartridge << "/" << c.paper;

        perform(*dialog, automation::select(IDC_GAMMA, 0));
        EXPECT_EQ(dialog->m_nMonoGamma, c.mono_gamma ? 0 : 3) << c.cartridge << "/" << c.paper;
        EXPECT_EQ(dialog->m_nGamma, c.mono_gamma ? 1 : 0) << c.cartridge << "/" << c.paper;
    }
}

// Matte Black's Vellum Sheet has no colour modes; the value survives.
TEST_F(Paper_Changes, VellumSheetEmptiesAndDisablesTheColourModes) {
    set_offered(custom_key::ColorCorrectMode, 1);
    const auto dialog = open_dialog();
    perform(*dialog, automation::select(IDC_PAPER_TYPE, 1));
    EXPECT_TRUE(control(*dialog, IDC_COLOR_CORRECT_MODE).items.empty());
    EXPECT_FALSE(control(*dialog, IDC_COLOR_CORRECT_MODE).enabled);
    EXPECT_EQ(dialog->m_nColorMode, 1);

    perform(*dialog, automation::select(IDC_PAPER_TYPE, 2));
    const auto modes = control(*dialog, IDC_COLOR_CORRECT_MODE);
    EXPECT_EQ(modes.items, color_mode_names);
    EXPECT_EQ(modes.selection, 1);
    EXPECT_TRUE(modes.enabled);
}

// Only the colour mode is no value of the document.
TEST_F(Paper_Changes, EveryChangeButTheColourModeForbidsExport) {
    struct Case {
        const char* name;
        automation::Action action;
        int export_allowed;
    };
    const Case cases[] = {
        {"colour mode", automation::select(IDC_COLOR_CORRECT_MODE, 1), 1},
        {"gamma", automation::select(IDC_GAMMA, 1), 0},
        {"paper", automation::select(IDC_PAPER_TYPE, 3), 0},
        {"Matte Black", automation::click(IDC_MATTE_BLACK), 0},
        {"Photo Black", automation::click(IDC_PHOTO_BLACK), 0},
        {"bidirectional", automation::click(IDC_BIDIRECTIONAL), 0},
    };
    for (const Case& c : cases) {
        start_over();
        const auto dialog = open_dialog();
        DetailSettings.export_allowed = 1;
        perform(*dialog, c.action);
        EXPECT_EQ(DetailSettings.export_allowed, c.export_allowed) << c.name;
    }
    const auto dialog = open_dialog();
    perform(*dialog, automation::select(IDC_COLOR_CORRECT_MODE, 1));
    EXPECT_EQ(dialog->m_nColorMode, 1);
    perform(*dialog, automation::click(IDC_BIDIRECTIONAL));
    EXPECT_EQ(dialog->m_nBidirectional, 1);
}

} // namespace
