// Dialog text in the window system's face: every label of the driver's
// dialogs fits its control, as on the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "ui_test_support.h"

namespace automation = win32::automation;

namespace {

constexpr int check_box_and_gap = 17; // the box of a check box or radio button, then 4 pixels

int text_width(HWND control, const std::u16string& text) {
    HDC dc = GetDC(control);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(control, dc);
    return size.cx;
}

// Room for a label: statics and push buttons their width, check boxes and
// radio buttons what the box leaves; nothing for other controls.
std::optional<int> label_room(const automation::ControlState& control) {
    if (control.text.empty())
        return std::nullopt;
    int width = control.rect.right - control.rect.left;
    if (control.class_name == u"Static")
        return width;
    if (control.class_name != u"Button")
        return std::nullopt;
    switch (control.style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_AUTORADIOBUTTON:
        return width - check_box_and_gap;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return width - 4;
    }
    return std::nullopt;
}

} // namespace

TEST(DialogText, EveryLabelOfTheDriverDialogsFitsItsControl) {
    for (int id : {101, 133}) {
        HWND dialog = CreateDialogParamW(ui_test::driver_templates(), MAKEINTRESOURCEW(id), nullptr,
                                         nullptr, 0);
        ASSERT_NE(dialog, nullptr);
        int labels = 0;
        for (const auto& control : automation::controls(dialog)) {
            std::optional<int> room = label_room(control);
            if (!room)
                continue;
            ++labels;
            EXPECT_LE(text_width(control.hwnd, control.text), *room)
                << "dialog " << id << ": \""
                << std::string(control.text.begin(), control.text.end()) << "\"";
        }
        EXPECT_GT(labels, 10) << "dialog " << id;
        DestroyWindow(dialog);
    }
}

TEST(DialogText, CustomPropertiesTemplateIsDrawnToAPictureUnderTheBuildFolder) {
    HWND dialog =
        CreateDialogParamW(ui_test::driver_templates(), MAKEINTRESOURCEW(101), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    std::filesystem::path folder = std::filesystem::path(VELKO_OUT_DIR).parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(automation::write_png(dialog, (folder / "template_101.png").string()));

    // "Apply Color Conversion" is drawn whole: ink reaches into the last
    // tenth of the label and stops before the control's edge.
    automation::Image apply = automation::render(GetDlgItem(dialog, 1001));
    int last_ink = -1;
    for (int y = 0; y < apply.height; ++y)
        for (int x = check_box_and_gap; x < apply.width; ++x)
            if (apply.at(x, y) == 0x000000u)
                last_ink = std::max(last_ink, x);
    int label = text_width(GetDlgItem(dialog, 1001), u"Apply Color Conversion");
    EXPECT_GT(last_ink, check_box_and_gap + label * 9 / 10);
    EXPECT_LT(last_ink, apply.width - 1);
    DestroyWindow(dialog);
}
