// Dots: where they land, their colour in each colour system, the clip
// region, the blocks above 400 dpi and the clear of the drawing buffer.
#include "draw_fixture.h"

#include "odrin/contour_set.h"
#include "odrin/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using Pixels = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Page pixels (column, row), row-major, of columns [c0, c0 + n) and rows
// [r0, r0 + n) that lie right of the page's left edge.
Pixels block(std::int32_t c0, std::int32_t r0, std::int32_t n) {
    Pixels cells;
    // Columns start at max(c0, 0), so a block past the left edge is cut, not moved: block(-2, r,
    // 4) gives columns 0 and 1 only.
    for (std::int32_t row = r0; row < r0 + n; ++row)
        for (std::int32_t column = std::max(c0, 0); column < c0 + n; ++column)
            cells.emplace_back(column, row);
    return cells;
}

// Both helpers draw at z 0; a null override_value leaves the colour to the rendition.
class Dots : public Draw_Test {
  protected:
    void dot(std::int32_t x, std::int32_t y, const std::uint32_t* override_value = nullptr) {
        raster_plotter_draw_dci_dot(renderer(), rendition, {x, y, 0}, override_value);
    }
    // The over-400-dpi path draws a block whose size depends on the page resolution, as the block
    // tests below show.
    void fine_dot(std::int32_t x, std::int32_t y) {
        raster_plotter_draw_over400dpi_dci_dot(renderer(), rendition, {x, y, 0}, nullptr);
    }

    ZT_Rendition rendition;
};

// Device y grows upward, so (x, y) lands in page row H() - y; the window spans 0..W() and 0..H()
// inclusive, and one step past any edge draws nothing.
TEST_F(Dots, OnePixelDotLandsWithYUp) {
    open_page({.color_system = ZT_Color_System_Bitonal});
    rendition.set_color(0xFF000000u);
    struct Case {
        const char* name;
        std::int32_t x, y;
        Pixels expected;
    };
    const Case cases[] = {
        {"origin is bottom left", 0, 0, {{0, H()}}},
        {"top of the window is row 0", 0, H(), {{0, 0}}},
        {"top right corner", W(), H(), {{W(), 0}}},
        {"left of the window", -1, 0, {}},
        {"above the window", 0, H() + 1, {}},
        {"right of the window", W() + 1, 0, {}},
        {"below the window", 3, -1, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case because marked() reports every set pixel on the page.
        raster_plotter_clear_drawing_buffer(renderer());
        dot(c.x, c.y);
        EXPECT_EQ(marked(), c.expected) << c.name;
    }
}

// From the table: in RGB_32 pure black and pure white trade places, the colour bytes are stored
// reversed (blue 0x0000FF reads 0xFF0000), alpha is kept, a near-black grey is unchanged, and an
// override replaces the rendition colour. In bitonal the bit is set for black on white paper and
// for red on black paper. In 8-bit the rendition index is written, or the override's low byte.
TEST_F(Dots, ColourOfADotInEachColourSystem) {
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::int32_t background;
        std::uint32_t color; // rendition colour 0xAARRGGBB
        std::uint8_t index;  // rendition colour index
        const std::uint32_t* override_value;
        std::uint32_t expected;
    };
    // Only the low byte, 5, becomes the index.
    const std::uint32_t index_5 = 0x00000105u; // bytes 5, 1, 0, 0
    const std::uint32_t override_black = 0xFF000000u;
    const Case cases[] = {
        {"RGB black", ZT_Color_System_RGB_32, 0xFFFFFF, 0xFF000000u, 0, nullptr, 0xFFFFFFFFu},
        {"RGB white", ZT_Color_System_RGB_32, 0xFFFFFF, 0xFFFFFFFFu, 0, nullptr, 0xFF000000u},
        {"RGB blue", ZT_Color_System_RGB_32, 0xFFFFFF, 0xFF0000FFu, 0, nullptr, 0xFFFF0000u},
        {"RGB black, A = 0", ZT_Color_System_RGB_32, 0xFFFFFF, 0x00000000u, 0, nullptr,
         0x00FFFFFFu},
        {"RGB dark grey", ZT_Color_System_RGB_32, 0xFFFFFF, 0xFF010101u, 0, nullptr, 0xFF010101u},
        {"RGB override wins", ZT_Color_System_RGB_32, 0xFFFFFF, 0xFF0000FFu, 0, &override_black,
         0xFFFFFFFFu},
        {"bitonal white paper, black", ZT_Color_System_Bitonal, 0xFFFFFF, 0xFF000000u, 0, nullptr,
         1},
        {"bitonal white paper, red", ZT_Color_System_Bitonal, 0xFFFFFF, 0xFFFF0000u, 0, nullptr, 0},
        {"bitonal black paper, black", ZT_Color_System_Bitonal, 0, 0xFF000000u, 0, nullptr, 0},
        {"bitonal black paper, red", ZT_Color_System_Bitonal, 0, 0xFFFF0000u, 0, nullptr, 1},
        {"8-bit rendition index", ZT_Color_System_Indexed_8, 0xFFFFFF, 0, 42, nullptr, 42},
        {"8-bit override low byte", ZT_Color_System_Indexed_8, 0xFFFFFF, 0, 42, &index_5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = c.system, .background = c.background});
        // A pixel that does not change under the dot tells it wrote only one.
        rendition.set_color(c.color);
        rendition.set_color_index(c.index);
        dot(2, 3, c.override_value);
        // Device (2, 3) is page column 2, row H() - 3.
        EXPECT_EQ(pixel(2, H() - 3), c.expected);
        EXPECT_EQ(pixel(3, H() - 3), 0u);
    }
}

// The clip square covers device 0..10, so (11, 5) is dropped and (5, 5) is drawn.
TEST_F(Dots, ClipRegionDropsDotsOutside) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    const ZT_Contour_Set clip({{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}});
    rendition.set_clip_region(&clip.data());
    rendition.set_color_index(7);
    dot(5, 5);
    dot(11, 5);
    EXPECT_EQ(marked(), (Pixels{{5, H() - 5}}));
}

TEST_F(Dots, UnsupportedColourSystemFailsOnlyForDotsThatWouldDraw) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    // 3 is none of the colour systems the fixture sets up; set after open_page so the page image
    // exists.
    device->m_color_system = static_cast<ZT_Color_System>(3);
    // A dot outside the window returns before the colour system is checked, so it raises nothing.
    EXPECT_NO_THROW(dot(-5, 0));
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"raster_plotter_draw_dci_dot", [&] { dot(1, 1); }},
        {"raster_plotter_draw_over400dpi_dci_dot", [&] { fine_dot(-500, -500); }},
        {"raster_plotter_clear_drawing_buffer",
         [&] { raster_plotter_clear_drawing_buffer(renderer()); }},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ZT_Severe_Error& error) {
            EXPECT_EQ(error.get_code(), 102) << c.name;
            // Each failure names its own function; the ASCII case name is widened character by
            // character to compare.
            EXPECT_EQ(std::u16string(error.get_function_name()),
                      std::u16string(c.name, c.name + std::strlen(c.name)));
            EXPECT_EQ(std::u16string(error.get_detail()), u"Invalid color system or palette depth")
                << c.name;
            EXPECT_EQ(std::u16string(error.get_revision()),
                      u"$Workfile: rasterdraw $ $Revision: 33 $")
                << c.name;
        }
    }
    // No action wrote to the page before failing.
    EXPECT_TRUE(page_blank());
}

// At 720 dpi a dot is a 4 x 4 block over device x - 1..x + 2 and y - 1..y + 2, so (10, 20) fills
// columns 9..12 and page rows H() - 22..H() - 19. At an edge inside the window the block shifts to
// stay on the page (x = 0 and x = 1 both start at column 0); a dot left of the page is cut
// instead.
TEST_F(Dots, FourByFourBlocksAbove600DpiStayInsideThePage) {
    open_page({.color_system = ZT_Color_System_Bitonal, .dpi = 720.0f});
    rendition.set_color(0xFF000000u);
    struct Case {
        const char* name;
        std::int32_t x, y;
        Pixels expected;
    };
    const Case cases[] = {
        {"away from the edges: x - 1 .. x + 2, y - 1 .. y + 2", 10, 20, block(9, H() - 22, 4)},
        {"at the right edge", W(), 20, block(W() - 3, H() - 22, 4)},
        {"at the bottom", 10, 0, block(9, H() - 3, 4)},
        {"at the top", 10, H(), block(9, 0, 4)},
        {"at x = 0", 0, 20, block(0, H() - 22, 4)},
        {"at x = 1", 1, 20, block(0, H() - 22, 4)},
        {"left of the page: only columns 0 and 1", -2, 20, block(-2, H() - 22, 4)},
    };
    for (const Case& c : cases) {
        raster_plotter_clear_drawing_buffer(renderer());
        fine_dot(c.x, c.y);
        EXPECT_EQ(marked(), c.expected) << c.name;
    }
}

// At 500 dpi the block is 2 x 2 over x..x + 1 and y..y + 1, shifted back by one at the right edge
// and at the top.
TEST_F(Dots, TwoByTwoBlocksFrom401To600Dpi) {
    open_page({.color_system = ZT_Color_System_Bitonal, .dpi = 500.0f});
    rendition.set_color(0xFF000000u);
    struct Case {
        const char* name;
        std::int32_t x, y;
        Pixels expected;
    };
    const Case cases[] = {
        {"device x .. x + 1, y .. y + 1", 10, 20, block(10, H() - 21, 2)},
        {"at the right edge", W(), 20, block(W() - 1, H() - 21, 2)},
        {"at the bottom", 10, 0, block(10, H() - 1, 2)},
        {"at the top", 10, H(), block(10, 0, 2)},
    };
    for (const Case& c : cases) {
        raster_plotter_clear_drawing_buffer(renderer());
        fine_dot(c.x, c.y);
        EXPECT_EQ(marked(), c.expected) << c.name;
    }
}

TEST_F(Dots, BlockPixelsAreClippedAtTheirOwnPosition) {
    open_page({.color_system = ZT_Color_System_Bitonal, .dpi = 720.0f});
    rendition.set_color(0xFF000000u);
    // Device x 10 .. 20, y 20 .. 30: a dot at (10, 20) keeps its pixels at
    // x 10, 11, 12 and y 20, 21, 22.
    const ZT_Contour_Set clip({{{10, 20, 0}, {20, 20, 0}, {20, 30, 0}, {10, 30, 0}}});
    rendition.set_clip_region(&clip.data());
    fine_dot(10, 20);
    EXPECT_EQ(marked(), block(10, H() - 22, 3));

    // A 2 x 2 dot at (9, 19) covers x 9, 10 and y 19, 20: only (10, 20) is inside.
    open_page({.color_system = ZT_Color_System_Bitonal, .dpi = 500.0f});
    fine_dot(9, 19);
    EXPECT_EQ(marked(), (Pixels{{10, H() - 20}}));
}

// Whatever the colour system, every written block pixel holds that system's single value: index
// 42, blue stored as 0xFFFF0000, or bit 1 for black on white paper.
TEST_F(Dots, BlocksKeepTheirColourInEveryColourSystem) {
    // Two clip contours with a gap at device x = 10: each block row is
    // written as two pieces, x 9 and x 11 .. 12.
    const ZT_Contour_Set gap({{{8.5f, 0, 0}, {9.5f, 0, 0}, {9.5f, 40, 0}, {8.5f, 40, 0}},
                              {{10.5f, 0, 0}, {12.5f, 0, 0}, {12.5f, 40, 0}, {10.5f, 40, 0}}});
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"8-bit", ZT_Color_System_Indexed_8, 42},
        {"RGB", ZT_Color_System_RGB_32, 0xFFFF0000u},
        {"bitonal", ZT_Color_System_Bitonal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = c.system, .dpi = 720.0f});
        rendition.set_color(c.system == ZT_Color_System_Bitonal ? 0xFF000000u : 0xFF0000FFu);
        rendition.set_color_index(42);
        // Checks that all marked pixels hold c.expected, then returns their positions for the
        // shape check.
        const auto written = [&] {
            const Pixels pixels = marked();
            const bool same = std::all_of(pixels.begin(), pixels.end(), [&](const auto& at) {
                return pixel(at.first, at.second) == c.expected;
            });
            EXPECT_TRUE(same) << "a pixel of another value";
            return pixels;
        };

        fine_dot(-2, 20);
        EXPECT_EQ(written(), block(-2, H() - 22, 4)) << "cut at the left edge";

        raster_plotter_clear_drawing_buffer(renderer());
        rendition.set_clip_region(&gap.data());
        fine_dot(10, 20);
        // Removed so the next case's first dot is not clipped.
        rendition.set_clip_region(nullptr);
        Pixels expected;
        for (std::int32_t row = H() - 22; row <= H() - 19; ++row)
            for (std::int32_t column : {9, 11, 12})
                expected.emplace_back(column, row);
        EXPECT_EQ(written(), expected) << "clipped in two pieces";
    }
}

TEST_F(Dots, ClearBlanksThePageAndSkipsAReleasedOne) {
    for (const ZT_Color_System system :
         {ZT_Color_System_Indexed_8, ZT_Color_System_RGB_32, ZT_Color_System_Bitonal}) {
        SCOPED_TRACE(system);
        open_page({.color_system = system});
        rendition.set_color(0xFF000000u);
        rendition.set_color_index(9);
        dot(1, 1);
        ASSERT_FALSE(page_blank());
        raster_plotter_clear_drawing_buffer(renderer());
        EXPECT_TRUE(page_blank());
    }
    // After release, clear neither fails nor makes a new page image.
    device->m_raster.release();
    EXPECT_NO_THROW(raster_plotter_clear_drawing_buffer(renderer()));
    EXPECT_FALSE(device->m_raster.has_image());
}

} // namespace
