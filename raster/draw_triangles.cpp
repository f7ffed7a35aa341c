// Filled triangle strips: the framework fills each triangle through the
// device's dot action; clipped or outlined strips it draws whole.
#include "draw_triangles.h"

#include "draw_actions.h"
#include "draw_frame.h"
#include "pixel_rules.h"
#include "raster_errors.h"

#include "odrin/standard_draw.h"

#include <algorithm>
#include <cstdint>

std::int32_t triangle_fill_weight(std::int32_t dpi, float line_weight) noexcept {
    const float weight = line_weight > 0.0f ? line_weight : 1.0f;
    // Example: dpi 720 and weight 0.35 give 25.2, so 25. dpi 5 and weight 1 give 0.5, which
    // truncates to 0 and is raised to 1.
    const float pixels = static_cast<float>(static_cast<float>(dpi) * 0.1f) * weight;
    return std::max(truncated_int32(pixels), 1);
}

bool triangle_is_wide(const ZT_DCI_Point* triangle) noexcept {
    const auto [min_x, max_x] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
    const auto [min_y, max_y] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
    // Compared in 64 bits, so spans between extreme int32 coordinates cannot overflow. Equal spans
    // count as not wide.
    return std::int64_t{max_x} - min_x > std::int64_t{max_y} - min_y;
}

void raster_plotter_draw_dci_polytriangle(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                          std::int32_t count, const ZT_DCI_Point* points) try {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver || cancelled_releasing_page(*driver))
        return;
    // A clip region or outline fill sends the whole strip to the framework unchanged.
    if (rendition.get_clip_region() || rendition.get_fill_code() == ZD_Fill_Code_Outline) {
        ZD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
        return;
    }
    if (!points)
        return;
    const std::int32_t weight = triangle_fill_weight(driver->m_dpi, rendition.get_line_weight());
    // Triangle i uses points i, i+1 and i+2, so 5 points give 3 triangles, and fewer than 3 give
    // none. The weight is computed once for all of them.
    for (std::int32_t i = 0; i + 2 < count; ++i)
        ZD_Fill_2DI_Polygon(device, rendition, 3, points + i, ZD_Fill_Rule_Non_Zero, weight,
                            triangle_is_wide(points + i), false);
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_draw_dci_polytriangle");
}
