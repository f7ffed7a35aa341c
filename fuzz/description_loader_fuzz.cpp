// Any bytes as the driver's description file, loaded into a plotter
// definition by the description loader. It answers true or false and
// throws nothing.
#include "code_page_module.h"
#include "fuzz_scratch_folder.h"

#include "odrin/error_handler.h"
#include "odrin/plotter_capabilities.h"
#include "odrin/plotter_configuration.h"
#include "odrin/plotter_definition.h"
#include "odrin/smart_pointer.h"
#include "odrtools/drc_caps_loader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::hold_code_page_module();
    // The loader finds the file in the language folder beside the driver.
    static const std::filesystem::path driver = [] {
        std::filesystem::create_directories(fuzz::scratch_folder() / "en");
        return fuzz::scratch_folder() / "fuzz.zdi";
    }();
    fuzz::write_input("en/fuzz.DRC", data, size);

    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    const ZT_Smart_Pointer<ZT_Plotter_Definition> definition(
        new ZT_Std_Plotter_Definition(handler));
    auto* meta = new ZT_Meta_Capabilities();
    meta->set_driver_path(ZT_String(driver.u16string()));
    definition->set_meta_capabilities(meta);
    definition->set_plotter_capabilities(new ZT_Std_Plotter_Capabilities());
    definition->set_plotter_configuration(new ZT_Std_Plotter_Configuration());

    MD_DRC_Caps_Loader loader(handler);
    loader.Load(definition, ZT_Caps_Loader::Replace_All);
    return 0;
}
