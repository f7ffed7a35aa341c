#include "raster_state.h"

namespace raster_state_home {
Raster_State state;
} // namespace raster_state_home
