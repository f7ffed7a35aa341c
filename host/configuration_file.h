// The stored plotter configuration that `plothost configure` edits: read
// when it exists, checked to be one of this driver, and written back whole
// or not at all.
#pragma once

#include "driver_session.h"

#include "odrin/stored_configuration.h"

#include <optional>
#include <string>

namespace plothost {

// The configuration in the file (host path); none when there is no file
// there yet. The framework's error records tell why a file cannot be read.
std::optional<ZT_Stored_Plotter_Configuration> load_existing_configuration(const std::string& path);

// Host_Error naming what the driver does not know (a custom item, or one
// of another kind; a media source or size; a resolution-colour-memory
// entry or resolution) when the configuration is not one of this driver.
void check_configuration_of_driver(const ZT_Stored_Plotter_Configuration& configuration,
                                   const Driver_Session& session);

// Writes beside the file and renames over it; Host_Error saying why when
// it cannot, and the file keeps what it held.
void write_configuration(const std::string& path,
                         const ZT_Stored_Plotter_Configuration& configuration);

} // namespace plothost
