// A colour cube: levels of red, green and blue, spread over consecutive
// palette entries from a first entry on. Entry first + (r * G + g) * B + b
// holds red level r, green level g and blue level b (blue varies fastest).
#pragma once

#include "odrin/int_xy.h"

#include <cstdint>

class ZT_Color_Cube {
  public:
    static constexpr std::int32_t min_levels = 2;
    static constexpr std::int32_t max_levels = 256;

    // Levels are brought into min_levels .. max_levels. `gamma` shapes the
    // spacing of the levels: value(k) = 255 * (k / (n - 1)) ^ (1 / gamma);
    // a gamma that is not positive counts as 1.
    ZT_Color_Cube(const ZT_Int_RGB& levels, float gamma, std::int32_t first_entry) noexcept;

    void set_levels(const ZT_Int_RGB& levels) noexcept;
    void set_first_entry(std::int32_t first_entry) noexcept { m_first_entry = first_entry; }

    const ZT_Int_RGB& get_levels() const noexcept { return m_levels; }
    float get_gamma() const noexcept { return m_gamma; }
    std::int32_t get_first_entry() const noexcept { return m_first_entry; }
    // red * green * blue levels.
    std::int32_t get_entry_count() const noexcept;
    // True when every entry lies in 0 .. palette_size - 1.
    bool fits(std::int32_t palette_size) const noexcept;
    // Colour 0xFFRRGGBB of cube cell `cell` (0 .. entry count - 1); 0 outside.
    std::uint32_t get_color(std::int32_t cell) const noexcept;

  private:
    std::uint32_t level_value(std::int32_t level, std::int32_t levels) const noexcept;

    ZT_Int_RGB m_levels;
    float m_gamma;
    std::int32_t m_first_entry;
};
