// How a page holds its pixels.
#pragma once

#include <cstdint>

// A plain enumeration on int32: values outside the three known systems can
// be carried and refused by whoever reads them.
enum ZT_Color_System : std::int32_t {
    ZT_Color_System_Indexed_8 = 0, // 8-bit palette indices
    ZT_Color_System_RGB_32 = 1,    // 32-bit RGB pixels
    ZT_Color_System_Bitonal = 2,   // 1 bit per pixel
};
