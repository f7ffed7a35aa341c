// plothost plot and plothost check: a plot description plotted through the
// driver as the framework plots at plot time, or only checked.
#pragma once

#include "plot_output.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plothost {

struct Plot_Options {
    std::string description; // host paths
    std::optional<std::string> configuration;
    std::optional<Output_Target> output;
    std::optional<std::string> preview;
    int preview_width = 0;
    std::u16string driver;
    std::int64_t cancel_at_poll = 0; // 0: none
};

// Reads the description and checks it whole against the driver; then, with
// an output, plots every page and writes the preview.
int run_plot_command(const Plot_Options& options);

} // namespace plothost
