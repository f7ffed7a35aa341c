// plothost preview OUTPUT... PNG: printer output turned into a PNG for a
// person to look at.
#pragma once

#include <string>
#include <vector>

namespace plothost {

struct Preview_Options {
    std::vector<std::string> output_files; // host paths
    std::string png;
    int width = 0;
};

int run_preview_command(const Preview_Options& options);

} // namespace plothost
