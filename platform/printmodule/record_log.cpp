/*
 * Each accepted InitJob and InitPage record set becomes one NAME=VALUE line, written by append to
 * the file named in VELKO_PRINT_MODULE_LOG. No file handle is kept between calls: every line reads
 * the variable, opens the file, writes and closes it.
 */
#include "record_log.h"

#include <cstdio>
#include <cstdlib>

namespace print_module {

namespace {

constexpr const char* log_variable = "VELKO_PRINT_MODULE_LOG";

// Appends one line; nothing when no log is asked for or it cannot be opened.
template <class... Values> void append(const char* format, Values... values) noexcept {
    // The variable is read on every call, so setting or clearing it takes effect from the next
    // logged call.
    const char* path = std::getenv(log_variable);
    if (path == nullptr || path[0] == '\0')
        return;
    // Mode "a" creates a missing file and adds to the end of an existing one.
    std::FILE* log = std::fopen(path, "a");
    if (log == nullptr)
        return;
    std::fprintf(log, format, values...);
    std::fclose(log);
}

} // namespace

void log_job_records(const Print_Job_Settings& settings) noexcept {
    // paper_config is dereferenced unchecked, so it must be non-null when this is called.
    const Print_Paper_Config& paper = *settings.paper_config;
    append("InitJob resolution=%dx%d media_code=%d paper_size_code=%d source_code=%d "
           "density_factor=%d feed_offset=%d path_delay_time=%d paper_thickness=%d suction=%d "
           "platen_gap=%d roll_tension=%d\n",
           settings.resolution_1, settings.resolution_2, settings.media_code,
           settings.paper_size_code, settings.source_code, paper.density_factor, paper.feed_offset,
           paper.path_delay_time, paper.paper_thickness, paper.suction, paper.platen_gap,
           paper.roll_tension);
}

void log_page_records(const Print_Page_Settings& settings) noexcept {
    // The mono-gamma record is optional; without it the line says "none".
    if (settings.mono_gamma_option != nullptr)
        append("InitPage color_mode=%d gamma=%d mono_gamma=%d\n", settings.color_mode,
               settings.gamma, settings.mono_gamma_option->mono_gamma);
    else
        append("InitPage color_mode=%d gamma=%d mono_gamma=none\n", settings.color_mode,
               settings.gamma);
}

} // namespace print_module
