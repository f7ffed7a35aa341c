/*
 * Drives ZD_Fill_2DI_Polygon against a recording device and checks which pixels reach its dot
 * action, drawing them as text with picture. The cases cover edge inclusion, concave shapes, both
 * fill rules, degenerate point counts, outlines, wide pens, window clipping and extreme
 * coordinates. Each case must hand every covered pixel over once, with no colour value. A last
 * test checks that bad arguments throw ZT_Error with code 110 naming the function.
 */
#include "recording_device.h"

#include "odrin/exception.h"
#include "odrin/standard_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using render_test::Recording_Device;

namespace {

// picture_width and picture_height are the last column and row shown, so a picture has one more
// column and row than these numbers.
struct Fill_Case {
    const char* name;
    std::vector<ZT_DCI_Point> points;
    std::int32_t fill_rule;
    bool outline;
    std::int32_t picture_width;
    std::int32_t picture_height;
    std::string picture; // top row first
};

TEST(FillPolygon, ReachesTheDotActionForExactlyTheCoveredPixels) {
    // In the right triangle, row y is filled for x = 0 .. 4 - y with the boundary included. In the
    // shallow one, row y runs to 6 - 2y, giving 7, 5, 3 and 1 pixels from the bottom up. Winding
    // the square twice gives a count of 2 inside, which non-zero keeps and even-odd drops, while
    // edge pixels are drawn under either rule. Two points give only the lattice points on the
    // segment: (0,0), (2,1) and (4,2).
    const std::vector<Fill_Case> cases = {
        {"right triangle, edges included",
         {{0, 0}, {4, 0}, {0, 4}},
         ZD_Fill_Rule_Non_Zero,
         false,
         5,
         4,
         "#.....\n"
         "##....\n"
         "###...\n"
         "####..\n"
         "#####.\n"},
        {"shallow triangle, edge between pixels",
         {{0, 0}, {6, 0}, {0, 3}},
         ZD_Fill_Rule_Non_Zero,
         false,
         6,
         3,
         "#......\n"
         "###....\n"
         "#####..\n"
         "#######\n"},
        {"rectangle",
         {{1, 1}, {3, 1}, {3, 2}, {1, 2}},
         ZD_Fill_Rule_Even_Odd,
         false,
         4,
         3,
         ".....\n"
         ".###.\n"
         ".###.\n"
         ".....\n"},
        {"concave U, notch floor drawn",
         {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}},
         ZD_Fill_Rule_Non_Zero,
         false,
         6,
         4,
         "###.###\n"
         "###.###\n"
         "#######\n"
         "#######\n"
         "#######\n"},
        {"square wound twice, non-zero",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}},
         ZD_Fill_Rule_Non_Zero,
         false,
         4,
         4,
         "#####\n"
         "#####\n"
         "#####\n"
         "#####\n"
         "#####\n"},
        {"square wound twice, even-odd keeps only the edges",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}},
         ZD_Fill_Rule_Even_Odd,
         false,
         4,
         4,
         "#####\n"
         "#...#\n"
         "#...#\n"
         "#...#\n"
         "#####\n"},
        {"two points: the pixels on the segment",
         {{0, 0}, {4, 2}},
         ZD_Fill_Rule_Non_Zero,
         false,
         4,
         2,
         "....#\n"
         "..#..\n"
         "#....\n"},
        {"one point",
         {{2, 1}},
         ZD_Fill_Rule_Non_Zero,
         false,
         3,
         2,
         "....\n"
         "..#.\n"
         "....\n"},
        {"outline, pen 1",
         {{0, 0}, {4, 0}, {4, 3}, {0, 3}},
         ZD_Fill_Rule_Non_Zero,
         true,
         5,
         3,
         "#####.\n"
         "#...#.\n"
         "#...#.\n"
         "#####.\n"},
    };
    for (const Fill_Case& c : cases) {
        Recording_Device device;
        ZT_Rendition rendition;
        // The 1 is the pen width, and the last argument asks for the outline only.
        ZD_Fill_2DI_Polygon(&device, rendition, static_cast<std::int32_t>(c.points.size()),
                            c.points.data(), c.fill_rule, 1, true, c.outline);
        EXPECT_EQ(device.picture(c.picture_width, c.picture_height), c.picture) << c.name;
        // positions() folds repeated pixels, so equal counts mean no pixel was handed over twice.
        EXPECT_EQ(device.dots.size(), device.positions().size())
            << c.name << ": a pixel came twice";
        for (const auto& dot : device.dots)
            EXPECT_FALSE(dot.value) << c.name << ": the rendition's colour is the device's to take";
    }
}

TEST(FillPolygon, WidePenAndWindowBoundTheDots) {
    Recording_Device pen_device;
    const std::vector<ZT_DCI_Point> square{{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    // A pen of 3 around the square 2 .. 8 covers x and y from 1 to 9, which is 81 pixels, minus
    // the untouched 3 x 3 centre from 4 to 6.
    ZD_Fill_2DI_Polygon(&pen_device, ZT_Rendition{}, 4, square.data(), ZD_Fill_Rule_Non_Zero, 3,
                        false, true);
    const auto drawn = pen_device.positions();
    EXPECT_EQ(drawn.size(), 81u - 9u) << "a band 1.5 pixels either side of each edge";
    EXPECT_TRUE(drawn.count({1, 1}) && drawn.count({9, 9}) && drawn.count({3, 5}));
    EXPECT_FALSE(drawn.count({5, 5}) || drawn.count({4, 4}) || drawn.count({0, 0}));

    // A 3 x 3 window spans pixels 0 .. 3 each way, and the polygon covers columns 0 .. 2 of all
    // four rows, 12 pixels.
    Recording_Device window_device(3, 3);
    const std::vector<ZT_DCI_Point> beyond{{-5, -5}, {2, -5}, {2, 10}, {-5, 10}};
    ZD_Fill_2DI_Polygon(&window_device, ZT_Rendition{}, 4, beyond.data(), ZD_Fill_Rule_Non_Zero, 1,
                        false, false);
    EXPECT_EQ(window_device.picture(3, 3), "###.\n###.\n###.\n###.\n");
    EXPECT_EQ(window_device.dots.size(), 12u) << "nothing outside the window reaches the device";
}

TEST(FillPolygon, HugeCoordinatesAreClippedNotWalked) {
    // The polygon covers the whole 32-bit plane, yet only the 16 pixels of the 4 x 4 window may be
    // handed over.
    Recording_Device device(3, 3);
    const std::vector<ZT_DCI_Point> plane{{INT32_MIN, INT32_MIN},
                                          {INT32_MAX, INT32_MIN},
                                          {INT32_MAX, INT32_MAX},
                                          {INT32_MIN, INT32_MAX}};
    ZD_Fill_2DI_Polygon(&device, ZT_Rendition{}, 4, plane.data(), ZD_Fill_Rule_Non_Zero, 1, true,
                        false);
    EXPECT_EQ(device.dots.size(), 16u);
}

TEST(FillPolygon, RefusesWhatItCannotDraw) {
    const std::vector<ZT_DCI_Point> triangle{{0, 0}, {4, 0}, {0, 4}};
    struct Case {
        const char* name;
        bool dot_action;
        const ZT_DCI_Point* points;
        std::int32_t fill_rule;
    };
    // Each case passes a count of 3, so the null point array must be refused and not read.
    const std::vector<Case> cases = {
        {"unknown fill rule", true, triangle.data(), 7},
        {"no points", true, nullptr, ZD_Fill_Rule_Non_Zero},
        {"no dot action", false, triangle.data(), ZD_Fill_Rule_Non_Zero},
    };
    for (const Case& c : cases) {
        Recording_Device device;
        if (!c.dot_action)
            device.without_dot_action();
        try {
            ZD_Fill_2DI_Polygon(&device, ZT_Rendition{}, 3, c.points, c.fill_rule, 1, true, false);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 110) << c.name;
            // The error carries the name of the failing function as a UTF-16 string.
            EXPECT_EQ(std::u16string(error.get_function_name()), u"ZD_Fill_2DI_Polygon") << c.name;
        }
    }
    // A null device throws as well.
    EXPECT_THROW(ZD_Fill_2DI_Polygon(nullptr, ZT_Rendition{}, 3, triangle.data(),
                                     ZD_Fill_Rule_Non_Zero, 1, true, false),
                 ZT_Error);
}

} // namespace
