// The colour picker color.dll driven as its user would: a swatch is picked,
// OK or Cancel answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "colorpicker/picker_automation.h"
#include "win32/module.h"

namespace automation = win32::automation;

namespace {

using DoColorDialogFunction = int (*)(void*, int, int, int, int);

// Each test loads color.dll afresh from the build output and looks up its two exports; the
// automation queue is reset before and after, so no script carries into another test.
class Color_Picker_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        automation::reset();
        const std::string path = std::string(VELKO_OUT_DIR) + "/host/color.dll";
        // Widens the path byte by byte into UTF-16 for LoadLibraryW.
        module_ = LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
        ASSERT_NE(module_, nullptr) << path;
        // The GetProcAddress result is cast first to a plain function pointer type, then to the
        // export's own signature.
        auto init = reinterpret_cast<int (*)()>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, "InitColorDLL")));
        ASSERT_NE(init, nullptr);
        // InitColorDLL must succeed once per test, before any DoColorDialog call.
        EXPECT_TRUE(init());
        dialog_ = reinterpret_cast<DoColorDialogFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, "DoColorDialog")));
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override {
        FreeLibrary(module_);
        automation::reset();
    }

    // The script is queued before the call so that the dialog opened during it plays the script;
    // start is the swatch marked at first, entries the palette size, and the return value is the
    // answer.
    int run(int start, automation::Script script, int entries = 256) {
        automation::queue_dialog(std::move(script));
        return dialog_(nullptr, start, entries, 0, 0);
    }

    HMODULE module_ = nullptr;
    DoColorDialogFunction dialog_ = nullptr;
};

// Grows the swatch rectangle by one pixel and checks that its bottom row and right column are
// black, 0x000000; the loop starts are clamped to 0 so swatches on the grid's edge can be checked.
bool black_frame_around(const automation::Image& grid, int index) {
    RECT around = colorpicker::swatch_rect(index);
    InflateRect(&around, 1, 1);
    for (int x = std::max(0, int(around.left)); x < around.right; ++x)
        if (grid.at(x, around.bottom - 1) != 0x000000u)
            return false;
    for (int y = std::max(0, int(around.top)); y < around.bottom; ++y)
        if (grid.at(around.right - 1, y) != 0x000000u)
            return false;
    return true;
}

} // namespace

// OK answers the last swatch picked (pick 40 then 16 gives 16); Cancel, its button and closing all
// answer the start, even after a pick.
TEST_F(Color_Picker_Test, OkAnswersThePickedSwatchAndCancelTheStart) {
    const struct {
        const char* what;
        int start;
        automation::Script script;
        int answer;
    } cases[] = {
        {"pick 7, OK", 1, {colorpicker::pick_swatch(7), automation::ok()}, 7},
        {"pick 255 by its button",
         3,
         {colorpicker::pick_swatch(255), automation::click(IDOK)},
         255},
        {"pick twice",
         0,
         {colorpicker::pick_swatch(40), colorpicker::pick_swatch(16), automation::ok()},
         16},
        {"OK at once", 42, {automation::ok()}, 42},
        {"pick, Cancel", 5, {colorpicker::pick_swatch(9), automation::cancel()}, 5},
        {"pick, Cancel button", 5, {colorpicker::pick_swatch(9), automation::click(IDCANCEL)}, 5},
        {"pick, close", 200, {colorpicker::pick_swatch(9), automation::close()}, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.start, c.script), c.answer) << c.what;
    }
    // One dialog per row; only the first one's caption is checked.
    ASSERT_EQ(automation::dialogs_shown().size(), std::size(cases));
    EXPECT_EQ(automation::dialogs_shown()[0].caption, u"Color Palette");
    EXPECT_TRUE(automation::notes().empty()) << automation::notes().front();
}

// The grid is rendered inside the open dialog before and after the pick; 37 is the start and 100
// the pick, so the frame must move from one to the other.
TEST_F(Color_Picker_Test, StartIndexIsMarkedAndThePickMovesTheMark) {
    automation::Image before, after;
    const automation::Script script = {
        automation::inspect(
            [&](HWND dialog) { before = automation::render(GetDlgItem(dialog, IDC_SWATCH_GRID)); }),
        colorpicker::pick_swatch(100), automation::inspect([&](HWND dialog) {
            after = automation::render(GetDlgItem(dialog, IDC_SWATCH_GRID));
        }),
        automation::cancel()};
    run(37, script);
    ASSERT_GT(before.width, 0);
    EXPECT_TRUE(black_frame_around(before, 37));
    EXPECT_FALSE(black_frame_around(before, 100));
    EXPECT_TRUE(black_frame_around(after, 100));
    EXPECT_FALSE(black_frame_around(after, 37));
}

// A start of -1 or 256 lies outside a 256-entry palette, and palettes of 255 or 0 entries are
// refused too; each call answers its start, no dialog appears, and the queued scripts are never
// played.
TEST_F(Color_Picker_Test, ArgumentsOutsideThePaletteAnswerTheStartWithoutADialog) {
    EXPECT_EQ(run(-1, {automation::ok()}), -1);
    EXPECT_EQ(run(256, {automation::ok()}), 256);
    EXPECT_EQ(run(4, {automation::ok()}, 255), 4);
    EXPECT_EQ(run(4, {automation::ok()}, 0), 4);
    EXPECT_TRUE(automation::dialogs_shown().empty());
}

// The picture goes into a pictures folder beside the build output folder, made if missing; it is
// written while the dialog is open, then the dialog is cancelled.
TEST_F(Color_Picker_Test, PickerIsDrawnToAPictureUnderTheBuildFolder) {
    const std::filesystem::path folder =
        std::filesystem::path(VELKO_OUT_DIR).parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "color_picker.png").string();
    bool written = false;
    run(43,
        {automation::inspect([&](HWND dialog) { written = automation::write_png(dialog, path); }),
         automation::cancel()});
    EXPECT_TRUE(written);
    EXPECT_TRUE(std::filesystem::exists(path));
}
