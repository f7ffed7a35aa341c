/*
 * Draws a triangle strip: each run of three consecutive points is one triangle, so n points give
 * n-2 triangles. Each triangle is turned counter-clockwise, then kept whole or, for the outline
 * fill code, widened into outline contours by the pen width. All contours are then filled together
 * through the device dots under the non-zero rule, within the device window.
 */
#include "block_dot_fill.h"
#include "device_dots.h"
#include "outline.h"
#include "render_errors.h"

#include "odrin/standard_draw.h"
#include "odrin/standard_draw_testing.h"

#include <algorithm>
#include <cmath>

using namespace odrin::render;

namespace {

constexpr const WCHAR* polytriangle_function = u"ZD_Standard_Draw_DCI_Polytriangle";

// Counter-clockwise (device y up), so that overlapping triangles add up
// under the non-zero rule.
Scan_Contour triangle(const ZT_DCI_Point* p) {
    Scan_Contour t{{double(p[0].x), double(p[0].y)},
                   {double(p[1].x), double(p[1].y)},
                   {double(p[2].x), double(p[2].y)}};
    // Twice the signed area; a negative value means clockwise. For example, (0,0),(0,1),(1,0)
    // gives 0*0 - 1*1 = -1, so the last two corners are swapped.
    const double area2 =
        (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    if (area2 < 0)
        std::swap(t[1], t[2]);
    return t;
}

} // namespace

void ZD_Standard_Draw_DCI_Polytriangle(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                       std::int32_t count, const ZT_DCI_Point* points) {
    // The call is recorded before any check, so calls with fewer than three points are noted too.
    if (points && count > 0)
        odrin::standard_draw_testing::note_call(
            {odrin::standard_draw_testing::Function::polytriangle, {points, points + count}});
    if (count < 3)
        return;
    if (!points)
        throw_render_error(invalid_data, polytriangle_function, u"no points");
    Device_Dots dots(device, rendition, polytriangle_function);

    const bool outline = rendition.get_fill_code() == ZD_Fill_Code_Outline;
    // A weight of 2.7 truncates to a pen of 2, and any weight below 1 becomes 1.
    const double pen = std::max(1.0, std::trunc(double(rendition.get_line_weight())));
    std::vector<Scan_Contour> contours;
    // Each start index takes the next two points as well; 5 points give triangles starting at 0, 1
    // and 2.
    for (std::int32_t i = 0; i + 2 < count; ++i) {
        if (outline)
            add_outline(triangle(points + i), pen, contours);
        else
            contours.push_back(triangle(points + i));
    }
    fill_through_dots(dots, contours, Fill_Rule::non_zero, device_window(*device));
}
