#include "raster_state.h"

Raster_State& raster_state() noexcept {
    static Raster_State state;
    return state;
}
