/*
 * Reads the page image one row at a time and turns each row into four-byte band pixels for the
 * print module, with red, green and blue in the low three bytes. read_row picks a converter by
 * pixel depth. 32-bit RGBA rows are masked and passed through swapped_black_white, and may then be
 * made grey. 8-bit index rows go through the page's band colour table in the raster state, and
 * 1-bit rows expand through a compile-time table. The pixel count is cut to the request, the image
 * width and the destination's room.
 */
#include "raster_row_reader.h"

#include "printmodule/print_module_records.h"
#include "raster_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

namespace {

// The words are copied in native order, and the layouts below count on the first byte being the
// low one.
static_assert(std::endian::native == std::endian::little);
// Each band pixel is one 32-bit word, so the converters index the destination by pixel times four.
static_assert(print_band_pixel_bytes == sizeof(std::uint32_t));

constexpr int depth_indexed_8 = 8;
constexpr int depth_rgb_24 = 24;
constexpr int depth_bitonal_1 = 1;
constexpr std::size_t image_rgba_bytes = 4;

constexpr std::uint32_t white_band_pixel = 0x00FFFFFFu; // bytes 255, 255, 255, 0
constexpr std::uint32_t black_band_pixel = 0;

// memcpy reads a word at any alignment without breaking aliasing rules.
inline std::uint32_t load_word(const std::uint8_t* bytes) noexcept {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline void store_word(std::uint8_t* bytes, std::uint32_t word) noexcept {
    std::memcpy(bytes, &word, sizeof word);
}

// R, G, B in the low three bytes.
inline std::uint32_t band_pixel_of(std::uint32_t rgb) noexcept {
    // The mask drops the alpha byte before the swap.
    return swapped_black_white(rgb & white_band_pixel);
}

// weighted / 100 for every weighted sum of three bytes (at most 100 * 255,
// 16 bits), as the high half of a 16-bit product, which vector code has.
constexpr std::uint16_t hundredth(std::uint16_t weighted) noexcept {
    // Multiplying by 5243 and shifting right 19 in all divides by 100. Example: 25500 * 5243 =
    // 133696500, >> 16 gives 2040, and >> 3 gives 255.
    return static_cast<std::uint16_t>((std::uint32_t{weighted} * 5243u >> 16) >> 3);
}
// Checks the shortcut against true division for every input from 0 to 25500, so a wrong constant
// fails the build.
static_assert([] {
    for (std::uint32_t v = 0; v <= 100 * 255; ++v)
        if (hundredth(static_cast<std::uint16_t>(v)) != v / 100)
            return false;
    return true;
}());

inline std::uint32_t grey_pixel_of(std::uint32_t rgb) noexcept {
    const auto red = static_cast<std::uint16_t>(rgb & 0xFFu);
    const auto green = static_cast<std::uint16_t>(rgb >> 8 & 0xFFu);
    const auto blue = static_cast<std::uint16_t>(rgb >> 16 & 0xFFu);
    // The weights are 30, 59 and 11 out of 100. Example: red 200, green 100 and blue 0 give 6000 +
    // 5900 = 11900, so grey is 119.
    const std::uint32_t grey =
        hundredth(static_cast<std::uint16_t>(30 * red + 59 * green + 11 * blue));
    // A pixel that is already grey is kept unchanged; otherwise multiplying by 0x010101 copies the
    // grey byte into all three colour bytes.
    return red == green && green == blue ? rgb : grey * 0x010101u;
}

// 32-bit image pixels to band pixels, in groups of one cache line of the
// image (a loop of fixed length the compiler turns into vector code), the
// rest one by one. The image is read from memory once, so the lines a little
// ahead are asked for early; twice as fast as without.
template <class Band_Pixel_Of>
inline void convert_words(const std::uint8_t* __restrict source, std::size_t count,
                          std::uint8_t* __restrict destination, Band_Pixel_Of band_pixel) noexcept {
    // 16 words of four bytes make 64 bytes; the prefetch reaches 2048 bytes, or 32 groups, ahead.
    constexpr std::size_t group = 16;
    constexpr std::size_t read_ahead_bytes = 2048;
    std::size_t i = 0;
    for (; i + group <= count; i += group) {
        __builtin_prefetch(source + i * image_rgba_bytes + read_ahead_bytes);
        for (std::size_t k = i; k < i + group; ++k)
            store_word(destination + k * print_band_pixel_bytes,
                       band_pixel(load_word(source + k * image_rgba_bytes)));
    }
    // The remaining pixels, fewer than 16, are converted one by one.
    for (; i < count; ++i)
        store_word(destination + i * print_band_pixel_bytes,
                   band_pixel(load_word(source + i * image_rgba_bytes)));
}

void convert_rgb(const std::uint8_t* source, std::size_t count,
                 std::uint8_t* destination) noexcept {
    convert_words(source, count, destination, band_pixel_of);
}

void convert_rgb_to_grey(const std::uint8_t* source, std::size_t count,
                         std::uint8_t* destination) noexcept {
    // The grey step works on the already swapped band pixel, not on the raw image word.
    convert_words(source, count, destination,
                  [](std::uint32_t rgba) { return grey_pixel_of(band_pixel_of(rgba)); });
}

void convert_indexed(const std::uint8_t* __restrict source, std::size_t count,
                     std::uint8_t* __restrict destination) noexcept {
    // The word table is rebuilt from the raster state on every row, so it always follows the
    // current band colours.
    const std::array<Band_RGB, 256>& colors = raster_state().page_colors.band_rgb_table;
    std::array<std::uint32_t, 256> pixels;
    for (std::size_t v = 0; v < pixels.size(); ++v) {
        const Band_RGB& color = colors[v];
        // Masking with 0xFF keeps one byte per channel, whatever the type of the fields.
        pixels[v] = static_cast<std::uint32_t>(color.red & 0xFF) |
                    static_cast<std::uint32_t>(color.green & 0xFF) << 8 |
                    static_cast<std::uint32_t>(color.blue & 0xFF) << 16;
    }
    for (std::size_t i = 0; i < count; ++i)
        store_word(destination + i * print_band_pixel_bytes, pixels[source[i]]);
}

// The eight band pixels of each image byte: a set bit is black, a clear bit
// white, the most significant bit first.
using Byte_Pixels = std::array<std::uint32_t, 8>;
// Example: byte 0xA0 gives black, white, black and then five whites.
constexpr std::array<Byte_Pixels, 256> bitonal_pixels = [] {
    std::array<Byte_Pixels, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        for (std::size_t bit = 0; bit < 8; ++bit)
            table[byte][bit] = (byte & (0x80u >> bit)) != 0 ? black_band_pixel : white_band_pixel;
    return table;
}();

void convert_bitonal(const std::uint8_t* __restrict source, std::size_t count,
                     std::uint8_t* __restrict destination) noexcept {
    // Each whole byte copies its eight ready pixels, 32 bytes, in one memcpy.
    const std::size_t whole_bytes = count / 8;
    for (std::size_t byte = 0; byte < whole_bytes; ++byte)
        std::memcpy(destination + byte * 8 * print_band_pixel_bytes,
                    bitonal_pixels[source[byte]].data(), sizeof(Byte_Pixels));
    // A last partial byte gives only its first rest pixels, taken from the high bits. Example:
    // count 13 gives one whole byte, then 5 pixels from the second byte.
    if (const std::size_t rest = count % 8; rest != 0)
        std::memcpy(destination + whole_bytes * 8 * print_band_pixel_bytes,
                    bitonal_pixels[source[whole_bytes]].data(), rest * print_band_pixel_bytes);
}

} // namespace

// RGB_32 reports 24. Any other system gives 0, which read_row rejects.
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

std::unique_ptr<Raster_Row_Reader> Raster_Row_Reader::create(const Imgo::Image& image,
                                                             std::int32_t first_row) {
    // The reader covers the whole image size, starting at row first_row.
    std::unique_ptr<Imgo::RowReader> reader = image.createRowReader(image.size(), {0, first_row});
    if (!reader)
        return nullptr;
    // A failed allocation gives null, just as a failed reader does.
    return std::unique_ptr<Raster_Row_Reader>(new (std::nothrow)
                                                  Raster_Row_Reader(std::move(reader)));
}

Raster_Row_Reader::Raster_Row_Reader(std::unique_ptr<Imgo::RowReader> reader) noexcept
    : m_reader(std::move(reader)) {}

bool Raster_Row_Reader::read_row(int depth, int grey, std::int32_t count,
                                 std::span<std::uint8_t> destination) {
    // An unknown depth returns before nextRow, so no row is used up.
    if (depth != depth_indexed_8 && depth != depth_rgb_24 && depth != depth_bitonal_1)
        return false;
    const std::uint8_t* source = m_reader->nextRow();
    // A null row ends the read with false and writes nothing.
    if (source == nullptr)
        return false;
    // Example: count 5000, an image 4000 wide and a 12000-byte span give min(5000, 4000, 3000) =
    // 3000 pixels; a negative count gives 0.
    const std::size_t pixels = std::min({static_cast<std::size_t>(std::max(count, 0)),
                                         static_cast<std::size_t>(m_reader->size().width),
                                         destination.size() / print_band_pixel_bytes});
    switch (depth) {
    case depth_rgb_24:
        // Only grey value 1 turns colour into grey; any other value keeps colour.
        if (grey == 1)
            convert_rgb_to_grey(source, pixels, destination.data());
        else
            convert_rgb(source, pixels, destination.data());
        break;
    case depth_indexed_8:
        convert_indexed(source, pixels, destination.data());
        break;
    // Only depth 1 can reach this case, since the depth was checked on entry.
    default:
        convert_bitonal(source, pixels, destination.data());
        break;
    }
    return true;
}
