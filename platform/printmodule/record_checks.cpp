/*
 * Checks the driver's records field by field, then reduces each to the few values the job uses.
 * For a job that is Job_Parameters, for a page Page_Parameters, and for a band a Band. Each check
 * either returns or refuses the call, naming the field and what was expected. check_job checks the
 * job settings before the module set-up, and reads fields only after both pass. check_page ties
 * the page's colour mode to its gamma option. check_band ties each band to the row after the
 * previous one.
 */
#include "record_checks.h"

#include "module_location.h"
#include "printmodule/print_module_interface.h"
#include "rejection.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace print_module {

namespace {

// The only resolutions accepted, for both resolution fields.
constexpr std::int32_t supported_resolutions[] = {360, 720};
// Colour mode codes of the page settings; the last two print in grey.
constexpr std::int32_t color_mode_codes[] = {0, 2, 4, 7};
// Must stay a subset of color_mode_codes, or a grey mode would be refused before it is read.
constexpr std::int32_t grey_color_modes[] = {4, 7};

template <typename Value, std::size_t Count>
bool is_one_of(Value value, const Value (&values)[Count]) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

// The list of allowed values is built only on failure, as in "0 or 2 or 4 or 7".
template <typename Value, std::size_t Count>
void expect_one_of(std::string_view field, Value value, const Value (&values)[Count]) {
    if (is_one_of(value, values))
        return;
    std::string expected;
    for (const Value allowed : values)
        expected += (expected.empty() ? "" : " or ") + std::to_string(allowed);
    reject_value(field, value, expected);
}

void expect_dots(std::string_view field, std::int32_t dots) {
    // Both bounds are inclusive: 1 and max_page_dots pass, 0 does not.
    if (dots < 1 || dots > max_page_dots)
        reject_value(field, dots, "1 to " + std::to_string(max_page_dots));
}

void check_text(std::string_view field, const char* text, std::int32_t length, std::size_t limit) {
    expect_present(field, text);
    // Reading at most limit + 1 bytes lets text of exactly `limit` bytes pass, while longer text
    // or text with no terminator in range is refused. The declared length must then equal the
    // measured one, so "abc" needs 3.
    const std::size_t actual = strnlen(text, limit + 1);
    if (actual > limit)
        reject(print_module_unidentified_error,
               std::string(field) + " is longer than " + std::to_string(limit) + " bytes");
    expect_equal(std::string(field) + "_length", length, static_cast<std::int32_t>(actual));
}

void check_paper_config(const Print_Paper_Config* config) {
    expect_present("Print_Job_Settings.paper_config", config);
    expect_equal("Print_Paper_Config.tag", config->tag, print_paper_config_tag);
    expect_equal("Print_Paper_Config.config_id", config->config_id, print_paper_config_id);
    // The density factor must be positive. A suction of 0 is accepted as it is; any other value
    // must be listed.
    if (config->density_factor <= 0)
        reject_value("Print_Paper_Config.density_factor", config->density_factor, "above 0");
    if (config->suction != 0)
        expect_one_of("Print_Paper_Config.suction", config->suction, print_suction_values);
    expect_zero("Print_Paper_Config.reserved_02", config->reserved_02);
    expect_zero("Print_Paper_Config.reserved_14", config->reserved_14);
    expect_zero("Print_Paper_Config.reserved_1c", config->reserved_1c);
    expect_zero("Print_Paper_Config.reserved_22", config->reserved_22);
}

void check_job_info(const Print_Job_Info* info) {
    expect_present("Print_Job_Settings.job_info", info);
    expect_equal("Print_Job_Info.tag", info->tag, print_job_info_tag);
    check_text("Print_Job_Info.user_name", info->user_name, info->user_name_length,
               print_user_name_limit);
    check_text("Print_Job_Info.job_name", info->job_name, info->job_name_length,
               print_job_name_limit);
    check_text("Print_Job_Info.computer_name", info->computer_name, info->computer_name_length,
               print_computer_name_limit);
    // The limit here is the expected text's own length, and strcmp then demands that exact text.
    check_text("Print_Job_Info.driver_text", info->driver_text, info->driver_text_length,
               print_driver_text_length);
    if (std::strcmp(info->driver_text, print_driver_text) != 0)
        reject(print_module_unidentified_error, std::string("Print_Job_Info.driver_text is \"") +
                                                    info->driver_text + "\", expected \"" +
                                                    print_driver_text + "\"");
    check_text("Print_Job_Info.os_text", info->os_text, info->os_text_length, print_os_text_limit);
    expect_zero("Print_Job_Info.reserved_02", info->reserved_02);
    expect_zero("Print_Job_Info.reserved_08", info->reserved_08);
    expect_zero("Print_Job_Info.reserved_10", info->reserved_10);
    expect_zero("Print_Job_Info.reserved_14", info->reserved_14);
    expect_zero("Print_Job_Info.reserved_24", info->reserved_24);
    expect_zero("Print_Job_Info.reserved_34", info->reserved_34);
    expect_zero("Print_Job_Info.reserved_44", info->reserved_44);
    expect_zero("Print_Job_Info.reserved_4c", info->reserved_4c);
    expect_zero("Print_Job_Info.reserved_5c", info->reserved_5c);
    expect_zero("Print_Job_Info.reserved_6c", info->reserved_6c);
}

// Source code, its flags, both margins and the borderless option agree.
void check_paper_source(const Print_Job_Settings& settings, std::int32_t margin_dots) {
    expect_one_of("Print_Job_Settings.source_code", settings.source_code, print_source_codes);
    // This runs after expect_one_of, so the code is in the array and its index is valid; that
    // index picks the flags table for this source.
    const auto* code = std::find(std::begin(print_source_codes), std::end(print_source_codes),
                                 settings.source_code);
    const auto source = static_cast<int>(code - std::begin(print_source_codes));
    expect_one_of("Print_Job_Settings.source_flags", settings.source_flags,
                  print_source_flags[source]);
    const bool borderless = source == print_borderless_source;
    // Only the first and fourth source codes take the ordinary margin, and only the borderless
    // source takes the borderless margin; every other case must be 0.
    const bool margined = settings.source_code == print_source_codes[0] ||
                          settings.source_code == print_source_codes[3];
    expect_equal("Print_Job_Settings.margin", settings.margin, margined ? margin_dots : 0);
    expect_equal("Print_Job_Settings.borderless_margin", settings.borderless_margin,
                 borderless ? margin_dots : 0);
    const Print_Borderless_Option* option = settings.borderless_option;
    // The borderless option must be null for any other source, and for the borderless source it
    // must be present with its kind set and its reserved fields zero.
    if (!borderless) {
        if (option != nullptr)
            reject(print_module_unidentified_error,
                   "Print_Job_Settings.borderless_option is set for source code " +
                       std::to_string(settings.source_code));
        return;
    }
    expect_present("Print_Job_Settings.borderless_option", option);
    expect_equal("Print_Borderless_Option.kind", option->kind, print_borderless_option_kind);
    expect_zero("Print_Borderless_Option.reserved_04", option->reserved_04);
    expect_zero("Print_Borderless_Option.reserved_08", option->reserved_08);
}

void check_job_settings(const Print_Job_Settings* settings) {
    expect_present("InitJob's job settings", settings);
    const Print_Job_Settings& s = *settings;
    expect_equal("Print_Job_Settings.tag", s.tag, print_job_settings_tag);
    expect_equal("Print_Job_Settings.marker_5c", s.marker_5c, print_job_settings_marker);
    expect_one_of("Print_Job_Settings.resolution_1", s.resolution_1, supported_resolutions);
    expect_one_of("Print_Job_Settings.resolution_2", s.resolution_2, supported_resolutions);
    expect_dots("Print_Job_Settings.paper_width", s.paper_width);
    expect_dots("Print_Job_Settings.paper_height", s.paper_height);
    expect_dots("Print_Job_Settings.printable_width", s.printable_width);
    expect_dots("Print_Job_Settings.printable_height", s.printable_height);
    expect_equal("Print_Job_Settings.printable_width_again", s.printable_width_again,
                 s.printable_width);
    expect_equal("Print_Job_Settings.printable_height_again", s.printable_height_again,
                 s.printable_height);
    // resolution_1 / 360 is 1 at 360 and 2 at 720, so the margin in dots doubles at the higher
    // resolution.
    check_paper_source(s, print_margin_dots_360 * (s.resolution_1 / 360));
    expect_zero("Print_Job_Settings.reserved_02", s.reserved_02);
    expect_zero("Print_Job_Settings.reserved_34", s.reserved_34);
    expect_zero("Print_Job_Settings.reserved_44", s.reserved_44);
    expect_zero("Print_Job_Settings.reserved_50", s.reserved_50);
    expect_zero("Print_Job_Settings.reserved_5e", s.reserved_5e);
    expect_zero("Print_Job_Settings.reserved_60", s.reserved_60);
    expect_zero("Print_Job_Settings.reserved_6c", s.reserved_6c);
    expect_zero("Print_Job_Settings.reserved_7c", s.reserved_7c);
    expect_zero("Print_Job_Settings.reserved_80", s.reserved_80);
    expect_zero("Print_Job_Settings.reserved_98", s.reserved_98);
    expect_zero("Print_Job_Settings.reserved_a0", s.reserved_a0);
    expect_zero("Print_Job_Settings.reserved_a4", s.reserved_a4);
    expect_zero("Print_Job_Settings.reserved_a8", s.reserved_a8);
    expect_zero("Print_Job_Settings.reserved_b0", s.reserved_b0);
    expect_zero("Print_Job_Settings.reserved_b4", s.reserved_b4);
    check_paper_config(s.paper_config);
    check_job_info(s.job_info);
    // The module path must name this module; it is not opened, since the module is already loaded.
    expect_path("Print_Job_Settings.module_path", s.module_path, own_path(), false);
}

// Each byte of `name` becomes one UTF-16 unit.
std::u16string in_own_folder(const char* name) {
    std::u16string path = own_folder();
    path.append(name, name + std::strlen(name));
    return path;
}

void check_module_setup(const Print_Module_Setup* setup) {
    expect_present("InitJob's module set-up", setup);
    expect_path("Print_Module_Setup.aux_module_path_1", setup->aux_module_path_1,
                in_own_folder(print_aux_module_1_name), true);
    expect_path("Print_Module_Setup.aux_module_path_2", setup->aux_module_path_2,
                in_own_folder(print_aux_module_2_name), true);
    expect_present("Print_Module_Setup.module_list", setup->module_list);
    // Only the first entry is read; the list must end right after it.
    const char* listed = setup->module_list[0];
    expect_present("Print_Module_Setup.module_list[0]", listed);
    const std::u16string color8_module = in_own_folder(print_color8_module_name);
    const std::size_t length = strnlen(listed, print_module_path_capacity);
    // A trailing separator means the entry names this folder, which is not opened. Otherwise it
    // must name the color8 module in this folder, and that file must exist.
    const bool names_folder = length > 0 && length < print_module_path_capacity &&
                              (listed[length - 1] == '\\' || listed[length - 1] == '/');
    if (names_folder)
        expect_path("Print_Module_Setup.module_list[0]", listed, own_folder(), false);
    else
        expect_path("Print_Module_Setup.module_list[0]", listed, color8_module, true);
    if (setup->module_list[1] != nullptr)
        reject(print_module_unidentified_error,
               "Print_Module_Setup.module_list has more than one entry");
    expect_equal("Print_Module_Setup.setup_marker", setup->setup_marker, print_module_setup_marker);
    // The cast is only for the presence test.
    expect_present("Print_Module_Setup.output_callback",
                   reinterpret_cast<const void*>(setup->output_callback));
    expect_zero("Print_Module_Setup.reserved_1c", setup->reserved_1c);
    expect_zero("Print_Module_Setup.reserved_28", setup->reserved_28);
}

} // namespace

// Fields are copied only after both records pass.
Job_Parameters check_job(const Print_Job_Settings* settings, const Print_Module_Setup* setup) {
    check_job_settings(settings);
    check_module_setup(setup);
    // media_code is not checked; media_type_of gives "other" for a code it does not know.
    return {settings->resolution_1,
            settings->resolution_2,
            settings->paper_width,
            settings->paper_height,
            settings->printable_width,
            settings->printable_height,
            settings->media_code,
            settings->source_code,
            settings->job_value_2 == print_grey_job_value_2,
            setup->output_callback};
}

Page_Parameters check_page(const Print_Page_Settings* settings, const Job_Parameters& job) {
    expect_present("InitPage's page settings", settings);
    const Print_Page_Settings& s = *settings;
    expect_equal("Print_Page_Settings.tag", s.tag, print_page_settings_tag);
    expect_equal("Print_Page_Settings.page_marker", s.page_marker, print_page_settings_marker);
    expect_one_of("Print_Page_Settings.color_mode", s.color_mode, color_mode_codes);
    expect_zero("Print_Page_Settings.reserved_02", s.reserved_02);
    expect_zero("Print_Page_Settings.reserved_08", s.reserved_08);
    expect_zero("Print_Page_Settings.reserved_10", s.reserved_10);
    expect_zero("Print_Page_Settings.reserved_2c", s.reserved_2c);
    const bool grey_mode = is_one_of(s.color_mode, grey_color_modes);
    // A mono gamma option is allowed only in a grey mode, and then gamma must be 0.
    if (const Print_Mono_Gamma_Option* option = s.mono_gamma_option) {
        if (!grey_mode)
            reject(print_module_unidentified_error,
                   "Print_Page_Settings.mono_gamma_option is set for colour mode " +
                       std::to_string(s.color_mode));
        expect_equal("Print_Page_Settings.gamma", s.gamma, 0);
        expect_equal("Print_Mono_Gamma_Option.kind", option->kind, print_mono_gamma_option_kind);
        expect_zero("Print_Mono_Gamma_Option.reserved_04", option->reserved_04);
        expect_zero("Print_Mono_Gamma_Option.reserved_08", option->reserved_08);
        expect_zero("Print_Mono_Gamma_Option.reserved_10", option->reserved_10);
    }
    // A grey job prints every page in grey, whatever the page's colour mode.
    return {job.grey || grey_mode};
}

Band check_band(const Print_Band_Header* header, const Print_Band_Data* data, const void* reserved,
                const Print_Band_Rect* rect, const Print_Band_Extra* extra, std::int32_t next_row) {
    expect_present("BandOut's band header", header);
    expect_present("BandOut's band data", data);
    expect_present("BandOut's band rectangle", rect);
    expect_present("BandOut's band extra", extra);
    if (reserved != nullptr)
        reject(print_module_unidentified_error, "BandOut's fourth argument is not null");
    expect_zero("Print_Band_Header.reserved_00", header->reserved_00);
    expect_zero("Print_Band_Header.reserved_04", header->reserved_04);
    if (header->width < 1 || header->width > max_page_dots)
        reject_value("Print_Band_Header.width", header->width,
                     "1 to " + std::to_string(max_page_dots));
    if (header->rows < 1 || header->rows > print_band_max_rows)
        reject_value("Print_Band_Header.rows", header->rows,
                     "1 to " + std::to_string(print_band_max_rows));
    // The stride must equal width times the pixel size exactly, so rows are packed with no
    // padding.
    expect_equal("Print_Band_Data.stride", data->stride,
                 header->width * static_cast<std::int32_t>(print_band_pixel_bytes));
    expect_zero("Print_Band_Data.reserved_04", data->reserved_04);
    expect_present("Print_Band_Data.pixels", data->pixels);
    expect_equal("Print_Band_Rect.left", rect->left, 0);
    expect_equal("Print_Band_Rect.right", rect->right, header->width);
    // After a band covering rows 0 to 63, next_row is 64, so the next band needs top 64 and bottom
    // 64 + rows.
    expect_equal("Print_Band_Rect.top", rect->top, next_row);
    expect_equal("Print_Band_Rect.bottom", rect->bottom, next_row + header->rows);
    // The whole extra record must be zero.
    expect_zero("Print_Band_Extra", *extra);
    return {header->width, header->rows, rect->top, data->stride, data->pixels};
}

} // namespace print_module
