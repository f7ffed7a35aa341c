// Framework colours (0xAARRGGBB) in the terms of a device's colour system:
// a palette index for 8-bit pages, a bit for bitonal ones.
#pragma once

#include "odrin/renderer_options.h"

#include <cstdint>

namespace odrin::render {

class Device_Colors {
  public:
    explicit Device_Colors(const ZT_Renderer_Options& options) noexcept
        : m_system(options.color_system()), m_palette(options.palette()),
          m_format(options.bitonal_format()) {}

    ZT_Color_System system() const noexcept { return m_system; }
    const ZT_Bitonal_Format& bitonal_format() const noexcept { return m_format; }

    // The palette entry nearest in R, G, B (the first of equals).
    std::uint8_t index_of(std::uint32_t color) noexcept;
    // What a dot action takes as its colour override: the index in its low
    // byte for 8-bit pages, the colour itself otherwise.
    std::uint32_t dot_value(std::uint32_t color) noexcept;
    // The bit of the colour in the device's bitonal format.
    bool bit_of(std::uint32_t color) const noexcept;

  private:
    ZT_Color_System m_system;
    ZT_Palette m_palette;
    ZT_Bitonal_Format m_format;
    bool m_cached = false;
    std::uint32_t m_cached_color = 0;
    std::uint8_t m_cached_index = 0;
};

// Whether a format code is one whose bits have a colour.
bool known_bitonal_format(std::int32_t code) noexcept;

// The colour of a bit in a format: a set bit is black in set_bits_black,
// `ink` (white when `ink` is black) in set_bits_color, and the clear bit the
// other way round.
std::uint32_t color_of_bit(bool set, std::int32_t format_code, std::uint32_t ink) noexcept;

} // namespace odrin::render
