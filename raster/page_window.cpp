// The pixel window of a page: from the configured media and resolution to
// the renderer window, the band width, the dot action and the parameter set
// of the resolution.
#include "raster_driver.h"

#include "custom_property_keys.h"
#include "draw_actions.h"
#include "page_area.h"
#include "pixel_rules.h"
#include "raster_errors.h"

#include "odrin/plotter_definition.h"

#include <cmath>

namespace {

// Named in every error raised in this file, including the one passed on by the catch handler.
constexpr const WCHAR* function_name = u"RASTER_Driver::establish_configuration";
constexpr float millimetres_per_inch = 25.4f;
// Bounds of media not in millimetres are used unscaled as pixels, and this value becomes m_dpi.
constexpr std::int32_t pixel_bounds_dpi = 100;
// Strictly above: exactly 400 dpi still gets the ordinary dot action.
constexpr std::int32_t fine_dot_dpi = 400; // above it dots are drawn as blocks
// Scaled bounds beyond this cannot make a window whose sizes fit in int32.
constexpr float bound_limit = 536870912.0f; // 2^29

// Member pointers for one driver parameter: the live field and its values in the 360 and 720 sets.
// The last loop of establish_configuration copies one of the latter into the former.
struct Parameter_Fields {
    std::int32_t RASTER_Driver::*effective;
    std::int32_t RASTER_Driver::*at_360;
    std::int32_t RASTER_Driver::*at_720;
};

// Ten rows, all switched together by resolution; a parameter without a row here keeps its value
// whatever the dpi.
constexpr Parameter_Fields parameter_fields[] = {
    {&RASTER_Driver::m_gamma_mode, &RASTER_Driver::m_gamma_mode_360,
     &RASTER_Driver::m_gamma_mode_720},
    {&RASTER_Driver::m_both_side_process, &RASTER_Driver::m_both_side_process_360,
     &RASTER_Driver::m_both_side_process_720},
    {&RASTER_Driver::m_vacuum_index, &RASTER_Driver::m_vacuum_index_360,
     &RASTER_Driver::m_vacuum_index_720},
    {&RASTER_Driver::m_feed_offset, &RASTER_Driver::m_feed_offset_360,
     &RASTER_Driver::m_feed_offset_720},
    {&RASTER_Driver::m_path_delay_time, &RASTER_Driver::m_path_delay_time_360,
     &RASTER_Driver::m_path_delay_time_720},
    {&RASTER_Driver::m_paper_thick, &RASTER_Driver::m_paper_thick_360,
     &RASTER_Driver::m_paper_thick_720},
    {&RASTER_Driver::m_ink_density, &RASTER_Driver::m_ink_density_360,
     &RASTER_Driver::m_ink_density_720},
    {&RASTER_Driver::m_platen_gap_mode, &RASTER_Driver::m_platen_gap_mode_360,
     &RASTER_Driver::m_platen_gap_mode_720},
    {&RASTER_Driver::m_roll_tension_mode, &RASTER_Driver::m_roll_tension_mode_360,
     &RASTER_Driver::m_roll_tension_mode_720},
    {&RASTER_Driver::m_mono_gamma_mode, &RASTER_Driver::m_mono_gamma_mode_360,
     &RASTER_Driver::m_mono_gamma_mode_720},
};

// Every missing object or out-of-range bound in this file ends here without returning, so the
// lookups after each check may dereference.
[[noreturn]] void fail() {
    raise_raster_error(driver_error_null_pointer, function_name, u"raster");
}

// The bound's pixel; bounds too large for a window fail.
std::int32_t pixel_of(float value) {
    // Written as a negated comparison so that NaN, for which the comparison is false, also fails.
    if (!(std::fabs(value) < bound_limit))
        fail();
    return rounded_pixel(value);
}

} // namespace

// A function-try-block: any exception thrown inside, including those from fail(), goes to the
// handler. The body's only return value is 0.
std::int32_t RASTER_Driver::establish_configuration() try {
    // Each lookup yields null when any step before it is missing, so a missing definition reaches
    // the size check as a null size.
    const auto capabilities =
        m_plotter_definition ? m_plotter_definition->get_plotter_capabilities() : nullptr;
    const auto configuration =
        m_plotter_definition ? m_plotter_definition->get_plotter_configuration() : nullptr;
    const auto media_caps = capabilities ? capabilities->get_media_capabilities() : nullptr;
    const auto media = configuration ? configuration->get_media_configuration() : nullptr;

    const ZT_Media_Size* size =
        media_caps && media ? media_caps->find_media_size(media->get_media_size().view()) : nullptr;
    if (!size)
        fail();
    // media_caps is non-null here, because a size was found through it.
    const ZT_Media_Description* description =
        media_caps->find_media_description(size->description_name.view());
    if (!description)
        fail();
    // Chooses below between scaling the bounds from millimetres by the resolution and taking them
    // as pixels at 100 dpi.
    m_media_in_mm = description->units_in_mm;

    // capabilities and configuration are non-null here, because media_caps and media came from
    // them.
    const auto modes = capabilities->get_res_color_mem_capabilities();
    const auto mode = configuration->get_res_color_mem_configuration();
    if (!modes || !mode)
        fail();

    ZT_Media_Bounds bounds = media->get_printable_bounds();
    std::int32_t dpi = pixel_bounds_dpi;
    if (m_media_in_mm) {
        const ZT_ResColorMem_Entry* entry = modes->find_entry(mode->get_selected_entry().view());
        const ZT_Resolution* resolution =
            entry ? entry->get_resolution(mode->get_selected_resolution()) : nullptr;
        // The horizontal resolution is converted to int32 on the next line, so it is bounded
        // first; a float out of int32 range converts with undefined behaviour.
        if (!resolution || !(std::fabs(resolution->horizontal) < bound_limit))
            fail();
        // The conversion truncates toward zero, e.g. 359.9 becomes 359.
        dpi = static_cast<std::int32_t>(resolution->horizontal);
        // Millimetres to pixels: 210 mm at 360 dpi gives 210 / 25.4 * 360, about 2976.4. x uses
        // the horizontal resolution and y the vertical one.
        bounds.x_min = bounds.x_min / millimetres_per_inch * resolution->horizontal;
        bounds.x_max = bounds.x_max / millimetres_per_inch * resolution->horizontal;
        bounds.y_min = bounds.y_min / millimetres_per_inch * resolution->vertical;
        bounds.y_max = bounds.y_max / millimetres_per_inch * resolution->vertical;
    }
    // Scaled bounds lose one pixel, which the + 1 below restores, so x pixels 0 and 2976 give a
    // band width of 2976 when scaled and 2977 when not.
    const std::int32_t unit_edge = m_media_in_mm ? 1 : 0;
    const std::int32_t width = pixel_of(bounds.x_max) - pixel_of(bounds.x_min) - unit_edge;
    const std::int32_t height = pixel_of(bounds.y_max) - pixel_of(bounds.y_min) - unit_edge;

    m_dpi = dpi;
    m_band_width = width + 1;
    // The renderer window extends window_columns_beyond_band columns past the band; the height
    // gets no such margin.
    m_window_width = m_band_width + window_columns_beyond_band;
    m_window_height = height + 1;
    // Offsets are reset to zero on every call.
    m_window_offset_x = 0;
    m_window_offset_y = 0;

    set_device_action(m_device_actions.dci_dot, m_dpi > fine_dot_dpi
                                                    ? raster_plotter_draw_over400dpi_dci_dot
                                                    : raster_plotter_draw_dci_dot);

    // Half the dpi, e.g. 720 dpi gives a pattern scale of 360.
    m_current_options.set_pattern_scale(static_cast<float>(m_dpi) * 0.5f);
    m_plotter_options.set_fat_dots_as_squares(false);
    m_current_options.set_color_system(m_color_system);
    m_current_options.set_window_size({m_window_width, m_window_height});
    if (m_color_system == ZT_Color_System_Bitonal) {
        // Only the low 24 bits of the background count. Any non-zero colour bit gives
        // set_bits_black, otherwise set_bits_color is chosen.
        const bool colored_background =
            (static_cast<std::uint32_t>(m_background_color) & 0xFFFFFF) != 0;
        m_current_options.set_bitonal_format({colored_background
                                                  ? ZT_Bitonal_Format::set_bits_black
                                                  : ZT_Bitonal_Format::set_bits_color});
    }

    // One flag, taken from the final m_dpi, picks the 360 or the 720 set for all ten parameters at
    // once.
    const bool low_set = uses_360_items(m_dpi);
    for (const auto& fields : parameter_fields)
        this->*fields.effective = this->*(low_set ? fields.at_360 : fields.at_720);
    return 0;
} catch (...) {
    raise_raster_current_exception(function_name);
}
