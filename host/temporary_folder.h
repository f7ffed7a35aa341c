// The system's temporary folder, where the driver keeps its working copy.
// GetTempPathW decides it once for the process, so the host, its locks and
// the driver all use the one folder the host's first call found.
#pragma once

#include <string>

namespace plothost {

// The folder (host path, no trailing separator). Host_Error saying why
// when the system decides none.
std::string temporary_folder();

} // namespace plothost
