// Tables that expand a 1-bit page row into pixels, 32 pixels at a time. A
// group of four row bytes is read as a little-endian word; pixel k of the
// group tests the word against the mask whose index is entry k of the order
// table, so that the first byte's most significant bit is the first pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t bit_group_pixels = 32;

// Entry i is 0x80000000 shifted right by i.
inline constexpr std::array<std::uint32_t, bit_group_pixels> bit_mask_table = [] {
    std::array<std::uint32_t, bit_group_pixels> masks{};
    for (std::size_t i = 0; i < masks.size(); ++i)
        masks[i] = 0x80000000u >> i;
    return masks;
}();

// One byte of the group per line, in row order.
// clang-format off
inline constexpr std::array<std::uint32_t, bit_group_pixels> bit_order_table = {
    24, 25, 26, 27, 28, 29, 30, 31,
    16, 17, 18, 19, 20, 21, 22, 23,
     8,  9, 10, 11, 12, 13, 14, 15,
     0,  1,  2,  3,  4,  5,  6,  7,
};
// clang-format on

// b0 + 256 b1 + 65536 b2 + 16777216 b3, with b0 the first byte in the row.
constexpr std::uint32_t bit_group_word(std::span<const std::uint8_t, 4> bytes) noexcept {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// Whether pixel k (0 to 31) of a group is set; false past the group.
constexpr bool bit_group_pixel(std::uint32_t word, std::size_t k) noexcept {
    return k < bit_group_pixels && (word & bit_mask_table[bit_order_table[k]]) != 0;
}
