#include "raster_state.h"

RASTER_Driver* current_driver = nullptr;
std::array<Band_RGB, 256> band_rgb_table{};
int grey_output = 0;
int palette_greyed = 0;
WCHAR print_module_folder[print_module_folder_capacity] = {};
