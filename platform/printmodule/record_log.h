// A test control that reaches a module loaded in another process: when the
// environment variable VELKO_PRINT_MODULE_LOG names a file, every accepted
// InitJob and InitPage appends one line to it with the values of its
// records, as NAME=VALUE pairs:
//
//   InitJob resolution=360x360 media_code=2 paper_size_code=4 source_code=0
//       density_factor=100 feed_offset=0 path_delay_time=0 paper_thickness=2
//       suction=0 platen_gap=1 roll_tension=0
//   InitPage color_mode=0 gamma=1 mono_gamma=none
//
// (one line each). A file that cannot be written is skipped.
#pragma once

#include "printmodule/print_module_records.h"

namespace print_module {

void log_job_records(const Print_Job_Settings& settings) noexcept;
void log_page_records(const Print_Page_Settings& settings) noexcept;

} // namespace print_module
