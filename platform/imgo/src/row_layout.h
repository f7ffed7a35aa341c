// Row size of the images: whole pixels padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Imgo {

constexpr std::size_t row_bytes_for(std::int32_t width, int bits) noexcept {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

static_assert(row_bytes_for(1, 1) == 4 && row_bytes_for(32, 1) == 4 && row_bytes_for(33, 1) == 8);
static_assert(row_bytes_for(5, 8) == 8 && row_bytes_for(3, 32) == 12);

} // namespace Imgo
