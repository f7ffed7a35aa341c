// Drawing a dialog to a PNG file that a person can look at.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "ui_test_support.h"

namespace automation = win32::automation;

namespace {

// Reads the file with libpng's simplified API as 8-bit RGB and packs each three bytes into one
// 0xRRGGBB pixel, the form render gives. On any read failure the Image comes back as
// default-constructed.
automation::Image read_png(const std::string& path) {
    automation::Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    png.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE gives width × height × 3 bytes for this format, since the finish call asks
    // for rows with no padding.
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr))
        return image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        image.pixels.push_back((std::uint32_t(bytes[i]) << 16) | (bytes[i + 1] << 8) |
                               bytes[i + 2]);
    return image;
}

} // namespace

TEST(Png, ADialogIsWrittenAndReadsBackPixelForPixel) {
    HWND dialog =
        CreateDialogParamW(ui_test::resource_library(), MAKEINTRESOURCEW(112), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 25,
                               300, 20, dialog, nullptr, nullptr, nullptr);
    SendMessageW(bar, PBM_SETPOS, 50, 0);
    std::string path =
        (std::filesystem::temp_directory_path() / "ui_tests_spool_status.png").string();
    ASSERT_TRUE(automation::write_png(dialog, path));

    automation::Image drawn = automation::render(dialog);
    automation::Image read = read_png(path);
    RECT window;
    GetWindowRect(dialog, &window);
    // The file covers the whole window rectangle, frame and caption included, not the client area
    // alone.
    EXPECT_EQ(read.width, window.right - window.left);
    EXPECT_EQ(read.height, window.bottom - window.top);
    EXPECT_EQ(read.pixels, drawn.pixels);
    EXPECT_EQ(read.at(5, 10), 0x99B4D1u) << "the caption bar";
    // The file is removed before the window is destroyed, so the final check shows that write_png
    // made no file for a destroyed window.
    std::filesystem::remove(path);
    DestroyWindow(dialog);
    EXPECT_FALSE(automation::write_png(dialog, path)) << "no window, no file";
    EXPECT_FALSE(std::filesystem::exists(path));
}
