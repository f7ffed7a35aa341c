/*
 * Checks ZD_Standard_Draw_DCI_Polytriangle on a recording device. Consecutive points of the strip
 * form triangles, drawn filled or, with the outline fill code, as edges, and limited by the clip
 * region of the rendition. Line weight widens the outline, fewer than three points draw nothing,
 * and a null point array throws.
 */
#include "recording_device.h"

#include "odrin/contour_set.h"
#include "odrin/exception.h"
#include "odrin/standard_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using render_test::Recording_Device;

namespace {

// Two triangles of opposite turn making the square 0..4.
const std::vector<ZT_DCI_Point> square_strip{{0, 0}, {4, 0}, {0, 4}, {4, 4}};

TEST(StandardPolytriangle, DrawsTheStripWithItsClipRegionAndFillCode) {
    // One contour, the triangle on and below the diagonal x + y = 4, given as three-component
    // points.
    const ZT_Contour_Set lower_left({{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}});
    struct Case {
        const char* name;
        const ZT_Contour_Set_Data* clip;
        std::int32_t fill_code;
        std::string picture;
    };
    // The outline of both triangles includes the shared diagonal, so rows 1 .. 3 show a diagonal
    // pixel between the left and right edges.
    const std::vector<Case> cases = {
        {"solid, shared edge once", nullptr, 0,
         "#####\n"
         "#####\n"
         "#####\n"
         "#####\n"
         "#####\n"},
        {"clipped to the lower left triangle", &lower_left.data(), 0,
         "#....\n"
         "##...\n"
         "###..\n"
         "####.\n"
         "#####\n"},
        {"outline of both triangles", nullptr, ZD_Fill_Code_Outline,
         "#####\n"
         "##..#\n"
         "#.#.#\n"
         "#..##\n"
         "#####\n"},
        {"outline, clipped", &lower_left.data(), ZD_Fill_Code_Outline,
         "#....\n"
         "##...\n"
         "#.#..\n"
         "#..#.\n"
         "#####\n"},
    };
    for (const Case& c : cases) {
        Recording_Device device;
        ZT_Rendition rendition;
        rendition.set_clip_region(c.clip);
        rendition.set_fill_code(c.fill_code);
        ZD_Standard_Draw_DCI_Polytriangle(&device, rendition, 4, square_strip.data());
        EXPECT_EQ(device.picture(4, 4), c.picture) << c.name;
        // Along the shared diagonal, each pixel must still come only once.
        EXPECT_EQ(device.dots.size(), device.positions().size())
            << c.name << ": a pixel came twice";
    }
}

TEST(StandardPolytriangle, LineWeightWidensTheOutline) {
    Recording_Device device;
    ZT_Rendition rendition;
    rendition.set_fill_code(ZD_Fill_Code_Outline);
    rendition.set_line_weight(3.7f); // a pen of 3 pixels
    // The left edge runs along x = 10 from y = 10 to 20, and row 15 samples the band across it.
    const std::vector<ZT_DCI_Point> strip{{10, 10}, {20, 10}, {10, 20}};
    ZD_Standard_Draw_DCI_Polytriangle(&device, rendition, 3, strip.data());
    const auto drawn = device.positions();
    EXPECT_TRUE(drawn.count({9, 15}) && drawn.count({11, 15})) << "one pixel either side of x = 10";
    EXPECT_FALSE(drawn.count({8, 15}) || drawn.count({12, 15}));
}

TEST(StandardPolytriangle, ShortStripsDrawNothingAndMissingPointsAreRefused) {
    Recording_Device device;
    // Two points make no triangle, so no dot is drawn and nothing is refused.
    ZD_Standard_Draw_DCI_Polytriangle(&device, ZT_Rendition{}, 2, square_strip.data());
    EXPECT_TRUE(device.dots.empty());
    EXPECT_THROW(ZD_Standard_Draw_DCI_Polytriangle(&device, ZT_Rendition{}, 3, nullptr), ZT_Error);
}

} // namespace
