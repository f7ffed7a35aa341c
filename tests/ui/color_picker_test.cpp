// The colour picker library: found through the library search on first use,
// tried again after a failed load, and skipped when missing or broken.
#include "color_list_fixture.h"

#include "color_picker.h"
#include "scratch_folder.h"

#include "win32/testing.h"

namespace {

// Bare module names are searched beside the host executable first: a host
// in a scratch folder sees only what the test puts there.
class Picker_Search : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string host = folder_.host("plothost");
        win32::testing::set_host_executable_path(std::u16string(host.begin(), host.end()));
    }
    void TearDown() override { win32::testing::set_host_executable_path(u""); }

    Scratch_Folder folder_;
};

} // namespace

TEST_F(Picker_Search, MissingOrBrokenLibraryLeavesTheHandleNullAndNoDialog) {
    HMODULE module = nullptr;
    LoadColorPicker(module);
    EXPECT_EQ(module, nullptr) << "no color.dll anywhere on the search";
    EXPECT_EQ(FindColorDialog(module), nullptr);

    folder_.put("color.dll", "not a module");
    LoadColorPicker(module);
    EXPECT_EQ(module, nullptr) << "a file that does not load";
}

TEST(Color_Picker, ALibraryWithoutTheDialogExportHasNoDialog) {
    ASSERT_NE(color_testing::driver_module(), nullptr);
    EXPECT_EQ(FindColorDialog(color_testing::driver_module()), nullptr);
}
