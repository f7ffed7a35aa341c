// Integer pairs and triples of the framework: pixel positions and sizes,
// colour levels.
#pragma once

#include <cstdint>

struct ZT_Int_XY {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ZT_Int_XY&, const ZT_Int_XY&) = default;
};

struct ZT_Int_RGB {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    friend bool operator==(const ZT_Int_RGB&, const ZT_Int_RGB&) = default;
};
