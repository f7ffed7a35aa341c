// Dots: one pixel at 400 dpi and below, a block of 2 x 2 (401 to 600 dpi)
// or 4 x 4 pixels (above 600 dpi) so that fine lines stay visible.
#include "draw_actions.h"

#include "draw_frame.h"
#include "page_writer.h"
#include "pixel_rules.h"
#include "raster_errors.h"

#include "odrin/contour_set.h"

#include <array>

namespace {

constexpr std::int32_t four_pixel_dot_dpi = 600; // above it dots are 4 x 4

// A dot's colour in the page's own pixel format.
struct Dot_Pixel {
    ZT_Color_System system;
    std::uint32_t value; // index, page RGBA or ink bit
};

// The override when given, else the rendition's colour (or colour index).
[[gnu::always_inline]] inline Dot_Pixel dot_pixel(const RASTER_Driver& driver,
                                                  const ZT_Rendition& rendition,
                                                  const std::uint32_t* color_override,
                                                  const WCHAR* function_name) {
    switch (driver.m_color_system) {
    case ZT_Color_System_Indexed_8:
        return {driver.m_color_system,
                color_override ? (*color_override & 0xFFu) : rendition.get_color_index()};
    case ZT_Color_System_RGB_32:
        return {driver.m_color_system,
                page_pixel_of_color(color_override ? *color_override : rendition.get_color())};
    case ZT_Color_System_Bitonal:
        return {driver.m_color_system,
                bitonal_ink(driver.m_background_color,
                            color_override ? *color_override : rendition.get_color())
                    ? 1u
                    : 0u};
    default:
        raise_color_system_error(function_name);
    }
}

bool clipped_away(const ZT_Contour_Set_Data* clip, float x, float y, float z) noexcept {
    return clip && !clip->point_inside(ZT_Point{x, y, z});
}

constexpr int largest_block = 4;

// Calls visit(put) once with the store of the dot's colour, where
// put(raster, x, y) writes one pixel of it.
template <class Visit> void with_store(const Dot_Pixel& pixel, Visit visit) {
    const std::uint32_t value = pixel.value;
    switch (pixel.system) {
    case ZT_Color_System_Indexed_8:
        visit([index = static_cast<std::uint8_t>(value)](Raster_Buffer& raster, int x, int y) {
            raster.put8(x, y, index);
        });
        break;
    case ZT_Color_System_RGB_32:
        visit([value](Raster_Buffer& raster, int x, int y) { raster.put32(x, y, value); });
        break;
    default:
        visit([ink = value != 0 ? 1 : 0](Raster_Buffer& raster, int x, int y) {
            raster.put1(x, y, ink);
        });
    }
}

// A block of size x size pixels from (first_column, first_row). Each pixel
// on the page is tested against the clip region at its own device position,
// columns outer; then the pixels kept are written along each row.
void write_block(RASTER_Driver& driver, const ZT_Rendition& rendition, float z,
                 std::int64_t first_column, std::int64_t first_row, int size,
                 const Dot_Pixel& pixel) {
    const Page_Writer page(driver.m_raster);
    const Page_Writer::Visible columns = page.visible(first_column, size);
    if (columns.count <= 0)
        return;
    // Bit i of a row's mask: column first_column + i is kept.
    const unsigned visible_mask = ((1u << columns.count) - 1u) << columns.first;
    std::array<unsigned, largest_block> kept{};
    for (int j = 0; j < size; ++j)
        kept[j] = page.has_row(first_row + j) ? visible_mask : 0u;

    if (const ZT_Contour_Set_Data* clip = rendition.get_clip_region()) {
        std::array<float, largest_block> ys{};
        for (int j = 0; j < size; ++j)
            ys[j] = static_cast<float>(device_y_of_row(driver, first_row + j));
        for (int i = 0; i < size; ++i) {
            const auto x = static_cast<float>(device_x_of_column(driver, first_column + i));
            for (int j = 0; j < size; ++j)
                if ((kept[j] >> i & 1u) != 0 && clipped_away(clip, x, ys[j], z))
                    kept[j] &= ~(1u << i);
        }
    }

    // The masks hold only pixels on the page: each is stored as it stands,
    // columns outer as the clip tests, so that the pixels one byte of a
    // 1-bit row holds are not written one right after the other, each
    // waiting for the one before.
    with_store(pixel, [&](auto put) {
        for (int i = 0; i < size; ++i) {
            const auto x = static_cast<int>(first_column + i);
            for (int j = 0; j < size; ++j)
                if ((kept[j] >> i & 1u) != 0)
                    put(driver.m_raster, x, static_cast<int>(first_row + j));
        }
    });
}

} // namespace

void raster_plotter_draw_dci_dot(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                 const ZT_DCI_Point& point,
                                 const std::uint32_t* color_override) try {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver || cancelled_releasing_page(*driver))
        return;
    if (!inside_window(*driver, point))
        return;
    if (clipped_away(rendition.get_clip_region(), static_cast<float>(point.x),
                     static_cast<float>(point.y), static_cast<float>(point.z)))
        return;
    const Dot_Pixel pixel =
        dot_pixel(*driver, rendition, color_override, u"raster_plotter_draw_dci_dot");
    const Page_Writer page(driver->m_raster);
    const std::int64_t column = page_column(*driver, point.x);
    const std::int64_t row = page_row(*driver, point.y);
    if (page.contains(column, row))
        with_store(pixel, [&](auto put) {
            put(driver->m_raster, static_cast<int>(column), static_cast<int>(row));
        });
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_draw_dci_dot");
}

// No window test: at the page's edges the block is moved inwards so that
// it stays whole.
void raster_plotter_draw_over400dpi_dci_dot(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                            const ZT_DCI_Point& point,
                                            const std::uint32_t* color_override) try {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver || cancelled_releasing_page(*driver))
        return;
    const Dot_Pixel pixel =
        dot_pixel(*driver, rendition, color_override, u"raster_plotter_draw_over400dpi_dci_dot");
    const std::int64_t column = page_column(*driver, point.x);
    const std::int64_t row = page_row(*driver, point.y);
    const std::int64_t last_column = driver->m_window_width;
    const std::int64_t last_row = driver->m_window_height;
    const auto z = static_cast<float>(point.z);

    if (driver->m_dpi > four_pixel_dot_dpi) {
        // Device columns x - 1 to x + 2 and rows y - 1 to y + 2.
        const std::int64_t first_column = column > last_column - 3 ? last_column - 3
                                          : column > 0             ? column - 1
                                                                   : column;
        const std::int64_t first_row = std::min(std::max<std::int64_t>(row - 2, 0), last_row - 3);
        write_block(*driver, rendition, z, first_column, first_row, 4, pixel);
        return;
    }
    // Device columns x to x + 1 and rows y to y + 1.
    const std::int64_t first_column = std::min(column, last_column - 1);
    const std::int64_t first_row = std::max<std::int64_t>(std::min(row - 1, last_row - 1), 0);
    write_block(*driver, rendition, z, first_column, first_row, 2, pixel);
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_draw_over400dpi_dci_dot");
}
