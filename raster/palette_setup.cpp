// The page's colour system, palette and band colours, and the image-block
// action that belongs to the colour system.
#include "raster_driver.h"

#include "draw_actions.h"
#include "raster_errors.h"
#include "raster_state.h"

#include "odrin/color_cube.h"
#include "odrin/plotter_definition.h"
#include "resdll/resource.h"

#include <algorithm>

namespace {

constexpr const WCHAR* function_name = u"RASTER_Driver::spd_initialize_palette";
constexpr std::int32_t background_entry = 0;
// Entry 0 is the background. A 6 by 6 by 6 cube from entry 1 spans 216 entries, up to entry 216,
// so the grey ramp from entry 217 follows it.
constexpr std::int32_t first_cube_entry = 1;
constexpr ZT_Int_RGB cube_levels{6, 6, 6};
constexpr std::int32_t first_grey_entry = 217;
// With step 7 the ramp reaches 255 at entry 217 + 37 = 254, since 7 * 37 = 259 is clamped while 7
// * 36 = 252 is not.
constexpr std::uint32_t grey_step = 7;

// A palette entry 0xAARRGGBB from a 0xFFBBGGRR colour.
std::uint32_t palette_color(std::int32_t background) {
    // For example 0x00CC6633 (red 0x33, green 0x66, blue 0xCC) gives 0xFF3366CC. The input's top
    // byte is dropped and alpha is always 0xFF.
    const auto bits = static_cast<std::uint32_t>(background);
    const std::uint32_t red = bits & 0xFF;
    const std::uint32_t green = bits >> 8 & 0xFF;
    const std::uint32_t blue = bits >> 16 & 0xFF;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Each palette or colour-system failure raises a severe device-init message and does not return.
[[noreturn]] void fail(UINT message_id) {
    raise_raster_severe_message(driver_error_device_init, function_name, message_id);
}

// A palette that cannot take a write is refused like a cube it cannot take.
void set_background_entry(ZT_Palette& palette, std::int32_t background) {
    if (!palette.set_entry(background_entry, palette_color(background)))
        fail(IDS_ERR_PALETTE_INSTALL);
}

// Entry 217 + k holds grey min(7k, 255).
void set_grey_ramp(ZT_Palette& palette) {
    for (std::int32_t entry = first_grey_entry; entry < ZT_Palette::entry_count; ++entry) {
        const std::uint32_t level =
            std::min<std::uint32_t>(grey_step * (entry - first_grey_entry), 0xFF);
        if (!palette.set_entry(entry, 0xFF000000u | level << 16 | level << 8 | level))
            fail(IDS_ERR_PALETTE_INSTALL);
    }
}

// The colour system of the mode selected in the definition's configuration.
ZT_Color_System selected_color_system(const ZT_Plotter_Definition* definition) {
    // Each step is null when the one before it is missing; only a missing selected entry is
    // reported, as a null-pointer error.
    const auto configuration = definition ? definition->get_plotter_configuration() : nullptr;
    const auto capabilities = definition ? definition->get_plotter_capabilities() : nullptr;
    const auto mode = configuration ? configuration->get_res_color_mem_configuration() : nullptr;
    const auto modes = capabilities ? capabilities->get_res_color_mem_capabilities() : nullptr;
    const ZT_ResColorMem_Entry* entry =
        mode && modes ? modes->find_entry(mode->get_selected_entry()) : nullptr;
    if (!entry)
        raise_raster_error(driver_error_null_pointer, function_name, u"raster");
    return entry->get_color_system();
}

} // namespace

// m_color_system and the options' colour system are set before any palette work, so they hold the
// new system even when a case then fails.
void RASTER_Driver::spd_initialize_palette() {
    // Its 2 by 2 by 2 levels are replaced before use, and only the indexed case installs it.
    ZT_Color_Cube cube({2, 2, 2}, 1.0f, 0);
    m_color_system = selected_color_system(m_plotter_definition);
    m_current_options.set_color_system(m_color_system);

    switch (m_color_system) {
    case ZT_Color_System_Indexed_8: {
        // The background goes to entry 0, below the cube's first entry and the ramp's range.
        set_background_entry(m_palette, m_background_color);
        cube.set_levels(cube_levels);
        cube.set_first_entry(first_cube_entry);
        if (!m_palette.install(cube))
            fail(IDS_ERR_PALETTE_INSTALL);
        set_grey_ramp(m_palette);
        // Copies the finished palette's red, green and blue bytes into the shared page colours, so
        // the band table matches the palette the device options receive.
        std::array<Band_RGB, 256>& band_rgb_table = raster_state().page_colors.band_rgb_table;
        for (std::int32_t index = 0; index < ZT_Palette::entry_count; ++index) {
            const std::uint32_t color = m_palette.get_entry(index);
            band_rgb_table[index] = {static_cast<std::int32_t>(color >> 16 & 0xFF),
                                     static_cast<std::int32_t>(color >> 8 & 0xFF),
                                     static_cast<std::int32_t>(color & 0xFF)};
        }
        m_device_options.set_palette(m_palette);
        set_device_action(m_device_actions.index8_image, raster_plotter_draw_index8_image);
        return;
    }
    // RGB_32 leaves the palette and the device options untouched and sets only its image action.
    case ZT_Color_System_RGB_32:
        set_device_action(m_device_actions.rgb32_image, raster_plotter_draw_rgb32_image);
        return;
    // Bitonal gets the background and the grey ramp but no cube, so entries 1 to 216 keep whatever
    // the palette held before.
    case ZT_Color_System_Bitonal:
        set_background_entry(m_palette, m_background_color);
        set_grey_ramp(m_palette);
        m_device_options.set_palette(m_palette);
        set_device_action(m_device_actions.bitonal_image, raster_plotter_draw_bitonal_image);
        return;
    }
    // Reached by any colour system other than the three handled cases.
    fail(IDS_ERR_COLOR_SYSTEM);
}
