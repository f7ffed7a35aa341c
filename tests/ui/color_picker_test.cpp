// The colour picker library: found through the library search on first use,
// tried again after a failed load, and skipped when missing or broken.
#include "color_list_fixture.h"

#include "color_picker.h"
#include "color_tables.h"
#include "scratch_folder.h"

#include "colorpicker/picker_automation.h"
#include "win32/automation.h"
#include "win32/testing.h"

namespace {

// Bare module names are searched beside the host executable first: a host
// in a scratch folder sees only what the test puts there.
class Picker_Search : public ::testing::Test {
  protected:
    // folder_.host gives a host path inside the scratch folder, so the library search starts in a
    // folder that holds only what each test puts there.
    void SetUp() override {
        const std::string host = folder_.host("plothost");
        win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
    }
    void TearDown() override { win32::testing::set_host_executable_path(u""); }

    // The folder lives as long as the test object, so files put in it stay for the whole test.
    Scratch_Folder folder_;
};

// The host of the installed layout, with color.dll beside it.
class Installed_Picker : public color_testing::Color_List_Test {
  protected:
    void SetUp() override {
        Color_List_Test::SetUp();
        // VELKO_OUT_DIR is supplied by the build. The host is placed in its host subfolder, where
        // the installed layout has the library.
        const std::string host = std::string(VELKO_OUT_DIR) + "/host/plothost";
        win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
    }
    void TearDown() override {
        win32::testing::set_host_executable_path(u"");
        Color_List_Test::TearDown();
    }

    // The parent of the swap list serves as the owner window of the picker dialog.
    CWnd& dialog() { return *CWnd::FromHandle(::GetParent(swap_.GetSafeHwnd())); }
};

} // namespace

// With no library found, the handle stays null. FindColorDialog also answers nullptr for a null
// module, so callers need no separate check.
TEST_F(Picker_Search, MissingOrBrokenLibraryLeavesTheHandleNullAndNoDialog) {
    HMODULE module = nullptr;
    LoadColorPicker(module);
    EXPECT_EQ(module, nullptr) << "no color.dll anywhere on the search";
    EXPECT_EQ(FindColorDialog(module), nullptr);

    // A file with the right name but plain text in it is found by the search but fails to load,
    // which must leave the handle null as well.
    folder_.put("color.dll", "not a module");
    LoadColorPicker(module);
    EXPECT_EQ(module, nullptr) << "a file that does not load";
}

TEST(Color_Picker, ALibraryWithoutTheDialogExportHasNoDialog) {
    ASSERT_NE(color_testing::driver_module(), nullptr);
    // A module that loads but lacks the dialog export gives nullptr, the same answer as a null
    // handle.
    EXPECT_EQ(FindColorDialog(color_testing::driver_module()), nullptr);
}

TEST_F(Installed_Picker, LoadedOnceItsDialogAnswersTheChosenIndex) {
    HMODULE module = nullptr;
    LoadColorPicker(module);
    ASSERT_NE(module, nullptr);
    WNDCLASSW grid{};
    // Looks up the window class the library registers at initialisation, as proof that
    // initialisation ran after the load.
    EXPECT_TRUE(GetClassInfoW(module, u"ColorSwatchGrid", &grid)) << "InitColorDLL ran";
    HMODULE loaded = module;
    // A second call with a non-null handle returns the same handle rather than loading again.
    LoadColorPicker(module);
    EXPECT_EQ(module, loaded) << "a loaded library is kept";

    DoColorDialogFunction picker = FindColorDialog(module);
    ASSERT_NE(picker, nullptr);
    // queue_dialog scripts the next modal dialog: pick swatch 7, then press OK. RunColorDialog
    // returns the chosen index. With Cancel it returns the start index, 1.
    win32::automation::queue_dialog({colorpicker::pick_swatch(7), win32::automation::ok()});
    EXPECT_EQ(RunColorDialog(picker, dialog(), 1), 7);
    win32::automation::queue_dialog({colorpicker::pick_swatch(7), win32::automation::cancel()});
    EXPECT_EQ(RunColorDialog(picker, dialog(), 1), 1) << "Cancel answers the start";
}

// The first load runs from an empty scratch folder and fails. Once that folder is gone and the
// host points at the installed layout, the same still-null handle loads, so a failure is not
// remembered.
TEST_F(Installed_Picker, AFailedLoadIsTriedAgainAtTheNextUse) {
    HMODULE module = nullptr;
    {
        Scratch_Folder empty;
        const std::string host = empty.host("plothost");
        win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
        LoadColorPicker(module);
        EXPECT_EQ(module, nullptr);
    }
    const std::string host = std::string(VELKO_OUT_DIR) + "/host/plothost";
    win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
    LoadColorPicker(module);
    EXPECT_NE(module, nullptr);
}

// The picker shows the palette the lists convert with: every swatch is its
// IndexColorTable colour, pixel for pixel (the frame of the chosen one aside).
TEST_F(Installed_Picker, SwatchesShowTheIndexColorTable) {
    HMODULE module = nullptr;
    LoadColorPicker(module);
    ASSERT_NE(FindColorDialog(module), nullptr);
    win32::automation::Image grid;
    // The inspect action renders the swatch grid while the picker is open. Cancel then closes the
    // picker, so the run's result is not used.
    win32::automation::queue_dialog({win32::automation::inspect([&](HWND picker) {
                                         grid = win32::automation::render(
                                             GetDlgItem(picker, IDC_SWATCH_GRID));
                                     }),
                                     win32::automation::cancel()});
    // The start index is also the swatch drawn as chosen, whose frame covers its edge.
    const int start = 0;
    RunColorDialog(FindColorDialog(module), dialog(), start);
    ASSERT_GT(grid.width, 0);
    for (int index = 0; index < static_cast<int>(IndexColorTable.size()); ++index) {
        RECT swatch = colorpicker::swatch_rect(index);
        // Shrinks the chosen swatch by one pixel on each side to leave its frame out of the
        // comparison.
        if (index == start)
            InflateRect(&swatch, -1, -1);
        const int color = IndexColorTable[index];
        // Table values keep red in the low byte, while rendered pixels keep it in the high byte,
        // so the outer bytes swap. For example, 0x7F9FFF becomes 0xFF9F7F, and 0x0000FF becomes
        // 0xFF0000.
        const std::uint32_t pixel =
            ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
        // Counts the differing pixels instead of stopping at the first, so a failure reports how
        // much of the swatch is off.
        int differing = 0;
        for (int y = swatch.top; y < swatch.bottom; ++y)
            for (int x = swatch.left; x < swatch.right; ++x)
                differing += grid.at(x, y) != pixel;
        EXPECT_EQ(differing, 0) << "swatch " << index;
    }
}
