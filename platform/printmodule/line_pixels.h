// Band pixels R, G, B, 0 to the pixels of a PWG line.
#pragma once

#include <cstdint>

namespace print_module {

// `count` pixels to 8-bit grey, (30 R + 59 G + 11 B) / 100 truncated.
void grey_line(const std::uint8_t* __restrict pixels, std::int32_t count,
               unsigned char* __restrict out);

// `count` pixels to R, G, B.
void rgb_line(const std::uint8_t* __restrict pixels, std::int32_t count,
              unsigned char* __restrict out);

} // namespace print_module
