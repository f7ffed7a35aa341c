/*
 * Builds the colours of a cube laid out red first, blue fastest. The constructor and set_levels
 * clamp each level count to 2 .. 256, fits checks the entry range against a palette, and get_color
 * splits a cell number into its three levels and maps each through the gamma curve.
 */
#include "odrin/color_cube.h"

#include <algorithm>
#include <cmath>

namespace {

std::int32_t clamp_levels(std::int32_t levels) noexcept {
    return std::clamp(levels, ZT_Color_Cube::min_levels, ZT_Color_Cube::max_levels);
}

} // namespace

ZT_Color_Cube::ZT_Color_Cube(const ZT_Int_RGB& levels, float gamma,
                             std::int32_t first_entry) noexcept
    : m_gamma(gamma > 0.0f ? gamma : 1.0f), m_first_entry(first_entry) {
    set_levels(levels);
}

void ZT_Color_Cube::set_levels(const ZT_Int_RGB& levels) noexcept {
    m_levels = {clamp_levels(levels.red), clamp_levels(levels.green), clamp_levels(levels.blue)};
}

std::int32_t ZT_Color_Cube::get_entry_count() const noexcept {
    return m_levels.red * m_levels.green * m_levels.blue;
}

bool ZT_Color_Cube::fits(std::int32_t palette_size) const noexcept {
    // Summed in 64 bits, so a first entry near the int32 limit cannot overflow.
    const std::int64_t end = std::int64_t{m_first_entry} + get_entry_count();
    return m_first_entry >= 0 && end <= palette_size;
}

std::uint32_t ZT_Color_Cube::level_value(std::int32_t level, std::int32_t levels) const noexcept {
    // levels is at least 2, so the divisor is at least 1. With gamma 1, level 1 of 3 gives 255 *
    // 0.5 = 127.5, rounded to 128.
    const double fraction = static_cast<double>(level) / (levels - 1);
    return static_cast<std::uint32_t>(std::lround(255.0 * std::pow(fraction, 1.0 / m_gamma)));
}

std::uint32_t ZT_Color_Cube::get_color(std::int32_t cell) const noexcept {
    if (cell < 0 || cell >= get_entry_count())
        return 0;
    // With 3 levels each, cell 14 gives blue 14 % 3 = 2, green 14 / 3 % 3 = 1 and red 14 / 9 = 1.
    const std::int32_t blue = cell % m_levels.blue;
    const std::int32_t green = cell / m_levels.blue % m_levels.green;
    const std::int32_t red = cell / (m_levels.blue * m_levels.green);
    return 0xFF000000u | level_value(red, m_levels.red) << 16 |
           level_value(green, m_levels.green) << 8 | level_value(blue, m_levels.blue);
}
