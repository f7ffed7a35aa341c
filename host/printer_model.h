// The printer model a stored configuration names (its custom item
// Device_ID) and the papers of that model, as the driver's own paper size
// lists give them.
#pragma once

#include "odrin/stored_configuration.h"

#include <cstdint>
#include <optional>

namespace plothost {

// The value of the configuration's Device_ID item; none when it has no
// such Long item.
std::optional<std::int32_t> device_id_of(const ZT_Stored_Plotter_Configuration& configuration);

// True when the driver has papers for the model.
bool is_printer_model(std::int32_t device_id);

// The extent of a paper, in millimetres.
struct Paper_Extent {
    double width_mm = 0.0;
    double height_mm = 0.0;
};

// True when a paper of the model, from any paper source, is at least this
// wide and this long, within `tolerance_mm`.
bool model_has_paper_for(std::int32_t device_id, const Paper_Extent& extent, double tolerance_mm);

// The widest and the longest paper of the model (from different rows, it
// may be); zero for no model.
Paper_Extent largest_papers_of(std::int32_t device_id);

} // namespace plothost
