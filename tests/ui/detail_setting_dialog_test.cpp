// The Paper Config dialog: its opening from DetailSettings, the number edits
// with their sliders, the lists, Reset To Defaults, OK and Cancel.
#include "custom_settings_fixture.h"

#include "detail_setting_dialog.h"
#include "ui_state.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace ui_testing;

// The fields in order, for comparing and printing.
auto fields(const Detail_Settings& s) {
    // Gathering all nine fields into one std::tuple lets a single EXPECT_EQ compare every field of
    // two Detail_Settings and print each one when they differ.
    return std::tuple(s.roll_tension, s.feed_offset, s.ink_density, s.delay_time, s.paper_thick,
                      s.vacuum, s.platen_gap, s.defaults_row, s.export_allowed);
}

// Row 29 (colour Photo Black at 720 dpi, paper 3) has the defaults, with
// paperthick 3.
constexpr Detail_Settings starting_settings = {
    .roll_tension = 2,
    .feed_offset = 10,
    .ink_density = -20,
    .delay_time = 5,
    .paper_thick = 4,
    .vacuum = 2,
    .platen_gap = 3,
    .defaults_row = 29,
    .export_allowed = 1,
};

// A number edit, its member and its slider (0: none).
struct Number_View {
    // Id of the edit control that shows the number as text.
    int edit_id;
    // Id of the slider tied to the edit, or 0 when the edit has none; expect_agreement skips the
    // slider check on 0.
    int slider_id;
    // Pointer to the dialog's int member for this number, read through dialog.*view.value so one
    // helper serves all four edits.
    int CDlgDetailSetting::*value;
    // Pointer to the dialog's CString member holding the edit's text, which must match both the
    // edit and the int.
    CString CDlgDetailSetting::*text;
};
constexpr Number_View feed_view = {IDC_FEED_OFFSET_EDIT, IDC_FEED_OFFSET,
                                   &CDlgDetailSetting::m_nFeedOffset,
                                   &CDlgDetailSetting::m_strFeedOffset};
constexpr Number_View density_view = {IDC_INK_DENSITY_EDIT, IDC_INK_DENSITY,
                                      &CDlgDetailSetting::m_nInkDensity,
                                      &CDlgDetailSetting::m_strInkDensity};
constexpr Number_View drying_view = {IDC_PATH_DELAY_TIME_EDIT, IDC_PATH_DELAY_TIME,
                                     &CDlgDetailSetting::m_nDelayTime,
                                     &CDlgDetailSetting::m_strDelayTime};
// The thickness edit has no slider, so its slider id is 0.
constexpr Number_View thickness_view = {IDC_PAPER_THICK, 0, &CDlgDetailSetting::m_nPaperThick,
                                        &CDlgDetailSetting::m_strPaperThick};

// Sends a message to one control of the dialog by id and returns that control's result, as used
// for the trackbar and edit queries below.
LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}

class Paper_Config : public Custom_Settings_Test {
  protected:
    // The base SetUp runs first and DetailSettings is assigned after it, so every test opens the
    // dialog on starting_settings.
    void SetUp() override {
        Custom_Settings_Test::SetUp();
        DetailSettings = starting_settings;
    }

    // Made modeless and shown: the opening has run and the sliders have
    // been drawn.
    std::unique_ptr<CDlgDetailSetting> open() {
        auto dialog = std::make_unique<CDlgDetailSetting>();
        // EXPECT rather than ASSERT: a failed Create is reported, and the dialog is still
        // returned, so the checks that follow fail too.
        EXPECT_TRUE(dialog->Create(IDD_DETAIL_SETTING));
        dialog->ShowWindow(SW_SHOW);
        automation::pump();
        return dialog;
    }

    // value_or gives a default ControlState when the control cannot be read, so a missing control
    // shows up as failed comparisons rather than a crash.
    automation::ControlState state(const CDlgDetailSetting& dialog, int id) const {
        return automation::control(dialog.m_hWnd, id).value_or(automation::ControlState{});
    }

    // The member, its string, the edit and the slider show one value.
    void expect_agreement(const CDlgDetailSetting& dialog, const Number_View& view,
                          const std::u16string& text, int value, const std::string& name) {
        EXPECT_EQ(state(dialog, view.edit_id).text, text) << name;
        EXPECT_EQ(dialog.*view.text, CString(text)) << name;
        EXPECT_EQ(dialog.*view.value, value) << name;
        // Only edits with a slider get a position check; the thickness edit stops after the member
        // checks.
        if (view.slider_id != 0) {
            EXPECT_EQ(state(dialog, view.slider_id).position, value) << name;
        }
    }
};

TEST_F(Paper_Config, OpeningShowsDetailSettings) {
    const auto dialog = open();
    expect_agreement(*dialog, feed_view, u"10", 10, "feed");
    expect_agreement(*dialog, density_view, u"-20", -20, "density");
    expect_agreement(*dialog, drying_view, u"5", 5, "drying");
    expect_agreement(*dialog, thickness_view, u"4", 4, "thickness");
    // Vacuum has a slider but no edit, so its position and member are checked directly.
    EXPECT_EQ(state(*dialog, IDC_VACUUM).position, 2);
    EXPECT_EQ(dialog->m_nVacuum, 2);

    // Each slider's range and tick frequency. A frequency of half the span, such as 50 over
    // -50..50, gives ticks only at both ends and the middle; drying and vacuum get one tick per
    // step.
    const struct {
        int id, minimum, maximum, tick_frequency;
    } sliders[] = {
        {IDC_INK_DENSITY, -50, 50, 50},
        {IDC_PATH_DELAY_TIME, 0, 50, 1},
        {IDC_FEED_OFFSET, -70, 70, 70},
        {IDC_VACUUM, 0, 4, 1},
    };
    for (const auto& slider : sliders) {
        const automation::ControlState shown = state(*dialog, slider.id);
        EXPECT_EQ(shown.range_min, slider.minimum) << slider.id;
        EXPECT_EQ(shown.range_max, slider.maximum) << slider.id;
        EXPECT_EQ(send(dialog->m_hWnd, slider.id, TBM_GETTICFREQ), slider.tick_frequency)
            << slider.id;
        // A page size of 1 makes Page Up and Page Down move each slider by one step.
        EXPECT_EQ(send(dialog->m_hWnd, slider.id, TBM_GETPAGESIZE), 1) << slider.id;
    }
    // Each limit is the length of the widest value in range: "-70" for feed, "-50" for density,
    // "50" for drying, "15" for thickness.
    const struct {
        int id;
        LRESULT limit;
    } edits[] = {
        {IDC_FEED_OFFSET_EDIT, 3},
        {IDC_PATH_DELAY_TIME_EDIT, 2},
        {IDC_PAPER_THICK, 2},
        {IDC_INK_DENSITY_EDIT, 3},
    };
    for (const auto& edit : edits)
        EXPECT_EQ(send(dialog->m_hWnd, edit.id, EM_GETLIMITTEXT), edit.limit) << edit.id;

    const automation::ControlState roll = state(*dialog, IDC_ROLL_TENSION);
    EXPECT_EQ(roll.items,
              (std::vector<std::u16string>{u"Auto", u"Normal", u"High", u"Extra High"}));
    // roll_tension 2 selects "High", the third entry of the roll list.
    EXPECT_EQ(roll.selection, 2);
    const automation::ControlState gap = state(*dialog, IDC_PLATEN_GAP);
    EXPECT_EQ(gap.items,
              (std::vector<std::u16string>{u"Auto", u"Wider", u"Wide", u"Standard", u"Narrow"}));
    // platen_gap 3 selects "Standard", the fourth entry of the gap list.
    EXPECT_EQ(gap.selection, 3);
    // The opening with in-range values raises no message box.
    EXPECT_TRUE(automation::message_boxes_shown().empty());
}

TEST_F(Paper_Config, OpeningClampsStoredValuesOutsideTheirRanges) {
    DetailSettings.feed_offset = -99;
    DetailSettings.ink_density = 99;
    DetailSettings.delay_time = 60;
    // 0 is below the thickness minimum of 1, just as -99, 99 and 60 lie outside the other three
    // ranges.
    DetailSettings.paper_thick = 0;
    const auto dialog = open();
    expect_agreement(*dialog, feed_view, u"-70", -70, "feed");
    expect_agreement(*dialog, density_view, u"50", 50, "density");
    expect_agreement(*dialog, drying_view, u"50", 50, "drying");
    expect_agreement(*dialog, thickness_view, u"1", 1, "thickness");
}

TEST_F(Paper_Config, TypingKeepsEachEditANumberInItsRange) {
    struct Case {
        const char* name;
        Number_View view;
        automation::Action action;
        std::u16string text;
        int value;
    };
    // Feed and density accept a lone sign, leaving their member at the old value; drying and
    // thickness drop any sign, leaving an empty edit. A letter is dropped, and a number outside
    // the range is replaced by the nearest bound: 20 becomes 15 in thickness, -51 becomes -50 in
    // density, and typing 3 after the shown 5 makes 53, which is shown as 50.
    const Case cases[] = {
        {"a lone minus in feed stays", feed_view, automation::replace(IDC_FEED_OFFSET_EDIT, u"-"),
         u"-", 10},
        {"a lone plus in density stays", density_view,
         automation::replace(IDC_INK_DENSITY_EDIT, u"+"), u"+", -20},
        {"a minus and 8 in feed", feed_view, automation::replace(IDC_FEED_OFFSET_EDIT, u"-8"),
         u"-8", -8},
        {"7 and then x in density", density_view, automation::replace(IDC_INK_DENSITY_EDIT, u"7x"),
         u"7", 7},
        {"a letter after a sign", feed_view, automation::replace(IDC_FEED_OFFSET_EDIT, u"-q"), u"-",
         10},
        {"a letter first in feed", feed_view, automation::replace(IDC_FEED_OFFSET_EDIT, u"a"), u"",
         10},
        {"a letter first in density", density_view, automation::replace(IDC_INK_DENSITY_EDIT, u"k"),
         u"", -20},
        {"a letter first in drying", drying_view,
         automation::replace(IDC_PATH_DELAY_TIME_EDIT, u"z"), u"", 5},
        {"a letter first in thickness", thickness_view, automation::replace(IDC_PAPER_THICK, u"b"),
         u"", 4},
        {"a plus first in drying", drying_view, automation::replace(IDC_PATH_DELAY_TIME_EDIT, u"+"),
         u"", 5},
        {"a plus first in thickness", thickness_view, automation::replace(IDC_PAPER_THICK, u"+"),
         u"", 4},
        {"a minus first in drying", drying_view,
         automation::replace(IDC_PATH_DELAY_TIME_EDIT, u"-"), u"", 5},
        {"99 in drying", drying_view, automation::replace(IDC_PATH_DELAY_TIME_EDIT, u"99"), u"50",
         50},
        {"a digit typed after the shown drying time", drying_view,
         automation::type(IDC_PATH_DELAY_TIME_EDIT, u"3"), u"50", 50},
        {"0 in thickness", thickness_view, automation::replace(IDC_PAPER_THICK, u"0"), u"1", 1},
        {"20 in thickness", thickness_view, automation::replace(IDC_PAPER_THICK, u"20"), u"15", 15},
        {"12 in thickness", thickness_view, automation::replace(IDC_PAPER_THICK, u"12"), u"12", 12},
        {"-99 in feed", feed_view, automation::replace(IDC_FEED_OFFSET_EDIT, u"-99"), u"-70", -70},
        {"-51 in density", density_view, automation::replace(IDC_INK_DENSITY_EDIT, u"-51"), u"-50",
         -50},
        {"60 in density", density_view, automation::replace(IDC_INK_DENSITY_EDIT, u"60"), u"50",
         50},
    };
    // Each case starts again from a fresh state and a new dialog, so text or values left by one
    // case cannot leak into the next.
    for (const Case& c : cases) {
        start_over();
        DetailSettings = starting_settings;
        const auto dialog = open();
        ASSERT_TRUE(automation::perform(dialog->m_hWnd, c.action)) << c.name;
        expect_agreement(*dialog, c.view, c.text, c.value, c.name);
        // Typing changes only the dialog's members; DetailSettings must still equal
        // starting_settings.
        EXPECT_EQ(fields(DetailSettings), fields(starting_settings))
            << c.name << ": only OK writes them";
    }
}

// The caret goes to the end of an edit with a slider; in the thickness edit
// it stays after the character typed.
TEST_F(Paper_Config, CaretMovesToTheEndOnlyInEditsWithASlider) {
    const auto dialog = open();
    // Puts the caret at position 0, types one character there, and returns the selection that
    // follows as start and end packed in one LRESULT.
    const auto type_first = [&](int id, char16_t c) {
        send(dialog->m_hWnd, id, EM_SETSEL, 0, 0);
        send(dialog->m_hWnd, id, WM_CHAR, c);
        return send(dialog->m_hWnd, id, EM_GETSEL);
    };
    // Typing 1 before the shown 5 gives "15", and the caret lands at 2, the end of the text,
    // instead of after the 1.
    EXPECT_EQ(type_first(IDC_PATH_DELAY_TIME_EDIT, u'1'), MAKELRESULT(2, 2));
    expect_agreement(*dialog, drying_view, u"15", 15, "drying");
    // Typing 1 before the shown 4 gives "14", but the caret stays at 1, just after the typed
    // character.
    EXPECT_EQ(type_first(IDC_PAPER_THICK, u'1'), MAKELRESULT(1, 1));
    expect_agreement(*dialog, thickness_view, u"14", 14, "thickness");
}

TEST_F(Paper_Config, SlidersShowTheirPositionInTheirEdits) {
    const auto dialog = open();
    HWND hwnd = dialog->m_hWnd;
    ASSERT_TRUE(automation::perform(hwnd, automation::slide(IDC_FEED_OFFSET, -35)));
    expect_agreement(*dialog, feed_view, u"-35", -35, "feed");
    // 80 lies past the density maximum of 50, so the slider and the edit both end at 50.
    ASSERT_TRUE(automation::perform(hwnd, automation::slide(IDC_INK_DENSITY, 80)));
    expect_agreement(*dialog, density_view, u"50", 50, "density, past its end");
    ASSERT_TRUE(automation::perform(hwnd, automation::slide(IDC_PATH_DELAY_TIME, 17)));
    expect_agreement(*dialog, drying_view, u"17", 17, "drying");
    ASSERT_TRUE(automation::perform(hwnd, automation::slide(IDC_VACUUM, 3)));
    EXPECT_EQ(dialog->m_nVacuum, 3);
    // Moving the sliders writes nothing to DetailSettings.
    EXPECT_EQ(fields(DetailSettings), fields(starting_settings));
}

// "Wide" follows "Wider" in the list: an exchange into the controls keeps the
// chosen entry.
TEST_F(Paper_Config, ListSelectionsSetTheirIndices) {
    const auto dialog = open();
    HWND hwnd = dialog->m_hWnd;
    ASSERT_TRUE(automation::perform(hwnd, automation::select(IDC_ROLL_TENSION, 3)));
    ASSERT_TRUE(automation::perform(hwnd, automation::select(IDC_PLATEN_GAP, 2)));
    // Roll index 3 is "Extra High" and gap index 2 is "Wide".
    EXPECT_EQ(dialog->m_nRollTension, 3);
    EXPECT_EQ(dialog->m_nPlatenGap, 2);
    // The letter is rejected, so density keeps its value while the controls are refreshed from the
    // members.
    ASSERT_TRUE(automation::perform(hwnd, automation::replace(IDC_INK_DENSITY_EDIT, u"x")));
    EXPECT_EQ(state(*dialog, IDC_PLATEN_GAP).selection, 2);
    EXPECT_EQ(state(*dialog, IDC_PLATEN_GAP).text, u"Wide");
    EXPECT_EQ(state(*dialog, IDC_ROLL_TENSION).selection, 3);
}

TEST_F(Paper_Config, ResetToDefaultsShowsTheRowOfTheCurrentPaper) {
    // Vacuum 4 differs from the default of 0, so the reset visibly moves the slider.
    DetailSettings.vacuum = 4;
    // The values are copied before the dialog opens, so the final check proves that the reset
    // wrote nothing.
    const Detail_Settings before = DetailSettings;
    const auto dialog = open();
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::click(IDC_RESET_TO_DEFAULTS)));
    // Row 29 gives thickness 3 and 0 for every other number; both lists go back to their first
    // entry, "Auto".
    expect_agreement(*dialog, thickness_view, u"3", 3, "thickness");
    expect_agreement(*dialog, feed_view, u"0", 0, "feed");
    expect_agreement(*dialog, density_view, u"0", 0, "density");
    expect_agreement(*dialog, drying_view, u"0", 0, "drying");
    EXPECT_EQ(state(*dialog, IDC_VACUUM).position, 0);
    EXPECT_EQ(dialog->m_nVacuum, 0);
    for (const int id : {IDC_ROLL_TENSION, IDC_PLATEN_GAP}) {
        EXPECT_EQ(state(*dialog, id).selection, 0) << id;
        EXPECT_EQ(state(*dialog, id).text, u"Auto") << id;
    }
    EXPECT_EQ(dialog->m_nRollTension, 0);
    EXPECT_EQ(dialog->m_nPlatenGap, 0);
    EXPECT_EQ(fields(DetailSettings), fields(before)) << "only OK writes them";
}

TEST_F(Paper_Config, OnlyOKWritesDetailSettings) {
    // The expected result of OK after a reset: row 29's defaults, with defaults_row and
    // export_allowed kept as they were.
    Detail_Settings defaults = starting_settings;
    defaults.roll_tension = defaults.feed_offset = defaults.ink_density = 0;
    defaults.delay_time = defaults.vacuum = defaults.platen_gap = 0;
    defaults.paper_thick = 3;
    // What the "every kind of change" script below leaves once OK is pressed: one value set
    // through each kind of control.
    const Detail_Settings typed = {.roll_tension = 1,
                                   .feed_offset = -35,
                                   .ink_density = -7,
                                   .delay_time = 12,
                                   .paper_thick = 9,
                                   .vacuum = 3,
                                   .platen_gap = 4,
                                   .defaults_row = 29,
                                   .export_allowed = 1};
    struct Case {
        const char* name;
        automation::Script script;
        INT_PTR result;
        Detail_Settings after;
    };
    const Case cases[] = {
        {"OK after Reset To Defaults",
         {automation::click(IDC_RESET_TO_DEFAULTS), automation::click(IDOK)},
         IDOK,
         defaults},
        {"Cancel after Reset To Defaults",
         {automation::click(IDC_RESET_TO_DEFAULTS), automation::click(IDCANCEL)},
         IDCANCEL,
         starting_settings},
        {"the close box after a change",
         {automation::replace(IDC_PAPER_THICK, u"9"), automation::close()},
         IDCANCEL,
         starting_settings},
        {"OK unchanged", {automation::click(IDOK)}, IDOK, starting_settings},
        {"OK after every kind of change",
         {automation::select(IDC_ROLL_TENSION, 1), automation::slide(IDC_FEED_OFFSET, -35),
          automation::replace(IDC_INK_DENSITY_EDIT, u"-7"),
          automation::replace(IDC_PATH_DELAY_TIME_EDIT, u"12"),
          automation::replace(IDC_PAPER_THICK, u"9"), automation::slide(IDC_VACUUM, 3),
          automation::pick(IDC_PLATEN_GAP, 4), automation::ok()},
         IDOK,
         typed},
    };
    // Each case queues its script before DoModal, so the script drives the modal dialog, and
    // DoModal returns the id that closed it.
    for (const Case& c : cases) {
        start_over();
        DetailSettings = starting_settings;
        automation::queue_dialog(c.script);
        CDlgDetailSetting dialog;
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(fields(DetailSettings), fields(c.after)) << c.name;
        // Exactly one dialog was shown, with the caption "Paper Config", and its script did not
        // run out before the dialog ended.
        ASSERT_EQ(automation::dialogs_shown().size(), 1u) << c.name;
        EXPECT_EQ(automation::dialogs_shown()[0].caption, u"Paper Config") << c.name;
        EXPECT_FALSE(automation::dialogs_shown()[0].script_ran_out) << c.name;
    }
}

// Such a text cannot be typed; leading zeros keep its value in the range.
TEST_F(Paper_Config, TooLongTextAtOKKeepsTheDialogOpen) {
    std::size_t boxes_before_ok = 0;
    automation::queue_dialog({
        automation::inspect([&](HWND hwnd) {
            // An edit's text limit restricts only what the user types, so setting the text
            // directly puts three characters into the two-character thickness edit; its value, 7,
            // is in range, so only the length check can refuse it.
            SetDlgItemTextW(hwnd, IDC_PAPER_THICK, u"007");
            // The count is taken just before OK, so the next step can require exactly one new
            // message box.
            boxes_before_ok = automation::message_boxes_shown().size();
        }),
        automation::ok(),
        automation::inspect([&](HWND hwnd) {
            EXPECT_TRUE(IsWindowVisible(hwnd)) << "still open after the refused OK";
            // The refused OK showed one message box and left DetailSettings untouched.
            ASSERT_EQ(automation::message_boxes_shown().size(), boxes_before_ok + 1);
            EXPECT_EQ(automation::message_boxes_shown().back().text,
                      u"Please enter no more than 2 characters.");
            EXPECT_EQ(fields(DetailSettings), fields(starting_settings));
        }),
        automation::replace(IDC_PAPER_THICK, u"7"),
        automation::ok(),
    });
    CDlgDetailSetting dialog;
    // After the text is replaced with "7", the second OK closes the dialog and stores 7.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(DetailSettings.paper_thick, 7);
}

} // namespace
