// Any bytes as a plot description. The reader either gives the plot or a
// description error; anything else escaping is a finding.
#include "plot_description.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // PNG files are looked for in a folder that does not exist.
        plothost::parse_plot_description(text, "/nonexistent/velko_fuzz");
    } catch (const plothost::Description_Error&) {
    }
    return 0;
}
