/*
 * Answers questions about a printer model from the driver's paper size lists. The rows of the
 * roll, saved-roll, borderless and manual sources, except UserDefined ones, are turned from 1/360
 * inch into millimetres and handed to a visitor. The fit test and the largest-extent query both go
 * through that one walk.
 */
#include "printer_model.h"

#include "custom_property_keys.h"
#include "paper_size_lists.h"

#include <algorithm>

namespace plothost {

namespace {

// 25.4 mm per inch over 360 units per inch: 3600 units, for example, is 254 mm.
constexpr double millimetres_per_unit = 25.4 / 360.0; // the lists are in 1/360 inch

constexpr std::int32_t paper_sources[] = {paper_source_roll, paper_source_save_roll,
                                          paper_source_borderless, paper_source_manual};

// Every sized paper of the model; the UserDefined rows take their size
// from the media and are left out.
template <class Visit> void for_each_paper(std::int32_t device_id, Visit visit) {
    for (const std::int32_t source : paper_sources)
        for (const Paper_Size_Entry& entry : paper_size_list(device_id, source))
            if (!is_user_defined(entry))
                visit(Paper_Extent{entry.width * millimetres_per_unit,
                                   entry.height * millimetres_per_unit});
}

} // namespace

std::optional<std::int32_t> device_id_of(const ZT_Stored_Plotter_Configuration& configuration) {
    const ZT_Stored_Custom_Value* value =
        configuration.find_custom_value(ZT_String(custom_key::Device_ID));
    if (value == nullptr || value->type != ZT_Custom_Data_Type::Long)
        return std::nullopt;
    return value->long_value;
}

// A model counts as known when its roll source lists any row, UserDefined rows included.
bool is_printer_model(std::int32_t device_id) {
    return !paper_size_list(device_id, paper_source_roll).empty();
}

bool model_has_paper_for(std::int32_t device_id, const Paper_Extent& extent, double tolerance_mm) {
    bool found = false;
    // Papers are matched side by side, without turning them: a 600 x 900 mm extent fits a 610 x
    // 1000 paper but not a 1000 x 610 one.
    for_each_paper(device_id, [&](const Paper_Extent& paper) {
        found = found || (extent.width_mm <= paper.width_mm + tolerance_mm &&
                          extent.height_mm <= paper.height_mm + tolerance_mm);
    });
    return found;
}

Paper_Extent largest_papers_of(std::int32_t device_id) {
    // Starts at zero, so a device id with no sized rows yields 0 x 0.
    Paper_Extent largest;
    for_each_paper(device_id, [&](const Paper_Extent& paper) {
        largest.width_mm = std::max(largest.width_mm, paper.width_mm);
        largest.height_mm = std::max(largest.height_mm, paper.height_mm);
    });
    return largest;
}

} // namespace plothost
