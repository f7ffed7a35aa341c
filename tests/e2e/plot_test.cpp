// Pages plotted end to end: the host drives the driver, the print module
// writes PWG Raster, and the output decoded by libcups shows what was drawn.
#include "host_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using namespace e2e;

// The expected colour of every pixel nothing was drawn on: plot's configuration makes the
// background white, and rgb gives three values even for one-channel pages, so grey and bitonal
// pages are compared with it too.
const std::vector<int> white{255, 255, 255};

// Plots the description to out.pwg in the scratch folder, with a white
// background (so that a cleared 8-bit page is blank paper); the pages of
// the output, or none with a failure.
std::vector<Page> plot(const Scratch& scratch, const std::string& text) {
    // Each call writes the same file names in the scratch folder, so a test that plots several
    // times overwrites the previous description and output.
    const fs::path file = scratch.write("plot.json", text);
    const fs::path config = scratch.write("plotter.json", white_background_configuration);
    const std::vector<std::string> arguments{"plot",          file.string(), "--config",
                                             config.string(), "--output",    "out.pwg"};
    const Host_Run run = run_host(arguments, scratch.folder());
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; the failure is recorded and the empty result makes the caller's size ASSERT stop the
    // test.
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // A run that exits 0 but leaves no out.pwg also yields no pages rather than handing
    // decode_pages a missing file.
    if (run.exit_code != 0 || !fs::exists(scratch.path("out.pwg")))
        return {};
    return decode_pages(scratch.path("out.pwg"));
}

// The page row of a device y on the small page.
int row(int device_y) {
    // Device y grows upwards from the bottom of the page, raster rows grow downwards from its top,
    // and small_top is the device y of row 0, so device y 40 is row small_top - 40.
    return small_top - device_y;
}

// One colour system to plot in: the res_color_mem entry, the colour drawn, the channels the
// decoded page has and the values rgb reads back inside the strip.
struct Color_Case {
    const char* entry;
    const char* color;
    int channels;
    std::vector<int> printed;
};

TEST(PlotPage, FilledStripInEveryColourSystem) {
    const Color_Case cases[] = {
        {"True Color", "#FF0000", 3, {255, 0, 0}},
        {"True Color", "#000000", 3, {0, 0, 0}},
        {"256 Colors", "#FF0000", 3, {255, 0, 0}},
        {"True Grays", "#FF0000", 1, {76, 76, 76}},
        {"256 Grays", "#0000FF", 1, {28, 28, 28}},
        {"Bitonal", "#000000", 1, {0, 0, 0}},
        // Alpha 0 is printed as opaque.
        {"True Color", "#00FF0000", 3, {255, 0, 0}},
        {"256 Colors", "#00FF0000", 3, {255, 0, 0}},
        {"Bitonal", "#00000000", 1, {0, 0, 0}},
    };
    for (const Color_Case& c : cases) {
        const Scratch scratch;
        // Four points make two triangles that fill the square from x 10 to 50 and y 20 to 60; the
        // clear first makes the rest of the page the white background.
        const std::string strip = std::string(R"({"type": "clear"},
            {"type": "triangle_strip", "color": ")") +
                                  c.color +
                                  R"(", "points": [[10, 20], [50, 20], [10, 60], [50, 60]]})";
        const std::vector<Page> pages = plot(scratch, description({small_page(c.entry, strip)}));
        ASSERT_EQ(pages.size(), 1u) << c.entry << " " << c.color;
        const Page& page = pages[0];
        EXPECT_EQ(page.channels(), c.channels) << c.entry;
        EXPECT_EQ(page.header.HWResolution[0], 360u) << c.entry;
        // (30, 40) lies inside the square, (100, 40) right of it and (30, 70) above its top edge
        // at y 60.
        EXPECT_EQ(page.rgb(30, row(40)), c.printed) << c.entry << " " << c.color;
        EXPECT_EQ(page.rgb(100, row(40)), white) << c.entry << ": outside the strip";
        EXPECT_EQ(page.rgb(30, row(70)), white) << c.entry << ": above the strip";
    }
}

TEST(PlotPage, DotsPolylinesAndBlocksLandWhereTheyAreDrawn) {
    const Scratch scratch;
    const std::vector<Page> pages =
        plot(scratch, description({small_page("True Color", R"({"type": "clear"},
            {"type": "dots", "color": "#00FF00", "points": [[0, 1], [282, 142], [100, 100]]},
            {"type": "polyline", "color": "#0000FF", "points": [[120, 10], [130, 10], [130, 20]]},
            {"type": "image_block", "format": "rgb32", "at": [200, 50],
             "rows": [["#FF0000", "#00FF00"], ["#000000", "#FFFFFF"]]})")}));
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    const std::vector<int> green{0, 255, 0};
    const std::vector<int> blue{0, 0, 255};
    // The dots at (0, 1) and (282, 142) test both extreme corners of the small page, so an
    // off-by-one at either edge would lose them.
    EXPECT_EQ(page.rgb(0, row(1)), green) << "bottom-left corner";
    EXPECT_EQ(page.rgb(282, row(142)), green) << "top-right corner";
    EXPECT_EQ(page.rgb(100, row(100)), green);
    for (int x = 120; x <= 130; ++x)
        EXPECT_EQ(page.rgb(x, row(10)), blue) << "line at x " << x;
    for (int y = 10; y <= 20; ++y)
        EXPECT_EQ(page.rgb(130, row(y)), blue) << "line at y " << y;
    // (125, 15) lies inside the polyline's elbow; it stays white because a polyline is only its
    // segments, not a filled shape.
    EXPECT_EQ(page.rgb(125, row(15)), white);
    // The block's first row lands at the device y of "at" and its second row one below it, at y
    // 49: rows go down the page.
    EXPECT_EQ(page.rgb(200, row(50)), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(page.rgb(201, row(50)), green);
    EXPECT_EQ(page.rgb(200, row(49)), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(page.rgb(201, row(49)), white);
}

TEST(PlotPage, PngImagesWithAndWithoutTransparency) {
    const Scratch scratch;
    // 4 x 2: blue, except a transparent pixel at the top left.
    std::vector<std::uint8_t> rgba;
    // Eight RGBA pixels of a 4 x 2 image, all opaque blue except the first, which has alpha 0.
    for (int i = 0; i < 8; ++i)
        rgba.insert(rgba.end(), {0, 0, 255, static_cast<std::uint8_t>(i == 0 ? 0 : 255)});
    write_png(scratch.path("mark.png"), 4, 2, rgba);
    const std::vector<Page> pages =
        plot(scratch, description({small_page("True Color", R"({"type": "clear"},
            {"type": "triangle_strip", "color": "#FF0000",
             "points": [[0, 80], [100, 80], [0, 120], [100, 120]]},
            {"type": "image", "at": [10, 100], "png": "mark.png", "transparent": true},
            {"type": "image", "at": [50, 100], "png": "mark.png"})")}));
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    const std::vector<int> blue{0, 0, 255};
    const std::vector<int> red{255, 0, 0};
    // The image at (10, 100) covers x 10 to 13 and y 99 to 100, on the red strip spanning y 80 to
    // 120; with "transparent" the alpha-0 pixel shows the strip beneath.
    EXPECT_EQ(page.rgb(10, row(100)), red) << "transparent pixel leaves the page";
    EXPECT_EQ(page.rgb(11, row(100)), blue);
    EXPECT_EQ(page.rgb(13, row(99)), blue) << "bottom-right pixel of the image";
    EXPECT_EQ(page.rgb(14, row(100)), red) << "right of the image";
    // Without "transparent" the same pixel replaces the strip; the test only requires that it is
    // no longer red.
    EXPECT_NE(page.rgb(50, row(100)), red) << "an opaque image covers the page";
    EXPECT_EQ(page.rgb(51, row(100)), blue);
}

TEST(PlotPage, IndexedPageTakesPaletteIndicesAndIndexBlocks) {
    const Scratch scratch;
    // Entry 217 is black and 255 white.
    const std::vector<Page> pages =
        plot(scratch, description({small_page("256 Colors", R"({"type": "clear"},
            {"type": "triangle_strip", "color": 217,
             "points": [[10, 20], [50, 20], [10, 60], [50, 60]]},
            {"type": "image_block", "format": "index8", "at": [20, 40], "rows": [[255, 217]]})")}));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<int> black{0, 0, 0};
    EXPECT_EQ(pages[0].rgb(30, row(30)), black);
    // (20, 40) lies on the black strip, so white there shows the index block was drawn over it,
    // not under it.
    EXPECT_EQ(pages[0].rgb(20, row(40)), white);
    EXPECT_EQ(pages[0].rgb(21, row(40)), black);
    EXPECT_EQ(pages[0].rgb(100, row(50)), white);
}

// The pixels a page may use, as check states them: "x 0 to X, y B to T in
// device units" or "x 0 to X mm, y 0 to T mm".
struct Stated_Range {
    // In the millimetre form only right and top are read, so bottom stays 0.
    double right = 0.0; // from column 0
    double bottom = 0.0;
    double top = 0.0;
};

// Parses the range from check's message in the form mm selects; "(x 0 to 2891, y 12645 to 16769 in
// device units)" gives right 2891, bottom 12645, top 16769. No "(x 0 to " or fewer numbers than
// the form holds gives nullopt.
std::optional<Stated_Range> stated_range(const std::string& message, bool mm) {
    const std::size_t at = message.find("(x 0 to ");
    if (at == std::string::npos)
        return std::nullopt;
    Stated_Range range;
    const int read = mm ? std::sscanf(message.c_str() + at, "(x 0 to %lf mm, y 0 to %lf mm)",
                                      &range.right, &range.top)
                        : std::sscanf(message.c_str() + at, "(x 0 to %lf, y %lf to %lf in device",
                                      &range.right, &range.bottom, &range.top);
    if (read != (mm ? 2 : 3))
        return std::nullopt;
    return range;
}

std::string point_text(double x, double y) {
    char text[64];
    // Four decimals keep millimetre coordinates finer than a pixel, which at 360 dpi is about
    // 0.0706 mm.
    std::snprintf(text, sizeof text, "[%.4f, %.4f]", x, y);
    return text;
}

struct Edge_Case {
    const char* name;
    const char* media;
    int resolution;    // 0: 360 dpi, 1: 720 dpi
    bool paper_larger; // the paper prints blank columns and rows beyond the page
};

// Every point check accepts reaches the paper: the range check states is
// the printed pixels, in device units and in millimetres, its corners are
// drawn, a border along its edges is drawn whole, and a point one pixel
// past any edge is refused.
TEST(PlotPage, StatedRangeIsThePrintedPixels) {
    const Edge_Case cases[] = {
        // The paper prints a column and a row less than the driver sends.
        {"A4", R"({"source": "P0", "size": "A4_Roll_Paper_Portrait"})", 0, false},
        // The paper prints more: the rest of it stays blank.
        {"custom size",
         R"({"source": "P0", "size": "User-Custom 1", "printable_bounds": [0, 20, 0, 10]})", 0,
         true},
        {"custom size, borderless",
         R"({"source": "P2", "size": "User-Custom 1", "printable_bounds": [0, 20, 0, 10]})", 0,
         true},
        // Dots are blocks of 4 x 4 pixels, moved inwards at the edges.
        {"custom size at 720 dpi",
         R"({"source": "P0", "size": "User-Custom 1", "printable_bounds": [0, 20, 0, 10]})", 1,
         true},
    };
    const std::vector<int> blue{0, 0, 255};
    const std::vector<int> red{255, 0, 0};
    for (const Edge_Case& c : cases) {
        for (const bool mm : {false, true}) {
            const std::string name = std::string(c.name) + (mm ? ", mm" : ", device units");
            SCOPED_TRACE(name);
            const auto page = [&](const std::string& primitives) {
                return std::string(R"({"media": )") + c.media +
                       R"(, "res_color_mem": {"entry": "True Color", "resolution": )" +
                       std::to_string(c.resolution) + R"(}, "units": ")" + (mm ? "mm" : "device") +
                       R"(", "primitives": [)" + primitives + "]}";
            };
            const auto dots = [&](const std::string& color, const std::string& points) {
                return R"({"type": "dots", "color": ")" + color + R"(", "points": [)" + points +
                       "]}";
            };
            const Scratch scratch;
            const auto check = [&](const std::string& points) {
                const fs::path file =
                    scratch.write("check.json", description({page(dots("#000000", points))}));
                return run_host({"check", file.string()}, scratch.folder());
            };

            // A point far beyond any page makes check refuse it and state the page's range, which
            // the rest of the case takes as the reference.
            const Host_Run outside = check("[100000, 100000]");
            ASSERT_EQ(outside.exit_code, 1) << outside.err;
            const std::optional<Stated_Range> range = stated_range(outside.err, mm);
            ASSERT_TRUE(range) << outside.err;
            const Stated_Range r = *range;
            // The four corners come first in every checked list, so the point one pixel past an
            // edge is always the fifth, points/4 in the refusal's path.
            const std::string corners = point_text(0.0, r.bottom) + ", " +
                                        point_text(r.right, r.bottom) + ", " +
                                        point_text(0.0, r.top) + ", " + point_text(r.right, r.top);

            // One pixel in the page's units: 1 in device units, 25.4 / 360 mm at 360 dpi and 25.4
            // / 720 mm at 720 dpi.
            const double pixel = mm ? 25.4 / (c.resolution == 0 ? 360 : 720) : 1.0;
            // One point past each edge in turn: left, right, below the bottom and above the top.
            const std::string one_past[] = {
                point_text(-pixel, r.bottom), point_text(r.right + pixel, r.bottom),
                point_text(0.0, r.bottom - pixel), point_text(0.0, r.top + pixel)};
            for (const std::string& point : one_past) {
                const Host_Run refused = check(corners + ", " + point);
                EXPECT_EQ(refused.exit_code, 1) << point << "\n" << refused.err;
                EXPECT_NE(refused.err.find("/pages/0/primitives/0/points/4: the point ("),
                          std::string::npos)
                    << point << "\n"
                    << refused.err;
            }

            // The border returns to its first corner so that the polyline draws all four edges,
            // the left one last.
            const std::string border = point_text(0.0, r.bottom) + ", " +
                                       point_text(r.right, r.bottom) + ", " +
                                       point_text(r.right, r.top) + ", " + point_text(0.0, r.top) +
                                       ", " + point_text(0.0, r.bottom);
            const std::vector<Page> dotted = plot(
                scratch, description({page(R"({"type": "clear"}, )" + dots("#0000FF", corners))}));
            ASSERT_EQ(dotted.size(), 1u);
            // The range is inclusive from 0, hence the + 1: right 2891 gives 2892 columns and
            // 16769 - 12645 gives 4125 rows, the A4 paper's pixels; lround absorbs rounding of the
            // millimetre values.
            const int columns = static_cast<int>(std::lround(r.right / pixel)) + 1;
            const int rows = static_cast<int>(std::lround((r.top - r.bottom) / pixel)) + 1;
            // The printed area is the paper's top left: all of it, unless the
            // paper prints more than the driver sends.
            if (c.paper_larger) {
                // A larger paper leaves blank columns and rows beyond the stated range, so the
                // image only has to exceed it.
                ASSERT_GT(dotted[0].width(), columns);
                ASSERT_GT(dotted[0].height(), rows);
            } else {
                ASSERT_EQ(dotted[0].width(), columns) << "the stated columns are the paper's";
                ASSERT_EQ(dotted[0].height(), rows) << "the stated rows are the paper's";
            }
            // The printed area starts at the raster's top left, so row 0 is its top and last_y its
            // bottom row, whatever blank rows follow on a larger paper.
            const int last_x = columns - 1;
            const int last_y = rows - 1;
            EXPECT_EQ(dotted[0].rgb(0, last_y), blue) << "bottom left";
            EXPECT_EQ(dotted[0].rgb(last_x, last_y), blue) << "bottom right";
            EXPECT_EQ(dotted[0].rgb(0, 0), blue) << "top left";
            EXPECT_EQ(dotted[0].rgb(last_x, 0), blue) << "top right";

            const std::vector<Page> framed_pages =
                plot(scratch, description({page(R"({"type": "clear"},
                    {"type": "polyline", "color": "#FF0000", "points": [)" +
                                                border + "]}")}));
            ASSERT_EQ(framed_pages.size(), 1u);
            const Page& framed = framed_pages[0];
            // Counts every pixel on the printed area's outer rows and columns that is not red;
            // corners are looked at twice, which is harmless since any gap fails the expectation.
            int gaps = 0;
            for (int x = 0; x <= last_x; ++x)
                gaps += (framed.rgb(x, 0) != red) + (framed.rgb(x, last_y) != red);
            for (int y = 0; y <= last_y; ++y)
                gaps += (framed.rgb(0, y) != red) + (framed.rgb(last_x, y) != red);
            EXPECT_EQ(gaps, 0) << "pixels of the border's edges not drawn";
        }
    }
}

} // namespace
