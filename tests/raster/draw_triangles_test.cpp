// Triangle strips: filled triangle by triangle through the device's dots,
// clipped and outlined strips drawn whole by the framework.
#include "draw_fixture.h"
#include "draw_triangles.h"

#include "odrin/contour_set.h"
#include "odrin/standard_draw.h"
#include "odrin/standard_draw_testing.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace standard_draw_testing = odrin::standard_draw_testing;

// Opens an 8-bit indexed page and draws in colour index 9, so a filled pixel reads 9 and an
// untouched one reads 0.
class Triangles : public Draw_Test {
  protected:
    void SetUp() override {
        Draw_Test::SetUp();
        open_page({.color_system = ZT_Color_System_Indexed_8});
        rendition.set_color_index(9);
    }
    // Call recording is switched by a free function outside the fixture; turning it off here stops
    // a test that turned it on from recording into the next test.
    void TearDown() override {
        standard_draw_testing::record_calls(false);
        Draw_Test::TearDown();
    }
    // Hands the whole vector to the plotter as one strip; the count is narrowed to the int32 the
    // plotter takes.
    void strip(const std::vector<ZT_DCI_Point>& points) {
        raster_plotter_draw_dci_polytriangle(
            renderer(), rendition, static_cast<std::int32_t>(points.size()), points.data());
    }
    // Device point (x, y).
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixel(x, H() - y); }

    // SetUp gives it colour index 9; tests change it or copy it before drawing.
    ZT_Rendition rendition;
    // Triangles 0-1-2, 1-2-3 and 2-3-4: the square 0..10 and a triangle
    // right of it.
    const std::vector<ZT_DCI_Point> five{
        {0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}, {20, 0, 0}};
};

// Each probe lies inside one of the three triangles. (18, 8) is above the slanted edge x + y = 20
// of triangle 2-3-4, and (21, 0) is right of its tip.
TEST_F(Triangles, StripFillsEveryTriangle) {
    strip(five);
    EXPECT_EQ(at(2, 8), 9u) << "triangle 0-1-2";
    EXPECT_EQ(at(8, 8), 9u) << "triangle 1-2-3";
    EXPECT_EQ(at(12, 2), 9u) << "triangle 2-3-4";
    EXPECT_EQ(at(18, 8), 0u) << "outside the strip";
    EXPECT_EQ(at(21, 0), 0u) << "outside the strip";
}

// Above 400 dpi the dots are blocks; a fill still covers its own pixels
// and no more.
TEST_F(Draw_Test, StripCoversItsTrueAreaAtEveryResolution) {
    // A fresh device per resolution, with the error handler set again, so the second page does not
    // start with the first page's pixels.
    for (const float dpi : {360.0f, 720.0f}) {
        SCOPED_TRACE(dpi);
        device = create_device();
        device->set_error_handler(handler);
        open_page({.color_system = ZT_Color_System_Indexed_8, .dpi = dpi});
        ZT_Rendition rendition;
        rendition.set_color_index(9);
        // Offsetting the strip by 7, 5 keeps it off the page edges, so spill on any side would
        // show.
        constexpr std::int32_t dx = 7, dy = 5;
        const std::vector<ZT_DCI_Point> strip{{dx, dy, 0},
                                              {dx, dy + 10, 0},
                                              {dx + 10, dy, 0},
                                              {dx + 10, dy + 10, 0},
                                              {dx + 20, dy, 0}};
        raster_plotter_draw_dci_polytriangle(renderer(), rendition, 5, strip.data());
        std::vector<std::pair<std::int32_t, std::int32_t>> expected;
        // Expected pixels are the square 0..10 by 0..10 plus the triangle x >= 10, x + y <= 20,
        // edges included, in device coordinates taken from page row and column. Column 17 at row
        // H() - 5 gives x = 10, y = 0, a corner of both shapes. The loops run row by row with
        // columns inner, so marked() must list pixels in the same order.
        for (std::int32_t row = 0; row <= H(); ++row)
            for (std::int32_t column = 0; column <= W(); ++column) {
                const std::int32_t x = column - dx, y = H() - row - dy;
                if (y >= 0 && x >= 0 && ((x <= 10 && y <= 10) || (x >= 10 && x + y <= 20)))
                    expected.emplace_back(column, row);
            }
        EXPECT_EQ(marked(), expected);
    }
}

// Two points, no points, and a count of 3 with a null pointer must all leave the page blank.
TEST_F(Triangles, FewerThanThreePointsDrawNothing) {
    strip({five[0], five[1]});
    strip({});
    raster_plotter_draw_dci_polytriangle(renderer(), rendition, 3, nullptr);
    EXPECT_TRUE(page_blank());
}

// The clip square 0..5 by 0..10 keeps only the left half of the strip's square.
TEST_F(Triangles, ClippedStripIsDrawnWholeWithinTheClip) {
    const ZT_Contour_Set clip({{{0, 0, 0}, {5, 0, 0}, {5, 10, 0}, {0, 10, 0}}});
    rendition.set_clip_region(&clip.data());
    strip(five);
    EXPECT_EQ(at(2, 8), 9u);
    EXPECT_EQ(at(8, 8), 0u) << "outside the clip";
    EXPECT_EQ(at(12, 2), 0u) << "outside the clip";
}

// (0, 5) lies on the strip's edge 0-1; (3, 4) lies inside triangle 0-1-2 and must stay empty.
TEST_F(Triangles, OutlineFillCodeLeavesTheInsideOpen) {
    rendition.set_fill_code(ZD_Fill_Code_Outline);
    strip(five);
    EXPECT_EQ(at(0, 5), 9u) << "on the outline";
    EXPECT_EQ(at(3, 4), 0u) << "inside";
}

using Corners = std::vector<std::pair<std::int32_t, std::int32_t>>;
// Keeps x and y only, so the comparisons ignore z.
Corners corners_of(std::span<const ZT_DCI_Point> points) {
    Corners corners;
    for (const ZT_DCI_Point& point : points)
        corners.emplace_back(point.x, point.y);
    return corners;
}

// A filled, unclipped strip of five points must reach the framework as three fill_polygon calls,
// each on points i to i + 2. Pen width is dpi x 0.1 x line weight: 360 x 0.1 x 2.5 = 90. Triangles
// 0 and 1 are 10 by 10 and not wide. Triangle 2 spans x 10 to 21 and y 0 to 10, so only it is
// wide.
TEST_F(Triangles, FilledStripIsHandedOverTriangleByTriangle) {
    // The last triangle is wider (11) than tall (10).
    const std::vector<ZT_DCI_Point> points{
        {0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}, {21, 0, 0}};
    rendition.set_line_weight(2.5f);
    standard_draw_testing::record_calls(true);
    strip(points);
    const auto& calls = standard_draw_testing::recorded_calls();
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("triangle " + std::to_string(i));
        EXPECT_EQ(calls[i].function, standard_draw_testing::Function::fill_polygon);
        EXPECT_EQ(corners_of(calls[i].points), corners_of(std::span(points).subspan(i, 3)));
        EXPECT_EQ(calls[i].fill_rule, ZD_Fill_Rule_Non_Zero);
        EXPECT_EQ(calls[i].pen_width, 90) << "360 dpi x 0.1 x 2.5";
        EXPECT_EQ(calls[i].wide, i == 2);
        EXPECT_FALSE(calls[i].outline);
    }
}

// A clip or the outline fill code makes the plotter pass all five points in one polytriangle call.
// Each case works on its own copy of the rendition, so the first case's clip does not carry into
// the second. The second case expects exactly one call, so switching recording on again must start
// an empty record.
TEST_F(Triangles, ClippedOrOutlinedStripIsHandedOverInOneCall) {
    const ZT_Contour_Set clip({{{0, 0, 0}, {5, 0, 0}, {5, 10, 0}, {0, 10, 0}}});
    struct Case {
        const char* name;
        bool clipped;
        std::int32_t fill_code;
    };
    const Case cases[] = {{"clipped", true, 0}, {"outlined", false, ZD_Fill_Code_Outline}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZT_Rendition drawn = rendition;
        drawn.set_clip_region(c.clipped ? &clip.data() : nullptr);
        drawn.set_fill_code(c.fill_code);
        standard_draw_testing::record_calls(true);
        raster_plotter_draw_dci_polytriangle(renderer(), drawn,
                                             static_cast<std::int32_t>(five.size()), five.data());
        const auto& calls = standard_draw_testing::recorded_calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].function, standard_draw_testing::Function::polytriangle);
        EXPECT_EQ(corners_of(calls[0].points), corners_of(five));
    }
}

// Weight is dpi x 0.1 x line weight. Zero and negative line weights count as 1: 720 gives 72, and
// 360 with -3 gives 36. A small positive result is raised to 1, since 360 x 0.1 x 0.01 = 0.36. An
// overflowing result stops at INT32_MAX.
TEST(Triangle_Fill, WeightAndWideness) {
    struct Case {
        const char* name;
        std::int32_t dpi;
        float line_weight;
        std::int32_t weight;
    };
    const Case cases[] = {
        {"720 dpi, no weight", 720, 0.0f, 72},
        {"360 dpi, weight 0.01 is raised to 1", 360, 0.01f, 1},
        {"360 dpi, weight 2.5", 360, 2.5f, 90},
        {"negative weight counts as 1", 360, -3.0f, 36},
        {"huge weight stays in int32", 720, 3e38f, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(triangle_fill_weight(c.dpi, c.line_weight), c.weight) << c.name;

    const ZT_DCI_Point square[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    const ZT_DCI_Point flat[] = {{0, 0, 0}, {11, 0, 0}, {0, 10, 0}};
    // Wide means width strictly greater than height: 10 by 10 is not wide, 11 by 10 is.
    EXPECT_FALSE(triangle_is_wide(square)) << "equal width and height";
    EXPECT_TRUE(triangle_is_wide(flat));
}

} // namespace
