// Where the installed layout keeps the driver, relative to the host program.
#pragma once

#include <string>

namespace plothost {

// The host executable's folder, with a trailing backslash.
std::u16string host_folder();

// <the host folder's parent>\drivers\<driver name>.zdi
std::u16string default_driver_path();

} // namespace plothost
