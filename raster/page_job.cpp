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

void expect_success(std::int32_t result) {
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

void end_job(const Print_Module_Entry_Points& module, Print_Job_Handle job) {
    module.terminate_page(job);
    module.destroy_job(job);
}

// Every row sent closes an output chunk, and so does the last odd row's band.
// The last row of the page image is never sent.
void send_rows(RASTER_Driver& driver, const Print_Module_Entry_Points& module, Print_Job_Handle job,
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
            expect_success(bands.send(module.band_out, job, band_top, waiting_rows));
            band_top += waiting_rows;
            waiting_rows = 0;
        }
        spool.close_chunk();
    }
    if (waiting_rows != 0) {
        expect_success(bands.send(module.band_out, job, band_top, waiting_rows));
        spool.close_chunk();
    }
}

} // namespace

void run_print_job(RASTER_Driver& driver, const Print_Module_Entry_Points& module,
                   Raster_Row_Reader& rows, Progress_Window& progress, int progress_template_id) {
    Page_Records records;
    fill_job_records(driver, records);
    Print_Job_Handle job = nullptr;
    expect_success(module.init_job(&job, &records.job_settings, &records.module_setup));
    fill_page_records(driver, records);
    expect_success(module.init_page(job, &records.page_settings));
    {
        const std::unique_ptr<Band_Buffer> bands =
            Band_Buffer::create(driver.m_window_width, driver.m_band_width);
        if (!bands) {
            end_job(module, job);
            raise_page_output_message(IDS_ERR_MEMORY_ALLOCATION);
        }
        progress.open(progress_template_id, driver.m_window_height, driver.m_copies);
        // The first chunk holds what InitJob and InitPage produced.
        raster_state().spool.close_chunk();
        send_rows(driver, module, job, rows, *bands, progress);
    }
    // The output of the job's end is the last chunk.
    end_job(module, job);
}
