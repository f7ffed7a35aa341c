// plothost info [DRIVER]: builds the driver's plotter definition as the
// framework does at configuration time, loads its description and reports
// what the driver says about itself.
#pragma once

#include <string>

namespace plothost {

int run_info_command(const std::u16string& driver_path);

} // namespace plothost
