#include "outline.h"

#include <cmath>

namespace odrin::render {

void add_outline(const Scan_Contour& polygon, double pen_width, std::vector<Scan_Contour>& out) {
    const double half = pen_width / 2.0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Scan_Point& a = polygon[i];
        const Scan_Point& b = polygon[(i + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Along the edge (any direction for a point) and to its left.
        const double dx = length > 0 ? (b.x - a.x) / length : 1.0;
        const double dy = length > 0 ? (b.y - a.y) / length : 0.0;
        const double ax = a.x - dx * half, ay = a.y - dy * half;
        const double bx = b.x + dx * half, by = b.y + dy * half;
        const double nx = -dy * half, ny = dx * half;
        out.push_back(
            {{ax - nx, ay - ny}, {bx - nx, by - ny}, {bx + nx, by + ny}, {ax + nx, ay + ny}});
        if (n == 2)
            break; // the way back is the same rectangle
    }
}

} // namespace odrin::render
