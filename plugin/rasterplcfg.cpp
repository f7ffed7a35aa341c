/*
 * Builds the standard configuration with each of its six parts present but empty. A temporary
 * driver factory makes the parts one by one, and the base setters run only once all six exist, so
 * a failed creation leaves nothing set. Any exception, from a creation or a setter, leaves the
 * constructor as one driver-initialisation error record naming this constructor.
 */
#include "rasterplcfg.h"

#include "created_part.h"
#include "driver_error.h"
#include "rasterplcf.h"

#include "odrin/rethrow_guard.h"

namespace {

constexpr Driver_Error_Source errors{u"$Workfile: rasterplcfg $ $Revision: 5 $"};
constexpr const WCHAR* constructor_name =
    u"ZT_RASTER_Plotter_Configuration::ZT_RASTER_Plotter_Configuration";

} // namespace

static_assert(sizeof(ZT_RASTER_Plotter_Configuration) == sizeof(ZT_Std_Plotter_Configuration));

ZT_RASTER_Plotter_Configuration::ZT_RASTER_Plotter_Configuration() try {
    // Declared in creation order, so they are deleted in reverse order, the
    // factory last, on every path.
    const auto factory =
        take_created(new ZT_RASTER_Plotter_Class_Factory(), errors, u"rasterplcfg", u"pCF");
    // Each take_created gets the record's function and part names; only the factory's record uses
    // the file's name instead of the constructor's.
    const auto media = take_created(factory->ZD_Create_Media_Configuration(), errors,
                                    constructor_name, u"pMediaCfg");
    const auto io = take_created(factory->ZD_Create_Plotter_IO_Configuration(), errors,
                                 constructor_name, u"pIOCfg");
    const auto phys_pen = take_created(factory->ZD_Create_Pen_Configuration(), errors,
                                       constructor_name, u"pPhysPenCfg");
    const auto res_color_mem = take_created(factory->ZD_Create_ResColorMem_Configuration(), errors,
                                            constructor_name, u"pRCMCfg");
    const auto init_term = take_created(factory->ZD_Create_InitTerm_Configuration(), errors,
                                        constructor_name, u"pInitTermCfg");
    const auto custom = take_created(factory->ZD_Create_Custom_Configurations(), errors,
                                     constructor_name, u"pCustomCfg");

    // The guard names this constructor in the record of a failing setter; the setters run in the
    // same order as the creations.
    zd_rethrow_guard(constructor_name, [&] {
        ZT_Std_Plotter_Configuration::set_media_configuration(media.get());
        ZT_Std_Plotter_Configuration::set_io_configuration(io.get());
        ZT_Std_Plotter_Configuration::set_phys_pen_configuration(phys_pen.get());
        ZT_Std_Plotter_Configuration::set_res_color_mem_configuration(res_color_mem.get());
        ZT_Std_Plotter_Configuration::set_init_term_configuration(init_term.get());
        ZT_Std_Plotter_Configuration::set_custom_configuration(custom.get());
    });
} catch (...) {
    // Converts whatever escaped, including the records raised above, into one
    // driver-initialisation record.
    errors.raise_current_exception(driver_error_driver_init, constructor_name);
}

ZT_RASTER_Plotter_Configuration::~ZT_RASTER_Plotter_Configuration() = default;
