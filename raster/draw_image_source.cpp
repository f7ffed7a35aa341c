// Images: those of an image source are asked for strip by strip in the
// page's pixel format and copied into the page, skipping transparent
// pixels; every other image goes back to the framework's standard drawing.
#include "draw_actions.h"

#include "draw_buffer.h"
#include "draw_frame.h"
#include "page_colors.h"
#include "page_writer.h"
#include "pixel_rules.h"
#include "raster_errors.h"
#include "strip_request.h"

#include "odrin/shared_image.h"
#include "odrin/standard_draw.h"
#include "resdll/resource.h"

#include <cstring>

namespace {

// Function name under which this file's memory errors are raised.
constexpr const WCHAR* ism_function = u"raster_plotter_draw_dci_ism_image";

// The strip check image: made in the strip's format and size, written
// never; a source whose strip cannot be held beside the page is not asked
// for more.
bool make_check_image(Raster_Buffer& check, const RASTER_Driver& driver, Strip_Check_Image kind,
                      std::int64_t width, std::int64_t rows) {
    // Width and rows are passed through saturated_int32, because the image calls take 32-bit sizes
    // while the strip sizes are 64-bit.
    const std::int32_t w = saturated_int32(width);
    const std::int32_t h = saturated_int32(rows);
    switch (kind) {
    case Strip_Check_Image::indexed_8: {
        // The indexed check image takes a copy of the device palette with the alpha of the
        // transparent_index entry set to 0.
        Raster_Buffer::Palette table = image_palette_of(driver.m_palette);
        table[transparent_index].a = 0;
        check.create_indexed8(w, h, table);
        break;
    }
    case Strip_Check_Image::rgb_32:
        check.create(w, h, 3, 3);
        break;
    case Strip_Check_Image::bitonal:
        check.create(w, h, 0, 0);
        break;
    // No check image is wanted, so nothing is created and the caller goes on.
    case Strip_Check_Image::none:
        return true;
    }
    // Only a created image that is valid and has a context counts; otherwise the buffer is
    // released, and the caller stops drawing the whole image.
    if (check.has_image() && check.get_image()->isValid() && check.has_context())
        return true;
    check.release();
    return false;
}

// Does nothing when no check image exists, as with Strip_Check_Image::none.
void read_check_image(const Raster_Buffer& check) {
    if (const Imgo::Image* image = check.get_image())
        image->createRowReader(image->size(), {0, 0}); // released at once
}

// The stride is checked only when the strip has more than one row, because a one-row strip's data
// is read only from row 0.
bool failed(const ZT_Image_Strip& strip, const Strip_Format& format, std::int64_t width,
            std::int64_t rows) noexcept {
    return strip.request_status != 0 || strip.delivery_status != 0 || !strip.data ||
           (rows > 1 && strip.stride < format.data_bytes(width));
}

// Copies strips into the page: row i of a strip to `first_row` + i, pixel j
// to `first_column` + j.
class Strip_Writer {
  public:
    // The visible column range is computed once, so every row writes the same columns. rgba_row
    // belongs to the caller and must hold m_visible.count pixels.
    Strip_Writer(RASTER_Driver& driver, const Strip_Format& format, std::int64_t first_column,
                 std::int64_t width, std::uint32_t* rgba_row)
        : m_page(driver.m_raster), m_format(format), m_first_column(first_column), m_width(width),
          m_visible(m_page.visible(first_column, width)), m_rgba_row(rgba_row) {}

    // Rows that the page does not have are skipped, but their bytes are still stepped over through
    // the stride.
    void write(const ZT_Image_Strip& strip, std::int64_t rows, std::int64_t first_row) {
        for (std::int64_t i = 0; i < rows; ++i) {
            const std::int64_t row = first_row + i;
            if (m_page.has_row(row))
                write_row(strip.data + i * strip.stride, row);
        }
    }

  private:
    void write_row(const std::uint8_t* data, std::int64_t row) {
        // 1-bit rows are passed whole, with the full width from the first column; the visible
        // range is not applied to them.
        if (m_format.bits == 1) {
            m_page.put_bit_row(m_first_column, row, m_width, data);
            return;
        }
        if (m_visible.count <= 0)
            return;
        const std::int64_t column = m_first_column + m_visible.first;
        // Byte offset of the first visible pixel: 4 bytes per pixel for 32-bit data, 1 byte
        // otherwise. Example: visible.first 3 in a 32-bit row gives 12.
        const std::uint8_t* pixels = data + m_visible.first * (m_format.bits == 32 ? 4 : 1);
        switch (m_format.bits) {
        // One pixel per byte. Only the values 1, 2 and 3 are written, with 1 as put1 true and 2 or
        // 3 as false. Any other value leaves the page pixel as it was.
        case 2:
            for (std::int64_t j = 0; j < m_visible.count; ++j)
                if (pixels[j] == 1 || pixels[j] == 2 || pixels[j] == 3)
                    m_page.put1(column + j, row, pixels[j] == 1);
            break;
        case 8:
            if (!m_format.honours_transparency) {
                m_page.put8_span(column, row, m_visible.count, pixels);
                break;
            }
            for (std::int64_t j = 0; j < m_visible.count; ++j)
                if (pixels[j] != transparent_index)
                    m_page.put8(column + j, row, pixels[j]);
            break;
        // Every format that is not 1, 2 or 8 bits takes the RGBA path.
        default:
            write_rgba_row(pixels, column, row);
        }
    }

    // Bytes R, G, B, A under the store rule; the key colour and A = 0 are
    // transparent.
    void write_rgba_row(const std::uint8_t* pixels, std::int64_t column, std::int64_t row) {
        if (!m_rgba_row)
            return;
        // The row is copied before conversion, so stored_rgba changes the copy in place and never
        // the strip's data.
        std::memcpy(m_rgba_row, pixels, static_cast<std::size_t>(m_visible.count) * 4);
        for (std::int64_t j = 0; j < m_visible.count; ++j)
            m_rgba_row[j] = stored_rgba(m_rgba_row[j]);
        if (!m_format.honours_transparency) {
            m_page.put32_span(column, row, m_visible.count, m_rgba_row);
            return;
        }
        constexpr std::uint32_t key = page_rgba(key_red, key_green, key_blue, 0);
        for (std::int64_t j = 0; j < m_visible.count; ++j) {
            const std::uint32_t pixel = m_rgba_row[j];
            // A pixel is written only when its top byte is nonzero and its masked colour differs
            // from the key.
            if ((pixel >> 24) != 0 && (pixel & rgb_mask) != key)
                m_page.put32(column + j, row, pixel);
        }
    }

    Page_Writer m_page;
    // Held by reference, so the Strip_Format must outlive the writer.
    const Strip_Format& m_format;
    std::int64_t m_first_column;
    std::int64_t m_width;
    Page_Writer::Visible m_visible;
    std::uint32_t* m_rgba_row;
};

} // namespace

void raster_plotter_draw_dci_ism_image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                       const ZT_DCI_Point& bottom_left, ZT_Image_Source& source) {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver)
        return;
    // Bounds are inclusive and computed in 64 bits, so right − left + 1 cannot overflow. An empty
    // or inverted source draws nothing.
    const std::int64_t width = std::int64_t{source.right} - source.left + 1;
    const std::int64_t height = std::int64_t{source.bottom} - source.top + 1;
    if (width < 1 || height < 1)
        return;

    // The serial is advanced once for every image, and once more for 8-bit and 2-bit formats,
    // before the fixed request is built from it.
    advance_image_serial(driver->m_image_serial);
    Strip_Color_Table color_table{};
    const Strip_Format format = choose_strip_format(*driver, source, rendition, color_table);
    if (format.bits == 8 || format.bits == 2)
        advance_image_serial(driver->m_image_serial);
    ZT_Image_Strip_Request request = fixed_request(source, format, driver->m_image_serial);

    // Rows per strip come from strip_byte_limit / row_bytes(width), held between 1 and height.
    // Example: 400 rows per strip and height 1000 give strip_count 2 + 1 = 3.
    const std::int64_t strip_height =
        std::min(std::max<std::int64_t>(strip_byte_limit / format.row_bytes(width), 1), height);
    const auto strip_count =
        static_cast<std::int16_t>(height / strip_height + (height % strip_height != 0 ? 1 : 0));

    const ZT_Contour_Set_Data* clip = rendition.get_clip_region();
    // Each clip point takes two int32 values, and at least one point is reserved. The buffer must
    // live as long as the request that points into it.
    const std::size_t clip_points =
        clip ? static_cast<std::size_t>(std::max(clip->point_count, 1)) : 0;
    const Draw_Buffer<std::int32_t> clip_pairs(2 * clip_points);
    if (clip && !clip_pairs)
        raise_rasterdraw_message(driver_error_memory, ism_function, IDS_ERR_MEMORY_ALLOCATION);
    if (clip)
        set_request_clip(request, *clip, clip_pairs.get());

    // 32-bit rows are turned in one buffer, as long as the part on the page.
    const std::int64_t first_column = page_column(*driver, bottom_left.x);
    // An RGBA buffer is needed only for 32-bit strips. It is sized from the same visible() range
    // that the writer computes.
    const std::int64_t rgba_pixels =
        format.bits == 32 ? Page_Writer(driver->m_raster).visible(first_column, width).count : 0;
    const Draw_Buffer<std::uint32_t> rgba_row(static_cast<std::size_t>(rgba_pixels));
    if (rgba_pixels > 0 && !rgba_row)
        raise_rasterdraw_message(driver_error_memory, ism_function, IDS_ERR_MEMORY_ALLOCATION);
    Strip_Writer writer(*driver, format, first_column, width, rgba_row.get());

    // Reused across strips: it is remade for the first strip and for a short last strip, so full
    // strips after the first keep the first strip's size.
    Raster_Buffer check;
    std::int64_t remaining = height;
    std::int64_t number = 1; // the request carries it as int16
    while (remaining > 0) {
        request.reserved_d8 = 0;
        request.reserved_e0 = 0;
        request.strip_count = strip_count;
        request.strip_number = static_cast<std::int16_t>(number);

        // Strips are asked for from the far end of the source first. Example: top 0, height 1000,
        // 400 rows per strip give source rows 600–999, then 200–599, then 0–199.
        const bool full = strip_height <= remaining;
        const std::int64_t rows = full ? strip_height : remaining;
        const std::int64_t first_source_row = source.top + remaining - rows;
        request.area = {source.left, static_cast<std::int32_t>(first_source_row), source.right,
                        static_cast<std::int32_t>(first_source_row + rows - 1)};
        request.valid_area = request.area;
        // If a needed check image cannot be made, drawing ends and the source is asked for nothing
        // more.
        if ((!full || number == 1) &&
            !make_check_image(check, *driver, format.check_image, width, rows))
            return;

        // Cancellation is polled before each request. Unlike cancelled_releasing_page, this leaves
        // the page image in place.
        if (driver->is_cancelled())
            return;
        // busy stays set while the strip is requested and written, and is cleared before the strip
        // is released, on both paths.
        source.busy = 1;
        ZT_Image_Strip* strip = source.provider
                                    ? source.provider(&request, source.user_data, &source.context)
                                    : nullptr;
        ++number;
        // A missing or failed strip ends the drawing. Strips already written stay on the page, and
        // a non-null strip is still released.
        if (!strip || failed(*strip, format, width, rows)) {
            source.busy = 0;
            if (strip && source.release)
                source.release(strip, source.user_data, source.context);
            return;
        }

        // The first strip holds the image's top lines; its last line lands
        // on the row of the bottom-left corner.
        writer.write(*strip, rows, page_row(*driver, std::int64_t{bottom_left.y} + remaining - 1));
        read_check_image(check);
        source.busy = 0;
        if (source.release)
            source.release(strip, source.user_data, source.context);
        remaining -= rows;
    }
}

void raster_plotter_draw_dci_image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                   const ZT_DCI_Point& top_left, const ZT_Shared_Image& image) try {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver)
        return;
    const ZT_Shared_Image_Data* data = image.data;
    // Only shared images backed by an image source are drawn here. A null data pointer or any
    // other kind goes to the framework's standard drawing.
    if (!data || data->kind != ZT_Shared_Image_Data::kind_image_source) {
        ZD_Standard_Draw_DCI_Image(device, rendition, top_left, image);
        return;
    }
    if (!data->source)
        return;
    // Example: top_left.y 500 and height 100 give a bottom-left y of 401.
    const ZT_DCI_Point bottom_left{
        top_left.x, saturated_int32(std::int64_t{top_left.y} - data->height + 1), top_left.z};
    raster_plotter_draw_dci_ism_image(device, rendition, bottom_left, *data->source);
} catch (...) {
    // Exceptions from the image-source drawing reach this handler when it is called from here,
    // since that function has no handler of its own.
    raise_rasterdraw_current_exception(u"raster_plotter_draw_dci_image");
}

void raster_plotter_draw_dci_image_float(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                         const ZT_Point& top_left, const ZT_Shared_Image& image) {
    // Each coordinate is converted with truncated_int32 before drawing. Exceptions are handled by
    // the integer version.
    raster_plotter_draw_dci_image(
        device, rendition,
        {truncated_int32(top_left.x), truncated_int32(top_left.y), truncated_int32(top_left.z)},
        image);
}
