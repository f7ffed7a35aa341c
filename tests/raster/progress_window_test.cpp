// The "Print Spool Status" window of a page in output.
#include "device_fixture.h"

#include "raster_state.h"
#include "resdll/resource.h"

#include "win32/automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace automation = win32::automation;

namespace {

// Returns every msctls_progress32 child in the order automation::controls lists them; the copies
// test relies on that order, with the copies bar first and the row bar second.
std::vector<automation::ControlState> bars() {
    std::vector<automation::ControlState> found;
    for (const automation::ControlState& state :
         automation::controls(raster_state().progress.progress_window))
        if (state.class_name == u"msctls_progress32")
            found.push_back(state);
    return found;
}

// Returns the first control image other than IDB_LOGO, so the logo is skipped and only the picture
// that differs by template is compared; returns nullopt when no such image exists.
std::optional<int> picture_on_the_right() {
    for (const automation::ControlState& state :
         automation::controls(raster_state().progress.progress_window))
        if (state.image_id && *state.image_id != IDB_LOGO)
            return state.image_id;
    return std::nullopt;
}

// Reads at most 127 characters plus the terminator, and relies on WCHAR being 16 bits wide to
// become a u16string.
std::u16string caption() {
    WCHAR text[128] = {};
    GetWindowTextW(raster_state().progress.progress_window, text, 128);
    return text;
}

std::u16string text_of(int id) {
    return automation::control(raster_state().progress.progress_window, id)->text;
}

class Progress_Window_Test : public ::testing::Test {
  protected:
    void SetUp() override { use_built_resource_library(); }
    const Page_Output_Scope page_output_scope;
    // A reference into the shared raster state, so the handles read through
    // raster_state().progress reflect the calls made on it.
    Progress_Window& progress = raster_state().progress;
};

TEST_F(Progress_Window_Test, TemplateTellsWhereThePageGoes) {
    struct Case {
        const char* name;
        bool has_current_driver;
        bool to_file;
        int template_id;
        int picture;
    };
    // With no current driver the template is always the no-output one, whether or not the page
    // goes to a file.
    const Case cases[] = {
        {"printer", true, false, IDD_SPOOL_STATUS_PRINTER, IDB_PLOTTER},
        {"file", true, true, IDD_SPOOL_STATUS_FILE, IDB_FOLDERS},
        {"no drawing action", false, false, IDD_SPOOL_STATUS_NO_OUTPUT, IDB_WARNING},
        {"no drawing action, file", false, true, IDD_SPOOL_STATUS_NO_OUTPUT, IDB_WARNING},
    };
    for (const Case& c : cases) {
        const int template_id = progress_template(c.has_current_driver, c.to_file);
        EXPECT_EQ(template_id, c.template_id) << c.name;
        // Each case opens a fresh window over the previous one; the replacement test shows that
        // the earlier window is destroyed.
        progress.open(template_id, 10, 1);
        ASSERT_NE(raster_state().progress.progress_window, nullptr) << c.name;
        EXPECT_EQ(picture_on_the_right(), c.picture) << c.name;
    }
}

TEST_F(Progress_Window_Test, OneCopyShowsTheRowBarAlone) {
    progress.open(IDD_SPOOL_STATUS_PRINTER, 4209, 1);
    ASSERT_NE(raster_state().progress.progress_window, nullptr);
    EXPECT_TRUE(IsWindowVisible(raster_state().progress.progress_window));
    EXPECT_EQ(caption(), u"Print Spool Status");
    EXPECT_EQ(text_of(IDC_COPIES_TEXT), u"Current Page");
    EXPECT_EQ(text_of(IDC_PAGE_TEXT), u"");
    const auto found = bars();
    ASSERT_EQ(found.size(), 1u);
    const automation::ControlState& rows = found[0];
    EXPECT_EQ(rows.hwnd, raster_state().progress.progress_bar_rows);
    EXPECT_EQ(raster_state().progress.progress_bar_copies, nullptr);
    // With one copy the row bar takes the top slot at (15, 25), 300 x 20; in the two-copy test the
    // copies bar takes that slot.
    EXPECT_EQ(rows.rect.left, 15);
    EXPECT_EQ(rows.rect.top, 25);
    EXPECT_EQ(rows.rect.right - rows.rect.left, 300);
    EXPECT_EQ(rows.rect.bottom - rows.rect.top, 20);
    EXPECT_TRUE(rows.visible);
    EXPECT_NE(rows.style & WS_BORDER, 0u);
    EXPECT_EQ(rows.text, u"");
    EXPECT_EQ(rows.range_min, 0);
    EXPECT_EQ(rows.range_max, 4209);
    EXPECT_EQ(rows.position, 0);
    progress.row_step();
    progress.row_step();
    // The row bar is reached here through control id 0; after two steps its position is 2.
    EXPECT_EQ(automation::control(raster_state().progress.progress_window, 0)->position, 2);
}

TEST_F(Progress_Window_Test, CopiesBarStepsEveryHundredthOfTheCopies) {
    // 4209 rows and 2 copies: a step every 84.18 rows, that is every 85.
    progress.open(IDD_SPOOL_STATUS_PRINTER, 4209, 2);
    ASSERT_NE(raster_state().progress.progress_window, nullptr);
    EXPECT_EQ(caption(), u"Print Spool Status (2 Copies)");
    EXPECT_EQ(text_of(IDC_COPIES_TEXT), u"Number of Copies");
    auto found = bars();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].hwnd, raster_state().progress.progress_bar_copies);
    EXPECT_EQ(found[0].rect.top, 25);
    // The copies bar counts hundredths, from 0 to 100.
    EXPECT_EQ(found[0].range_max, 100);
    EXPECT_EQ(found[0].position, 1) << "stepped once when the window opens";
    EXPECT_EQ(found[1].hwnd, raster_state().progress.progress_bar_rows);
    // With two copies the row bar moves down 50, from a top of 25 to 75.
    EXPECT_EQ(found[1].rect.top, 75);
    EXPECT_EQ(found[1].range_max, 4209);

    for (int row = 0; row < 84; ++row)
        progress.row_step();
    EXPECT_EQ(bars()[0].position, 1);
    progress.row_step();
    // The 85th row moves the copies bar; 84 rows are not enough.
    EXPECT_EQ(bars()[0].position, 2);
    for (int row = 85; row < 4209; ++row)
        progress.row_step();
    found = bars();
    // After all 4,209 rows the copies bar has stepped floor(4209 / 85) = 49 more times, on top of
    // the single step made at opening.
    EXPECT_EQ(found[0].position, 1 + 49);
    EXPECT_EQ(found[1].position, 4209);

    // The replay of a copy runs the row bar over the chunks again.
    progress.restart_rows(4211);
    found = bars();
    EXPECT_EQ(found[1].range_max, 4211);
    EXPECT_EQ(found[1].position, 0);
    for (int chunk = 0; chunk < 85; ++chunk)
        progress.row_step();
    // 85 steps after the restart move the copies bar from 50 to 51, one step for one interval.
    EXPECT_EQ(bars()[0].position, 51) << "the accumulator restarted with the copy";
}

TEST_F(Progress_Window_Test, ClosingDestroysTheWindowAndItsBars) {
    progress.open(IDD_SPOOL_STATUS_PRINTER, 10, 3);
    const HWND window = raster_state().progress.progress_window;
    const HWND rows = raster_state().progress.progress_bar_rows;
    ASSERT_NE(window, nullptr);
    progress.close();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(rows));
    EXPECT_EQ(raster_state().progress.progress_window, nullptr);
    EXPECT_EQ(raster_state().progress.progress_bar_rows, nullptr);
    EXPECT_EQ(raster_state().progress.progress_bar_copies, nullptr);
    progress.row_step(); // nothing to step
    // A second close, with every handle already null, must not fail.
    progress.close();
}

TEST_F(Progress_Window_Test, OpeningAgainReplacesTheWindow) {
    progress.open(IDD_SPOOL_STATUS_PRINTER, 10, 1);
    const HWND first = raster_state().progress.progress_window;
    progress.open(IDD_SPOOL_STATUS_FILE, 10, 1);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(raster_state().progress.progress_window));
}

TEST_F(Progress_Window_Test, MissingTemplateLeavesNoWindow) {
    // No template with this id exists, so no window is made, and the step and restart that follow
    // must simply do nothing.
    progress.open(999, 10, 2);
    EXPECT_EQ(raster_state().progress.progress_window, nullptr);
    progress.row_step();
    progress.restart_rows(3);
}

} // namespace
