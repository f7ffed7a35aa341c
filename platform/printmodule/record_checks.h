// Checks of the records the driver hands over. Each returns what the module
// goes on with, or refuses the call (see rejection.h).
#pragma once

#include "printmodule/print_module_records.h"

#include <cstdint>

namespace print_module {

// Pages are at most this many dots wide and high; a band at most this wide.
inline constexpr std::int32_t max_page_dots = 1 << 17;

struct Job_Parameters {
    std::int32_t resolution_x; // dpi
    std::int32_t resolution_y;
    std::int32_t paper_width; // dots
    std::int32_t paper_height;
    std::int32_t printable_width;
    std::int32_t printable_height;
    std::int32_t media_code;
    std::int32_t source_code;
    bool grey; // job_value_2 asks for grey
    Print_Output_Callback output;
};

struct Page_Parameters {
    bool grey; // the job's grey patch or a monochrome colour mode
};

struct Band {
    std::int32_t width;
    std::int32_t rows;
    std::int32_t top;
    std::int32_t stride;
    const std::uint8_t* pixels;
};

Job_Parameters check_job(const Print_Job_Settings* settings, const Print_Module_Setup* setup);
Page_Parameters check_page(const Print_Page_Settings* settings, const Job_Parameters& job);
// next_row: the page row the band must start at.
Band check_band(const Print_Band_Header* header, const Print_Band_Data* data, const void* reserved,
                const Print_Band_Rect* rect, const Print_Band_Extra* extra, std::int32_t next_row);

} // namespace print_module
