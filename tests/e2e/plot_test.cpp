// Pages plotted end to end: the host drives the driver, the print module
// writes PWG Raster, and the output decoded by libcups shows what was drawn.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

const std::vector<int> white{255, 255, 255};

// Plots the description to out.pwg in the scratch folder, with a white
// background (so that a cleared 8-bit page is blank paper); the pages of
// the output, or none with a failure.
std::vector<Page> plot(const Scratch& scratch, const std::string& text) {
    const fs::path file = scratch.write("plot.json", text);
    const fs::path config = scratch.write("plotter.json", white_background_configuration);
    const std::vector<std::string> arguments{"plot",          file.string(), "--config",
                                             config.string(), "--output",    "out.pwg"};
    const Host_Run run = run_host(arguments, scratch.folder());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    if (run.exit_code != 0 || !fs::exists(scratch.path("out.pwg")))
        return {};
    return decode_pages(scratch.path("out.pwg"));
}

// The page row of a device y on the small page.
int row(int device_y) {
    return small_top - device_y;
}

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
        const std::string strip = std::string(R"({"type": "clear"},
            {"type": "triangle_strip", "color": ")") +
                                  c.color +
                                  R"(", "points": [[10, 20], [50, 20], [10, 60], [50, 60]]})";
        const std::vector<Page> pages = plot(scratch, description({small_page(c.entry, strip)}));
        ASSERT_EQ(pages.size(), 1u) << c.entry << " " << c.color;
        const Page& page = pages[0];
        EXPECT_EQ(page.channels(), c.channels) << c.entry;
        EXPECT_EQ(page.header.HWResolution[0], 360u) << c.entry;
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
    EXPECT_EQ(page.rgb(0, row(1)), green) << "bottom-left corner";
    EXPECT_EQ(page.rgb(282, row(142)), green) << "top-right corner";
    EXPECT_EQ(page.rgb(100, row(100)), green);
    for (int x = 120; x <= 130; ++x)
        EXPECT_EQ(page.rgb(x, row(10)), blue) << "line at x " << x;
    for (int y = 10; y <= 20; ++y)
        EXPECT_EQ(page.rgb(130, row(y)), blue) << "line at y " << y;
    EXPECT_EQ(page.rgb(125, row(15)), white);
    EXPECT_EQ(page.rgb(200, row(50)), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(page.rgb(201, row(50)), green);
    EXPECT_EQ(page.rgb(200, row(49)), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(page.rgb(201, row(49)), white);
}

TEST(PlotPage, PngImagesWithAndWithoutTransparency) {
    const Scratch scratch;
    // 4 x 2: blue, except a transparent pixel at the top left.
    std::vector<std::uint8_t> rgba;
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
    EXPECT_EQ(page.rgb(10, row(100)), red) << "transparent pixel leaves the page";
    EXPECT_EQ(page.rgb(11, row(100)), blue);
    EXPECT_EQ(page.rgb(13, row(99)), blue) << "bottom-right pixel of the image";
    EXPECT_EQ(page.rgb(14, row(100)), red) << "right of the image";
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
    EXPECT_EQ(pages[0].rgb(20, row(40)), white);
    EXPECT_EQ(pages[0].rgb(21, row(40)), black);
    EXPECT_EQ(pages[0].rgb(100, row(50)), white);
}

} // namespace
