// The device's own definition in these tests: a standard definition, so that
// the device is tested without the driver's description file.
#include "own_definition.h"

#include "odrin/plotter_definition.h"

#include <utility>

ZT_Plotter_Definition* create_own_definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) {
    return new ZT_Std_Plotter_Definition(std::move(error_handler));
}
