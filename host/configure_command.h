// plothost configure: the plotter's custom properties edited in the driver's
// own dialogs, as a user of the framework edits them, with a script playing
// the user; the stored configuration is written back after OK.
#pragma once

#include <optional>
#include <string>

namespace plothost {

struct Configure_Options {
    std::string configuration; // host paths
    std::optional<std::string> script;
    std::optional<std::string> pictures;
    std::u16string driver;
};

int run_configure_command(const Configure_Options& options);

} // namespace plothost
