/*
 * Tests ZT_Contour_Set_Data::point_inside on records built by ZT_Contour_Set. Points on an edge or
 * a vertex count as inside, z is ignored, and winding direction does not matter. A contour inside
 * another cuts a hole whose edge still counts as inside, but a two-point contour lying inside the
 * square cuts none. A one-point contour covers only its point, and a two-point contour covers the
 * segment between its ends.
 */
#include "odrin/contour_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Contour = std::vector<ZT_Point>;

const Contour square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
// An L: the square without its upper right quarter (a concave corner at 5, 5).
const Contour ell{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, 5, 0}, {5, 10, 0}, {0, 10, 0}};
const Contour hole{{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}};

struct Case {
    const char* name;
    std::vector<Contour> contours;
    ZT_Point point;
    bool inside;
};

TEST(ContourSet, PointInside) {
    const std::vector<Case> cases = {
        {"convex centre", {square}, {5, 5, 0}, true},
        {"convex outside right", {square}, {10.01f, 5, 0}, false},
        {"convex left edge", {square}, {0, 5, 0}, true},
        {"convex top edge", {square}, {4, 10, 0}, true},
        {"convex corner", {square}, {10, 10, 0}, true},
        {"convex beyond corner", {square}, {10, 10.5f, 0}, false},
        {"concave inside lower arm", {ell}, {8, 2, 0}, true},
        {"concave in the notch", {ell}, {8, 8, 0}, false},
        {"concave notch corner", {ell}, {5, 5, 0}, true},
        {"concave notch edge", {ell}, {7, 5, 0}, true},
        {"concave just above notch edge", {ell}, {7, 5.01f, 0}, false},
        {"level with a vertex, outside", {ell}, {12, 5, 0}, false},
        {"hole: in the hole", {square, hole}, {5, 5, 0}, false},
        {"hole: on the hole's edge", {square, hole}, {3, 5, 0}, true},
        {"hole: between hole and rim", {square, hole}, {1, 5, 0}, true},
        {"z does not matter", {square}, {5, 5, 99}, true},
        {"clockwise contour", {{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}}, {5, 5, 0}, true},
        {"one point: the point", {{{2, 3, 0}}}, {2, 3, 0}, true},
        {"one point: beside it", {{{2, 3, 0}}}, {2, 4, 0}, false},
        {"level run: its first pixel", {{{2, 3, 0}, {6, 3, 0}}}, {2, 3, 0}, true},
        {"level run: between its ends", {{{6, 3, 0}, {2, 3, 0}}}, {4.5f, 3, 0}, true},
        {"level run: past its end", {{{2, 3, 0}, {6, 3, 0}}}, {6.5f, 3, 0}, false},
        {"level run: the row above", {{{2, 3, 0}, {6, 3, 0}}}, {4, 3.5f, 0}, false},
        {"slanted two points: on them", {{{2, 3, 0}, {6, 7, 0}}}, {4, 5, 0}, true},
        {"slanted two points: beside", {{{2, 3, 0}, {6, 7, 0}}}, {3, 5, 0}, false},
        {"runs over a square: on a run", {square, {{2, 5, 0}, {4, 5, 0}}}, {3, 5, 0}, true},
        {"runs over a square: beside", {square, {{2, 5, 0}, {4, 5, 0}}}, {6, 5, 0}, true},
        {"no contours", {}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const ZT_Contour_Set set(c.contours);
        EXPECT_EQ(set.data().point_inside(c.point), c.inside) << c.name;
    }
}

TEST(ContourSet, RecordsWithoutSizesOrWithBadSizesStayInsideTheirPoints) {
    ZT_Contour_Set_Data data{};
    // contour_sizes is left null by data{}, so all point_count points form one contour.
    data.points = square.data();
    data.point_count = 4;
    EXPECT_TRUE(data.point_inside({5, 5, 0})) << "no sizes: the points are one contour";

    // A size past the points is cut at the last point; a negative one is empty.
    const std::int32_t sizes[] = {-3, 100};
    data.contour_count = 2;
    data.contour_sizes = sizes;
    EXPECT_TRUE(data.point_inside({5, 5, 0}));

    // A null points pointer answers false even though the counts are still set.
    data.points = nullptr;
    EXPECT_FALSE(data.point_inside({5, 5, 0})) << "no points";
}

} // namespace
