// What an edit changed in a stored plotter configuration, one line per
// value: "KEY: OLD -> NEW".
#pragma once

#include "odrin/stored_configuration.h"

#include <string>
#include <vector>

namespace plothost {

// Media and resolution-colour-memory values first, then the custom items
// in the order of `after`; an item only one side holds shows "(none)" on
// the other.
std::vector<std::string> configuration_changes(const ZT_Stored_Plotter_Configuration& before,
                                               const ZT_Stored_Plotter_Configuration& after);

} // namespace plothost
