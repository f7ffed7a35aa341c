/*
 * Supplies the framework with the driver's own definition, capabilities, configuration and
 * description loader, each made with a plain new and handed to the caller; every other object
 * comes from the standard factory it derives from.
 */
#include "rasterplcf.h"

#include "rasterdrcloader.h"
#include "rasterplcaps.h"
#include "rasterplcfg.h"
#include "rasterpldef.h"

// The driver's classes add behaviour, not data.
static_assert(sizeof(ZT_RASTER_Plotter_Class_Factory) == sizeof(ZT_Std_Plotter_Class_Factory));

ZT_RASTER_Plotter_Class_Factory::ZT_RASTER_Plotter_Class_Factory() = default;

ZT_RASTER_Plotter_Class_Factory::~ZT_RASTER_Plotter_Class_Factory() = default;

ZT_Caps_Loader* ZT_RASTER_Plotter_Class_Factory::ZD_Create_Caps_Loader(
    ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const {
    return new RASTER_DRC_Caps_Loader(error_handler);
}

// The three names are unnamed and ignored, so every call gives the same empty capabilities.
ZT_Plotter_Capabilities*
ZT_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Capabilities(const WCHAR*, const WCHAR*,
                                                                const WCHAR*) const {
    return new ZT_RASTER_Plotter_Capabilities();
}

ZT_Plotter_Configuration*
ZT_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Configuration(const WCHAR*, const WCHAR*,
                                                                 const WCHAR*) const {
    return new ZT_RASTER_Plotter_Configuration();
}

// The error handler passes straight to the definition, whose constructor builds everything at
// once.
ZT_Plotter_Definition* ZT_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Definition(
    ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const {
    return new ZT_RASTER_Plotter_Definition(error_handler);
}
