// The paper each media size of the driver is printed on, asked of the
// driver and its print module: a page of the size is probed (see
// paper_probe.h) with a plotter configuration, from each media source in
// turn, until the paper of one holds the page.
#pragma once

#include "driver_session.h"
#include "page_paper.h"

#include <optional>
#include <string>

namespace plothost {

struct Media_Paper {
    std::u16string source;
    Page_Paper paper;
};

// None when no media source gives a paper that holds the page.
std::optional<Media_Paper>
paper_for_media_size(Driver_Session& session, const std::u16string& size,
                     const ZT_Stored_Plotter_Configuration& configuration);

} // namespace plothost
