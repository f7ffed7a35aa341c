// What page output adds to the filled records of a page before InitJob and
// InitPage: the links between them, the option records, and the grey job of
// a page sent in grey.
#pragma once

#include "printmodule/print_module_records.h"

class RASTER_Driver;

// Links the paper configuration and job information into the job settings,
// hangs the borderless option on them for roll paper borderless, and marks
// the job grey for a grey or bitonal page whose paper does not take the
// monochrome gamma.
void complete_job_settings(const RASTER_Driver& device, Print_Job_Settings& settings,
                           const Print_Paper_Config& config, const Print_Job_Info& info);

// In monochrome printing on a paper that takes the monochrome gamma: fills
// `option` with it and hangs it on the page settings. The option must live
// as long as the settings.
void complete_page_settings(const RASTER_Driver& device, Print_Page_Settings& settings,
                            Print_Mono_Gamma_Option& option);
