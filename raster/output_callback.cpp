// The device's writes onto the plot output.
#include "raster_driver.h"

std::int32_t RASTER_Driver::write_output(const void*, std::int32_t) { return 0; }
