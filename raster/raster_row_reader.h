// Reads the page image back row by row, top row first, and converts each row
// to the print module's band pixels: 4 bytes R, G, B, 0.
#pragma once

#include "odrin/color_system.h"

#include <imgo/image.h>
#include <imgo/row_reader.h>

#include <cstdint>
#include <memory>
#include <span>

// Bits per pixel of the page image of a colour system: 8 for 8-bit indexed,
// 24 for 32-bit RGB (the fourth byte is not sent), 1 for bitonal; 0 for a
// colour system that has no page image.
int page_pixel_depth(ZT_Color_System color_system) noexcept;

// The page image stores black and white exchanged: all 255 becomes all 0 and
// all 0 becomes all 255; every other colour stays.
inline void swap_black_white(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) noexcept {
    const std::uint8_t level = *red;
    if ((level == 0 || level == 255) && *green == level && *blue == level)
        *red = *green = *blue = static_cast<std::uint8_t>(255 - level);
}
// The same for R, G, B in bits 0-23 of a word whose bits 24-31 are 0.
inline constexpr std::uint32_t swapped_black_white(std::uint32_t rgb) noexcept {
    return rgb == 0 ? 0x00FFFFFFu : rgb == 0x00FFFFFFu ? 0 : rgb;
}

class Raster_Row_Reader {
  public:
    // The rows of the whole image from row `first_row` down. Null when the
    // image yields no row reader.
    static std::unique_ptr<Raster_Row_Reader> create(const Imgo::Image& image,
                                                     std::int32_t first_row);

    Raster_Row_Reader(const Raster_Row_Reader&) = delete;
    Raster_Row_Reader& operator=(const Raster_Row_Reader&) = delete;

    // Reads the next row and writes `count` pixels of it into `destination`;
    // pixels beyond the image row or beyond the destination are not written.
    // `grey` sends 32-bit colours as their grey value. False, and nothing
    // written, when no row is left or the depth is not a page depth.
    bool read_row(int depth, int grey, std::int32_t count, std::span<std::uint8_t> destination);

  private:
    explicit Raster_Row_Reader(std::unique_ptr<Imgo::RowReader> reader) noexcept;

    // Rows are converted where they lie in the image.
    std::unique_ptr<Imgo::RowReader> m_reader;
};
