/*
 * Maps framework colours to a device's terms: the nearest palette index for 8-bit indexed pages,
 * with a one-entry cache of the last lookup, or a single bit for bitonal formats.
 */
#include "device_colors.h"

namespace odrin::render {
namespace {

constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t rgb_mask = 0x00FFFFFFu;

int channel(std::uint32_t color, int shift) noexcept {
    return int((color >> shift) & 0xFF);
}

} // namespace

std::uint8_t Device_Colors::index_of(std::uint32_t color) noexcept {
    // A repeat of the last colour returns the cached index without scanning the palette.
    if (m_cached && m_cached_color == color)
        return m_cached_index;
    int best = 0;
    long best_distance = -1;
    // The scan stops early once an entry matches exactly.
    for (int i = 0; i < ZT_Palette::entry_count && best_distance != 0; ++i) {
        const std::uint32_t entry = m_palette.get_entry(i);
        long distance = 0;
        // Squared distance over blue, green and red, with alpha ignored: 0xFF102030 against
        // 0xFF112233 gives 9 + 4 + 1 = 14.
        for (int shift = 0; shift <= 16; shift += 8) {
            const long d = channel(entry, shift) - channel(color, shift);
            distance += d * d;
        }
        // Strict less-than keeps the first of equal entries.
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    m_cached = true;
    m_cached_color = color;
    m_cached_index = static_cast<std::uint8_t>(best);
    return m_cached_index;
}

std::uint32_t Device_Colors::dot_value(std::uint32_t color) noexcept {
    return m_system == ZT_Color_System_Indexed_8 ? index_of(color) : color;
}

bool Device_Colors::bit_of(std::uint32_t color) const noexcept {
    // Only RGB decides blackness, so any alpha with zero RGB is black.
    const bool is_black = (color & rgb_mask) == 0;
    return m_format.format_code == ZT_Bitonal_Format::set_bits_color ? !is_black : is_black;
}

bool known_bitonal_format(std::int32_t code) noexcept {
    return code == ZT_Bitonal_Format::set_bits_color || code == ZT_Bitonal_Format::set_bits_black;
}

std::uint32_t color_of_bit(bool set, std::int32_t format_code, std::uint32_t ink) noexcept {
    if (format_code == ZT_Bitonal_Format::set_bits_color) {
        if (!set)
            return black;
        return (ink & rgb_mask) != 0 ? ink : white;
    }
    return set ? black : white;
}

} // namespace odrin::render
