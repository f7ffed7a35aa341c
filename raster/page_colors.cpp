/*
 * Builds the per-page colour tables of the raster device: the band colours kept in the shared
 * raster state, the opaque palette of the 8-bit image, and the palette indices used for colour
 * substitution. prepare_band_colors fills the band table from the device palette, and
 * find_substitution_indices searches that table afterwards, writing a swap colour into it when the
 * colour is missing, so the band table must be prepared first.
 */
#include "page_colors.h"

#include "raster_driver.h"
#include "raster_state.h"

#include <cstdint>

namespace {

constexpr std::int32_t no_index = -1;
constexpr std::int32_t black_index_when_none = 1;
constexpr Band_RGB black{0, 0, 0};

// Entries of the palette are 0xAARRGGBB.
RGB_Bytes entry_color(const ZT_Palette& palette, std::int32_t index) {
    // For example, 0xFF102030 gives red 0x10, green 0x20 and blue 0x30; the alpha byte is dropped.
    const std::uint32_t entry = palette.get_entry(index);
    return {static_cast<std::uint8_t>(entry >> 16), static_cast<std::uint8_t>(entry >> 8),
            static_cast<std::uint8_t>(entry)};
}

Band_RGB band_color(RGB_Bytes color) {
    return {color.red, color.green, color.blue};
}

Band_RGB grey_of(RGB_Bytes color) {
    // The weights 30/59/11 add up to 100, so integer division keeps the result within 0..255: pure
    // red (255) gives 7650 / 100 = 76.
    const std::int32_t grey = (30 * color.red + 59 * color.green + 11 * color.blue) / 100;
    return {grey, grey, grey};
}

bool substitutes_rows(const RASTER_Driver& device) {
    // Substitution rows apply only when colour change is on and drawing in black is off.
    return device.m_change_color != 0 && device.m_draw2black == 0;
}

// True when an enabled substitution row compares against `color`.
bool is_compare_color(const RASTER_Driver& device, RGB_Bytes color) {
    for (int row = 0; row < substitution_rows; ++row)
        if (device.m_convert_color[row] != 0 && device.m_compare_color[row] == color)
            return true;
    return false;
}

template <class Matches> std::int32_t first_entry(Matches matches) {
    // Gives the lowest index that matches, or no_index when no entry does.
    for (std::int32_t index = 0; index < ZT_Palette::entry_count; ++index)
        if (matches(index))
            return index;
    return no_index;
}

std::array<Band_RGB, 256>& band_rgb_table() {
    return raster_state().page_colors.band_rgb_table;
}

std::int32_t first_band_entry(Band_RGB color) {
    const std::array<Band_RGB, 256>& table = band_rgb_table();
    return first_entry([&](std::int32_t index) { return table[index] == color; });
}

void find_swap_indices(RASTER_Driver& device) {
    // Reset first, so disabled rows and rows whose compare colour is missing from the palette stay
    // at no_index.
    device.m_swap_index.fill(no_index);
    for (int row = 0; row < substitution_rows; ++row) {
        if (device.m_convert_color[row] == 0)
            continue;
        const std::int32_t compare = first_entry([&](std::int32_t index) {
            return entry_color(device.m_palette, index) == device.m_compare_color[row];
        });
        device.m_compare_index[row] = compare;
        if (compare == no_index)
            continue;
        const Band_RGB swap = band_color(device.m_swap_color[row]);
        std::int32_t swap_index = first_band_entry(swap);
        // When the swap colour is missing, the compare entry itself is made to show it, so the
        // swap index then equals the compare index.
        if (swap_index == no_index) {
            band_rgb_table()[compare] = swap;
            swap_index = compare;
        }
        device.m_swap_index[row] = swap_index;
    }
}

} // namespace

void prepare_band_colors(const RASTER_Driver& device, bool grey) {
    // A grey page rewrites every entry; compare colours are kept only on a colour page that uses
    // the substitution rows.
    const bool keep_compare_colors = !grey && substitutes_rows(device);
    std::array<Band_RGB, 256>& table = band_rgb_table();
    for (std::int32_t index = 0; index < ZT_Palette::entry_count; ++index) {
        const RGB_Bytes color = entry_color(device.m_palette, index);
        if (grey)
            table[index] = grey_of(color);
        else if (!keep_compare_colors || !is_compare_color(device, color))
            table[index] = band_color(color);
    }
}

Raster_Buffer::Palette image_palette_of(const ZT_Palette& palette) {
    Raster_Buffer::Palette table{};
    for (std::int32_t index = 0; index < ZT_Palette::entry_count; ++index) {
        const RGB_Bytes color = entry_color(palette, index);
        // Every entry is made fully opaque, whatever alpha the device palette holds.
        table[index] = {color.red, color.green, color.blue, 0xFF};
    }
    return table;
}

void find_substitution_indices(RASTER_Driver& device) {
    device.m_compare_index.fill(no_index);
    // Only an 8-bit page with colour change on goes further; otherwise m_black_index and
    // m_swap_index keep their earlier values.
    if (device.m_color_system != ZT_Color_System_Indexed_8 || device.m_change_color == 0)
        return;
    if (device.m_draw2black != 0) {
        const std::int32_t black_index = first_band_entry(black);
        // When the band table holds no black, index 1 is used instead.
        device.m_black_index = black_index == no_index ? black_index_when_none : black_index;
        return;
    }
    find_swap_indices(device);
}
