/*
 * Wraps the framework's description-file loader: after a successful base load it enables I/O
 * feature (5, 4) on the definition's capabilities, and turns any exception into a report to the
 * loader's error handler and a false result.
 */
#include "rasterdrcloader.h"

#include "driver_error.h"

#include "odrin/exception.h"

namespace {

// The loader is part of the capabilities' source.
constexpr Driver_Error_Source errors{u"$Workfile: rasterplcaps $ $Revision: 5 $"};

} // namespace

// The derived class must add no data, only behaviour.
static_assert(sizeof(RASTER_DRC_Caps_Loader) == sizeof(MD_DRC_Caps_Loader));

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler)
    : MD_DRC_Caps_Loader(error_handler) {}

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader() = default;

bool RASTER_DRC_Caps_Loader::Load(ZT_Smart_Pointer<ZT_Plotter_Definition> definition,
                                  Load_Policy policy) try {
    const bool loaded = MD_DRC_Caps_Loader::Load(definition, policy);
    // Only after a successful load with a definition; a null capabilities or I/O part skips the
    // feature silently.
    if (loaded && definition) {
        const ZT_Smart_Pointer<ZT_Plotter_Capabilities> capabilities =
            definition->get_plotter_capabilities();
        const ZT_Smart_Pointer<ZT_Plotter_IO_Capabilities> io =
            capabilities ? capabilities->get_io_capabilities() : nullptr;
        if (io)
            io->enable_feature(5, 4);
    }
    return loaded;
} catch (...) {
    // A loader reports what went wrong and answers false.
    try {
        // Turns whatever was thrown into an error record of code 103 (or 100, or the record
        // itself), which is caught below and reported instead of leaving.
        errors.raise_current_exception(driver_error_driver_init, u"RASTER_DRC_Caps_Loader::Load");
    } catch (const ZT_Exception& error) {
        zd_report_error(get_error_handler(), error);
    }
    return false;
}
