// The paper each page of a plot will be printed on, found before anything
// is plotted: a device of the session starts and outputs every page in
// order, as a plot does, with one dot drawn and a cancel at its first row,
// so that the print module makes only the job's and the page's headers,
// and those stay in memory. Its page images are hollow: one row of pixels
// each, however large the page.
#pragma once

#include "driver_session.h"
#include "page_paper.h"
#include "page_plan.h"
#include "plot_description.h"

#include <optional>
#include <vector>

namespace plothost {

// One entry per page; none for a page whose output holds no page header.
// The driver's errors propagate.
std::vector<std::optional<Page_Paper>> probe_papers(Driver_Session& session,
                                                    const Plot_Description& description,
                                                    const std::vector<Page_Plan>& plans);

} // namespace plothost
