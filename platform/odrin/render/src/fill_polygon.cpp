/*
 * Fills a device polygon given in integer points. It checks the fill rule and the points, then
 * copies the points into a contour of doubles. That contour is filled by the chosen rule, or, for
 * an outline, replaced by one rectangle per edge filled by the non-zero rule; the contours then go
 * to the device's dots, clipped to its window.
 */
#include "block_dot_fill.h"
#include "device_dots.h"
#include "outline.h"
#include "render_errors.h"

#include "odrin/standard_draw.h"
#include "odrin/standard_draw_testing.h"

#include <algorithm>

using namespace odrin::render;

namespace {
constexpr const WCHAR* fill_function = u"ZD_Fill_2DI_Polygon";
} // namespace

void ZD_Fill_2DI_Polygon(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                         std::int32_t count, const ZT_DCI_Point* points, std::int32_t fill_rule,
                         std::int32_t pen_width, bool wide, bool outline) {
    // The call is noted for tests before any check, so a call with an unknown fill rule is still
    // noted, but only when it has points.
    if (points && count > 0)
        odrin::standard_draw_testing::note_call(
            {odrin::standard_draw_testing::Function::fill_polygon,
             {points, points + count},
             fill_rule,
             pen_width,
             wide,
             outline});
    // The rule is checked before the count, so a bad rule throws even with no points.
    if (fill_rule != ZD_Fill_Rule_Even_Odd && fill_rule != ZD_Fill_Rule_Non_Zero)
        throw_render_error(invalid_data, fill_function, u"unknown fill rule");
    if (count <= 0)
        return;
    if (!points)
        throw_render_error(invalid_data, fill_function, u"no points");
    Device_Dots dots(device, rendition, fill_function);

    Scan_Contour polygon(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        polygon[i] = {double(points[i].x), double(points[i].y)};

    std::vector<Scan_Contour> contours;
    Fill_Rule rule = fill_rule == ZD_Fill_Rule_Non_Zero ? Fill_Rule::non_zero : Fill_Rule::even_odd;
    if (outline) {
        // A pen width of 0 or less still draws a one-unit outline; the rectangles all run
        // counter-clockwise, so the non-zero rule keeps their overlaps filled instead of
        // cancelling them.
        add_outline(polygon, std::max(pen_width, 1), contours);
        rule = Fill_Rule::non_zero;
    } else {
        contours.push_back(std::move(polygon));
    }
    fill_through_dots(dots, contours, rule, device_window(*device));
}
