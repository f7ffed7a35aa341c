// The definition's services to the framework: the custom-properties entry,
// the help file and the colours the device reproduces exactly.
#include "driver_installation.h"
#include "rasterplcf.h"
#include "rasterpldef.h"

#include "odrin/palette.h"

#include <gtest/gtest.h>

namespace {

using namespace plugin_testing;

class DefinitionServices : public ::testing::Test {
  protected:
    void SetUp() override {
        definition_.reset(factory_.ZD_Create_Plotter_Definition(handler_));
        ASSERT_TRUE(definition_);
    }

    // Offers one mode of each colour system and selects the one of `system`.
    void select_color_system(ZT_Color_System system) {
        ZT_ResColorMem_Capabilities modes;
        for (const auto& [key, offered] : {std::pair{u"indexed", ZT_Color_System_Indexed_8},
                                           std::pair{u"rgb", ZT_Color_System_RGB_32},
                                           std::pair{u"bitonal", ZT_Color_System_Bitonal}})
            modes.add_entry(ZT_ResColorMem_Entry{ZT_String(key), offered, 256, {{360, 360}}});
        definition_->get_plotter_capabilities()->set_res_color_mem_capabilities(&modes);

        ZT_ResColorMem_Configuration selection;
        for (const ZT_ResColorMem_Entry& entry : modes.get_entries()) {
            if (entry.get_color_system() == system) {
                ASSERT_TRUE(selection.select(entry, 0));
            }
        }
        definition_->get_plotter_configuration()->set_res_color_mem_configuration(&selection);
    }

    const Driver_Installation installation_;
    const ZT_Smart_Pointer<ZT_Error_Handler> handler_{new ZT_Error_Handler()};
    const ZT_RASTER_Plotter_Class_Factory factory_;
    ZT_Smart_Pointer<ZT_Plotter_Definition> definition_;
};

TEST_F(DefinitionServices, CustomPropertiesAreOfferedAndHelpNamesTheDriverHints) {
    EXPECT_TRUE(definition_->Custom_Config_UI_Available());
    ZT_String help_file(u"old");
    ZT_String topic(u"old");
    EXPECT_TRUE(definition_->get_driver_hints_helpfile(help_file, topic));
    EXPECT_EQ(help_file.view(), u"drv_velko_lf4xx6xx_en.chm");
    EXPECT_EQ(topic.view(), u"html/menu01");
}

struct Colour_Case {
    const char* name;
    ZT_Color_System system;
    bool filled;
    std::uint32_t entry_0; // after the call; the palette starts with 0x00123456
};

TEST_F(DefinitionServices, OnlyABitonalPageReproducesBlackExactly) {
    const Colour_Case cases[] = {
        {"bitonal", ZT_Color_System_Bitonal, true, 0xFF000000u},
        {"32-bit RGB", ZT_Color_System_RGB_32, false, 0x00123456u},
        {"8-bit indexed", ZT_Color_System_Indexed_8, false, 0x00123456u},
    };
    for (const Colour_Case& c : cases) {
        select_color_system(c.system);
        const ZT_Smart_Pointer<ZT_Palette> palette(new ZT_Palette());
        ASSERT_TRUE(palette->set_entry(0, 0x00123456u));
        ASSERT_TRUE(palette->set_entry(1, 0x00ABCDEFu));
        EXPECT_EQ(definition_->get_true_device_colors(palette), c.filled) << c.name;
        EXPECT_EQ(palette->get_entry(0), c.entry_0) << c.name;
        EXPECT_EQ(palette->get_entry(1), 0x00ABCDEFu) << c.name;
        EXPECT_EQ(SPMP::reference_count(palette.get()), 1) << c.name;
    }
}

TEST_F(DefinitionServices, NoPaletteOrNoModesMeansNoExactColours) {
    EXPECT_FALSE(definition_->get_true_device_colors(nullptr));
    const ZT_Smart_Pointer<ZT_Palette> palette(new ZT_Palette());
    definition_->get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr);
    EXPECT_FALSE(definition_->get_true_device_colors(palette));
    EXPECT_EQ(palette->get_entry(0), 0u);
}

} // namespace
