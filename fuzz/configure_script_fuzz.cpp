// Any bytes as a configure script. The reader either gives the script or a
// script error; anything else escaping is a finding.
#include "configure_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        plothost::parse_configure_script(text);
    } catch (const plothost::Script_Error&) {
    }
    return 0;
}
