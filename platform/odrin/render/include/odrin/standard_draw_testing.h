// Test seam of the standard drawing: records each call of the polygon
// filler and of the strip drawer with its arguments. The calls still draw.
// Not for production code; the state is process-wide.
#pragma once

#include "odrin/draw_types.h"

#include <cstdint>
#include <vector>

namespace odrin::standard_draw_testing {

enum class Function { fill_polygon, polytriangle };

struct Call {
    Function function;
    std::vector<ZT_DCI_Point> points;
    // Arguments of the polygon filler; zero for the strip drawer.
    std::int32_t fill_rule = 0;
    std::int32_t pen_width = 0;
    bool wide = false;
    bool outline = false;
};

// Starts (anew) or stops recording.
void record_calls(bool on);
const std::vector<Call>& recorded_calls();

// Used by the standard drawing functions.
void note_call(Call call);

} // namespace odrin::standard_draw_testing
