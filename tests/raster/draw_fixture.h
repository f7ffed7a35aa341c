// A device with an open page for the drawing actions: configured for a
// small page (2.54 mm square) in one colour system and resolution, with
// the page image made as page start makes it and an abort object the test
// can cancel.
#pragma once

#include "device_fixture.h"
#include "draw_actions.h"
#include "page_colors.h"
#include "read_back.h"

#include "odrin/std_abort_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The defaults give an 8-bit page at 360 dpi on white paper; items go into the plot definition's
// custom items.
struct Draw_Page {
    ZT_Color_System color_system = ZT_Color_System_Indexed_8;
    float dpi = 360.0f;
    std::int32_t background = 0x00FFFFFF; // RASTER_RGB_Back_Color
    std::vector<Custom_Item> items{};
};

class Draw_Test : public Raster_Device_Test {
  protected:
    void open_page(const Draw_Page& page) {
        std::vector<Custom_Item> items = page.items;
        // The background item is appended after the caller's items.
        items.push_back({u"RASTER_RGB_Back_Color", page.background});
        const Definition_Holder plot =
            make_plot_definition({.color_system = page.color_system,
                                  .resolution = {page.dpi, page.dpi},
                                  .printable_bounds = {0.0f, 2.54f, 0.0f, 2.54f},
                                  .items = items});
        device->set_plotter_definition(plot.get());
        // ASSERT stops the test on a non-zero result, before the window size is used.
        ASSERT_EQ(device->establish_configuration(), 0);
        // The image is one pixel larger than the window each way, so the edges W() and H() are
        // pixels of the page.
        const std::int32_t width = device->m_window_width + 1;
        const std::int32_t height = device->m_window_height + 1;
        switch (page.color_system) {
        case ZT_Color_System_Indexed_8:
            device->m_raster.create_indexed8(width, height, image_palette_of(device->m_palette));
            break;
        case ZT_Color_System_RGB_32:
            device->m_raster.create(width, height, 3, 3);
            break;
        // Every system but 8-bit and RGB_32 gets the same image as bitonal.
        default:
            device->m_raster.create(width, height, 0, 0);
        }
        ASSERT_TRUE(device->m_raster.has_context());
        // The fixture's abort object is not cancelled here, so polls let drawing go on.
        device->m_abort_object = &abort;
    }

    ZT_Renderer_Data* renderer() const { return device.get(); }
    std::int32_t W() const { return device->m_window_width; }
    std::int32_t H() const { return device->m_window_height; }

    // Column and row from the top left of the page image.
    std::uint32_t pixel(std::int32_t column, std::int32_t row) const {
        return imgo_test::read_pixel(*device->m_raster.get_image(), column, row);
    }
    bool page_blank() const { return imgo_test::all_zero(*device->m_raster.get_image()); }
    // Page positions of every non-zero pixel, row-major.
    std::vector<std::pair<std::int32_t, std::int32_t>> marked() const {
        const Imgo::Image& image = *device->m_raster.get_image();
        // bytes is 0 for a 1-bit image, which is bit-packed; otherwise it is the bytes per pixel.
        const int bytes = image.bits() == 1 ? 0 : image.bits() / 8;
        std::vector<std::pair<std::int32_t, std::int32_t>> found;
        const std::vector<imgo_test::Row> rows = imgo_test::read_all_rows(image);
        for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows.size()); ++row)
            for (std::int32_t column = 0; column < image.size().width; ++column) {
                // In a packed row column 10 lies in byte 1 at bit 7 - 2 = 5, the leftmost pixel
                // being the high bit.
                const std::uint8_t* at = rows[row].data() + (bytes ? column * bytes : column / 8);
                // A multi-byte pixel counts as marked if any of its bytes is non-zero.
                const bool set =
                    bytes ? std::any_of(at, at + bytes, [](std::uint8_t b) { return b != 0; })
                          : ((*at >> (7 - column % 8)) & 1) != 0;
                if (set)
                    found.emplace_back(column, row);
            }
        return found;
    }

    ZT_Std_Abort_Progress abort;
};
