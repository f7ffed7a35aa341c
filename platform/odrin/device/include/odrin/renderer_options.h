// The settings a renderer draws with: depth and aspect of its buffer, the
// pixel window, the colour system with its palette, the pattern scale and
// the layout of bitonal data.
#pragma once

#include "odrin/color_system.h"
#include "odrin/int_xy.h"
#include "odrin/palette.h"

#include <cstdint>

// How 1-bit data is to be read; the format code comes first.
struct ZT_Bitonal_Format {
    static constexpr std::int32_t none = 0;
    static constexpr std::int32_t set_bits_color = 1; // a set bit is any colour but black
    static constexpr std::int32_t set_bits_black = 3; // a set bit is black

    std::int32_t format_code = none;
    friend bool operator==(const ZT_Bitonal_Format&, const ZT_Bitonal_Format&) = default;
};

class ZT_Renderer_Options {
  public:
    void set_buffer_depth(std::int32_t bits) noexcept { m_buffer_depth = bits; }
    void set_pixel_aspect(double aspect) noexcept { m_pixel_aspect = aspect; }
    void set_window_origin(const ZT_Int_XY& origin) noexcept { m_window_origin = origin; }
    void set_window_size(const ZT_Int_XY& size) noexcept { m_window_size = size; }
    void set_color_system(ZT_Color_System system) noexcept { m_color_system = system; }
    // Shares the palette's entries.
    void set_palette(const ZT_Palette& palette) noexcept { m_palette = palette; }
    void set_pattern_scale(float scale) noexcept { m_pattern_scale = scale; }
    void set_bitonal_format(const ZT_Bitonal_Format& format) noexcept { m_bitonal_format = format; }

    std::int32_t buffer_depth() const noexcept { return m_buffer_depth; }
    double pixel_aspect() const noexcept { return m_pixel_aspect; }
    const ZT_Int_XY& window_origin() const noexcept { return m_window_origin; }
    const ZT_Int_XY& window_size() const noexcept { return m_window_size; }
    ZT_Color_System color_system() const noexcept { return m_color_system; }
    const ZT_Palette& palette() const noexcept { return m_palette; }
    float pattern_scale() const noexcept { return m_pattern_scale; }
    const ZT_Bitonal_Format& bitonal_format() const noexcept { return m_bitonal_format; }

  private:
    std::int32_t m_buffer_depth = 0;
    double m_pixel_aspect = 1.0;
    ZT_Int_XY m_window_origin;
    ZT_Int_XY m_window_size;
    ZT_Color_System m_color_system = ZT_Color_System_Indexed_8;
    ZT_Palette m_palette;
    float m_pattern_scale = 1.0f;
    ZT_Bitonal_Format m_bitonal_format;
};
