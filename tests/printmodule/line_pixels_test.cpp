// Band pixels to line pixels: every colour to grey, and every line length
// (the pixels handled in steps, the rest alone) in grey and in RGB.
#include "line_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using print_module::grey_line;
using print_module::rgb_line;

// Reference grey: weights 30, 59 and 11 per hundred, summed and divided by 100 with truncation, so
// white gives 25500 / 100 = 255.
unsigned char grey_of(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return static_cast<unsigned char>((30 * red + 59 * green + 11 * blue) / 100);
}

TEST(LinePixelsTest, EveryColourTurnsGreyAsTheFormulaHasIt) {
    // One line per red value, every green and blue in it; the fourth byte,
    // which the grey ignores, varies too.
    constexpr std::int32_t count = 256 * 256;
    // 65536 pixels of four bytes each, refilled for each of the 256 red values, so the 256 calls
    // together cover every red, green and blue.
    std::vector<std::uint8_t> band(count * 4);
    std::vector<unsigned char> line(count);
    for (std::uint32_t red = 0; red < 256; ++red) {
        for (std::int32_t x = 0; x < count; ++x) {
            band[4 * x] = static_cast<std::uint8_t>(red);
            // Green is the high byte of x and blue its low byte, which the cast keeps: x = 0x1234
            // gives green 0x12, blue 0x34.
            band[4 * x + 1] = static_cast<std::uint8_t>(x >> 8);
            band[4 * x + 2] = static_cast<std::uint8_t>(x);
            band[4 * x + 3] = static_cast<std::uint8_t>(x * 7);
        }
        grey_line(band.data(), count, line.data());
        for (std::int32_t x = 0; x < count; ++x) {
            const auto green = static_cast<std::uint32_t>(x >> 8);
            const auto blue = static_cast<std::uint32_t>(x & 0xFF);
            ASSERT_EQ(line[x], grey_of(red, green, blue))
                << "R " << red << ", G " << green << ", B " << blue;
        }
    }
}

TEST(LinePixelsTest, LinesOfEveryLengthConvertEveryPixelAndWriteNoFurther) {
    // Lengths 0 to 40, the empty line included.
    for (std::int32_t count = 0; count <= 40; ++count) {
        std::vector<std::uint8_t> band(static_cast<std::size_t>(count) * 4);
        // Band bytes are i * 37 + 11 wrapped to a byte, so neighbouring bytes always differ.
        for (std::size_t i = 0; i < band.size(); ++i)
            band[i] = static_cast<std::uint8_t>(i * 37 + 11);
        std::vector<unsigned char> grey(static_cast<std::size_t>(count));
        std::vector<unsigned char> rgb(static_cast<std::size_t>(count) * 3);
        grey_line(band.data(), count, grey.data());
        rgb_line(band.data(), count, rgb.data());
        for (std::int32_t x = 0; x < count; ++x) {
            const std::uint8_t* pixel = band.data() + 4 * x;
            EXPECT_EQ(grey[x], grey_of(pixel[0], pixel[1], pixel[2]))
                << "pixel " << x << " of " << count;
            // RGB output is three bytes per pixel, equal to the band pixel's first three, with the
            // fourth byte dropped.
            EXPECT_EQ(std::vector<unsigned char>(rgb.begin() + 3 * x, rgb.begin() + 3 * x + 3),
                      std::vector<unsigned char>(pixel, pixel + 3))
                << "pixel " << x << " of " << count;
        }
    }
}

TEST(LinePixelsTest, WhitePixelsTurnWhiteAndANearWhiteOneAmongThemDoesNot) {
    constexpr std::int32_t count = 24;
    // near_white runs over the 72 colour bytes of the 24 pixels, and each pass lowers exactly one
    // of them to 254.
    for (std::size_t near_white = 0; near_white < count * 3; ++near_white) {
        std::vector<std::uint8_t> band(count * 4, 255);
        for (std::int32_t x = 0; x < count; ++x)
            band[4 * x + 3] = static_cast<std::uint8_t>(x); // ignored
        // Maps the colour byte index into the band, skipping each fourth byte: near_white 5 is
        // pixel 1, channel 2, byte 6. A red of 254 gives 30 * 254 + 59 * 255 + 11 * 255 = 25470,
        // which truncates to grey 254.
        band[near_white / 3 * 4 + near_white % 3] = 254;
        std::vector<unsigned char> grey(count);
        grey_line(band.data(), count, grey.data());
        for (std::int32_t x = 0; x < count; ++x) {
            const std::uint8_t* pixel = band.data() + 4 * x;
            EXPECT_EQ(grey[x], grey_of(pixel[0], pixel[1], pixel[2]))
                << "pixel " << x << ", byte " << near_white << " near white";
        }
    }
}

} // namespace
