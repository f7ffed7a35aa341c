// The colour system of a plot and the palette, band colours and image-block
// action that go with it.
#include "device_fixture.h"

#include "draw_actions.h"
#include "mfcdll1_app.h"
#include "raster_state.h"

#include "odrin/alloc_testing.h"

#include <gtest/gtest.h>

namespace {

// Filled into every row of the shared band colour table before each install, so rows the device
// leaves alone still read {1, 2, 3}.
constexpr Band_RGB marker{1, 2, 3};

class Palette_Setup : public Raster_Device_Test {
  protected:
    // Clears the allocation counters and any planned failure, so the next test allocates normally.
    void TearDown() override { odrin::alloc_testing::reset(); }

    // The marker fill must come before set_plotter_definition, because installing the definition
    // already runs the palette set-up that these tests read.
    void set_up_plot(ZT_Color_System system, std::vector<Custom_Item> items = {}) {
        raster_state().page_colors.band_rgb_table.fill(marker);
        const Definition_Holder plot =
            make_plot_definition({.color_system = system, .items = std::move(items)});
        device->set_plotter_definition(plot.get());
    }

    // Returns one 32-bit entry, which the checks read as 0xAARRGGBB.
    std::uint32_t entry(std::int32_t index) const { return device->m_palette.get_entry(index); }

    // Entries 217 to 255 hold greys that step by 7 and clamp at 255. k = 36 gives 252 at entry
    // 253, and k = 37 and k = 38 both give 255, so entries 254 and 255 are white.
    void expect_grey_ramp() const {
        for (std::int32_t k = 0; k <= 38; ++k) {
            const std::uint32_t level = std::min(7 * k, 255);
            EXPECT_EQ(entry(217 + k), 0xFF000000u | level << 16 | level << 8 | level) << "k " << k;
        }
    }

    // Checks all three image-block flags together, so a stray enabled action shows up alongside
    // the expected one.
    void expect_only_block_action(bool index8, bool rgb32, bool bitonal) const {
        const ZT_Device_Action_Table& actions = device->get_device_actions();
        EXPECT_EQ(actions.index8_image.enabled, index8);
        EXPECT_EQ(actions.rgb32_image.enabled, rgb32);
        EXPECT_EQ(actions.bitonal_image.enabled, bitonal);
    }
};

TEST_F(Palette_Setup, IndexedPaletteHoldsBackgroundCubeAndGreys) {
    // The background item 0x00FFFFFF makes entry 0 white, so entries 0, 216, 254 and 255 all read
    // 0xFFFFFFFF.
    set_up_plot(ZT_Color_System_Indexed_8, {{u"RASTER_RGB_Back_Color", 0x00FFFFFF}});
    EXPECT_EQ(device->m_color_system, ZT_Color_System_Indexed_8);
    EXPECT_EQ(device->get_current_renderer_options().color_system(), ZT_Color_System_Indexed_8);
    EXPECT_EQ(entry(0), 0xFFFFFFFFu);
    EXPECT_EQ(entry(1), 0xFF000000u);   // first cube cell: no colour
    EXPECT_EQ(entry(216), 0xFFFFFFFFu); // last cube cell: full colour
    // The first grey step, k = 0, is black.
    EXPECT_EQ(entry(217), 0xFF000000u);
    EXPECT_EQ(entry(254), 0xFFFFFFFFu);
    EXPECT_EQ(entry(255), 0xFFFFFFFFu);
    expect_grey_ramp();
    // The band colour table mirrors the palette row for row, split as red from bits 16–23, green
    // from bits 8–15 and blue from bits 0–7.
    for (std::int32_t i = 0; i < 256; ++i) {
        const std::uint32_t color = entry(i);
        EXPECT_EQ(raster_state().page_colors.band_rgb_table[i],
                  (Band_RGB{static_cast<std::int32_t>(color >> 16 & 0xFF),
                            static_cast<std::int32_t>(color >> 8 & 0xFF),
                            static_cast<std::int32_t>(color & 0xFF)}))
            << "row " << i;
    }
    // The renderer options' palette must share entries with the device palette, so one set of
    // writes serves both.
    EXPECT_TRUE(device->get_renderer_options().palette().shares_entries_with(device->m_palette));
    const auto& action = device->get_device_actions().index8_image;
    EXPECT_EQ(action.function, raster_plotter_draw_index8_image);
    EXPECT_EQ(action.owner, device.get());
    expect_only_block_action(true, false, false);
}

TEST_F(Palette_Setup, BackgroundEntryFollowsTheItem) {
    struct Case {
        const char* name;
        std::vector<Custom_Item> items;
        std::uint32_t entry0;
        Band_RGB row0;
    };
    // The item keeps red in its low byte and blue in bits 16–23, while the entry is 0xAARRGGBB. So
    // 0x000080 becomes 0xFF800000 (red 128) and 0x400000 becomes 0xFF000040 (blue 64). With no
    // item the background is opaque black.
    const Case cases[] = {
        {"absent: black", {}, 0xFF000000u, {0, 0, 0}},
        {"red 128", {{u"RASTER_RGB_Back_Color", 0x000080}}, 0xFF800000u, {128, 0, 0}},
        {"blue 64", {{u"RASTER_RGB_Back_Color", 0x400000}}, 0xFF000040u, {0, 0, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot(ZT_Color_System_Indexed_8, c.items);
        EXPECT_EQ(entry(0), c.entry0);
        EXPECT_EQ(raster_state().page_colors.band_rgb_table[0], c.row0);
    }
}

TEST_F(Palette_Setup, RgbLeavesPaletteAndBandColoursAlone) {
    // 32-bit RGB uses no palette: all 256 entries stay 0, the band table keeps the marker, and
    // only the rgb32 block action is on.
    set_up_plot(ZT_Color_System_RGB_32);
    EXPECT_EQ(device->m_color_system, ZT_Color_System_RGB_32);
    EXPECT_EQ(device->get_current_renderer_options().color_system(), ZT_Color_System_RGB_32);
    for (std::int32_t i = 0; i < 256; ++i)
        EXPECT_EQ(entry(i), 0u) << "entry " << i;
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[0], marker);
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[255], marker);
    EXPECT_EQ(device->get_renderer_options().palette().get_entry(0), 0u);
    expect_only_block_action(false, true, false);
}

TEST_F(Palette_Setup, BitonalHasBackgroundAndGreysButNoCube) {
    set_up_plot(ZT_Color_System_Bitonal, {{u"RASTER_RGB_Back_Color", 0x00FFFFFF}});
    EXPECT_EQ(entry(0), 0xFFFFFFFFu);
    // In bitonal mode the cube range 1–216 stays zero; only the background and the grey ramp are
    // filled.
    for (std::int32_t i = 1; i <= 216; ++i)
        EXPECT_EQ(entry(i), 0u) << "entry " << i;
    expect_grey_ramp();
    // Bitonal set-up leaves the band colour table untouched.
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[0], marker);
    EXPECT_TRUE(device->get_renderer_options().palette().shares_entries_with(device->m_palette));
    expect_only_block_action(false, false, true);
}

TEST_F(Palette_Setup, UnknownColourSystemIsASevereError) {
    try {
        // The value 3 is none of the colour systems used above. set_up_plot itself throws, because
        // installing the definition runs the palette set-up.
        set_up_plot(static_cast<ZT_Color_System>(3));
        ADD_FAILURE() << "no error";
    } catch (const ZT_Severe_Error& error) {
        EXPECT_EQ(error.get_code(), 102);
        EXPECT_EQ(std::u16string_view(error.get_function_name()),
                  u"RASTER_Driver::spd_initialize_palette");
        EXPECT_EQ(std::u16string_view(error.get_detail()),
                  u"Invalid color system or palette depth");
        EXPECT_EQ(std::u16string_view(error.get_revision()),
                  u"$Workfile: raster $ $Revision: 37 $");
        // The error carries the resource library's module handle.
        EXPECT_EQ(error.get_module_handle(), get_resource_instance());
    }
    // The colour system was recorded before the failure, so the device and the renderer options
    // still hold 3 and the definition stays installed, yet no block action is enabled.
    EXPECT_EQ(device->m_color_system, 3);
    EXPECT_EQ(device->get_current_renderer_options().color_system(), 3);
    EXPECT_NE(device->get_definition_member(), nullptr);
    expect_only_block_action(false, false, false);
}

// Every allocation of a palette set-up serves the palette's entries; each
// one refused is an install failure, and never a crash or a leak.
TEST_F(Palette_Setup, RefusedPaletteWritesAreInstallFailures) {
    set_up_plot(ZT_Color_System_Indexed_8, {{u"RASTER_RGB_Back_Color", 0x000080}});
    // Counts the allocation requests of one palette set-up, which gives the number of distinct
    // points that can fail.
    odrin::alloc_testing::reset();
    device->spd_initialize_palette();
    const std::size_t allocations = odrin::alloc_testing::allocation_requests();
    ASSERT_GT(allocations, 0u);

    // Each pass fails the k-th request alone. spd_initialize_palette can run again on the
    // installed definition without a new set-up.
    for (std::size_t k = 1; k <= allocations; ++k) {
        SCOPED_TRACE(k);
        odrin::alloc_testing::reset();
        odrin::alloc_testing::fail_allocation(k);
        try {
            device->spd_initialize_palette();
            ADD_FAILURE() << "no error";
        } catch (const ZT_Severe_Error& error) {
            EXPECT_EQ(error.get_code(), 102);
            EXPECT_EQ(std::u16string_view(error.get_detail()), u"Odrin palette install failure");
        }
        // A refused write leaves the recorded colour system as it was.
        EXPECT_EQ(device->m_color_system, ZT_Color_System_Indexed_8);
    }
}

TEST_F(Palette_Setup, EarlierImageBlockActionStaysBesideTheNewOne) {
    set_up_plot(ZT_Color_System_Indexed_8);
    // The device's own mode list gains a second entry that copies the first except for RGB_32. The
    // test expects the re-run set-up to take that colour system.
    const auto modes = device->get_definition_member()
                           ->get_plotter_capabilities()
                           ->get_res_color_mem_capabilities();
    ZT_ResColorMem_Entry rgb = modes->get_entries().front();
    rgb.color_system = ZT_Color_System_RGB_32;
    modes->add_entry(rgb);
    device->spd_initialize_palette();
    EXPECT_EQ(device->m_color_system, ZT_Color_System_RGB_32);
    // Enabling the rgb32 action does not switch off the index8 action from the first set-up, so
    // both are on.
    expect_only_block_action(true, true, false);
}

} // namespace
