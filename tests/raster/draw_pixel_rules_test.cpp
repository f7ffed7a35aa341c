// The pixel, colour and coordinate rules of the page image, and the
// colour substitution of the block actions.
#include "device_fixture.h"
#include "pixel_rules.h"
#include "strip_request.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Framework colours are 0xAARRGGBB and page pixels keep R in the low byte. The rule reverses the
// three colour bytes, keeps A, and then exchanges an RGB of exactly 000000 with FFFFFF, whatever A
// is. Pure blue 0xFF0000FF becomes 0xFFFF0000. Almost white 0x80FFFFFE (B = FE) is only reordered,
// giving 0x80FEFFFF.
TEST(Pixel_Rules, RgbStoreRuleExchangesOnlyPureBlackAndWhite) {
    struct Case {
        const char* name;
        std::uint32_t framework; // 0xAARRGGBB
        std::uint32_t page;      // A<<24 | B<<16 | G<<8 | R
    };
    const Case cases[] = {
        {"black, opaque", 0xFF000000u, 0xFFFFFFFFu},
        {"white, opaque", 0xFFFFFFFFu, 0xFF000000u},
        {"pure blue", 0xFF0000FFu, 0xFFFF0000u},
        {"pure red", 0xFFFF0000u, 0xFF0000FFu},
        {"black with A = 0", 0x00000000u, 0x00FFFFFFu},
        {"dark grey only reordered", 0xFF010101u, 0xFF010101u},
        {"almost white", 0x80FFFFFEu, 0x80FEFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_pixel_of_color(c.framework), c.page) << c.name;
}

// The cases expect that on black paper every colour but black marks, and on any other paper only
// black marks. A plays no part: black with A = 0 still marks white paper. The background is a
// signed int32, hence the casts of the 0xFF... values.
TEST(Pixel_Rules, BitonalInkDependsOnTheBackground) {
    struct Case {
        const char* name;
        std::int32_t background;
        std::uint32_t color;
        bool ink;
    };
    const Case cases[] = {
        {"white paper, black", static_cast<std::int32_t>(0xFFFFFFFFu), 0xFF000000u, true},
        {"white paper, red", static_cast<std::int32_t>(0xFFFFFFFFu), 0xFFFF0000u, false},
        {"white paper, black with A = 0", static_cast<std::int32_t>(0xFFFFFFFFu), 0x00000000u,
         true},
        {"grey paper, black", static_cast<std::int32_t>(0xFF808080u), 0xFF000000u, true},
        {"black paper, black", static_cast<std::int32_t>(0xFF000000u), 0xFF000000u, false},
        {"black paper, red", static_cast<std::int32_t>(0xFF000000u), 0xFFFF0000u, true},
        {"black paper, white", static_cast<std::int32_t>(0xFF000000u), 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitonal_ink(c.background, c.color), c.ink) << c.name;
}

// Uses the device of Raster_Device_Test; each test sets the device members that a substitution
// object reads when it is built.
class Substitution_Rules : public Raster_Device_Test {};

// With m_draw2black set, every index but 0 becomes m_black_index, so 0 is the one value left
// alone. The assertion over all 255 other indexes stops at the first wrong one.
TEST_F(Substitution_Rules, IndexSubstitution) {
    device->m_black_index = 217;
    device->m_draw2black = 1;
    const Index_Substitution all_black(*device);
    EXPECT_EQ(all_black(0), 0);
    for (int v = 1; v < 256; ++v)
        ASSERT_EQ(all_black(static_cast<std::uint8_t>(v)), 217) << "index " << v;

    // The three compare/swap rows are tried in order and -1 switches a row off; here 5 becomes 9
    // and 7 becomes 5.
    device->m_draw2black = 0;
    device->m_compare_index = {5, 7, -1};
    device->m_swap_index = {9, 5, -1};
    const Index_Substitution rows(*device);
    EXPECT_EQ(rows(5), 9);
    EXPECT_EQ(rows(7), 5) << "a substituted value is not tested again";
    EXPECT_EQ(rows(9), 9);
    EXPECT_EQ(rows(255), 255) << "row 3 off (-1) matches nothing, not 255";
    EXPECT_EQ(rows(0), 0);
}

// Substitution works on page pixels, so the colours are first taken through page_pixel_of_color:
// black is stored as 0xFFFFFFFF and white as 0xFF000000.
TEST_F(Substitution_Rules, RgbSubstitutionComparesStoredColours) {
    const std::uint32_t black = page_pixel_of_color(0xFF000000u);
    const std::uint32_t white = page_pixel_of_color(0xFFFFFFFFu);
    const std::uint32_t red = page_pixel_of_color(0xFFFF0000u);
    const std::uint32_t blue = page_pixel_of_color(0x800000FFu);

    device->m_draw2black = 1;
    const RGB_Substitution all_black(*device);
    EXPECT_EQ(all_black(white), 0xFFFFFFFFu) << "white prints black";
    // Blue 0x800000FF is stored as 0x80FF0000; draw-to-black replaces its RGB with stored black
    // FFFFFF and keeps A = 0x80, giving 0x80FFFFFF.
    EXPECT_EQ(all_black(blue), 0x80FFFFFFu) << "A is kept";

    device->m_draw2black = 0;
    // m_convert_color switches rows 1 and 2 on. Compare and swap bytes are plain R, G, B, and the
    // expectations show them taken through the store rule: compare 255, 255, 255 matches stored
    // white 0xFF000000, and swap 0, 0, 0 gives stored black 0xFFFFFFFF.
    device->m_convert_color = {1, 1, 0};
    device->m_compare_color = {RGB_Bytes{0, 0, 0}, RGB_Bytes{255, 255, 255}, RGB_Bytes{255, 0, 0}};
    device->m_swap_color = {RGB_Bytes{255, 0, 0}, RGB_Bytes{0, 0, 0}, RGB_Bytes{0, 0, 255}};
    const RGB_Substitution rows(*device);
    EXPECT_EQ(rows(black), red) << "compare 0x000000 matches framework black";
    EXPECT_EQ(rows(white), 0xFFFFFFFFu) << "swap 0, 0, 0 is stored black";
    EXPECT_EQ(rows(red), red) << "row 3 is off";
    EXPECT_EQ(rows(blue), blue);
}

// Both halves make two enabled rows match the same value and expect the first enabled row to
// decide. Switching the first row off (-1 for indexes, 0 in m_convert_color) hands the match to
// the second. Each pass overwrites the device members before a new substitution object reads them.
TEST_F(Substitution_Rules, FirstOfTwoRowsMatchingOneColourWins) {
    struct Index_Case {
        std::array<std::int32_t, 3> compare, swap;
        std::uint8_t result;
    };
    const Index_Case index_cases[] = {{{5, 5, -1}, {9, 7, -1}, 9}, {{-1, 5, 5}, {-1, 7, 9}, 7}};
    for (const Index_Case& c : index_cases) {
        device->m_compare_index = c.compare;
        device->m_swap_index = c.swap;
        EXPECT_EQ(Index_Substitution(*device)(5), c.result) << "8-bit, swap " << c.swap[0];
    }

    const RGB_Bytes red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    struct RGB_Case {
        std::array<std::int32_t, 3> enabled;
        std::uint32_t result;
    };
    const RGB_Case rgb_cases[] = {{{1, 1, 1}, page_pixel_of_color(0xFF00FF00u)},
                                  {{0, 1, 1}, page_pixel_of_color(0xFF0000FFu)}};
    for (const RGB_Case& c : rgb_cases) {
        device->m_convert_color = c.enabled;
        device->m_compare_color = {red, red, red};
        device->m_swap_color = {green, blue, red};
        EXPECT_EQ(RGB_Substitution(*device)(page_pixel_of_color(0xFFFF0000u)), c.result)
            << "32-bit, row 1 " << (c.enabled[0] ? "on" : "off");
    }
}

// page_row is the window height minus y, so with height 50, device y 0 lands on row 50 and y 50 on
// row 0. device_y_of_row undoes this, and columns are unchanged. inside_window includes both
// edges: 0..100 by 0..50.
TEST_F(Substitution_Rules, CoordinatesFlipTheYAxis) {
    device->m_window_width = 100;
    device->m_window_height = 50;
    EXPECT_EQ(page_row(*device, 0), 50);
    EXPECT_EQ(page_row(*device, 50), 0);
    EXPECT_EQ(device_y_of_row(*device, page_row(*device, 17)), 17);
    EXPECT_EQ(page_column(*device, 3), 3);
    EXPECT_TRUE(inside_window(*device, {0, 0, 0}));
    EXPECT_TRUE(inside_window(*device, {100, 50, 0}));
    EXPECT_FALSE(inside_window(*device, {-1, 0, 0}));
    EXPECT_FALSE(inside_window(*device, {0, 51, 0}));
    EXPECT_FALSE(inside_window(*device, {101, 0, 0}));
}

// The serial goes up by one and wraps from INT32_MAX to INT32_MIN, but steps over zero: from -1 it
// goes to 1.
TEST(Pixel_Rules, ImageSerialWrapsAndSkipsZero) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    for (const Case c : {Case{1, 2}, Case{-1, 1}, Case{INT32_MAX, INT32_MIN}}) {
        std::int32_t serial = c.before;
        advance_image_serial(serial);
        EXPECT_EQ(serial, c.after) << "from " << c.before;
    }
}

TEST(Pixel_Rules, ClipCoordinatesRoundHalvesAwayFromZero) {
    struct Case {
        float value;
        std::int32_t pixel;
    };
    for (const Case c : {Case{2.5f, 3}, Case{2.49f, 2}, Case{-2.5f, -2}, Case{-2.6f, -3},
                         Case{-0.4f, 0}, Case{3e9f, INT32_MAX}, Case{-3e9f, INT32_MIN}})
        EXPECT_EQ(rounded_pixel(c.value), c.pixel) << "value " << c.value;
}

} // namespace
