// plothost load [DRIVER]: loads a driver as the framework does and reports it.
#pragma once

#include <string>

namespace plothost {

int run_load_command(const std::u16string& driver_path);

} // namespace plothost
