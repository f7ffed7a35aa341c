// plothost info [DRIVER]: builds the driver's plotter definition as the
// framework does at configuration time, loads its description and reports
// what the driver says about itself.
#pragma once

#include <optional>
#include <string>

namespace plothost {

// The media sizes are told with the papers of the stored configuration
// (host path), or of the driver's defaults.
int run_info_command(const std::u16string& driver_path,
                     const std::optional<std::string>& configuration);

} // namespace plothost
