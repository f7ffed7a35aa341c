// Records exchanged with the print module. They are a wire format shared by
// the driver and the module: little-endian integers, 64-bit pointers, fixed
// offsets, and every byte without a value of its own (the reserved members)
// is 0. The driver zero-fills a record before it fills it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
// The module hands its output to this callback: a value of its own, the bytes
// and their count. The driver's callback answers 1.
using Print_Output_Callback = std::int32_t (*)(void* module_value, const void* bytes,
                                               std::int32_t count);
}

// Attached to the job settings for roll paper borderless.
struct Print_Borderless_Option {
    std::uint32_t kind; // print_borderless_option_kind
    std::int32_t reserved_04;
    std::int32_t reserved_08;
};
static_assert(sizeof(Print_Borderless_Option) == 12);
static_assert(offsetof(Print_Borderless_Option, kind) == 0x00);
static_assert(offsetof(Print_Borderless_Option, reserved_04) == 0x04);
static_assert(offsetof(Print_Borderless_Option, reserved_08) == 0x08);

struct Print_Paper_Config {
    std::int16_t tag; // print_paper_config_tag
    std::uint8_t reserved_02[2];
    std::int32_t config_id; // print_paper_config_id
    std::int32_t density_factor;
    std::int16_t feed_offset;
    std::int16_t path_delay_time;
    std::int16_t paper_thickness;
    std::int16_t suction;
    std::uint8_t reserved_14[6];
    std::int16_t platen_gap;
    std::uint8_t reserved_1c[4];
    std::int16_t roll_tension;
    std::uint8_t reserved_22[6];
};
static_assert(sizeof(Print_Paper_Config) == 40);
static_assert(offsetof(Print_Paper_Config, tag) == 0x00);
static_assert(offsetof(Print_Paper_Config, config_id) == 0x04);
static_assert(offsetof(Print_Paper_Config, density_factor) == 0x08);
static_assert(offsetof(Print_Paper_Config, feed_offset) == 0x0C);
static_assert(offsetof(Print_Paper_Config, path_delay_time) == 0x0E);
static_assert(offsetof(Print_Paper_Config, paper_thickness) == 0x10);
static_assert(offsetof(Print_Paper_Config, suction) == 0x12);
static_assert(offsetof(Print_Paper_Config, reserved_14) == 0x14);
static_assert(offsetof(Print_Paper_Config, platen_gap) == 0x1A);
static_assert(offsetof(Print_Paper_Config, reserved_1c) == 0x1C);
static_assert(offsetof(Print_Paper_Config, roll_tension) == 0x20);
static_assert(offsetof(Print_Paper_Config, reserved_22) == 0x22);

// Narrow texts with their lengths in bytes, without the NUL.
struct Print_Job_Info {
    std::int16_t tag; // print_job_info_tag
    std::uint8_t reserved_02[6];
    std::uint8_t reserved_08[8];
    std::int32_t reserved_10;
    std::uint8_t reserved_14[4];
    const char* user_name;
    std::int32_t user_name_length;
    std::uint8_t reserved_24[4];
    const char* job_name;
    std::int32_t job_name_length;
    std::uint8_t reserved_34[4];
    const char* computer_name;
    std::int32_t computer_name_length;
    std::uint8_t reserved_44[8];
    std::uint8_t reserved_4c[4];
    const char* driver_text;
    std::int32_t driver_text_length;
    std::uint8_t reserved_5c[4];
    const char* os_text;
    std::int32_t os_text_length;
    std::uint8_t reserved_6c[4];
};
static_assert(sizeof(Print_Job_Info) == 112);
static_assert(offsetof(Print_Job_Info, tag) == 0x00);
static_assert(offsetof(Print_Job_Info, reserved_08) == 0x08);
static_assert(offsetof(Print_Job_Info, reserved_10) == 0x10);
static_assert(offsetof(Print_Job_Info, user_name) == 0x18);
static_assert(offsetof(Print_Job_Info, user_name_length) == 0x20);
static_assert(offsetof(Print_Job_Info, job_name) == 0x28);
static_assert(offsetof(Print_Job_Info, job_name_length) == 0x30);
static_assert(offsetof(Print_Job_Info, computer_name) == 0x38);
static_assert(offsetof(Print_Job_Info, computer_name_length) == 0x40);
static_assert(offsetof(Print_Job_Info, reserved_44) == 0x44);
static_assert(offsetof(Print_Job_Info, driver_text) == 0x50);
static_assert(offsetof(Print_Job_Info, driver_text_length) == 0x58);
static_assert(offsetof(Print_Job_Info, os_text) == 0x60);
static_assert(offsetof(Print_Job_Info, os_text_length) == 0x68);

// Second argument of InitJob.
struct Print_Job_Settings {
    std::int16_t tag; // print_job_settings_tag
    std::uint8_t reserved_02[2];
    std::int32_t job_value_1;
    std::int32_t job_value_2; // print_grey_job_value_2 for a page sent in grey
    std::int32_t resolution_1;
    std::int32_t resolution_2;
    std::int32_t resolution_3;
    std::int32_t resolution_4;
    std::int32_t paper_width; // dots
    std::int32_t paper_height;
    std::int32_t printable_width;
    std::int32_t printable_height;
    std::int32_t printable_width_again;
    std::int32_t printable_height_again;
    std::int32_t reserved_34;
    std::int32_t margin;
    std::int32_t media_code;
    std::int32_t job_value_4;
    std::int32_t reserved_44;
    std::uint32_t option_flags;
    std::uint32_t source_flags;
    std::int32_t reserved_50;
    std::int32_t source_code;
    std::int32_t paper_size_code;
    std::int16_t marker_5c; // print_job_settings_marker
    std::uint8_t reserved_5e[2];
    std::uint8_t reserved_60[8];
    std::int32_t job_value_3;
    std::uint8_t reserved_6c[4];
    const Print_Borderless_Option* borderless_option;
    std::int32_t borderless_margin;
    std::uint8_t reserved_7c[4];
    std::uint8_t reserved_80[8];
    const Print_Paper_Config* paper_config;
    const Print_Job_Info* job_info;
    std::uint8_t reserved_98[8];
    std::int32_t reserved_a0;
    std::uint8_t reserved_a4[4];
    std::uint8_t reserved_a8[8];
    std::int32_t reserved_b0;
    std::uint8_t reserved_b4[4];
    const char* module_path; // the print module's own path
};
static_assert(sizeof(Print_Job_Settings) == 192);
static_assert(offsetof(Print_Job_Settings, tag) == 0x00);
static_assert(offsetof(Print_Job_Settings, job_value_1) == 0x04);
static_assert(offsetof(Print_Job_Settings, job_value_2) == 0x08);
static_assert(offsetof(Print_Job_Settings, resolution_1) == 0x0C);
static_assert(offsetof(Print_Job_Settings, resolution_2) == 0x10);
static_assert(offsetof(Print_Job_Settings, resolution_3) == 0x14);
static_assert(offsetof(Print_Job_Settings, resolution_4) == 0x18);
static_assert(offsetof(Print_Job_Settings, paper_width) == 0x1C);
static_assert(offsetof(Print_Job_Settings, paper_height) == 0x20);
static_assert(offsetof(Print_Job_Settings, printable_width) == 0x24);
static_assert(offsetof(Print_Job_Settings, printable_height) == 0x28);
static_assert(offsetof(Print_Job_Settings, printable_width_again) == 0x2C);
static_assert(offsetof(Print_Job_Settings, printable_height_again) == 0x30);
static_assert(offsetof(Print_Job_Settings, reserved_34) == 0x34);
static_assert(offsetof(Print_Job_Settings, margin) == 0x38);
static_assert(offsetof(Print_Job_Settings, media_code) == 0x3C);
static_assert(offsetof(Print_Job_Settings, job_value_4) == 0x40);
static_assert(offsetof(Print_Job_Settings, reserved_44) == 0x44);
static_assert(offsetof(Print_Job_Settings, option_flags) == 0x48);
static_assert(offsetof(Print_Job_Settings, source_flags) == 0x4C);
static_assert(offsetof(Print_Job_Settings, reserved_50) == 0x50);
static_assert(offsetof(Print_Job_Settings, source_code) == 0x54);
static_assert(offsetof(Print_Job_Settings, paper_size_code) == 0x58);
static_assert(offsetof(Print_Job_Settings, marker_5c) == 0x5C);
static_assert(offsetof(Print_Job_Settings, reserved_60) == 0x60);
static_assert(offsetof(Print_Job_Settings, job_value_3) == 0x68);
static_assert(offsetof(Print_Job_Settings, borderless_option) == 0x70);
static_assert(offsetof(Print_Job_Settings, borderless_margin) == 0x78);
static_assert(offsetof(Print_Job_Settings, reserved_80) == 0x80);
static_assert(offsetof(Print_Job_Settings, paper_config) == 0x88);
static_assert(offsetof(Print_Job_Settings, job_info) == 0x90);
static_assert(offsetof(Print_Job_Settings, reserved_98) == 0x98);
static_assert(offsetof(Print_Job_Settings, reserved_a0) == 0xA0);
static_assert(offsetof(Print_Job_Settings, reserved_a8) == 0xA8);
static_assert(offsetof(Print_Job_Settings, reserved_b0) == 0xB0);
static_assert(offsetof(Print_Job_Settings, module_path) == 0xB8);

// Third argument of InitJob.
struct Print_Module_Setup {
    const char* aux_module_path_1; // folder + "V_AUX002.DLL"
    const char* aux_module_path_2; // folder + "V_AUX003.DLL"
    // Narrow paths ended by a null pointer: folder + "V_AUX004.DLL" in
    // 8-bit colour mode, else the folder alone.
    const char* const* module_list;
    std::int32_t setup_marker; // print_module_setup_marker
    std::uint8_t reserved_1c[4];
    Print_Output_Callback output_callback;
    std::uint8_t reserved_28[8];
};
static_assert(sizeof(Print_Module_Setup) == 48);
static_assert(offsetof(Print_Module_Setup, aux_module_path_1) == 0x00);
static_assert(offsetof(Print_Module_Setup, aux_module_path_2) == 0x08);
static_assert(offsetof(Print_Module_Setup, module_list) == 0x10);
static_assert(offsetof(Print_Module_Setup, setup_marker) == 0x18);
static_assert(offsetof(Print_Module_Setup, output_callback) == 0x20);
static_assert(offsetof(Print_Module_Setup, reserved_28) == 0x28);

// Attached to the page settings in monochrome printing on papers that use
// the monochrome gamma list.
struct Print_Mono_Gamma_Option {
    std::int32_t kind; // print_mono_gamma_option_kind
    std::int32_t reserved_04;
    std::int32_t reserved_08;
    std::int32_t mono_gamma;
    std::uint8_t reserved_10[24];
};
static_assert(sizeof(Print_Mono_Gamma_Option) == 40);
static_assert(offsetof(Print_Mono_Gamma_Option, kind) == 0x00);
static_assert(offsetof(Print_Mono_Gamma_Option, reserved_04) == 0x04);
static_assert(offsetof(Print_Mono_Gamma_Option, reserved_08) == 0x08);
static_assert(offsetof(Print_Mono_Gamma_Option, mono_gamma) == 0x0C);
static_assert(offsetof(Print_Mono_Gamma_Option, reserved_10) == 0x10);

// Second argument of InitPage.
struct Print_Page_Settings {
    std::int16_t tag; // print_page_settings_tag
    std::uint8_t reserved_02[2];
    std::int32_t color_mode;
    std::int32_t reserved_08;
    std::int32_t page_marker; // print_page_settings_marker
    std::uint8_t reserved_10[24];
    std::int32_t gamma;
    std::uint8_t reserved_2c[44];
    const Print_Mono_Gamma_Option* mono_gamma_option;
};
static_assert(sizeof(Print_Page_Settings) == 96);
static_assert(offsetof(Print_Page_Settings, tag) == 0x00);
static_assert(offsetof(Print_Page_Settings, color_mode) == 0x04);
static_assert(offsetof(Print_Page_Settings, reserved_08) == 0x08);
static_assert(offsetof(Print_Page_Settings, page_marker) == 0x0C);
static_assert(offsetof(Print_Page_Settings, reserved_10) == 0x10);
static_assert(offsetof(Print_Page_Settings, gamma) == 0x28);
static_assert(offsetof(Print_Page_Settings, reserved_2c) == 0x2C);
static_assert(offsetof(Print_Page_Settings, mono_gamma_option) == 0x58);

// Band records: one band of one or two rows of 4-byte pixels R, G, B, 0.
struct Print_Band_Header {
    std::int32_t reserved_00;
    std::int32_t reserved_04;
    std::int32_t width; // pixels
    std::int32_t rows;
};
static_assert(sizeof(Print_Band_Header) == 16);
static_assert(offsetof(Print_Band_Header, width) == 0x08);
static_assert(offsetof(Print_Band_Header, rows) == 0x0C);

struct Print_Band_Data {
    std::int32_t stride; // bytes from one row to the next: width * 4
    std::uint8_t reserved_04[4];
    const std::uint8_t* pixels;
};
static_assert(sizeof(Print_Band_Data) == 16);
static_assert(offsetof(Print_Band_Data, stride) == 0x00);
static_assert(offsetof(Print_Band_Data, reserved_04) == 0x04);
static_assert(offsetof(Print_Band_Data, pixels) == 0x08);

// The band's place on the page: rows top to bottom (exclusive), columns
// left to right (exclusive).
struct Print_Band_Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};
static_assert(sizeof(Print_Band_Rect) == 16);
static_assert(offsetof(Print_Band_Rect, left) == 0x00);
static_assert(offsetof(Print_Band_Rect, top) == 0x04);
static_assert(offsetof(Print_Band_Rect, right) == 0x08);
static_assert(offsetof(Print_Band_Rect, bottom) == 0x0C);

struct Print_Band_Extra {
    std::uint8_t reserved_00[8];
    std::int32_t reserved_08;
    std::uint8_t reserved_0c[4];
};
static_assert(sizeof(Print_Band_Extra) == 16);
static_assert(offsetof(Print_Band_Extra, reserved_08) == 0x08);

inline constexpr std::size_t print_band_pixel_bytes = 4;
inline constexpr int print_band_max_rows = 2;

// Fixed values of the records.
inline constexpr std::int16_t print_job_settings_tag = 8;
inline constexpr std::int16_t print_paper_config_tag = 3;
inline constexpr std::int16_t print_job_info_tag = 4;
inline constexpr std::int16_t print_page_settings_tag = 3;
inline constexpr std::int16_t print_job_settings_marker = -1;
inline constexpr std::int32_t print_paper_config_id = 1183;
inline constexpr std::int32_t print_module_setup_marker = 1;
inline constexpr std::int32_t print_page_settings_marker = 3;
inline constexpr std::uint32_t print_borderless_option_kind = 0x00020001;
inline constexpr std::int32_t print_mono_gamma_option_kind = 1;

// A page sent in grey has this value at job_value_2 of the job settings.
inline constexpr std::int32_t print_grey_job_value_2 = 0;
inline void apply_grey_patch(Print_Job_Settings& settings) {
    settings.job_value_2 = print_grey_job_value_2;
}

// The same option record serves every borderless page.
inline constexpr Print_Borderless_Option print_borderless_option{print_borderless_option_kind, 0,
                                                                 0};
inline constexpr Print_Mono_Gamma_Option make_mono_gamma_option(std::int32_t mono_gamma) {
    Print_Mono_Gamma_Option option{};
    option.kind = print_mono_gamma_option_kind;
    option.mono_gamma = mono_gamma;
    return option;
}

// Longest texts of the job information, in bytes without the NUL.
inline constexpr std::size_t print_job_name_limit = 126;     // ANSI code page
inline constexpr std::size_t print_user_name_limit = 62;     // code page 1252
inline constexpr std::size_t print_computer_name_limit = 32; // code page 1252
inline constexpr std::size_t print_os_text_limit = 31;       // "WinNT.<major>.<minor>"
// Room for each narrow module path, NUL included.
inline constexpr std::size_t print_module_path_capacity = 1024;

inline constexpr char print_driver_text[] = "VELKO ZDI 1.00";
inline constexpr std::size_t print_driver_text_length = sizeof(print_driver_text) - 1;
inline constexpr char print_module_narrow_name[] = "V_PMOD01.DLL";
inline constexpr char print_aux_module_1_name[] = "V_AUX002.DLL";
inline constexpr char print_aux_module_2_name[] = "V_AUX003.DLL";
inline constexpr char print_color8_module_name[] = "V_AUX004.DLL";

// Paper source (0 roll paper, 1 save roll paper, 2 roll paper borderless,
// 3 manual feed) -> source code and source flags (without and with the
// media option flag).
inline constexpr int print_paper_sources = 4;
inline constexpr std::int32_t print_source_codes[print_paper_sources] = {530, 256, 531, 4};
inline constexpr std::uint32_t print_source_flags[print_paper_sources][2] = {
    {0x80000000u, 0x80000020u},
    {0x80000801u, 0x80000821u},
    {0x80000411u, 0x80000431u},
    {0x80000010u, 0x80000010u},
};
inline constexpr int print_borderless_source = 2;

// Margins are this many dots at 360 dpi, twice as many at 720 dpi.
inline constexpr std::int32_t print_margin_dots_360 = 42;

// Suction by vacuum index 0 to 4; any other index sends 0.
inline constexpr std::int16_t print_suction_values[] = {100, 84, 66, 50, 34};
