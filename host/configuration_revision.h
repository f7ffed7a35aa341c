// The text an edited stored configuration is written back with: the file's
// own document, with only the values the edit changed replaced, so that a
// value nobody changed keeps its value, its kind and its place (360 stays
// 360, 360.0 stays 360.0) and an item the file left to the driver's
// defaults stays out of it. The layout and the spellings are the writer's.
#pragma once

#include "odrin/stored_configuration.h"
#include "odrjson/json_document.h"

#include <string>

namespace plothost {

// `read` is the file's document; `before` and `after` are the values at the
// start and at the end of the edit.
std::string revised_configuration_text(const odrjson::Json& read,
                                       const ZT_Stored_Plotter_Configuration& before,
                                       const ZT_Stored_Plotter_Configuration& after);

} // namespace plothost
