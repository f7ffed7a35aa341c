// Drawing a window as a user would see it: its frame and caption, then every
// visible window of it painting itself through WM_PAINT.
#include <png.h>

#include <cstdio>
#include <memory>

#include "win32/automation.h"

#include "gdi_objects.h"
#include "text_face.h"
#include "window_geometry.h"
#include "window_object.h"

namespace win32::automation {
namespace {

// Every visible window is marked invalid before its WM_PAINT, so all of them paint; a hidden
// window skips its whole subtree.
void paint_all(HWND hwnd) {
    auto window = ui::hold_window(hwnd);
    if (!window || !(window->style & WS_VISIBLE))
        return;
    window->invalid = true;
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    // Copied so paint handlers that change the children do not disturb the loop.
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        paint_all(child);
}

// Called after the windows painted, so the frame and caption lie over anything drawn in the
// nonclient insets; the outline is drawn only when there is a left inset.
void paint_frame(ui::Window& top) {
    ui::Surface& surface = *top.surface;
    RECT all = surface.bounds();
    RECT insets = ui::nonclient_insets(top);
    if (insets.left > 0)
        ui::frame(surface, all, all, ui::pixel_of(GetSysColor(COLOR_WINDOWFRAME)));
    if (top.has(WS_CAPTION)) {
        // The left inset serves as the top offset of the caption bar too.
        RECT bar{insets.left, insets.left, all.right - insets.right,
                 insets.left + ui::caption_height};
        ui::fill(surface, all, bar, ui::pixel_of(GetSysColor(COLOR_ACTIVECAPTION)));
        std::uint32_t ink = ui::pixel_of(GetSysColor(COLOR_CAPTIONTEXT));
        // The title is centred vertically in the bar and clipped to it.
        int y = bar.top + (ui::caption_height - ui::text::line_height) / 2;
        ui::text::draw(surface, bar, bar.left + 4, y, top.text, nullptr, ink, nullptr);
    }
}

} // namespace

Image render(HWND window) {
    Image image;
    ui::Window* target = ui::find_window(window);
    if (!target)
        return image;
    // The whole top-level window is painted even when a child is asked for; the child's part is
    // cut out afterwards.
    ui::Window& top = ui::top_level_of(*target);
    HWND top_handle = top.handle;
    ReleaseDC(top_handle, GetDC(top_handle)); // makes the surface the window's size
    bool was_visible = (top.style & WS_VISIBLE) != 0;
    top.style |= WS_VISIBLE; // a hidden window is drawn as if shown
    // The surface starts as button face, so areas no window paints show that colour.
    std::fill(top.surface->pixels.begin(), top.surface->pixels.end(),
              ui::pixel_of(GetSysColor(COLOR_BTNFACE)));
    paint_all(top_handle);
    // Looked up again because paint handlers run arbitrary code and may have destroyed the window;
    // the image then stays empty.
    ui::Window* after = ui::find_window(top_handle);
    if (!after || !after->surface)
        return image;
    // Visibility is restored before the frame, which draws regardless of it.
    if (!was_visible)
        after->style &= ~WS_VISIBLE;
    paint_frame(*after);

    // The part of the surface the window asked for covers.
    RECT wanted{0, 0, after->surface->width, after->surface->height};
    if (ui::Window* inner = ui::find_window(window); inner && inner != after) {
        POINT origin = ui::window_origin_on_screen(*inner);
        POINT top_origin = ui::window_origin_on_screen(*after);
        // Example: a 50x20 child at screen (110,150) in a top window at (100,100) gives
        // {10,50,60,70}, then it is clipped to the surface.
        wanted = RECT{origin.x - top_origin.x, origin.y - top_origin.y,
                      origin.x - top_origin.x + (inner->rect.right - inner->rect.left),
                      origin.y - top_origin.y + (inner->rect.bottom - inner->rect.top)};
        wanted = ui::intersect(wanted, after->surface->bounds());
    }
    image.width = wanted.right - wanted.left;
    image.height = wanted.bottom - wanted.top;
    image.pixels.reserve(std::size_t(image.width) * image.height);
    for (int y = wanted.top; y < wanted.bottom; ++y) {
        const std::uint32_t* row = after->surface->row(y);
        image.pixels.insert(image.pixels.end(), row + wanted.left, row + wanted.right);
    }
    return image;
}

bool write_png(HWND window, const std::string& path) {
    Image image = render(window);
    // An empty image fails before any file is created.
    if (image.width <= 0 || image.height <= 0)
        return false;
    // The file is closed on every return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(std::size_t(image.width) * 3);
    // libpng jumps back here on error; the row buffer was built before this point, so it is freed
    // normally on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t pixel = image.at(x, y);
            // Pixels hold red in bits 16-23, green in 8-15 and blue in 0-7; the top byte is
            // dropped.
            row[x * 3] = static_cast<png_byte>(pixel >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Success also requires the buffered bytes to reach the file.
    return std::fflush(file.get()) == 0;
}

} // namespace win32::automation
