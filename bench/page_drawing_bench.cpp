// Drawing speed: an A0 drawing (50 filled polygons and 400 lines 1 pt wide
// as thin rectangles, as bench/whole_plot.sh draws) through the device's
// triangle-strip action, in each colour system at 720 dpi and in RGB at
// 360 dpi. The page is drawn once before the timing, so the first touch of
// its memory is not measured.
#include "a0_device.h"

#include "odrin/document_info.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

struct Shape {
    std::uint32_t color; // 0xAARRGGBB
    std::uint8_t index;
    std::vector<ZT_DCI_Point> strip;
};

// The drawing in device pixels of a window of width x height.
std::vector<Shape> a0_drawing(std::int32_t width, std::int32_t height, double pixels_per_mm) {
    std::mt19937 random(16);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto point = [&](double x, double y) {
        return ZT_DCI_Point{static_cast<std::int32_t>(std::lround(x * pixels_per_mm)),
                            static_cast<std::int32_t>(std::lround(y * pixels_per_mm)), 0};
    };
    const double w = width / pixels_per_mm, h = height / pixels_per_mm, margin = 10.0;
    std::vector<Shape> shapes;
    for (int n = 0; n < 50; ++n) {
        const double radius = uniform(15.0, 60.0);
        const double cx = uniform(margin + radius, w - margin - radius);
        const double cy = uniform(margin + radius, h - margin - radius);
        const int sides = std::uniform_int_distribution<int>(3, 9)(random);
        const double turn = uniform(0.0, 2 * std::numbers::pi);
        const auto corner = [&](int i) {
            const double angle = turn + 2 * std::numbers::pi * i / sides;
            return point(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        };
        // Zig-zag order makes a convex ring a triangle strip.
        Shape shape{0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFFu),
                    static_cast<std::uint8_t>(1 + n % 200),
                    {corner(0)}};
        for (int low = 1, high = sides - 1; low <= high; ++low, --high) {
            shape.strip.push_back(corner(low));
            if (low != high)
                shape.strip.push_back(corner(high));
        }
        shapes.push_back(shape);
    }
    const double half_line = 25.4 / 72.0 / 2;
    for (int n = 0; n < 400; ++n) {
        const double x1 = uniform(margin, w - margin), y1 = uniform(margin, h - margin);
        const double x2 = uniform(margin, w - margin), y2 = uniform(margin, h - margin);
        const double length = std::hypot(x2 - x1, y2 - y1);
        const double nx = -(y2 - y1) / length * half_line, ny = (x2 - x1) / length * half_line;
        shapes.push_back({0xFF000000u,
                          255,
                          {point(x1 + nx, y1 + ny), point(x1 - nx, y1 - ny),
                           point(x2 + nx, y2 + ny), point(x2 - nx, y2 - ny)}});
    }
    return shapes;
}

void draw(RASTER_Driver& device, const std::vector<Shape>& shapes) {
    const ZT_Device_Action_Entry<ZT_DCI_Polytriangle_Action>& action =
        device.get_device_actions().dci_polytriangle;
    ZT_Rendition rendition;
    for (const Shape& shape : shapes) {
        rendition.set_color(shape.color);
        rendition.set_color_index(shape.index);
        action.function(action.owner, rendition, static_cast<std::int32_t>(shape.strip.size()),
                        shape.strip.data());
    }
}

// Arguments: the colour system, its colour value and the resolution.
void BM_DrawA0(benchmark::State& state) {
    const auto system = static_cast<ZT_Color_System>(state.range(0));
    const auto dpi = static_cast<float>(state.range(2));
    const A0_Device device(system, static_cast<std::int32_t>(state.range(1)), dpi);
    ZT_Document_Info document(u"C:\\plots\\a0.dwg");
    device->begin_picture(&document);
    if (!device->m_raster.has_context()) {
        state.SkipWithError("page not made");
        return;
    }
    const std::vector<Shape> shapes =
        a0_drawing(device->m_window_width, device->m_window_height, dpi / 25.4);
    draw(*device, shapes);
    for (auto _ : state) {
        draw(*device, shapes);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_DrawA0)
    ->ArgNames({"system", "value", "dpi"})
    ->Args({ZT_Color_System_RGB_32, 4, 720})
    ->Args({ZT_Color_System_RGB_32, 4, 360})
    ->Args({ZT_Color_System_Indexed_8, 256, 720})
    ->Args({ZT_Color_System_Bitonal, 2, 720})
    ->Args({ZT_Color_System_Bitonal, 2, 360})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
