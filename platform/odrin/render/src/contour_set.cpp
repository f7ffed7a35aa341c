#include "odrin/contour_set.h"

#include "clip_probe.h"

#include <algorithm>

namespace {

// A one-point contour, or a level two-point one, crosses no ray and holds
// only its own edge: the regions that list pixel runs. Their test is the
// first one, inline, as most clip regions of a fill are made of them.
enum class Level_Test { outside, inside, not_level };

[[gnu::always_inline]] inline Level_Test level_run(const ZT_Point* points, std::int32_t size,
                                                   const ZT_Point& point) noexcept {
    if (size == 1)
        return point.x == points[0].x && point.y == points[0].y ? Level_Test::inside
                                                                : Level_Test::outside;
    if (size != 2 || points[0].y != points[1].y)
        return Level_Test::not_level;
    return point.y == points[0].y && point.x >= std::min(points[0].x, points[1].x) &&
                   point.x <= std::max(points[0].x, points[1].x)
               ? Level_Test::inside
               : Level_Test::outside;
}

// Parity of crossings to the right of the point, or true at once when the
// point lies on an edge.
struct Contour_Test {
    double x;
    double y;
    bool odd = false;

    // Returns true when the point is on the edge a-b.
    bool edge(const ZT_Point& a, const ZT_Point& b) noexcept {
        const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
        // The edge's box first: most edges are far from the point.
        if (x >= std::min(ax, bx) && x <= std::max(ax, bx) && y >= std::min(ay, by) &&
            y <= std::max(ay, by) && (bx - ax) * (y - ay) - (by - ay) * (x - ax) == 0.0)
            return true;
        if ((ay > y) != (by > y)) {
            const double crossing = ax + (y - ay) * (bx - ax) / (by - ay);
            if (x < crossing)
                odd = !odd;
        }
        return false;
    }

    // Returns true when the point is on the boundary of a contour of edges.
    [[gnu::noinline]] bool contour(const ZT_Point* points, std::int32_t size) noexcept {
        for (std::int32_t i = 0; i + 1 < size; ++i)
            if (edge(points[i], points[i + 1]))
                return true;
        return edge(points[size - 1], points[0]);
    }
};

// Returns true when the point is on the contour's boundary; the edges'
// crossings go to the test.
[[gnu::always_inline]] inline bool on_contour(Contour_Test& test, const ZT_Point* points,
                                              std::int32_t size, const ZT_Point& point) noexcept {
    const Level_Test level = level_run(points, size, point);
    return level == Level_Test::inside ||
           (level == Level_Test::not_level && test.contour(points, size));
}

} // namespace

bool ZT_Contour_Set_Data::inside_contours(const ZT_Point& point) const noexcept {
    if (!points || point_count <= 0) {
        odrin::render::Clip_Probe::note(*this, point); // a probe's region notes the point
        return false;
    }
    Contour_Test test{point.x, point.y};
    if (contour_count <= 0 || !contour_sizes)
        return on_contour(test, points, point_count, point) || test.odd;

    std::int32_t start = 0;
    for (std::int32_t c = 0; c < contour_count && start < point_count; ++c) {
        const std::int32_t size = std::min(std::max(contour_sizes[c], 0), point_count - start);
        if (size > 0 && on_contour(test, points + start, size, point))
            return true;
        start += size;
    }
    return test.odd;
}

ZT_Contour_Set::ZT_Contour_Set() noexcept {
    refresh();
}

ZT_Contour_Set::ZT_Contour_Set(const std::vector<std::vector<ZT_Point>>& contours) {
    for (const auto& contour : contours)
        add_contour(contour);
    refresh();
}

void ZT_Contour_Set::add_contour(const std::vector<ZT_Point>& contour) {
    m_points.insert(m_points.end(), contour.begin(), contour.end());
    m_sizes.push_back(static_cast<std::int32_t>(contour.size()));
    refresh();
}

void ZT_Contour_Set::refresh() noexcept {
    m_data.contour_count = static_cast<std::int32_t>(m_sizes.size());
    m_data.contour_sizes = m_sizes.data();
    m_data.points = m_points.data();
    m_data.point_count = static_cast<std::int32_t>(m_points.size());
}
