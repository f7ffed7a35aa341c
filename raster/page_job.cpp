#include "page_job.h"

#include "band_buffer.h"
#include "copies_spool.h"
#include "page_output_errors.h"
#include "print_record_patches.h"
#include "progress_window.h"
#include "raster_driver.h"
#include "raster_row_reader.h"
#include "raster_state.h"
#include "resdll/resource.h"

namespace {

struct Page_Records {
    Print_Job_Settings job_settings{};
    Print_Paper_Config paper_config{};
    Print_Job_Info job_info{};
    Print_Module_Setup module_setup{};
    Print_Page_Settings page_settings{};
    Print_Mono_Gamma_Option mono_gamma_option{};
};

// A result other than success throws the module's error text.
void check_module_result(std::int32_t result) {
    if (result != print_module_ok)
        raise_page_output_error(print_module_error_text(result));
}

void fill_job_records(RASTER_Driver& driver, Page_Records& records) {
    driver.fill_job_settings(&records.job_settings);
    driver.fill_paper_config(&records.paper_config);
    driver.fill_job_info(&records.job_info);
    complete_job_settings(driver, records.job_settings, records.paper_config, records.job_info);
    driver.fill_module_paths(&records.module_setup);
}

void fill_page_records(RASTER_Driver& driver, Page_Records& records) {
    driver.fill_page_settings(&records.page_settings);
    complete_page_settings(driver, records.page_settings, records.mono_gamma_option);
}

// A job that InitJob opened. However the page leaves, the job ends with
// TerminatePage and DestroyJob, unless the module refused a call: after
// that it is not called again.
class Open_Job {
  public:
    Open_Job(const Print_Module_Entry_Points& module, Print_Job_Handle job) noexcept
        : m_module(module), m_job(job) {}
    ~Open_Job() {
        if (m_refused)
            return;
        m_module.terminate_page(m_job);
        m_module.destroy_job(m_job);
    }
    Open_Job(const Open_Job&) = delete;
    Open_Job& operator=(const Open_Job&) = delete;

    Print_Job_Handle handle() const noexcept { return m_job; }
    // The module's answer to a call on the job; a refusal throws.
    void expect_success(std::int32_t result) {
        m_refused = result != print_module_ok;
        check_module_result(result);
    }

  private:
    const Print_Module_Entry_Points& m_module;
    Print_Job_Handle m_job;
    bool m_refused = false;
};

// Every row sent closes an output chunk, and so does the last odd row's band.
// The last row of the page image is never sent.
void send_rows(RASTER_Driver& driver, const Print_Module_Entry_Points& module, Open_Job& job,
               Raster_Row_Reader& rows, Band_Buffer& bands, Progress_Window& progress) {
    // Roll paper borderless sends one row less; establish_configuration
    // sets the height again.
    if (driver.m_paper_source == print_borderless_source)
        --driver.m_window_height;
    const int depth = page_pixel_depth(driver.m_color_system);
    const int grey = raster_state().page_colors.grey_output;
    Copies_Spool& spool = raster_state().spool;
    std::int32_t band_top = 0;
    int waiting_rows = 0;
    for (std::int32_t row = driver.m_window_offset_y;
         row < driver.m_window_height - driver.m_window_offset_y; ++row) {
        progress.row_step();
        if (driver.is_cancelled() != 0) {
            driver.m_copies = 1;
            return;
        }
        if (!rows.read_row(depth, grey, driver.m_window_width, bands.row(waiting_rows)))
            return;
        if (++waiting_rows == print_band_max_rows) {
            job.expect_success(bands.send(module.band_out, job.handle(), band_top, waiting_rows));
            band_top += waiting_rows;
            waiting_rows = 0;
        }
        spool.close_chunk();
    }
    if (waiting_rows != 0) {
        job.expect_success(bands.send(module.band_out, job.handle(), band_top, waiting_rows));
        spool.close_chunk();
    }
}

} // namespace

void run_print_job(RASTER_Driver& driver, const Print_Module_Entry_Points& module,
                   Raster_Row_Reader& rows, Progress_Window& progress, int progress_template_id) {
    Page_Records records;
    fill_job_records(driver, records);
    Print_Job_Handle handle = nullptr;
    check_module_result(module.init_job(&handle, &records.job_settings, &records.module_setup));
    // The output of the job's end is the last chunk.
    Open_Job job(module, handle);
    fill_page_records(driver, records);
    job.expect_success(module.init_page(job.handle(), &records.page_settings));
    // Freed before the job ends.
    const std::unique_ptr<Band_Buffer> bands =
        Band_Buffer::create(driver.m_window_width, driver.m_band_width);
    if (!bands)
        raise_page_output_message(IDS_ERR_MEMORY_ALLOCATION);
    progress.open(progress_template_id, driver.m_window_height, driver.m_copies);
    // The first chunk holds what InitJob and InitPage produced.
    raster_state().spool.close_chunk();
    send_rows(driver, module, job, rows, *bands, progress);
}
