/*
 * Sets up the colour-list tests: the driver's resource module is loaded once and made the resource
 * handle, dialog template 101 is created, and its two lists are subclassed by the fixture's
 * CColorComboBox members until TearDown undoes it in reverse. Memory_Canvas gives each test an
 * off-screen bitmap to draw on and read back by pixel.
 */
#include "color_list_fixture.h"

#include <string>

#include "win32/automation.h"

namespace color_testing {

// Loaded on first call and kept for the process, never freed; the build-time path is widened one
// char at a time.
HMODULE driver_module() {
    static HMODULE module = [] {
        const std::string path = UI_TEST_DRIVER_RESOURCES;
        return LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
    }();
    return module;
}

void Color_List_Test::SetUp() {
    ASSERT_NE(driver_module(), nullptr) << UI_TEST_DRIVER_RESOURCES;
    AfxSetResourceHandle(driver_module());
    win32::automation::reset();
    // Created modeless with no owner; controls 1004 and 1008 of the template become the compare
    // and swap lists.
    dialog_ = CreateDialogParamW(driver_module(), MAKEINTRESOURCEW(101), nullptr, nullptr, 0);
    ASSERT_NE(dialog_, nullptr);
    ASSERT_TRUE(compare_.SubclassWindow(GetDlgItem(dialog_, 1004)));
    ASSERT_TRUE(swap_.SubclassWindow(GetDlgItem(dialog_, 1008)));
}

// The lists are unsubclassed before the dialog is destroyed, then the resource handle is cleared.
void Color_List_Test::TearDown() {
    compare_.UnsubclassWindow();
    swap_.UnsubclassWindow();
    DestroyWindow(dialog_);
    AfxSetResourceHandle(nullptr);
}

Memory_Canvas::Memory_Canvas(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen, not the memory DC, whose default bitmap is
    // 1x1 monochrome.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    ReleaseDC(nullptr, screen);
}

// The old bitmap is selected back first, since a bitmap still selected into a DC cannot be
// deleted.
Memory_Canvas::~Memory_Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

} // namespace color_testing
