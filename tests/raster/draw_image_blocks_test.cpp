// Image blocks of the three colour systems: geometry, colour substitution,
// the RGB stride, bitonal formats and a row buffer that cannot be had.
#include "draw_fixture.h"

#include "pixel_rules.h"

#include "odrin/alloc_testing.h"
#include "odrin/exception.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace {

// Fixture wrapping the three image-block entry points so that each draw goes to the fixture's
// renderer with the test's own rendition.
class Image_Blocks : public Draw_Test {
  protected:
    // Clears any allocation failure a test injected, so it cannot reach a later test.
    void TearDown() override { odrin::alloc_testing::reset(); }

    // Device corners (x1, y1) and (x2, y2).
    void index8(ZT_DCI_Point p1, ZT_DCI_Point p2, std::int32_t step, const std::uint8_t* data) {
        // The corners go through unchanged; the first test shows that their order does not decide
        // which data row is on top.
        raster_plotter_draw_index8_image(renderer(), rendition, p1, p2, step, data);
    }
    void rgb32(ZT_DCI_Point p1, ZT_DCI_Point p2, std::int32_t stride, const std::uint32_t* data) {
        raster_plotter_draw_rgb32_image(renderer(), rendition, p1, p2, stride, data);
    }
    void bitonal(ZT_DCI_Point p1, ZT_DCI_Point p2, std::int32_t step, const std::uint8_t* data,
                 std::int32_t format_code) {
        raster_plotter_draw_bitonal_image(renderer(), rendition, p1, p2, step, data,
                                          ZT_Bitonal_Format{format_code});
    }
    // Reads `count` pixels of page row `row` from column `first` onward; callers pass H() - y for
    // device row y, so device row 0 is page row H().
    std::vector<std::uint32_t> page_row_pixels(std::int32_t row, std::int32_t first,
                                               std::int32_t count) const {
        std::vector<std::uint32_t> values;
        for (std::int32_t column = first; column < first + count; ++column)
            values.push_back(pixel(column, row));
        return values;
    }

    // Default rendition shared by every draw in one test.
    ZT_Rendition rendition;
};

using Values = std::vector<std::uint32_t>;

// The block spans x 5..7 and y 10..11 in every case; whichever corner comes first, the first data
// row lands on the higher device y (page row H() - 11) and the second on y 10.
TEST_F(Image_Blocks, FirstDataRowIsTheTopRowWhicheverCornerComesFirst) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    // Each row has three pixels of data; the trailing 0 in each group of four is only the step's
    // padding.
    const std::uint8_t data[] = {1, 2, 3, 0, 4, 5, 6, 0}; // two rows, step 4
    struct Case {
        const char* name;
        ZT_DCI_Point p1, p2;
    };
    const Case cases[] = {
        {"top-left first", {5, 11, 0}, {7, 10, 0}},
        {"bottom-right first", {7, 10, 0}, {5, 11, 0}},
        {"bottom-left first", {5, 10, 0}, {7, 11, 0}},
    };
    for (const Case& c : cases) {
        // Cleared between cases so that marked() counts only this case's pixels.
        raster_plotter_clear_drawing_buffer(renderer());
        index8(c.p1, c.p2, 4, data);
        EXPECT_EQ(page_row_pixels(H() - 11, 5, 3), (Values{1, 2, 3})) << c.name;
        EXPECT_EQ(page_row_pixels(H() - 10, 5, 3), (Values{4, 5, 6})) << c.name;
        // Six marked pixels are 3 columns times 2 rows; the padding bytes are never drawn.
        EXPECT_EQ(marked().size(), 6u) << c.name;
    }
}

// A first corner off the page drops the whole block, while a second corner off the page only clips
// it.
TEST_F(Image_Blocks, FirstCornerOutsideTheWindowDropsTheBlock) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    const std::uint8_t data[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    // First corner at x -1: nothing is drawn.
    index8({-1, 3, 0}, {2, 0, 0}, 4, data);
    // First corner above the page (y H() + 1): nothing is drawn.
    index8({2, H() + 1, 0}, {5, H() - 2, 0}, 4, data);
    EXPECT_TRUE(page_blank());
    // The second corner beyond the page: only the part on the page lands.
    index8({W() - 1, 1, 0}, {W() + 2, 0, 0}, 4, data);
    // Of x W()-1..W()+2 only columns W()-1 and W() are on the page; 2 columns times 2 rows give 4
    // marked pixels.
    EXPECT_EQ(marked().size(), 4u);
    index8({1, 1, 0}, {-2, 0, 0}, 4, data);
    // The first corner (1, 1) is on the page, so the block x -2..1 is kept and clipped to columns
    // 0 and 1; column 2 stays 0.
    EXPECT_EQ(page_row_pixels(H() - 1, 0, 3), (Values{7, 7, 0}));
}

// Index substitution applies only when m_change_color is set. With draw2black, every index but 0
// becomes m_black_index. Otherwise each compare/swap pair applies once per pixel, so 7 becomes 5
// without then going on to 9.
TEST_F(Image_Blocks, IndexSubstitution) {
    // Six pixels over a step of 8; 255 has no compare entry and so keeps its value in the third
    // case.
    const std::uint8_t data[] = {0, 1, 5, 7, 9, 255, 0, 0};
    struct Case {
        const char* name;
        std::int32_t change_color;
        std::int32_t draw2black;
        Values expected;
    };
    const Case cases[] = {
        {"off: bytes unchanged though compare indices are set", 0, 0, {0, 1, 5, 7, 9, 255}},
        {"all to black but the background", 1, 1, {0, 217, 217, 217, 217, 217}},
        {"rows 5 -> 9, 7 -> 5, no chain", 1, 0, {0, 1, 9, 5, 9, 255}},
    };
    for (const Case& c : cases) {
        open_page({.color_system = ZT_Color_System_Indexed_8});
        device->m_change_color = c.change_color;
        device->m_draw2black = c.draw2black;
        device->m_black_index = 217;
        device->m_compare_index = {5, 7, -1};
        device->m_swap_index = {9, 5, -1};
        index8({0, 0, 0}, {5, 0, 0}, 8, data);
        // The block is one row at device y 0, so it is read from page row H().
        EXPECT_EQ(page_row_pixels(H(), 0, 6), c.expected) << c.name;
    }
}

// RGB blocks are stored through the page's store rule; the stored_* constants are the values the
// page holds for each input colour. Substitution then works on the colour part and keeps the alpha
// byte.
TEST_F(Image_Blocks, RgbBlocksUseTheStoreRuleAndSubstitution) {
    const std::uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu, red = 0xFFFF0000u,
                        grey = 0x80101010u;
    // The grey pixel has alpha 0x80; the second case shows that alpha surviving as 0x80FFFFFF once
    // its colour becomes black.
    const std::uint32_t data[] = {black, white, red, grey};
    const std::uint32_t stored_black = 0xFFFFFFFFu, stored_white = 0xFF000000u,
                        stored_red = 0xFF0000FFu, stored_grey = 0x80101010u,
                        stored_blue = 0xFFFF0000u;
    struct Case {
        const char* name;
        std::int32_t draw2black;
        std::array<std::int32_t, 3> convert;
        Values expected;
    };
    const Case cases[] = {
        {"off", -1, {0, 0, 0}, {stored_black, stored_white, stored_red, stored_grey}},
        {"all to black, white too",
         1,
         {0, 0, 0},
         {stored_black, stored_black, stored_black, 0x80FFFFFFu}},
        // Row 1: black -> blue; row 2: white -> 0x000000; row 3 (off): red -> blue.
        {"conversion rows", 0, {1, 1, 0}, {stored_blue, stored_black, stored_red, stored_grey}},
    };
    for (const Case& c : cases) {
        open_page({.color_system = ZT_Color_System_RGB_32});
        // A negative draw2black switches substitution off, 0 leaves only the conversion rows, and
        // 1 sends every colour to black.
        device->m_change_color = c.draw2black >= 0 ? 1 : 0;
        device->m_draw2black = c.draw2black > 0 ? 1 : 0;
        // Each conversion row pairs m_compare_color[i] with m_swap_color[i] and applies only where
        // m_convert_color[i] is set.
        device->m_convert_color = c.convert;
        device->m_compare_color = {RGB_Bytes{0, 0, 0}, RGB_Bytes{255, 255, 255},
                                   RGB_Bytes{255, 0, 0}};
        device->m_swap_color = {RGB_Bytes{0, 0, 255}, RGB_Bytes{0, 0, 0}, RGB_Bytes{0, 0, 255}};
        // Stride 16 bytes is four 32-bit pixels, the block's full width.
        rgb32({0, 0, 0}, {3, 0, 0}, 16, data);
        EXPECT_EQ(page_row_pixels(H(), 0, 4), c.expected) << c.name;
    }
}

// The stride, not the corners, sets how many pixels of each data row are written; a stride of 0
// falls back to the block's width.
TEST_F(Image_Blocks, RgbStrideSetsThePixelsOfARow) {
    open_page({.color_system = ZT_Color_System_RGB_32});
    const std::uint32_t red = 0xFFFF0000u;
    const std::uint32_t stored_red = page_pixel_of_color(red);
    const std::vector<std::uint32_t> data(16, red);
    // Stride 0 over x 0..1, y 0..1: two rows of two red pixels, and column 2 stays 0.
    rgb32({0, 1, 0}, {1, 0, 0}, 0, data.data());
    EXPECT_EQ(page_row_pixels(H() - 1, 0, 3), (Values{stored_red, stored_red, 0}))
        << "stride 0: width";
    EXPECT_EQ(page_row_pixels(H(), 0, 3), (Values{stored_red, stored_red, 0}));

    raster_plotter_clear_drawing_buffer(renderer());
    // The block's corners span x 5..6, but a 16-byte stride is four pixels, so columns 5..8 are
    // written; columns 4 and 9 stay 0.
    rgb32({5, 1, 0}, {6, 0, 0}, 4 * 4, data.data());
    EXPECT_EQ(page_row_pixels(H(), 4, 6),
              (Values{0, stored_red, stored_red, stored_red, stored_red, 0}))
        << "two more pixels right of the block";

    raster_plotter_clear_drawing_buffer(renderer());
    // Four pixels from column W()-1, but only columns W()-1 and W() exist, so two are marked.
    rgb32({W() - 1, 0, 0}, {W(), 0, 0}, 4 * 4, data.data());
    EXPECT_EQ(marked().size(), 2u) << "as far as the page image reaches";
}

// When the draw cannot get its row buffer it throws ZT_Severe_Error naming the entry point, and
// the page is left untouched.
TEST_F(Image_Blocks, RowBufferThatCannotBeHadIsReportedAndNothingIsWritten) {
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::function<void()> draw;
    };
    const std::uint8_t indices[4] = {1, 2, 3, 4};
    const std::uint32_t colors[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    const Case cases[] = {
        {"raster_plotter_draw_index8_image", ZT_Color_System_Indexed_8,
         [&] {
             // Substitution is switched on for the index case, so its draw goes through the row
             // buffer whose allocation fails.
             device->m_change_color = 1;
             index8({0, 0, 0}, {3, 0, 0}, 4, indices);
         }},
        {"raster_plotter_draw_rgb32_image", ZT_Color_System_RGB_32,
         [&] {
             rgb32({0, 0, 0}, {3, 0, 0}, 16, colors);
         }},
    };
    for (const Case& c : cases) {
        open_page({.color_system = c.system});
        // Fails an injected allocation before the draw, so the draw cannot get its row buffer.
        odrin::alloc_testing::fail_allocation(1);
        try {
            c.draw();
            // Reached only if the draw returned without throwing.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ZT_Severe_Error& error) {
            EXPECT_EQ(error.get_code(), 102) << c.name;
            // The case name is plain ASCII, so widening it byte by byte gives the expected UTF-16
            // function name.
            EXPECT_EQ(std::u16string(error.get_function_name()),
                      std::u16string(c.name, c.name + std::strlen(c.name)));
            EXPECT_EQ(std::u16string(error.get_detail()), u"INTERNAL ERROR - Memory allocation");
            EXPECT_EQ(std::u16string(error.get_revision()),
                      u"$Workfile: rasterdraw $ $Revision: 33 $");
        }
        // Nothing was written before the error was raised.
        EXPECT_TRUE(page_blank()) << c.name;
    }
}

// In the device's own format (set bits are black) the bits are copied as they are, most
// significant bit first, one page pixel per bit.
TEST_F(Image_Blocks, BitonalRowsOfTheDeviceFormatLandUnchanged) {
    open_page({.color_system = ZT_Color_System_Bitonal});
    const std::int32_t own = device->get_current_renderer_options().bitonal_format().format_code;
    ASSERT_EQ(own, ZT_Bitonal_Format::set_bits_black);
    const std::uint8_t data[] = {0b10110000, 0, 0, 0, 0b01000000, 0, 0, 0}; // 4 pixels, 2 rows
    // Rows of step 4 over x 3..6 and y 0..1: 0b1011 gives 1,0,1,1 on y 1 and 0b0100 gives 0,1,0,0
    // on y 0.
    bitonal({3, 1, 0}, {6, 0, 0}, 4, data, own);
    EXPECT_EQ(page_row_pixels(H() - 1, 3, 4), (Values{1, 0, 1, 1}));
    EXPECT_EQ(page_row_pixels(H(), 3, 4), (Values{0, 1, 0, 0}));
    // marked() counts nonzero pixels: three from the top row and one from the bottom.
    EXPECT_EQ(marked().size(), 4u);

    // Cut at the page's left edge, off the data's byte boundary.
    raster_plotter_clear_drawing_buffer(renderer());
    const std::uint8_t wide[] = {0b10101010, 0b11000000, 0, 0};
    // The block spans x -3..7, so its first three bits fall off the page and column 0 takes bit 3.
    // Bits 3..10 of 10101010 11 are 0,1,0,1,0,1,1,0 for columns 0..7, and column 8 lies past the
    // block.
    bitonal({7, 0, 0}, {-3, 0, 0}, 4, wide, own);
    EXPECT_EQ(page_row_pixels(H(), 0, 9), (Values{0, 1, 0, 1, 0, 1, 1, 0, 0}));
}

TEST_F(Image_Blocks, BitonalRowsOfAnotherFormatGoToTheFramework) {
    open_page({.color_system = ZT_Color_System_Bitonal});
    // A set bit is a colour: on white paper that bit prints nothing, a clear
    // bit (black) is ink.
    const std::uint8_t data[] = {0b10100000, 0, 0, 0};
    // Bits 1,0,1,0 over x 3..6 come out as 0,1,0,1 on the page, because only the clear bits are
    // ink.
    bitonal({3, 0, 0}, {6, 0, 0}, 4, data, ZT_Bitonal_Format::set_bits_color);
    EXPECT_EQ(page_row_pixels(H(), 3, 4), (Values{0, 1, 0, 1}));
}

} // namespace
