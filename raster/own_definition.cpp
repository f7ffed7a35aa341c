/*
 * Makes the definition a raster device owns, passing on the error handler.
 */
#include "own_definition.h"

#include "rasterpldef.h"

#include <utility>

ZT_Plotter_Definition* create_own_definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) {
    return new ZT_RASTER_Plotter_Definition(std::move(error_handler));
}
