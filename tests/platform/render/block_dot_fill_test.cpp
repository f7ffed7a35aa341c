// Fills through a device whose dot is a block of pixels, shifted inwards at
// the window's edges and clipped pixel by pixel, as a high-resolution
// device draws it: every covered pixel is written once and no other.
#include "recording_device.h"

#include "odrin/contour_set.h"
#include "odrin/standard_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using render_test::Recording_Device;

namespace {

using Pixel_Counts = std::map<std::pair<std::int32_t, std::int32_t>, int>;

// A dot of size x size pixels: columns x - offset .. x - offset + size - 1,
// rows alike, moved inside the window (0, 0) .. (width, height) at its edges.
class Block_Dot_Device : public ZT_Renderer_Data {
  public:
    Block_Dot_Device(std::int32_t width, std::int32_t height, int size, int offset)
        : m_width(width), m_height(height), m_size(size), m_offset(offset) {
        m_current_options.set_window_size({width, height});
        set_device_action(m_device_actions.dci_dot, &Block_Dot_Device::dot_action);
    }
    Pixel_Counts writes;
    int dots = 0;
    // Each limited dot's region against a copy of its record, at points
    // half a pixel apart over and around the block.
    bool compare_regions = false;
    int compared = 0;
    int differing = 0;

  private:
    static void dot_action(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                           const ZT_DCI_Point& point, const std::uint32_t*) {
        auto* self = static_cast<Block_Dot_Device*>(device);
        ++self->dots;
        const auto first = [&](std::int32_t at, std::int32_t last) {
            return std::clamp(at - self->m_offset, 0, last - self->m_size + 1);
        };
        const std::int32_t x0 = first(point.x, self->m_width);
        const std::int32_t y0 = first(point.y, self->m_height);
        const ZT_Contour_Set_Data* clip = rendition.get_clip_region();
        if (self->compare_regions && clip && clip->points)
            self->compare(*clip, x0, y0);
        for (std::int32_t x = x0; x < x0 + self->m_size; ++x)
            for (std::int32_t y = y0; y < y0 + self->m_size; ++y)
                if (!clip || clip->point_inside(ZT_Point{float(x), float(y), 0.0f}))
                    ++self->writes[{x, y}];
    }

    void compare(const ZT_Contour_Set_Data& region, std::int32_t x0, std::int32_t y0) {
        const ZT_Contour_Set_Data copy = region;
        for (float x = float(x0) - 3.0f; x <= float(x0 + m_size) + 3.0f; x += 0.5f)
            for (float y = float(y0) - 3.0f; y <= float(y0 + m_size) + 3.0f; y += 0.5f) {
                const ZT_Point point{x, y, 0.0f};
                ++compared;
                differing += region.point_inside(point) != copy.point_inside(point) ? 1 : 0;
            }
    }

    std::int32_t m_width, m_height;
    int m_size, m_offset;
};

// What a one-pixel dot device is given: the fill's true pixels.
Pixel_Counts true_area(const std::vector<ZT_DCI_Point>& points, std::int32_t width,
                       std::int32_t height, const ZT_Rendition& rendition) {
    Recording_Device device(width, height);
    ZD_Fill_2DI_Polygon(&device, rendition, static_cast<std::int32_t>(points.size()), points.data(),
                        ZD_Fill_Rule_Non_Zero, 1, false, false);
    Pixel_Counts pixels;
    for (const auto& dot : device.dots)
        ++pixels[{dot.x, dot.y}];
    return pixels;
}

struct Fill_Case {
    const char* name;
    std::vector<ZT_DCI_Point> points;
};

const std::vector<Fill_Case> fill_cases = {
    {"thin slanted triangle", {{5, 7}, {60, 31}, {8, 11}}},
    {"triangle over all four edges", {{-20, -10}, {90, 20}, {10, 70}}},
    {"square on the window", {{0, 0}, {62, 0}, {62, 45}, {0, 45}}},
    {"concave U", {{3, 3}, {50, 3}, {50, 40}, {35, 40}, {35, 15}, {18, 15}, {18, 40}, {3, 40}}},
    {"one pixel", {{30, 20}}},
};

TEST(BlockDotFill, WritesEveryCoveredPixelOnce) {
    struct Block {
        int size;
        int offset;
    };
    for (const Block block : {Block{4, 1}, Block{2, 0}, Block{3, 2}}) {
        for (const Fill_Case& c : fill_cases) {
            Block_Dot_Device device(62, 45, block.size, block.offset);
            ZD_Fill_2DI_Polygon(&device, ZT_Rendition{}, static_cast<std::int32_t>(c.points.size()),
                                c.points.data(), ZD_Fill_Rule_Non_Zero, 1, false, false);
            EXPECT_EQ(device.writes, true_area(c.points, 62, 45, ZT_Rendition{}))
                << c.name << ", block " << block.size;
        }
    }
}

TEST(BlockDotFill, WholeBlocksTakeOneDotEach) {
    Block_Dot_Device device(200, 200, 4, 1);
    const std::vector<ZT_DCI_Point> square{{20, 20}, {99, 20}, {99, 99}, {20, 99}};
    ZD_Fill_2DI_Polygon(&device, ZT_Rendition{}, 4, square.data(), ZD_Fill_Rule_Non_Zero, 1, false,
                        false);
    EXPECT_EQ(device.writes.size(), 80u * 80u);
    EXPECT_LE(device.dots, 20 * 20 + 2) << "a dot per block and the two probes";
}

TEST(BlockDotFill, KeepsToTheRenditionsClipRegion) {
    const ZT_Contour_Set clip({{{10, 5}, {40, 5}, {40, 30}, {10, 30}}});
    ZT_Rendition rendition;
    rendition.set_clip_region(&clip.data());
    for (const Fill_Case& c : fill_cases) {
        Block_Dot_Device device(62, 45, 4, 1);
        ZD_Fill_2DI_Polygon(&device, rendition, static_cast<std::int32_t>(c.points.size()),
                            c.points.data(), ZD_Fill_Rule_Non_Zero, 1, false, false);
        EXPECT_EQ(device.writes, true_area(c.points, 62, 45, rendition)) << c.name;
    }
}

TEST(BlockDotFill, TriangleStripsAsOneShape) {
    const std::vector<ZT_DCI_Point> strip{{2, 2}, {50, 4}, {6, 30}, {58, 40}, {20, 44}};
    Block_Dot_Device device(62, 45, 4, 1);
    ZD_Standard_Draw_DCI_Polytriangle(&device, ZT_Rendition{}, 5, strip.data());
    Recording_Device pixels(62, 45);
    ZD_Standard_Draw_DCI_Polytriangle(&pixels, ZT_Rendition{}, 5, strip.data());
    Pixel_Counts expected;
    for (const auto& dot : pixels.dots)
        ++expected[{dot.x, dot.y}];
    EXPECT_EQ(device.writes, expected);
}

// The regions of limited dots answer every point, between pixels and
// around the block too, as the same contours do in a record of their own.
TEST(BlockDotFill, LimitedDotRegionsAnswerAsTheirContours) {
    for (const Fill_Case& c : fill_cases) {
        Block_Dot_Device device(62, 45, 4, 1);
        device.compare_regions = true;
        ZD_Fill_2DI_Polygon(&device, ZT_Rendition{}, static_cast<std::int32_t>(c.points.size()),
                            c.points.data(), ZD_Fill_Rule_Non_Zero, 1, false, false);
        EXPECT_GT(device.compared, 0) << c.name;
        EXPECT_EQ(device.differing, 0) << c.name << " of " << device.compared;
    }
}

} // namespace
