/*
 * Default plot-level answers for a plotter device: no banding, no preplot pass, no alpha blending
 * and no TrueType text of its own, with text tessellated to triangles. The bounds and transparency
 * setters only store their values for the matching getters. set_error_handler moves the caller's
 * counted reference into the member.
 */
#include "odrin/plotter_device_data.h"

#include <utility>

ZT_Plotter_Device_Data::ZT_Plotter_Device_Data() noexcept = default;
ZT_Plotter_Device_Data::~ZT_Plotter_Device_Data() = default;

void ZT_Plotter_Device_Data::set_error_handler(ZT_Smart_Pointer<ZT_Error_Handler> handler) {
    m_error_handler = std::move(handler);
}

bool ZT_Plotter_Device_Data::get_banding_requirements(ZT_Int_XY& band_size) const {
    // The outputs are reset even though false is returned, so a caller that ignores the result
    // still reads defined values.
    band_size = {};
    return false;
}

bool ZT_Plotter_Device_Data::get_banding_rectangle(std::int32_t, ZT_Int_XY& origin,
                                                   ZT_Int_XY& size) const {
    origin = {};
    size = {};
    return false;
}

bool ZT_Plotter_Device_Data::is_preplot_pass() const {
    return false;
}
bool ZT_Plotter_Device_Data::can_alpha_blend() const {
    return false;
}
std::int32_t ZT_Plotter_Device_Data::truetype_text_info() const {
    return 0;
}

void ZT_Plotter_Device_Data::set_true_bounds(const ZT_Media_Bounds& bounds) {
    m_true_bounds = bounds;
}

void ZT_Plotter_Device_Data::set_current_viewport_bounds(const ZT_Media_Bounds& bounds) {
    m_viewport_bounds = bounds;
}

bool ZT_Plotter_Device_Data::get_tessellate_text_to_triangles() const {
    return true;
}
void ZT_Plotter_Device_Data::set_plot_transparency(bool on) {
    m_plot_transparency = on;
}
bool ZT_Plotter_Device_Data::get_plot_transparency() const {
    return m_plot_transparency;
}
