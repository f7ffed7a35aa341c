/*
 * Builds the raster capabilities object: a class factory makes each of eight parts, each taken
 * into a unique_ptr that throws a memory record naming the part when it is null, and then all
 * parts are passed to the base class's setters. Any failure leaves the constructor as a driver
 * error record.
 */
#include "rasterplcaps.h"

#include "created_part.h"
#include "driver_error.h"
#include "rasterplcf.h"

#include "odrin/rethrow_guard.h"

namespace {

// Same revision text as the loader, which belongs to this source.
constexpr Driver_Error_Source errors{u"$Workfile: rasterplcaps $ $Revision: 5 $"};
constexpr const WCHAR* constructor_name =
    u"ZT_RASTER_Plotter_Capabilities::ZT_RASTER_Plotter_Capabilities";

} // namespace

// The derived class must add no data to the standard capabilities.
static_assert(sizeof(ZT_RASTER_Plotter_Capabilities) == sizeof(ZT_Std_Plotter_Capabilities));

ZT_RASTER_Plotter_Capabilities::ZT_RASTER_Plotter_Capabilities() try {
    // Declared in creation order, so they are deleted in reverse order, the
    // factory last, on every path.
    const auto factory =
        take_created(new ZT_RASTER_Plotter_Class_Factory(), errors, constructor_name, u"pCF");
    // Each part is made only if all earlier ones succeeded; e.g. a null media part throws with
    // detail "pMediaCaps", and the factory is deleted during unwinding.
    const auto media = take_created(factory->ZD_Create_Media_Capabilities(), errors,
                                    constructor_name, u"pMediaCaps");
    const auto io = take_created(factory->ZD_Create_Plotter_IO_Capabilities(), errors,
                                 constructor_name, u"pIOCaps");
    const auto phys_pen = take_created(factory->ZD_Create_Pen_Capabilities(), errors,
                                       constructor_name, u"pPhysPenCaps");
    const auto raster = take_created(factory->ZD_Create_Raster_Capabilities(), errors,
                                     constructor_name, u"pRasterCaps");
    const auto linetype = take_created(factory->ZD_Create_Linetype_Capabilities(), errors,
                                       constructor_name, u"pLinetypeCaps");
    const auto res_color_mem = take_created(factory->ZD_Create_ResColorMem_Capabilities(), errors,
                                            constructor_name, u"pRCMCaps");
    const auto init_term = take_created(factory->ZD_Create_InitTerm_Capabilities(), errors,
                                        constructor_name, u"pInitTermCaps");
    const auto custom = take_created(factory->ZD_Create_Custom_Capabilities(), errors,
                                     constructor_name, u"pCustomCaps");

    // The setters run only once all eight parts exist, under this constructor's name.
    zd_rethrow_guard(constructor_name, [&] {
        ZT_Std_Plotter_Capabilities::set_media_capabilities(media.get());
        ZT_Std_Plotter_Capabilities::set_io_capabilities(io.get());
        ZT_Std_Plotter_Capabilities::set_phys_pen_capabilities(phys_pen.get());
        ZT_Std_Plotter_Capabilities::set_raster_capabilities(raster.get());
        ZT_Std_Plotter_Capabilities::set_linetype_capabilities(linetype.get());
        ZT_Std_Plotter_Capabilities::set_res_color_mem_capabilities(res_color_mem.get());
        ZT_Std_Plotter_Capabilities::set_init_term_capabilities(init_term.get());
        ZT_Std_Plotter_Capabilities::set_custom_capabilities(custom.get());
    });
} catch (...) {
    // A framework record passes through unchanged; other exceptions become code 103 records, or
    // 100 when memory ran short.
    errors.raise_current_exception(driver_error_driver_init, constructor_name);
}

ZT_RASTER_Plotter_Capabilities::~ZT_RASTER_Plotter_Capabilities() = default;
