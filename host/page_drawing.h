// The renderer's side of a page: every primitive of the page handed to the
// device through its action table, in device units.
#pragma once

#include "page_plan.h"
#include "plot_description.h"

#include "odrin/abort_progress.h"
#include "odrin/plotter_device_data.h"

#include <stdexcept>

namespace plothost {

// The device lacks the action a primitive needs.
class Missing_Action : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Draws the primitives in order; stops early when the abort object reports
// a cancel. Errors of the actions propagate.
void draw_page(ZT_Plotter_Device_Data& device, const Page& page, const Page_Plan& plan,
               ZT_Abort_Progress& abort);

} // namespace plothost
