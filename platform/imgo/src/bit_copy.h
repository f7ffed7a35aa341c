// Copies runs of packed bits, most significant bit first within each byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Imgo {

// Bits source_bit .. source_bit + count - 1 of source go to bits destination_bit
// on of destination; the other bits of the destination bytes are kept.
void copy_bits(std::uint8_t* destination, std::size_t destination_bit, const std::uint8_t* source,
               std::size_t source_bit, std::size_t count) noexcept;

} // namespace Imgo
