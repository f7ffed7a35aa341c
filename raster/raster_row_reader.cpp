#include "raster_row_reader.h"

#include "print_module_records.h"
#include "raster_state.h"

#include <algorithm>
#include <new>

namespace {

constexpr int depth_indexed_8 = 8;
constexpr int depth_rgb_24 = 24;
constexpr int depth_bitonal_1 = 1;
constexpr std::size_t image_rgba_bytes = 4;

constexpr std::uint8_t white_level = 255;

std::uint8_t grey_of(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept {
    return static_cast<std::uint8_t>((30 * red + 59 * green + 11 * blue) / 100);
}

void put_pixel(std::uint8_t* pixel, std::uint8_t red, std::uint8_t green,
               std::uint8_t blue) noexcept {
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
    pixel[3] = 0;
}

void convert_rgb(const std::uint8_t* source, std::size_t count, bool grey,
                 std::uint8_t* destination) noexcept {
    for (std::size_t i = 0; i < count;
         ++i, source += image_rgba_bytes, destination += print_band_pixel_bytes) {
        std::uint8_t red = source[0];
        std::uint8_t green = source[1];
        std::uint8_t blue = source[2];
        swap_black_white(&red, &green, &blue);
        if (grey && !(red == green && green == blue))
            red = green = blue = grey_of(red, green, blue);
        put_pixel(destination, red, green, blue);
    }
}

void convert_indexed(const std::uint8_t* source, std::size_t count,
                     std::uint8_t* destination) noexcept {
    const std::array<Band_RGB, 256>& colors = raster_state().page_colors.band_rgb_table;
    for (std::size_t i = 0; i < count; ++i, destination += print_band_pixel_bytes) {
        const Band_RGB& color = colors[source[i]];
        put_pixel(destination, static_cast<std::uint8_t>(color.red),
                  static_cast<std::uint8_t>(color.green), static_cast<std::uint8_t>(color.blue));
    }
}

// A set bit is black, a clear bit white; the first pixel is the most
// significant bit of the first byte.
void convert_bitonal(const std::uint8_t* source, std::size_t count,
                     std::uint8_t* destination) noexcept {
    for (std::size_t i = 0; i < count; ++i, destination += print_band_pixel_bytes) {
        const bool ink = (source[i / 8] & (0x80u >> (i % 8))) != 0;
        const std::uint8_t level = ink ? 0 : white_level;
        put_pixel(destination, level, level, level);
    }
}

} // namespace

int page_pixel_depth(ZT_Color_System color_system) noexcept {
    switch (color_system) {
    case ZT_Color_System_Indexed_8:
        return depth_indexed_8;
    case ZT_Color_System_RGB_32:
        return depth_rgb_24;
    case ZT_Color_System_Bitonal:
        return depth_bitonal_1;
    }
    return 0;
}

void swap_black_white(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) noexcept {
    if (*red == 0 && *green == 0 && *blue == 0) {
        *red = *green = *blue = white_level;
    } else if (*red == white_level && *green == white_level && *blue == white_level) {
        *red = *green = *blue = 0;
    }
}

std::unique_ptr<Raster_Row_Reader> Raster_Row_Reader::create(const Imgo::Image& image,
                                                             std::int32_t first_row) {
    const Imgo::Size size = image.size();
    std::unique_ptr<Imgo::RowReader> reader = image.createRowReader(size, {0, first_row});
    if (!reader)
        return nullptr;
    // One image row of 4-byte pixels holds a row of any depth.
    const std::size_t row_buffer_bytes =
        std::max(static_cast<std::size_t>(size.width) * image_rgba_bytes, reader->rowBytes());
    std::unique_ptr<Raster_Row_Reader> rows(
        new (std::nothrow) Raster_Row_Reader(std::move(reader), row_buffer_bytes));
    if (!rows || !rows->m_row.isValid())
        return nullptr;
    return rows;
}

Raster_Row_Reader::Raster_Row_Reader(std::unique_ptr<Imgo::RowReader> reader,
                                     std::size_t row_buffer_bytes) noexcept
    : m_reader(std::move(reader)), m_row(row_buffer_bytes) {}

bool Raster_Row_Reader::read_row(int depth, int grey, std::int32_t count,
                                 std::span<std::uint8_t> destination) {
    if (depth != depth_indexed_8 && depth != depth_rgb_24 && depth != depth_bitonal_1)
        return false;
    if (!m_reader->hasRow() || !m_reader->readRow(m_row))
        return false;
    const std::size_t pixels = std::min({static_cast<std::size_t>(std::max(count, 0)),
                                         static_cast<std::size_t>(m_reader->size().width),
                                         destination.size() / print_band_pixel_bytes});
    const std::uint8_t* source = m_row.data();
    switch (depth) {
    case depth_rgb_24:
        convert_rgb(source, pixels, grey == 1, destination.data());
        break;
    case depth_indexed_8:
        convert_indexed(source, pixels, destination.data());
        break;
    default:
        convert_bitonal(source, pixels, destination.data());
        break;
    }
    return true;
}
