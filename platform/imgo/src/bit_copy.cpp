/*
 * Copies a run of packed bits between buffers, most significant bit first, keeping the
 * destination's other bits. When both bit positions start a byte it copies whole bytes and merges
 * a masked tail byte; otherwise it moves one bit at a time.
 */
#include "bit_copy.h"

#include <cstring>

namespace Imgo {

void copy_bits(std::uint8_t* destination, std::size_t destination_bit, const std::uint8_t* source,
               std::size_t source_bit, std::size_t count) noexcept {
    if (destination_bit % 8 == 0 && source_bit % 8 == 0) {
        destination += destination_bit / 8;
        source += source_bit / 8;
        const std::size_t whole = count / 8;
        std::memcpy(destination, source, whole);
        if (const std::size_t rest = count % 8; rest != 0) {
            // Keeps only the top rest bits of the tail byte: count 11 gives whole 1, rest 3, mask
            // 0xE0.
            const auto mask = static_cast<std::uint8_t>(0xFFu << (8 - rest));
            destination[whole] =
                static_cast<std::uint8_t>((destination[whole] & ~mask) | (source[whole] & mask));
        }
        return;
    }
    // Unaligned case: each bit is read from its source byte and set or cleared in its destination
    // byte on its own.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = source_bit + i;
        const std::size_t to = destination_bit + i;
        const bool set = (source[from >> 3] >> (7 - (from & 7))) & 1u;
        const auto mask = static_cast<std::uint8_t>(0x80u >> (to & 7));
        std::uint8_t& byte = destination[to >> 3];
        byte = static_cast<std::uint8_t>(set ? byte | mask : byte & ~mask);
    }
}

} // namespace Imgo
