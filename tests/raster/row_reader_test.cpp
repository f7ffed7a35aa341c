// The page image read back row by row and converted to band pixels.
#include "raster_buffer.h"
#include "raster_row_reader.h"
#include "raster_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Red goes in the lowest byte, green in the next and blue in bits 16 to 23, with the top byte 0;
// rgba(1, 2, 3) is 0x030201.
constexpr std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(g) << 8 | r;
}

// Band pixels take 4 bytes each; pixel n starts at byte 4n.
Pixel pixel_at(const std::vector<std::uint8_t>& band, std::size_t index) {
    return {band[4 * index], band[4 * index + 1], band[4 * index + 2], band[4 * index + 3]};
}

std::unique_ptr<Raster_Row_Reader> reader_of(const Raster_Buffer& page,
                                             std::int32_t first_row = 0) {
    // Returns nullptr when first_row lies past the last row of the image.
    return Raster_Row_Reader::create(*page.get_image(), first_row);
}

TEST(Swap_Black_White, ExchangesOnlyPureBlackAndWhite) {
    struct Case {
        const char* name;
        Pixel in;
        Pixel out;
    };
    // Only exact 0,0,0 and 255,255,255 are swapped; values one step away stay as they are.
    const Case cases[] = {
        {"black becomes white", {0, 0, 0}, {255, 255, 255}},
        {"white becomes black", {255, 255, 255}, {0, 0, 0}},
        {"red stays", {255, 0, 0}, {255, 0, 0}},
        {"near black stays", {0, 0, 1}, {0, 0, 1}},
        {"near white stays", {255, 254, 255}, {255, 254, 255}},
    };
    for (const Case& c : cases) {
        Pixel p = c.in;
        swap_black_white(&p[0], &p[1], &p[2]);
        EXPECT_EQ(p, c.out) << c.name;
    }
}

TEST(Raster_Row_Reader, ConvertsThirtyTwoBitPixels) {
    struct Case {
        const char* name;
        std::uint32_t stored;
        int grey;
        Pixel sent;
    };
    const Case cases[] = {
        {"blank paper is white", rgba(0, 0, 0), 0, {255, 255, 255, 0}},
        {"stored white is black", rgba(255, 255, 255), 0, {0, 0, 0, 0}},
        {"colour passes", rgba(255, 0, 0), 0, {255, 0, 0, 0}},
        {"grey output of red", rgba(255, 0, 0), 1, {76, 76, 76, 0}},
        {"grey output of blue", rgba(0, 0, 255), 1, {28, 28, 28, 0}},
        {"grey output keeps greys", rgba(200, 200, 200), 1, {200, 200, 200, 0}},
        {"grey output of blank paper", rgba(0, 0, 0), 1, {255, 255, 255, 0}},
        {"the fourth byte is not sent", 0xAA000000u | rgba(1, 2, 3), 0, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        Raster_Buffer page;
        page.create(4, 2, 3, 3);
        page.put32(1, 0, c.stored);
        // The 0xEE fill exposes any byte the reader leaves unwritten; pixel 0 was never put, so it
        // reads as stored zero, which is sent as white.
        std::vector<std::uint8_t> band(4 * 4, 0xEE);
        ASSERT_TRUE(reader_of(page)->read_row(24, c.grey, 4, band)) << c.name;
        EXPECT_EQ(pixel_at(band, 1), c.sent) << c.name;
        EXPECT_EQ(pixel_at(band, 0), (Pixel{255, 255, 255, 0})) << c.name;
    }
}

TEST(Raster_Row_Reader, SendsEightBitIndicesWithTheBandColours) {
    std::array<Band_RGB, 256>& band_rgb_table = raster_state().page_colors.band_rgb_table;
    // The band table lives in the shared raster state, so it is saved here and restored at the end
    // of the test.
    const auto saved = band_rgb_table;
    band_rgb_table[0] = {255, 255, 255};
    band_rgb_table[3] = {0, 0, 255}; // a swap colour written at page start
    Raster_Buffer page;
    page.create_indexed8(3, 1, Raster_Buffer::Palette{});
    page.put8(1, 0, 3);
    std::vector<std::uint8_t> band(3 * 4);
    ASSERT_TRUE(reader_of(page)->read_row(8, 0, 3, band));
    EXPECT_EQ(pixel_at(band, 0), (Pixel{255, 255, 255, 0}));
    EXPECT_EQ(pixel_at(band, 1), (Pixel{0, 0, 255, 0}));
    band_rgb_table = saved;
}

TEST(Raster_Row_Reader, SendsBitonalBitsMostSignificantFirst) {
    Raster_Buffer page;
    page.create(40, 1, 0, 0);
    page.put1(0, 0, 1);  // image byte 0x80 followed by zero bytes
    // Column 33 sits in the second 32-pixel group; each set bit is sent as black and each clear
    // bit as white.
    page.put1(33, 0, 1); // second group of 32 pixels
    std::vector<std::uint8_t> band(40 * 4);
    ASSERT_TRUE(reader_of(page)->read_row(1, 0, 40, band));
    for (std::size_t x = 0; x < 40; ++x) {
        const bool black = x == 0 || x == 33;
        const Pixel expected = black ? Pixel{0, 0, 0, 0} : Pixel{255, 255, 255, 0};
        EXPECT_EQ(pixel_at(band, x), expected) << "pixel " << x;
    }
}

// Whole rows, long enough for the converters' groups and their rests, match
// the conversion rules applied pixel by pixel.
TEST(Raster_Row_Reader, LongRowsMatchThePixelRules) {
    constexpr std::int32_t width = 77;
    const auto value_at = [](std::int32_t x) {
        // Nine levels that include the swap values 0 and 255 and their near neighbours; the column
        // offsets used below keep the three channels from always matching.
        static constexpr std::uint8_t levels[] = {0, 255, 0, 1, 128, 254, 255, 77, 200};
        return levels[static_cast<std::size_t>(x) % std::size(levels)];
    };
    std::array<Band_RGB, 256>& band_rgb_table = raster_state().page_colors.band_rgb_table;
    const auto saved = band_rgb_table;
    for (std::size_t v = 0; v < band_rgb_table.size(); ++v)
        band_rgb_table[v] = {static_cast<std::int32_t>(v), static_cast<std::int32_t>(255 - v), 7};

    struct Case {
        const char* name;
        int depth;
        int grey;
    };
    for (const Case c : {Case{"32-bit", 24, 0}, Case{"32-bit grey", 24, 1}, Case{"8-bit", 8, 0},
                         Case{"1-bit", 1, 0}}) {
        Raster_Buffer page;
        std::vector<Pixel> expected;
        if (c.depth == 24) {
            page.create(width, 1, 3, 3);
            for (std::int32_t x = 0; x < width; ++x) {
                Pixel p{value_at(x), value_at(x + 1), value_at(x + (x % 3)), 0};
                // The top byte 0x5A is set so the test shows that the stored fourth byte is never
                // sent.
                page.put32(x, 0, 0x5A000000u | rgba(p[0], p[1], p[2]));
                swap_black_white(&p[0], &p[1], &p[2]);
                if (c.grey == 1 && !(p[0] == p[1] && p[1] == p[2]))
                    p[0] = p[1] = p[2] =
                        static_cast<std::uint8_t>((30 * p[0] + 59 * p[1] + 11 * p[2]) / 100);
                expected.push_back(p);
            }
        } else if (c.depth == 8) {
            page.create_indexed8(width, 1, Raster_Buffer::Palette{});
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint8_t v = value_at(x + x / 9);
                page.put8(x, 0, v);
                expected.push_back({v, static_cast<std::uint8_t>(255 - v), 7, 0});
            }
        } else {
            page.create(width, 1, 0, 0);
            for (std::int32_t x = 0; x < width; ++x) {
                const bool ink = value_at(x + x / 5) > 100;
                page.put1(x, 0, ink ? 1 : 0);
                const std::uint8_t level = ink ? 0 : 255;
                expected.push_back({level, level, level, 0});
            }
        }
        // 77 pixels fill no whole number of the converters' groups, so the remainders are
        // converted as well.
        std::vector<std::uint8_t> band(width * 4, 0xEE);
        ASSERT_TRUE(reader_of(page)->read_row(c.depth, c.grey, width, band)) << c.name;
        for (std::int32_t x = 0; x < width; ++x)
            ASSERT_EQ(pixel_at(band, static_cast<std::size_t>(x)),
                      expected[static_cast<std::size_t>(x)])
                << c.name << ", pixel " << x;
    }
    band_rgb_table = saved;
}

TEST(Raster_Row_Reader, ReadsFromTheFirstRowDownUntilNoRowIsLeft) {
    Raster_Buffer page;
    page.create(2, 4, 3, 3);
    for (std::int32_t y = 0; y < 4; ++y)
        page.put32(0, y, rgba(static_cast<std::uint8_t>(10 * (y + 1)), 0, 0));
    // Reading starts at row 1, so the red bytes come back as 20, 30 and 40; after row 3 no row is
    // left.
    const auto rows = reader_of(page, 1);
    std::vector<std::uint8_t> band(2 * 4);
    for (std::uint8_t expected : {20, 30, 40}) {
        ASSERT_TRUE(rows->read_row(24, 0, 2, band));
        EXPECT_EQ(band[0], expected);
    }
    EXPECT_FALSE(rows->read_row(24, 0, 2, band));
}

TEST(Raster_Row_Reader, NeverWritesPastTheDestinationOrTheImageRow) {
    Raster_Buffer page;
    page.create(3, 1, 3, 3);
    struct Case {
        const char* name;
        std::int32_t count;
        std::size_t destination_pixels;
        std::size_t written_pixels;
    };
    // The count is cut to the image's 3 pixels and to the destination's pixels, whichever is
    // smaller; a negative count writes nothing, yet read_row still returns true.
    const Case cases[] = {
        {"count beyond the image row", 10, 8, 3},
        {"destination smaller than count", 3, 2, 2},
        {"negative count", -4, 8, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> band(8 * 4 + 4, 0xEE);
        const std::span<std::uint8_t> destination(band.data(), c.destination_pixels * 4);
        ASSERT_TRUE(reader_of(page)->read_row(24, 0, c.count, destination)) << c.name;
        // Checks every byte: the first written * 4 are overwritten and the rest keep 0xEE.
        for (std::size_t i = 0; i < band.size(); ++i)
            ASSERT_EQ(band[i] == 0xEE, i >= c.written_pixels * 4) << c.name << ", byte " << i;
    }
}

TEST(Raster_Row_Reader, RefusesAnUnknownDepthAndAnImageWithoutRows) {
    Raster_Buffer page;
    page.create(2, 2, 3, 3);
    std::vector<std::uint8_t> band(2 * 4, 0xEE);
    // Depth 16 is none of the depths page_pixel_depth gives (8, 24 and 1), so read_row refuses it
    // and leaves the band untouched.
    EXPECT_FALSE(reader_of(page)->read_row(16, 0, 2, band));
    EXPECT_EQ(band[0], 0xEE);
    EXPECT_EQ(reader_of(page, 2), nullptr) << "offset past the last row";
    EXPECT_EQ(page_pixel_depth(ZT_Color_System_Indexed_8), 8);
    EXPECT_EQ(page_pixel_depth(ZT_Color_System_RGB_32), 24);
    EXPECT_EQ(page_pixel_depth(ZT_Color_System_Bitonal), 1);
}

} // namespace
