// Any bytes as a stored plotter configuration. The reader either gives the
// configuration or its error record; what it gives must apply to a plotter
// configuration.
#include "odrin/exception.h"
#include "odrin/plotter_configuration.h"
#include "odrin/smart_pointer.h"
#include "odrin/stored_configuration.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ZT_Stored_Plotter_Configuration stored;
    try {
        stored = ZT_Stored_Plotter_Configuration::parse(text, ZT_String(u"C:\\fuzz.plotter.json"));
    } catch (const ZT_Exception&) {
        return 0;
    }
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration(
        new ZT_Std_Plotter_Configuration());
    stored.apply_to(*configuration);
    return 0;
}
