// Process-wide state of the raster device. One plot at a time: nothing here
// is locked.
#pragma once

#include "win32/types.h"

#include <array>
#include <cstdint>

class RASTER_Driver;

struct Band_RGB {
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
    friend bool operator==(const Band_RGB&, const Band_RGB&) = default;
};
static_assert(sizeof(Band_RGB) == 12);

inline constexpr std::size_t print_module_folder_capacity = 1024; // characters, terminator included

// The device whose drawing action ran last; the print module's output goes
// through it.
extern RASTER_Driver* current_driver;
// The colour each 8-bit page index is sent with.
extern std::array<Band_RGB, 256> band_rgb_table;
// Set at page start: 1 when a 32-bit page is sent in grey, and 1 when
// band_rgb_table holds the grey values of an 8-bit page.
extern int grey_output;
extern int palette_greyed;
// "<host executable folder>drv\": where the print module and its auxiliary
// modules are loaded from. Always terminated.
extern WCHAR print_module_folder[print_module_folder_capacity];
