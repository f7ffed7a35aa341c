// Image blocks in the page's own pixel format: 8-bit indices, 32-bit
// framework colours and packed bits. The 8-bit and 32-bit blocks are where
// colour substitution happens.
#include "draw_actions.h"

#include "draw_buffer.h"
#include "draw_frame.h"
#include "page_writer.h"
#include "pixel_rules.h"
#include "raster_errors.h"

#include "odrin/standard_draw.h"
#include "resdll/resource.h"

#include <cstdlib>
#include <cstring>

namespace {

// A block between two inclusive corners, on the page: data row 0 is its
// top row whichever corner comes first.
struct Block {
    std::int64_t left;
    std::int64_t top;
    std::int64_t width;
    std::int64_t rows;
};

Block block_on_page(const RASTER_Driver& driver, const ZT_DCI_Point& p1, const ZT_DCI_Point& p2) {
    const std::int64_t c1 = page_column(driver, p1.x);
    const std::int64_t c2 = page_column(driver, p2.x);
    const std::int64_t r1 = page_row(driver, p1.y);
    const std::int64_t r2 = page_row(driver, p2.y);
    return {std::min(c1, c2), std::min(r1, r2), std::llabs(c2 - c1) + 1, std::llabs(r2 - r1) + 1};
}

// The frame of the block actions: the device, the cancel poll and the window
// test of the first corner. Null when there is nothing to draw.
RASTER_Driver* start_block(ZT_Renderer_Data* device, const ZT_DCI_Point& p1) {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver || cancelled_releasing_page(*driver) || !inside_window(*driver, p1))
        return nullptr;
    return driver;
}

// Data row k starts `step` bytes after row k - 1 (signed).
template <class Value>
const Value* data_row(const Value* data, std::int64_t step_bytes, std::int64_t k) noexcept {
    return reinterpret_cast<const Value*>(reinterpret_cast<const std::uint8_t*>(data) +
                                          k * step_bytes);
}

} // namespace

void raster_plotter_draw_index8_image(ZT_Renderer_Data* device, const ZT_Rendition&,
                                      const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                      std::int32_t step, const std::uint8_t* indices) try {
    RASTER_Driver* driver = start_block(device, p1);
    if (!driver || !indices)
        return;
    const Block block = block_on_page(*driver, p1, p2);
    Page_Writer page(driver->m_raster);

    if (!driver->m_change_color) {
        for (std::int64_t k = 0; k < block.rows; ++k)
            page.put8_span(block.left, block.top + k, block.width, data_row(indices, step, k));
        return;
    }

    // Only the part on the page is converted.
    const Page_Writer::Visible part = page.visible(block.left, block.width);
    const Draw_Buffer<std::uint8_t> converted(static_cast<std::size_t>(part.count));
    if (part.count > 0 && !converted)
        raise_rasterdraw_severe_message(driver_error_device_init,
                                        u"raster_plotter_draw_index8_image",
                                        IDS_ERR_MEMORY_ALLOCATION);
    const Index_Substitution substitute(*driver);
    for (std::int64_t k = 0; k < block.rows && part.count > 0; ++k) {
        if (!page.has_row(block.top + k))
            continue;
        const std::uint8_t* row = data_row(indices, step, k) + part.first;
        for (std::int64_t i = 0; i < part.count; ++i)
            converted.get()[i] = substitute(row[i]);
        page.put8_span(block.left + part.first, block.top + k, part.count, converted.get());
    }
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_draw_index8_image");
}

// Source rows lie stride / 4 pixels apart (the block's width when the
// stride is not positive), and each row is written that long.
void raster_plotter_draw_rgb32_image(ZT_Renderer_Data* device, const ZT_Rendition&,
                                     const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                     std::int32_t stride, const std::uint32_t* colors) try {
    RASTER_Driver* driver = start_block(device, p1);
    if (!driver || !colors)
        return;
    const Block block = block_on_page(*driver, p1, p2);
    const std::int64_t row_pixels = stride > 0 ? stride / 4 : block.width;
    Page_Writer page(driver->m_raster);

    const Page_Writer::Visible part = page.visible(block.left, row_pixels);
    const Draw_Buffer<std::uint32_t> converted(static_cast<std::size_t>(part.count));
    if (part.count > 0 && !converted)
        raise_rasterdraw_severe_message(driver_error_device_init,
                                        u"raster_plotter_draw_rgb32_image",
                                        IDS_ERR_MEMORY_ALLOCATION);
    const bool substitution = driver->m_change_color != 0;
    const RGB_Substitution substitute(*driver);
    for (std::int64_t k = 0; k < block.rows && part.count > 0; ++k) {
        if (!page.has_row(block.top + k))
            continue;
        const std::uint32_t* row = colors + k * row_pixels + part.first;
        for (std::int64_t i = 0; i < part.count; ++i) {
            const std::uint32_t stored = page_pixel_of_color(row[i]);
            converted.get()[i] = substitution ? substitute(stored) : stored;
        }
        page.put32_span(block.left + part.first, block.top + k, part.count, converted.get());
    }
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_draw_rgb32_image");
}

// Rows in the device's own bitonal format are copied as they are; any other
// format is the framework's to convert.
void raster_plotter_draw_bitonal_image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                       const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                       std::int32_t step, const std::uint8_t* bits,
                                       const ZT_Bitonal_Format& format) try {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver || cancelled_releasing_page(*driver))
        return;
    if (format.format_code != driver->get_current_renderer_options().bitonal_format().format_code) {
        ZD_Standard_Draw_DCI_Bitonal_Image(device, rendition, p1, p2, step, bits, format);
        return;
    }
    if (!inside_window(*driver, p1) || !bits)
        return;
    const Block block = block_on_page(*driver, p1, p2);
    Page_Writer page(driver->m_raster);
    for (std::int64_t k = 0; k < block.rows; ++k)
        page.put_bit_row(block.left, block.top + k, block.width, data_row(bits, step, k));
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_draw_bitonal_image");
}
