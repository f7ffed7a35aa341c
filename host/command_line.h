// The options of the plot, check, configure and preview commands.
#pragma once

#include "configure_command.h"
#include "plot_command.h"

#include <optional>
#include <string>
#include <vector>

namespace plothost {

struct Preview_Options {
    std::vector<std::string> output_files;
    std::string png;
    int width = 0;
};

// The arguments after the command's name. Nothing, with the reason in
// `error`, when they do not fit the command.
std::optional<Plot_Options> parse_plot_options(const std::vector<std::string>& arguments,
                                               bool with_output, std::string& error);
std::optional<Configure_Options> parse_configure_options(const std::vector<std::string>& arguments,
                                                         std::string& error);
std::optional<Preview_Options> parse_preview_options(const std::vector<std::string>& arguments,
                                                     std::string& error);

} // namespace plothost
