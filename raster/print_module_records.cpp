// The numbers of the print module's records: job settings, paper geometry,
// paper configuration and page settings.
#include "raster_driver.h"

#include "media_parameter_tables.h"
#include "paper_size_lists.h"
#include "print_media_rules.h"
#include "print_module_texts.h"
#include "raster_state.h"
#include "value_lists.h"

#include "odrin/plotter_definition.h"

#include <cmath>
#include <optional>

namespace {

constexpr double millimetres_per_inch = 25.4;
// Or-ed into option_flags only when m_both_side_process is non-zero.
constexpr std::int32_t both_sides_flag = 0x4;
// Beyond this no page is printed; it keeps the margin sums inside int32.
constexpr double dots_limit = 1 << 30;
// Paper beyond the printable area per 1/360 inch of scale.
constexpr std::int32_t paper_edge_dots = 2 * print_margin_dots_360;
// At 720 dpi, where k is 2, a manual feed adds 480 dots to the paper height.
constexpr std::int32_t manual_feed_extra_dots = 240;
constexpr std::int32_t vellum_sheet_kind = 1; // of the Matte Black lists

struct Media_Area {
    float width = 0.0f; // millimetres, both edges included
    float height = 0.0f;
    int option_flag = 0; // F: the media configuration's further settings are set
};

// All zero when the definition, its plotter configuration or its media configuration is missing.
Media_Area media_area_of(const ZT_Plotter_Definition* definition) {
    const auto configuration = definition ? definition->get_plotter_configuration() : nullptr;
    const auto media = configuration ? configuration->get_media_configuration() : nullptr;
    if (!media)
        return {};
    const ZT_Media_Bounds& bounds = media->get_printable_bounds();
    const auto options = media->get_option_settings();
    // Both bounds count, so x from 0 to 209 gives a width of 210.
    return {bounds.x_max - bounds.x_min + 1.0f, bounds.y_max - bounds.y_min + 1.0f,
            options && options->get_state() != 0 ? 1 : 0};
}

// Dots per 1/360 inch: 1 at 360 dpi, 2 at 720 dpi, nothing at any other.
std::optional<std::int32_t> scale_of(std::int32_t dpi) {
    if (dpi == 360)
        return 1;
    if (dpi == 720)
        return 2;
    return std::nullopt;
}

// Millimetres to dots, truncated; nothing beyond any page.
std::optional<std::int32_t> dots_of(float millimetres, std::int32_t dpi) {
    // Example: 210 mm at 360 dpi gives 210 / 25.4 * 360 = 2976.38, stored as 2976; at 720 dpi it
    // gives 5952.
    const double dots = static_cast<double>(millimetres) / millimetres_per_inch * dpi;
    // The comparison is negated so that NaN, which fails every comparison, is also refused.
    if (!(std::fabs(dots) < dots_limit))
        return std::nullopt;
    return static_cast<std::int32_t>(dots);
}

// Paper and printable sizes in device dots.
struct Paper_Dots {
    std::int32_t width;
    std::int32_t height;
    std::int32_t printable_width;
    std::int32_t printable_height;
};

// The "UserDefined" size: the printable area is the media's, the paper
// around it follows the source's margins.
std::optional<Paper_Dots> user_defined_dots(float width, float height, std::int32_t dpi,
                                            std::int32_t source, std::int32_t k) {
    const std::optional<std::int32_t> w = dots_of(width, dpi);
    const std::optional<std::int32_t> h = dots_of(height, dpi);
    // One side out of range drops the whole size, and fill_paper_geometry then leaves the dot
    // fields untouched.
    if (!w || !h)
        return std::nullopt;
    // Roll paper adds the edge to both sides and save roll only to the width. Borderless paper is
    // narrower than the printable width, because printing runs past its edges. Manual feed adds
    // the edge to the width and the feed extra to the height.
    switch (source) {
    case paper_source_roll:
        return Paper_Dots{*w + paper_edge_dots * k, *h + paper_edge_dots * k, *w, *h};
    case paper_source_save_roll:
        return Paper_Dots{*w + paper_edge_dots * k, *h, *w, *h};
    case paper_source_borderless:
        return Paper_Dots{*w - paper_edge_dots * k, *h, *w, *h};
    // Only manual feed reaches this case: for any other source paper_size_list is empty, and
    // fill_paper_geometry returns before calling this function.
    default:
        return Paper_Dots{*w + paper_edge_dots * k, *h + manual_feed_extra_dots * k, *w, *h};
    }
}

Paper_Dots listed_dots(const Paper_Size_Entry& row, std::int32_t k) {
    // List rows are in 1/360 inch, so a row 100 wide becomes 200 dots at 720 dpi.
    return {row.width * k, row.height * k, row.printable_width * k, row.printable_height * k};
}

std::int32_t value_or_zero(std::span<const Named_Value_Entry> list, std::int32_t index) {
    // An index the list does not hold gives 0.
    return list_value(list, index).value_or(0);
}

// (density / 100 + 1) * 1024, truncated; 0 when it cannot be an int32.
std::int32_t density_factor_of(std::int32_t density) {
    // The divisor is 100.0, so the division is not integer division. Density 20 gives 1.2 * 1024 =
    // 1228.8, stored as 1228; density 0 gives 1024; density -100 gives 0.
    const double factor = (density / 100.0 + 1.0) * 1024.0;
    if (!(std::fabs(factor) < 2147483648.0))
        return 0;
    return static_cast<std::int32_t>(factor);
}

std::int16_t suction_of(std::int32_t vacuum_index) {
    // Indices outside the suction table give 0 rather than reading past it.
    if (vacuum_index < 0 ||
        vacuum_index >= static_cast<std::int32_t>(std::size(print_suction_values)))
        return 0;
    return print_suction_values[vacuum_index];
}

} // namespace

void RASTER_Driver::fill_job_settings(Print_Job_Settings* settings) {
    if (!settings)
        return;
    const Media_Area area = media_area_of(m_plotter_definition);
    // Null when the folder plus the module name does not fit the path buffer.
    settings->module_path =
        store_module_path(raster_state().print_texts.print_module_path, print_module_narrow_name);
    // Must come before media_row_in_use, which reads m_media_row to find its row.
    m_media_row = media_row_index(paper_kind_in_use(*this), m_dpi);

    settings->tag = print_job_settings_tag;
    const Media_Parameter_Row* row = media_row_in_use(*this);
    // Without a row, the media values keep whatever the caller's record already held.
    if (row) {
        settings->job_value_1 = row->job_value_1;
        settings->job_value_2 = row->job_value_2;
        settings->resolution_1 = row->resolution_1;
        settings->resolution_2 = row->resolution_2;
        settings->resolution_3 = row->resolution_3;
        settings->resolution_4 = row->resolution_4;
    }
    // Runs between the two row blocks, so geometry is filled even when no media row exists.
    fill_paper_geometry(area.width, area.height, area.option_flag, settings);
    if (row) {
        settings->media_code = row->media_code;
        settings->job_value_4 = row->job_value_4;
        settings->option_flags = static_cast<std::uint32_t>(row->option_flags);
        // Added after option_flags is copied from the row, so the row's own bits stay.
        if (m_both_side_process != 0)
            settings->option_flags |= both_sides_flag;
        settings->job_value_3 = row->job_value_3;
    }
    settings->marker_5c = print_job_settings_marker;
}

void RASTER_Driver::fill_paper_geometry(float width, float height, int media_option_flag,
                                        Print_Job_Settings* settings) {
    // For an unknown device or source the list is empty and the index check returns. This also
    // keeps m_paper_source within 0 to 3 when it later indexes print_source_flags and
    // print_source_codes.
    const std::span<const Paper_Size_Entry> list = paper_size_list(m_device_id, m_paper_source);
    if (!settings || m_paper_size_index < 0 ||
        static_cast<std::size_t>(m_paper_size_index) >= list.size())
        return;
    const Paper_Size_Entry& row = list[static_cast<std::size_t>(m_paper_size_index)];

    // At any dpi but 360 or 720 the dot sizes and margins stay as they were, but the size and
    // source codes are still written.
    if (const std::optional<std::int32_t> k = scale_of(m_dpi)) {
        const std::optional<Paper_Dots> dots =
            is_user_defined(row) ? user_defined_dots(width, height, m_dpi, m_paper_source, *k)
                                 : listed_dots(row, *k);
        // A user-defined size beyond the dot limit leaves the six size fields untouched.
        if (dots) {
            settings->paper_width = dots->width;
            settings->paper_height = dots->height;
            settings->printable_width = dots->printable_width;
            settings->printable_height = dots->printable_height;
            settings->printable_width_again = dots->printable_width;
            settings->printable_height_again = dots->printable_height;
        }
        // Roll and manual feed get the ordinary margin, borderless paper only the borderless
        // margin, and save roll neither.
        const bool margined =
            m_paper_source == paper_source_roll || m_paper_source == paper_source_manual;
        settings->reserved_34 = 0;
        settings->margin = margined ? print_margin_dots_360 * *k : 0;
        settings->borderless_margin =
            m_paper_source == paper_source_borderless ? print_margin_dots_360 * *k : 0;
    }
    settings->paper_size_code = row.paper_size_code;
    // The media option flag picks the column: 0 when the media's further settings are unset, 1
    // when they are set.
    settings->source_flags = print_source_flags[m_paper_source][media_option_flag != 0 ? 1 : 0];
    settings->source_code = print_source_codes[m_paper_source];
}

void RASTER_Driver::fill_paper_config(Print_Paper_Config* config) {
    if (!config)
        return;
    config->tag = print_paper_config_tag;
    config->config_id = print_paper_config_id;
    config->density_factor = density_factor_of(m_ink_density);
    config->feed_offset = static_cast<std::int16_t>(m_feed_offset);
    config->path_delay_time = static_cast<std::int16_t>(m_path_delay_time);
    config->paper_thickness = static_cast<std::int16_t>(m_paper_thick);
    config->suction = suction_of(m_vacuum_index);
    config->platen_gap =
        static_cast<std::int16_t>(value_or_zero(platen_gap_list, m_platen_gap_mode));
    config->roll_tension =
        static_cast<std::int16_t>(value_or_zero(roll_tension_list, m_roll_tension_mode));
}

void RASTER_Driver::fill_page_settings(Print_Page_Settings* settings) {
    if (!settings)
        return;
    const Media_Parameter_Row* row = media_row_in_use(*this);
    const std::int32_t page_color_code = row ? row->page_color_code : 0;
    const bool color_print = m_color_print != 0;
    // Vellum with the Matte Black cartridge takes the media row's page colour code even in colour
    // printing.
    const bool vellum_on_matte_black =
        m_cartrige_opt == cartridge_matte_black && m_mk_kind == vellum_sheet_kind;

    settings->tag = print_page_settings_tag;
    // Colour printing takes the colour-correction value; monochrome printing and vellum on Matte
    // Black take the row's code, or 0 without a row.
    settings->color_mode = color_print && !vellum_on_matte_black
                               ? value_or_zero(color_mode_list, m_color_correct_mode)
                               : page_color_code;
    settings->reserved_08 = 0;
    settings->page_marker = print_page_settings_marker;
    settings->gamma =
        !color_print && uses_mono_gamma_list(*this) ? 0 : value_or_zero(gamma_list, m_gamma_mode);
}
