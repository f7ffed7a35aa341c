// The raster device: renders every page into one page image and prints it
// through the print module.
//
// The framework creates it with ZD_Create_Plotter_Device, hands it an error
// handler and the plot's definition, establishes its configuration and runs
// pages through it (begin picture, drawing actions, end picture). The state
// is public: the drawing actions are free functions of the framework's
// action table and read and write it directly.
#pragma once

#include "raster_buffer.h"
#include "raster_state.h"

#include "odrin/abort_progress.h"
#include "odrin/custom_configuration.h"
#include "odrin/palette.h"
#include "odrin/plotter_device_data.h"
#include "odrin/plotter_io.h"
#include "odrin/smart_pointer.h"

#include <array>
#include <cstdint>

class ZT_Document_Info;
struct Print_Job_Settings;
struct Print_Paper_Config;
struct Print_Job_Info;
struct Print_Module_Setup;
struct Print_Page_Settings;

// A colour as three bytes: bits 0-7, 8-15 and 16-23 of a 0x00BBGGRR value.
struct RGB_Bytes {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const RGB_Bytes&, const RGB_Bytes&) = default;
};
static_assert(sizeof(RGB_Bytes) == 3);

inline constexpr int substitution_rows = 3;

class RASTER_Driver final : public ZT_Plotter_Device_Data {
  public:
    RASTER_Driver() noexcept;
    ~RASTER_Driver() override;

    RASTER_Driver(const RASTER_Driver&) = delete;
    RASTER_Driver& operator=(const RASTER_Driver&) = delete;

    std::int32_t null_query() override;
    ZT_Renderer_Options& get_renderer_options() override;
    const ZT_Renderer_Options& get_renderer_options() const override;
    ZT_Option_Table& get_option_table() override;
    // The pixel window of the page; 0 when done, errors are thrown.
    std::int32_t establish_configuration() override;
    void begin_picture(ZT_Document_Info* info) override;
    void end_picture() override;
    void update() override;
    void empty_hook() override;
    void set_plotter_definition(ZT_Plotter_Definition* definition) override;
    void set_error_handler(ZT_Smart_Pointer<ZT_Error_Handler> handler) override;
    ZT_Plotter_Definition* get_plotter_definition() override;

    // The page's colour system, palette and image-block action.
    virtual void spd_initialize_palette();
    // 1 when the page's abort object reports a cancel, else 0.
    virtual int is_cancelled() {
        return m_abort_object && m_abort_object->query(ZT_Abort_Progress::query_cancel) != 0 ? 1
                                                                                             : 0;
    }
    virtual void set_current_driver(RASTER_Driver* driver) {
        raster_state().current_driver = driver;
    }
    // 0 when the bytes were written or skipped, 1 when the write failed.
    virtual std::int32_t write_output(const void* bytes, std::int32_t count);
    virtual void read_color_print_flag();
    virtual void read_paper_source();
    virtual void read_paper_size_index();
    virtual void read_copies();
    virtual void fill_job_settings(Print_Job_Settings* settings);
    virtual void fill_paper_geometry(float width, float height, int media_option_flag,
                                     Print_Job_Settings* settings);
    virtual void fill_paper_config(Print_Paper_Config* config);
    virtual void fill_job_info(Print_Job_Info* info);
    virtual void fill_module_paths(Print_Module_Setup* setup);
    virtual void fill_page_settings(Print_Page_Settings* settings);

    ZT_Smart_Pointer<ZT_Plotter_IO> m_plotter_io;
    ZT_Abort_Progress* m_abort_object = nullptr; // the page's, not owned
    std::int32_t m_image_serial = 1;             // never 0
    bool m_media_in_mm = false;
    std::int32_t m_dpi = 0;
    std::int32_t m_background_color = 0; // 0xFFBBGGRR
    std::array<std::int32_t, 3> m_image_model_codes{3, 3, 3};
    ZT_Color_System m_color_system = ZT_Color_System_Indexed_8;
    ZT_Palette m_palette;
    std::int32_t m_window_width = 0;
    std::int32_t m_window_height = 0;
    std::int32_t m_window_offset_x = 0;
    std::int32_t m_window_offset_y = 0;
    std::int32_t m_band_width = 0;
    bool m_write_failed = false;
    std::int32_t m_color_print = 0;
    std::int32_t m_copies = 0;
    std::int32_t m_color_correct_mode = 0;
    std::int32_t m_mk_kind = 0;
    std::int32_t m_pk_kind = 0;
    std::int32_t m_cartrige_opt = 0;
    std::int32_t m_color8_mode = 0;
    std::int32_t m_device_id = 0;
    std::int32_t m_paper_source = 0;
    std::int32_t m_paper_size_index = 0;
    std::int32_t m_media_row = 0;

    // In effect for the page: the 360 dpi or the 720 dpi set below.
    std::int32_t m_gamma_mode = 0;
    std::int32_t m_both_side_process = 0;
    std::int32_t m_vacuum_index = 0;
    std::int32_t m_feed_offset = 0;
    std::int32_t m_path_delay_time = 0;
    std::int32_t m_paper_thick = 0;
    std::int32_t m_ink_density = 0;
    std::int32_t m_platen_gap_mode = 0;
    std::int32_t m_roll_tension_mode = 0;
    std::int32_t m_mono_gamma_mode = 0;

    std::int32_t m_gamma_mode_360 = 0;
    std::int32_t m_gamma_mode_720 = 0;
    std::int32_t m_both_side_process_360 = 0;
    std::int32_t m_both_side_process_720 = 0;
    std::int32_t m_vacuum_index_360 = 0;
    std::int32_t m_vacuum_index_720 = 0;
    std::int32_t m_feed_offset_360 = 0;
    std::int32_t m_feed_offset_720 = 0;
    std::int32_t m_path_delay_time_360 = 0;
    std::int32_t m_path_delay_time_720 = 0;
    std::int32_t m_paper_thick_360 = 0;
    std::int32_t m_paper_thick_720 = 0;
    std::int32_t m_ink_density_360 = 0;
    std::int32_t m_ink_density_720 = 0;
    std::int32_t m_platen_gap_mode_360 = 0;
    std::int32_t m_platen_gap_mode_720 = 0;
    std::int32_t m_roll_tension_mode_360 = 0;
    std::int32_t m_roll_tension_mode_720 = 0;
    std::int32_t m_mono_gamma_mode_360 = 0;
    std::int32_t m_mono_gamma_mode_720 = 0;

    std::int32_t m_paper_kind_mode_mk_color = 0;
    std::int32_t m_paper_kind_mode_mk_mono = 0;
    std::int32_t m_paper_kind_mode_pk_color = 0;
    std::int32_t m_paper_kind_mode_pk_mono = 0;

    // Colour substitution: all to black, or rows of compare and swap colours.
    std::int32_t m_change_color = 0;
    std::int32_t m_draw2black = 0;
    std::array<std::int32_t, substitution_rows> m_convert_color{};
    std::array<RGB_Bytes, substitution_rows> m_compare_color{};
    std::array<RGB_Bytes, substitution_rows> m_swap_color{};
    std::array<std::int32_t, substitution_rows> m_compare_index{};
    std::array<std::int32_t, substitution_rows> m_swap_index{};
    std::int32_t m_black_index = 0;

    Raster_Buffer m_raster; // the page image

  private:
    void read_custom_items(const ZT_Custom_Configurations* items);
    void read_substitution(const ZT_Custom_Configurations* items);
};

extern "C" ZT_Plotter_Device_Data* ZD_Create_Plotter_Device();
