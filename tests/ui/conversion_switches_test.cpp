// The conversion switches, the enabling rule of the substitution rows, Help
// and F1.
#include "custom_settings_fixture.h"

#include "custom_property_keys.h"

#include "ocreg/help.h"

#include <set>
#include <vector>

namespace {

using namespace ui_testing;

using Conversion_Switches = Custom_Settings_Test;

// Every control the rule governs, and the main switch.
constexpr int governed[] = {IDC_CHANGE_COLOR,   IDC_DRAW2BLACK,     IDC_CONVERT_COLOR1,
                            IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3, IDC_COMPARE1,
                            IDC_COMPARE2,       IDC_COMPARE3,       IDC_SWAP1,
                            IDC_SWAP2,          IDC_SWAP3};

// The five checkboxes. Every case where conversion is on and all-to-black is off enables all of
// them, plus the list pair of each checked row.
const std::set<int> all_switches = {IDC_CHANGE_COLOR, IDC_DRAW2BLACK, IDC_CONVERT_COLOR1,
                                    IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3};

// Takes the set by value and returns the copy with the extra ids, leaving all_switches itself
// unchanged.
std::set<int> with(std::set<int> ids, std::initializer_list<int> more) {
    ids.insert(more);
    return ids;
}

struct Switch_Case {
    const char* name;
    bool change_color;
    bool draw_to_black;
    // The configured ConvertColor1 to ConvertColor3 values, in row order.
    bool rows[3];
    // Checkbox ids clicked in order after opening. Clicking the same id twice toggles it back.
    std::vector<int> clicks;
    std::set<int> enabled; // of the governed controls, after the clicks
    std::set<int> checked;
};

TEST_F(Conversion_Switches, EnablingFollowsTheSwitches) {
    // With the main switch off, only it is enabled. With it on and all-to-black on, only those two
    // are enabled. Disabled boxes keep their checks, so turning conversion off and on restores the
    // rows. For example, in the last case the rows start as off, off, on; clicking row 1 and row 3
    // leaves only COMPARE1 and SWAP1 enabled among the lists.
    const std::vector<Switch_Case> cases = {
        {"opened with conversion off",
         false,
         false,
         {true, true, true},
         {},
         {IDC_CHANGE_COLOR},
         {IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3}},
        {"opened with only row 2",
         true,
         false,
         {false, true, false},
         {},
         with(all_switches, {IDC_COMPARE2, IDC_SWAP2}),
         {IDC_CHANGE_COLOR, IDC_CONVERT_COLOR2}},
        {"opened with all to black",
         true,
         true,
         {true, false, false},
         {},
         {IDC_CHANGE_COLOR, IDC_DRAW2BLACK},
         {IDC_CHANGE_COLOR, IDC_DRAW2BLACK, IDC_CONVERT_COLOR1}},
        {"conversion off and on again restores the rows",
         true,
         false,
         {true, false, true},
         {IDC_CHANGE_COLOR, IDC_CHANGE_COLOR},
         with(all_switches, {IDC_COMPARE1, IDC_SWAP1, IDC_COMPARE3, IDC_SWAP3}),
         {IDC_CHANGE_COLOR, IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR3}},
        {"conversion off",
         true,
         false,
         {true, true, true},
         {IDC_CHANGE_COLOR},
         {IDC_CHANGE_COLOR},
         {IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3}},
        {"conversion on while all to black",
         false,
         true,
         {true, true, true},
         {IDC_CHANGE_COLOR},
         {IDC_CHANGE_COLOR, IDC_DRAW2BLACK},
         {IDC_CHANGE_COLOR, IDC_DRAW2BLACK, IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2,
          IDC_CONVERT_COLOR3}},
        {"all to black on and off keeps the rows",
         true,
         false,
         {false, true, false},
         {IDC_DRAW2BLACK, IDC_DRAW2BLACK},
         with(all_switches, {IDC_COMPARE2, IDC_SWAP2}),
         {IDC_CHANGE_COLOR, IDC_CONVERT_COLOR2}},
        {"all to black on",
         true,
         false,
         {true, true, true},
         {IDC_DRAW2BLACK},
         {IDC_CHANGE_COLOR, IDC_DRAW2BLACK},
         {IDC_CHANGE_COLOR, IDC_DRAW2BLACK, IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2,
          IDC_CONVERT_COLOR3}},
        {"rows switched on and off",
         true,
         false,
         {false, false, true},
         {IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR3},
         with(all_switches, {IDC_COMPARE1, IDC_SWAP1}),
         {IDC_CHANGE_COLOR, IDC_CONVERT_COLOR1}},
    };
    using namespace custom_key;
    for (const Switch_Case& c : cases) {
        start_over();
        configure_boolean(RASTER_ChangeColor, c.change_color);
        configure_boolean(RASTER_Draw2Black, c.draw_to_black);
        configure_boolean(RASTER_ConvertColor1, c.rows[0]);
        configure_boolean(RASTER_ConvertColor2, c.rows[1]);
        configure_boolean(RASTER_ConvertColor3, c.rows[2]);
        const auto dialog = open_dialog();
        // Each click must be performed. On a failure, the last automation note is added to the
        // message.
        for (int id : c.clicks)
            ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::click(id)))
                << c.name << " " << (automation::notes().empty() ? "" : automation::notes().back());

        std::set<int> enabled;
        std::set<int> checked;
        // Only governed controls are gathered, so other controls cannot change the compared sets.
        for (int id : governed) {
            const auto state = control(*dialog, id);
            if (state.enabled)
                enabled.insert(id);
            if (state.checked == BST_CHECKED)
                checked.insert(id);
        }
        EXPECT_EQ(enabled, c.enabled) << c.name;
        EXPECT_EQ(checked, c.checked) << c.name;
        // After the clicks, the members must agree with the boxes as shown.
        EXPECT_EQ(dialog->m_nChangeColor, checked.contains(IDC_CHANGE_COLOR) ? 1 : 0) << c.name;
        EXPECT_EQ(dialog->m_nDraw2Black, checked.contains(IDC_DRAW2BLACK) ? 1 : 0) << c.name;
        EXPECT_EQ(dialog->m_nConvertColor[0], checked.contains(IDC_CONVERT_COLOR1) ? 1 : 0)
            << c.name;
    }
}

// F1 arrives as WM_HELP and must make no request. The Help button makes exactly one, for the
// dialog's topic with command 0.
TEST_F(Conversion_Switches, HelpButtonOpensTheDialogTopicAndF1ShowsNothing) {
    // Clears requests recorded earlier, so the counts below cover only this test.
    ocreg::clear_help_requests();
    const auto dialog = open_dialog();
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::help()));
    EXPECT_TRUE(ocreg::help_requests().empty()) << "F1";
    ASSERT_TRUE(automation::perform(dialog->m_hWnd, automation::click(IDC_HELP_BUTTON)));
    const auto requests = ocreg::help_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].help_file, u"drv_velko_lf4xx6xx_en.chm");
    EXPECT_EQ(requests[0].topic, u"html/menu02");
    EXPECT_EQ(requests[0].command, 0);
}

} // namespace
