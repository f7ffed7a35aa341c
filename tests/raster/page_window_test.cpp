// The pixel window of a page from its media and resolution.
#include "device_fixture.h"

#include "draw_actions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture that installs a definition built from a Plot_Setup on the shared device, and reports
// which dot-drawing action the device picked.
class Page_Window : public Raster_Device_Test {
  protected:
    // Only the fields named in the caller's initializer differ from Plot_Setup's defaults, so each
    // case states exactly what it varies.
    void set_up_plot(Plot_Setup setup) {
        const Definition_Holder plot = make_plot_definition(setup);
        device->set_plotter_definition(plot.get());
    }
    // Reads the dci_dot slot of the device's action table, so a case can compare it with the two
    // dot drawers and see which one the resolution selected.
    ZT_DCI_Dot_Action* dot_action() const { return device->get_device_actions().dci_dot.function; }
};

TEST_F(Page_Window, WindowFollowsMediaAndResolution) {
    // One table row holds the setup (units, bounds, requested dpi) and every value
    // establish_configuration is expected to derive from it.
    struct Case {
        const char* name;
        bool in_mm;
        ZT_Media_Bounds bounds;
        float dpi;
        std::int32_t expected_dpi;
        std::int32_t width;
        std::int32_t height;
        std::int32_t band_width;
        ZT_DCI_Dot_Action* dot;
    };
    // A4 bounds in millimetres. At 360 dpi, 210 / 25.4 × 360 ≈ 2976.4 and 297 / 25.4 × 360 ≈
    // 4209.4, which the first case expects rounded as band width 2976 and height 4209. The 360.9
    // dpi case expects 2984 and 4220, so the untruncated dpi still sizes the window while m_dpi
    // reads 360.
    const ZT_Media_Bounds a4{0.0f, 210.0f, 0.0f, 297.0f};
    // Pixel cases expect a dpi of 100 whatever resolution was asked, and a span of max − min + 1
    // pixels, so 0..2000 gives 2001. An x-min of −18.425 or −18.5 counts as −18, giving 100 + 18 +
    // 1 = 119. Every case expects a window width nine above its band width. The over-400 dot
    // drawer is expected from 401 dpi up, and the pixel case keeps the plain drawer even though it
    // asked for 720.
    const Case cases[] = {
        {"A4 at 360 dpi", true, a4, 360.0f, 360, 2985, 4209, 2976, raster_plotter_draw_dci_dot},
        {"A4 at 720 dpi", true, a4, 720.0f, 720, 5962, 8419, 5953,
         raster_plotter_draw_over400dpi_dci_dot},
        {"pixels",
         false,
         {0.0f, 2000.0f, 0.0f, 1000.0f},
         720.0f,
         100,
         2010,
         1001,
         2001,
         raster_plotter_draw_dci_dot},
        {"negative x-min of -18.425 pixels",
         false,
         {-18.425f, 100.0f, 0.0f, 50.0f},
         360.0f,
         100,
         128,
         51,
         119,
         raster_plotter_draw_dci_dot},
        {"negative x-min of exactly half a pixel rounds toward zero",
         false,
         {-18.5f, 100.0f, 0.0f, 50.0f},
         360.0f,
         100,
         128,
         51,
         119,
         raster_plotter_draw_dci_dot},
        {"400 dpi", true, a4, 400.0f, 400, 3316, 4677, 3307, raster_plotter_draw_dci_dot},
        {"401 dpi", true, a4, 401.0f, 401, 3324, 4689, 3315,
         raster_plotter_draw_over400dpi_dci_dot},
        {"fractional resolution is truncated", true, a4, 360.9f, 360, 2993, 4220, 2984,
         raster_plotter_draw_dci_dot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot(
            {.resolution = {c.dpi, c.dpi}, .media_in_mm = c.in_mm, .printable_bounds = c.bounds});
        // A zero return is success, and the window fields are checked only after it.
        EXPECT_EQ(device->establish_configuration(), 0);
        EXPECT_EQ(device->m_media_in_mm, c.in_mm);
        EXPECT_EQ(device->m_dpi, c.expected_dpi);
        EXPECT_EQ(device->m_window_width, c.width);
        EXPECT_EQ(device->m_window_height, c.height);
        EXPECT_EQ(device->m_band_width, c.band_width);
        // No case moves the window origin, not even a negative x-min: both offsets stay zero.
        EXPECT_EQ(device->m_window_offset_x, 0);
        EXPECT_EQ(device->m_window_offset_y, 0);
        EXPECT_EQ(dot_action(), c.dot);

        const ZT_Renderer_Options& current = device->get_current_renderer_options();
        // The pattern scale is half the truncated dpi, for example 180 at 360 dpi and 50 for pixel
        // media.
        EXPECT_EQ(current.pattern_scale(), c.expected_dpi * 0.5f);
        EXPECT_EQ(current.window_size(), (ZT_Int_XY{c.width, c.height}));
        // With an indexed colour system the renderer stays 8-bit indexed and carries no bitonal
        // format.
        EXPECT_EQ(current.color_system(), ZT_Color_System_Indexed_8);
        EXPECT_EQ(current.bitonal_format().format_code, ZT_Bitonal_Format::none);
        EXPECT_FALSE(device->get_plotter_options().fat_dots_as_squares());
    }
}

// Gamma, feed and roll-tension settings come as _360 and _720 variants. Only a dpi that truncates
// to 360 on millimetre media picks the _360 set, and every other case here, 300 dpi included, gets
// the _720 set.
TEST_F(Page_Window, ResolutionsOf360AsAnIntegerUseThe360Set) {
    // Each variant has its own distinct value, so every check shows which variant was read.
    const std::vector<Custom_Item> items = {
        {u"GammaMode_360", 1},       {u"GammaMode_720", 2},       {u"MonoGammaMode_360", 3},
        {u"MonoGammaMode_720", 4},   {u"FeedOffset_360", -70},    {u"FeedOffset_720", 70},
        {u"RollTensionMode_360", 5}, {u"RollTensionMode_720", 6},
    };
    struct Case {
        const char* name;
        bool in_mm;
        float dpi;
        bool uses_360;
    };
    // The pixel case asks for 360 dpi, but pixel media report 100 dpi, so it reads the _720 set.
    const Case cases[] = {
        {"360 dpi", true, 360.0f, true},
        {"720 dpi", true, 720.0f, false},
        {"300 dpi", true, 300.0f, false},
        {"360.5 dpi counts as 360", true, 360.5f, true},
        {"pixels (100 dpi)", false, 360.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot({.resolution = {c.dpi, c.dpi}, .media_in_mm = c.in_mm, .items = items});
        // The return value is not checked here; only the chosen items matter.
        device->establish_configuration();
        EXPECT_EQ(device->m_gamma_mode, c.uses_360 ? 1 : 2);
        EXPECT_EQ(device->m_mono_gamma_mode, c.uses_360 ? 3 : 4);
        EXPECT_EQ(device->m_feed_offset, c.uses_360 ? -70 : 70);
        EXPECT_EQ(device->m_roll_tension_mode, c.uses_360 ? 5 : 6);
    }
}

// Only an all-zero background gives set_bits_color. Any other value, even one with just 1 in the
// blue byte, gives set_bits_black.
TEST_F(Page_Window, BitonalFormatFollowsTheBackground) {
    struct Case {
        const char* name;
        std::int32_t background;
        std::int32_t format;
    };
    const Case cases[] = {
        {"black background", 0x000000, ZT_Bitonal_Format::set_bits_color},
        {"white background", 0xFFFFFF, ZT_Bitonal_Format::set_bits_black},
        {"dark blue background", 0x010000, ZT_Bitonal_Format::set_bits_black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses the bitonal colour system, with the background as the only custom item.
        set_up_plot({.color_system = ZT_Color_System_Bitonal,
                     .items = {{u"RASTER_RGB_Back_Color", c.background}}});
        device->establish_configuration();
        EXPECT_EQ(device->get_current_renderer_options().bitonal_format().format_code, c.format);
        EXPECT_EQ(device->get_current_renderer_options().color_system(), ZT_Color_System_Bitonal);
    }
}

TEST_F(Page_Window, MissingPiecesAreErrorsBeforeTheWindowChanges) {
    using Change = std::function<void(ZT_Plotter_Definition&)>;
    struct Case {
        const char* name;
        Change change;
    };
    // Each change damages one piece of the definition the device already holds, so
    // establish_configuration must detect the gap itself.
    const Case cases[] = {
        {"unknown media size",
         [](ZT_Plotter_Definition& own) {
             // Selects a media size name that the capabilities do not list.
             own.get_plotter_configuration()->get_media_configuration()->set_media_size(
                 ZT_String(u"Nowhere"));
         }},
        {"no media description of the size's name",
         [](ZT_Plotter_Definition& own) {
             // Adds a size entry with the configured name whose description, "sheets", differs
             // only in case from the "Sheets" description that make_plot_definition registers.
             own.get_plotter_capabilities()->get_media_capabilities()->add_media_size(
                 {ZT_String(u"A4_Roll_Paper_Portrait"), ZT_String(u"sheets"), {}});
         }},
        {"no resolution-colour-memory capabilities",
         [](ZT_Plotter_Definition& own) {
             // Removes the mode list that the configured mode is chosen from.
             own.get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr);
         }},
        {"no resolution-colour-memory configuration",
         [](ZT_Plotter_Definition& own) {
             own.get_plotter_configuration()->set_res_color_mem_configuration(nullptr);
         }},
        {"no media configuration",
         [](ZT_Plotter_Definition& own) {
             own.get_plotter_configuration()->set_media_configuration(nullptr);
         }},
        {"bounds that make no window",
         [](ZT_Plotter_Definition& own) {
             // An x-max of 3.0e9 mm is about 4.25e10 pixels at 360 dpi, far past what an int32
             // width holds.
             own.get_plotter_configuration()->get_media_configuration()->set_printable_bounds(
                 {0.0f, 3.0e9f, 0.0f, 297.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot({});
        // Sentinel values: after the error all four fields must still hold them, which shows every
        // check runs before any window field is written.
        device->m_window_width = 11;
        device->m_window_height = 12;
        device->m_band_width = 13;
        device->m_dpi = 14;
        // The change goes to the device's own definition, the one establish_configuration reads.
        c.change(*device->get_definition_member());
        try {
            device->establish_configuration();
            // Reached only when nothing is thrown; an exception of another type escapes the catch
            // and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            // Every missing piece reports the same code, function and detail.
            EXPECT_EQ(error.get_code(), 101);
            EXPECT_EQ(std::u16string_view(error.get_function_name()),
                      u"RASTER_Driver::establish_configuration");
            EXPECT_EQ(std::u16string_view(error.get_detail()), u"raster");
            EXPECT_EQ(std::u16string_view(error.get_revision()),
                      u"$Workfile: raster $ $Revision: 37 $");
        }
        EXPECT_EQ(device->m_window_width, 11);
        EXPECT_EQ(device->m_window_height, 12);
        EXPECT_EQ(device->m_band_width, 13);
        EXPECT_EQ(device->m_dpi, 14);
    }
}

} // namespace
