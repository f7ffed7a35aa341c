/*
 * Completes a job's and a page's settings records by storing pointers to other records in them, so
 * every linked record must outlive the settings it is hung on. The job gets the paper
 * configuration, the job information, the borderless option for a borderless paper source, and
 * possibly the grey patch. The page gets the monochrome gamma option.
 */
#include "print_record_patches.h"

#include "paper_size_lists.h"
#include "print_media_rules.h"
#include "raster_driver.h"
#include "raster_state.h"
#include "value_lists.h"

void complete_job_settings(const RASTER_Driver& device, Print_Job_Settings& settings,
                           const Print_Paper_Config& config, const Print_Job_Info& info) {
    settings.paper_config = &config;
    settings.job_info = &info;
    if (device.m_paper_source == paper_source_borderless)
        settings.borderless_option = &print_borderless_option;
    const Page_Colors& colors = raster_state().page_colors;
    const bool grey_page = colors.grey_output != 0 || colors.palette_greyed != 0 ||
                           device.m_color_system == ZT_Color_System_Bitonal;
    // A grey page whose paper takes the monochrome gamma list gets no grey patch here.
    if (grey_page && !uses_mono_gamma_list(device))
        apply_grey_patch(settings);
}

void complete_page_settings(const RASTER_Driver& device, Print_Page_Settings& settings,
                            Print_Mono_Gamma_Option& option) {
    if (device.m_color_print != 0 || !uses_mono_gamma_list(device))
        return;
    // A mode that the list does not hold gives an option made from 0.
    option =
        make_mono_gamma_option(list_value(mono_gamma_list, device.m_mono_gamma_mode).value_or(0));
    settings.mono_gamma_option = &option;
}
