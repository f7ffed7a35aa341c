// The definition a raster device owns: a new driver definition made with
// the framework allocator; null when the memory cannot be had. Errors of its
// constructor propagate.
#pragma once

#include "odrin/error_handler.h"
#include "odrin/smart_pointer.h"

class ZT_Plotter_Definition;

ZT_Plotter_Definition* create_own_definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler);
