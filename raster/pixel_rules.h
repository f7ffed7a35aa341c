// The pixel, colour and coordinate rules of the page image. Every drawing
// action writes by them and page output undoes them:
// - device y points up, page rows count down from the top: device y = 0 is
//   the bottom row, y = m_window_height the top row;
// - 8-bit pages hold palette indices, index 0 is the background;
// - 32-bit pages hold bytes R, G, B, A with pure black and pure white
//   exchanged, so a zero-filled page is blank paper;
// - 1-bit pages: bit 1 is ink.
#pragma once

#include "raster_buffer.h"
#include "raster_driver.h"

#include "odrin/draw_types.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// Coordinates ---------------------------------------------------------------

inline std::int64_t page_column(const RASTER_Driver& driver, std::int64_t device_x) noexcept {
    return device_x + driver.m_window_offset_x;
}
inline std::int64_t page_row(const RASTER_Driver& driver, std::int64_t device_y) noexcept {
    return std::int64_t{driver.m_window_height} - driver.m_window_offset_y - device_y;
}
inline std::int64_t device_x_of_column(const RASTER_Driver& driver, std::int64_t column) noexcept {
    return column - driver.m_window_offset_x;
}
inline std::int64_t device_y_of_row(const RASTER_Driver& driver, std::int64_t row) noexcept {
    return std::int64_t{driver.m_window_height} - driver.m_window_offset_y - row;
}

// The window of the one-pixel dot and the block actions' first corner.
inline bool inside_window(const RASTER_Driver& driver, const ZT_DCI_Point& point) noexcept {
    return point.x >= 0 && point.x <= driver.m_window_width && point.y >= 0 &&
           point.y <= driver.m_window_height;
}

inline std::int32_t saturated_int32(std::int64_t value) noexcept {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Towards zero; NaN gives 0 and values beyond int32 its nearest end.
inline std::int32_t truncated_int32(float value) noexcept {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A scaled coordinate or bound to whole pixels, the one rounding of the
// page window and the clip paths: to the nearest pixel, halves upwards
// (2.5 gives 3, -2.5 gives -2); beyond int32 its nearest end.
inline std::int32_t rounded_pixel(float value) noexcept {
    return truncated_int32(value >= 0.0f ? value + 0.5f : value - 0.499999f);
}

// Colours -------------------------------------------------------------------

inline constexpr std::uint32_t rgb_mask = 0x00FFFFFFu;

// A 32-bit page pixel: the value A<<24 | B<<16 | G<<8 | R, bytes R, G, B, A.
inline constexpr std::uint32_t page_rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                         std::uint8_t alpha) noexcept {
    return std::uint32_t{alpha} << 24 | std::uint32_t{blue} << 16 | std::uint32_t{green} << 8 | red;
}

// Framework colour 0xAARRGGBB (bytes B, G, R, A) to page byte order.
inline constexpr std::uint32_t rgba_of_framework_color(std::uint32_t color) noexcept {
    return page_rgba(static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                     static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24));
}

// The RGB store rule: pure black and pure white are stored exchanged; A and
// every other colour stay as they are.
inline constexpr std::uint32_t stored_rgba(std::uint32_t rgba) noexcept {
    const std::uint32_t rgb = rgba & rgb_mask;
    if (rgb == 0)
        return rgba | rgb_mask;
    if (rgb == rgb_mask)
        return rgba & ~rgb_mask;
    return rgba;
}

// A framework colour as the 32-bit page stores it.
inline constexpr std::uint32_t page_pixel_of_color(std::uint32_t color) noexcept {
    return stored_rgba(rgba_of_framework_color(color));
}

// The bitonal bit rule: on a coloured background ink is black, on a black
// background ink is every other colour.
inline constexpr bool bitonal_ink(std::int32_t background_color, std::uint32_t color) noexcept {
    const bool black = (color & rgb_mask) == 0;
    return (static_cast<std::uint32_t>(background_color) & rgb_mask) != 0 ? black : !black;
}

// Red, green and blue of a palette entry 0xAARRGGBB.
inline constexpr RGB_Bytes rgb_of_palette_entry(std::uint32_t entry) noexcept {
    return {static_cast<std::uint8_t>(entry >> 16), static_cast<std::uint8_t>(entry >> 8),
            static_cast<std::uint8_t>(entry)};
}

// Colour substitution of the block actions --------------------------------

// 8-bit pages: all indices but the background to black, or the first
// matching compare index to its swap index (no chains).
class Index_Substitution {
  public:
    explicit Index_Substitution(const RASTER_Driver& driver) noexcept {
        for (std::size_t v = 0; v < m_table.size(); ++v)
            m_table[v] = substitute(driver, static_cast<std::uint8_t>(v));
    }
    std::uint8_t operator()(std::uint8_t index) const noexcept { return m_table[index]; }

  private:
    static std::uint8_t substitute(const RASTER_Driver& driver, std::uint8_t index) noexcept {
        if (driver.m_draw2black)
            return index == 0 ? 0 : static_cast<std::uint8_t>(driver.m_black_index);
        for (int row = 0; row < substitution_rows; ++row) {
            const std::int32_t compare = driver.m_compare_index[row];
            if (compare != -1 && index == static_cast<std::uint8_t>(compare))
                return static_cast<std::uint8_t>(driver.m_swap_index[row]);
        }
        return index;
    }

    std::array<std::uint8_t, 256> m_table{};
};

// 32-bit pages: pixels already under the store rule. All to stored black,
// or the first enabled row whose compare colour (stored) matches gives its
// swap colour, a swap of 0, 0, 0 being stored black.
class RGB_Substitution {
  public:
    explicit RGB_Substitution(const RASTER_Driver& driver) noexcept
        : m_all_to_black(driver.m_draw2black != 0) {
        for (int row = 0; row < substitution_rows; ++row) {
            if (!driver.m_convert_color[row])
                continue;
            const RGB_Bytes& compare = driver.m_compare_color[row];
            const RGB_Bytes& swap = driver.m_swap_color[row];
            const std::uint32_t swap_rgb = page_rgba(swap.red, swap.green, swap.blue, 0);
            m_rows[m_row_count++] = {
                stored_rgba(page_rgba(compare.red, compare.green, compare.blue, 0)),
                swap_rgb == 0 ? rgb_mask : swap_rgb};
        }
    }

    std::uint32_t operator()(std::uint32_t stored) const noexcept {
        if (m_all_to_black)
            return stored | rgb_mask;
        for (int row = 0; row < m_row_count; ++row)
            if ((stored & rgb_mask) == m_rows[row].compare_rgb)
                return (stored & ~rgb_mask) | m_rows[row].swap_rgb;
        return stored;
    }

  private:
    struct Row {
        std::uint32_t compare_rgb;
        std::uint32_t swap_rgb;
    };
    bool m_all_to_black;
    std::array<Row, substitution_rows> m_rows{};
    int m_row_count = 0;
};
