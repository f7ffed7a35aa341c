// Completes a plotter configuration from the capabilities: what the
// configuration lacks gets the capabilities' default.
#pragma once

#include "odrin/plotter_capabilities.h"
#include "odrin/plotter_configuration.h"

namespace odrtools {

// Adds every offered Long and Boolean custom item the configuration lacks,
// with its default; sets the first media source and size (with the size's
// printable bounds) when no size is configured, and the first resolution of
// the first mode when no mode is selected. Kept as they are: items and
// selections already present. Throws ZT_Error when memory is short.
void complete_configuration(ZT_Plotter_Configuration& configuration,
                            const ZT_Plotter_Capabilities& capabilities);

} // namespace odrtools
