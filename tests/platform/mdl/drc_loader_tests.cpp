/*
 * Loads the description installed with the driver and checks what it puts into the plotter
 * definition. That covers the media sources and sizes with their printable bounds, the five
 * resolution and colour modes, the custom capabilities and the configuration filled from them.
 * Printable bounds in millimetres are turned into dots at 360 and 720 dpi with the test's own
 * rounding and compared with fixed tables. Further tests check that Keep_Existing keeps parts
 * already present and Replace_All replaces them. Another checks that a load failing on an injected
 * allocation failure gives one report.
 */
#include "loader_fixtures.h"
#include "mdl_fixtures.h"

#include "odrtools/drc_caps_loader.h"

#include "odrin/alloc_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using mdl_test::narrow;
using mdl_test::Test_Definition;

// A size in dots; the defaulted == lets EXPECT_EQ compare both sides at once.
struct Dots {
    int width;
    int height;
    friend bool operator==(const Dots&, const Dots&) = default;
};

// Positive values round half away from zero, so 2.5 gives trunc(3.0), which is 3. Negative values
// use a smaller offset, so -2.5 gives trunc(-2.999999), which is -2.
int to_dots(float v) {
    return static_cast<int>(v >= 0 ? std::trunc(v + 0.5f) : std::trunc(v - 0.499999f));
}

// The printable size in dots that the device derives from millimetre bounds.
Dots printable_dots(const ZT_Media_Bounds& b, float dpi) {
    // For A4 portrait at 360 dpi, x_max 207.052333 / 25.4 * 360 ≈ 2934.6 rounds to 2935 and x_min
    // 2.963333 gives ≈ 42.0, which rounds to 42. So 2935 - 42 - 1 = 2892, the width in the table
    // below. The y bounds give 4168 - 42 - 1 = 4125.
    return {to_dots(b.x_max / 25.4f * dpi) - to_dots(b.x_min / 25.4f * dpi) - 1,
            to_dots(b.y_max / 25.4f * dpi) - to_dots(b.y_min / 25.4f * dpi) - 1};
}

// Each test starts from the installed description loaded with Replace_All; its three capability
// parts are kept for the test bodies.
class InstalledDescription : public testing::Test {
  protected:
    void SetUp() override {
        MD_DRC_Caps_Loader loader(driver.handler);
        // On failure the message is the first report's text, or "no report" when the loader made
        // none.
        ASSERT_TRUE(loader.Load(driver.definition, ZT_Caps_Loader::Replace_All))
            << (driver.handler->get_reports().empty()
                    ? std::string("no report")
                    : narrow(driver.handler->get_reports()[0].detail.c_str()));
        media = driver.capabilities()->get_media_capabilities();
        modes = driver.capabilities()->get_res_color_mem_capabilities();
        custom = driver.capabilities()->get_custom_capabilities();
        // A fatal failure in SetUp stops the test before its body runs, so the bodies can use all
        // three parts.
        ASSERT_TRUE(media && modes && custom);
    }

    Test_Definition driver{mdl_test::installed_driver_path()};
    ZT_Smart_Pointer<ZT_Media_Capabilities> media;
    ZT_Smart_Pointer<ZT_ResColorMem_Capabilities> modes;
    ZT_Smart_Pointer<ZT_Custom_Capabilities> custom;
};

TEST_F(InstalledDescription, OffersTheFourSourcesAndEveryPaperSize) {
    // The sources must come in this order.
    EXPECT_EQ(media->get_media_sources(), (std::vector<ZT_String>{u"P0", u"P1", u"P2", u"P3"}));
    const auto& sizes = media->get_media_sizes();
    ASSERT_EQ(sizes.size(), 66u) << "63 paper sizes and 3 user sizes";
    int user_sizes = 0;
    // Every size must name an existing media description, and that description must use
    // millimetres.
    for (const ZT_Media_Size& size : sizes) {
        const ZT_Media_Description* description =
            media->find_media_description(size.description_name);
        ASSERT_NE(description, nullptr) << narrow(size.name.c_str());
        EXPECT_TRUE(description->units_in_mm) << narrow(size.name.c_str());
        user_sizes += size.name.view().starts_with(u"User-");
        // No size name may begin with another size's name. Each size is compared with every other,
        // and the address check skips itself.
        for (const ZT_Media_Size& other : sizes)
            EXPECT_TRUE(&other == &size || !other.name.view().starts_with(size.name.view()))
                << narrow(other.name.c_str()) << " begins with " << narrow(size.name.c_str());
    }
    EXPECT_EQ(user_sizes, 3);

    const ZT_Media_Size* a4 = media->find_media_size(u"A4_Roll_Paper_Portrait");
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->description_name, u"Roll Paper");
    EXPECT_EQ(a4->printable_bounds,
              (ZT_Media_Bounds{2.963333f, 207.052333f, 2.963333f, 294.047333f}));
}

TEST_F(InstalledDescription, PrintableBoundsGiveThePaperTablesDotsAtBothResolutions) {
    struct Case {
        const WCHAR* size;
        Dots at_360;
    };
    const Case cases[] = {
        {u"A4_Roll_Paper_Portrait", {2892, 4125}},
        {u"A0_Roll_Paper_Portrait", {11836, 16768}},
        {u"ARCH_E_Roll_Paper_Portrait", {12876, 17196}},
        {u"A1_Save_Roll_Paper", {8335, 11920}},
        {u"ANSI_E_Roll_Borderless_Landscape", {15924, 12268}},
        {u"ARCH_E_Roll_Borderless_Portrait", {13044, 17308}},
        {u"A4_Manual_Feed", {2892, 3969}},
        {u"ARCH_E_Manual_Feed", {12876, 17040}},
    };
    for (const Case& c : cases) {
        const ZT_Media_Size* size = media->find_media_size(c.size);
        ASSERT_NE(size, nullptr) << narrow(c.size);
        EXPECT_EQ(printable_dots(size->printable_bounds, 360.0f), c.at_360) << narrow(c.size);
    }
    // User sizes are skipped. For every other size, 720 dpi must give exactly twice the 360 dpi
    // dots: for A4, 5869 - 84 - 1 = 5784, which is twice 2892.
    for (const ZT_Media_Size& size : media->get_media_sizes()) {
        if (size.name.view().starts_with(u"User-"))
            continue;
        const Dots at_360 = printable_dots(size.printable_bounds, 360.0f);
        EXPECT_EQ(printable_dots(size.printable_bounds, 720.0f),
                  (Dots{2 * at_360.width, 2 * at_360.height}))
            << narrow(size.name.c_str()) << ": 720 dpi doubles the 360 dpi dots";
    }
}

TEST_F(InstalledDescription, OffersColourGreyAndBitonalModesAtBothResolutions) {
    struct Case {
        const WCHAR* key;
        ZT_Color_System system;
        std::int32_t color_value;
    };
    const Case cases[] = {
        {u"256 Colors", ZT_Color_System_Indexed_8, 256},
        {u"True Color", ZT_Color_System_RGB_32, 4},
        {u"256 Grays", ZT_Color_System_Indexed_8, -256},
        {u"True Grays", ZT_Color_System_RGB_32, -4},
        {u"Bitonal", ZT_Color_System_Bitonal, 2},
    };
    // Entries are compared by position, so the description's order of modes matters.
    ASSERT_EQ(modes->get_entries().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const ZT_ResColorMem_Entry& entry = modes->get_entries()[i];
        EXPECT_EQ(entry.key, c.key) << i;
        EXPECT_EQ(entry.color_system, c.system) << narrow(c.key);
        EXPECT_EQ(entry.color_value, c.color_value) << narrow(c.key);
        // Each mode offers both resolutions, 360 first and then 720.
        EXPECT_EQ(entry.resolutions,
                  (std::vector<ZT_Resolution>{{360.0f, 360.0f}, {720.0f, 720.0f}}))
            << narrow(c.key);
    }
}

// A custom setting's key and the data kind its default must have.
struct Catalogue_Item {
    const WCHAR* key;
    ZT_Custom_Data_Type kind;
};

// Builds the 40 catalogue items in the order the description gives them: 20 listed one by one,
// then ten Long settings for 360 followed by the same ten for 720.
std::vector<Catalogue_Item> catalogue() {
    using enum ZT_Custom_Data_Type;
    std::vector<Catalogue_Item> items = {
        {u"RASTER_RGB_Back_Color", Long},
        {u"RASTER_ChangeColor", Boolean},
        {u"RASTER_Draw2Black", Boolean},
        {u"RASTER_ConvertColor1", Boolean},
        {u"RASTER_ConvertColor2", Boolean},
        {u"RASTER_ConvertColor3", Boolean},
        {u"RASTER_RGB_Compare1_IndexColor", Long},
        {u"RASTER_RGB_Compare2_IndexColor", Long},
        {u"RASTER_RGB_Compare3_IndexColor", Long},
        {u"RASTER_RGB_Swap1_IndexColor", Long},
        {u"RASTER_RGB_Swap2_IndexColor", Long},
        {u"RASTER_RGB_Swap3_IndexColor", Long},
        {u"Device_ID", Long},
        {u"PaperKindMode_mk_color", Long},
        {u"PaperKindMode_mk_mono", Long},
        {u"PaperKindMode_pk_color", Long},
        {u"PaperKindMode_pk_mono", Long},
        {u"ColorCorrectMode", Long},
        {u"CartrigeOpt", Long},
        {u"Color8Mode", Long},
    };
    for (const WCHAR* setting :
         {u"GammaMode_360",       u"BothSideProcess_360", u"FeedOffset_360",
          u"InkDensity_360",      u"PathDelayTime_360",   u"PaperThick_360",
          u"VacuumIndex_360",     u"PlatenGapMode_360",   u"MonoGammaMode_360",
          u"RollTensionMode_360", u"GammaMode_720",       u"BothSideProcess_720",
          u"FeedOffset_720",      u"InkDensity_720",      u"PathDelayTime_720",
          u"PaperThick_720",      u"VacuumIndex_720",     u"PlatenGapMode_720",
          u"MonoGammaMode_720",   u"RollTensionMode_720"})
        items.push_back({setting, Long});
    return items;
}

TEST_F(InstalledDescription, OffersTheCatalogueAndTheThreeStringCapabilities) {
    const auto& offered = custom->get_items();
    // Three string capabilities come first, followed by the 40 catalogue items.
    ASSERT_EQ(offered.size(), 43u);
    const WCHAR* strings[] = {u"RASTER_IE_File_Type", u"RASTER_IE_Compression_Type",
                              u"RASTER_IE_Module_Name"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(offered[i]->get_key(), strings[i]);
        EXPECT_EQ(offered[i]->get_default_data()->get_type(), ZT_Custom_Data_Type::String);
    }
    const std::vector<Catalogue_Item> items = catalogue();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = narrow(items[i].key);
        // The offset 3 skips the string capabilities, so the catalogue order is checked position
        // by position.
        EXPECT_EQ(offered[i + 3]->get_key(), items[i].key) << "catalogue order at " << name;
        const ZT_Smart_Pointer<ZT_Custom_Data> value = offered[i + 3]->get_default_data();
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->get_type(), items[i].kind) << name;
        // Every catalogue default reads as 0 through get_long_value, the Boolean ones included.
        EXPECT_EQ(value->get_long_value(), 0)
            << name << ": the default is the value used when absent";
    }
}

TEST_F(InstalledDescription, TheConfigurationHoldsTheFortyItemsAndTheFirstMediaAndMode) {
    const ZT_Smart_Pointer<ZT_Custom_Configurations> items =
        driver.configuration()->get_custom_configuration();
    ASSERT_TRUE(items);
    const std::vector<Catalogue_Item> expected = catalogue();
    // The configuration holds only the 40 catalogue items.
    ASSERT_EQ(items->get_items().size(), expected.size()) << "the string capabilities are no items";
    for (const Catalogue_Item& item : expected) {
        // Items are found by key, so their order in the configuration is not checked here.
        const auto found = items->find_item(item.key);
        ASSERT_TRUE(found) << narrow(item.key);
        EXPECT_EQ(found->get_data()->get_type(), item.kind) << narrow(item.key);
    }

    // The media selection is source P0 and the A4 roll size, with that size's printable bounds.
    const auto media_settings = driver.configuration()->get_media_configuration();
    ASSERT_TRUE(media_settings);
    EXPECT_EQ(media_settings->get_media_source(), u"P0");
    EXPECT_EQ(media_settings->get_media_size(), u"A4_Roll_Paper_Portrait");
    EXPECT_EQ(media_settings->get_printable_bounds(),
              media->find_media_size(u"A4_Roll_Paper_Portrait")->printable_bounds);

    const auto mode = driver.configuration()->get_res_color_mem_configuration();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->get_selected_entry(), u"256 Colors");
    // The selected mode is 256 Colors at 360 by 360 dpi.
    EXPECT_EQ(mode->get_current_setting(), (ZT_ResColorMem_Setting{256, {360.0f, 360.0f}}));
}

TEST(DrcLoader, KeepsWhatTheConfigurationAndKeptCapabilitiesAlreadyHold) {
    Test_Definition driver(mdl_test::installed_driver_path());
    // Before the load, the configuration holds Device_ID with 2 and one item outside the
    // catalogue, plus a media selection. The capabilities hold media with the single source P9.
    ZT_Custom_Configurations items;
    ASSERT_TRUE(items.set_item(u"Device_ID", ZT_Std_Long_Custom_Data(2)));
    ASSERT_TRUE(items.set_item(u"Extra_Item", ZT_Std_Boolean_Custom_Data(true)));
    driver.configuration()->set_custom_configuration(&items);
    ZT_Media_Configuration media_settings;
    media_settings.set_media_source(u"P3");
    media_settings.set_media_size(u"A4_Manual_Feed");
    driver.configuration()->set_media_configuration(&media_settings);
    ZT_Media_Capabilities kept_media;
    kept_media.add_media_source(u"P9");
    driver.capabilities()->set_media_capabilities(&kept_media);

    MD_DRC_Caps_Loader loader(driver.handler);
    ASSERT_TRUE(loader.Load(driver.definition, ZT_Caps_Loader::Keep_Existing));

    EXPECT_EQ(driver.capabilities()->get_media_capabilities()->get_media_sources(),
              std::vector<ZT_String>{u"P9"})
        << "media capabilities were there and are kept";
    // The mode capabilities were absent, so they are filled from the description.
    EXPECT_EQ(driver.capabilities()->get_res_color_mem_capabilities()->get_entries().size(), 5u);
    const auto filled = driver.configuration()->get_custom_configuration();
    // 40 catalogue items plus Extra_Item make 41, and Device_ID keeps its 2 instead of the default
    // 0.
    EXPECT_EQ(filled->get_items().size(), 41u);
    EXPECT_EQ(filled->find_item(u"Device_ID")->get_data()->get_long_value(), 2);
    EXPECT_TRUE(filled->find_item(u"Extra_Item"));
    EXPECT_EQ(driver.configuration()->get_media_configuration()->get_media_size(),
              u"A4_Manual_Feed");

    // Replace_All on the same definition replaces the kept media with the description's four
    // sources. Neither load made a report.
    ASSERT_TRUE(loader.Load(driver.definition, ZT_Caps_Loader::Replace_All));
    EXPECT_EQ(driver.capabilities()->get_media_capabilities()->get_media_sources().size(), 4u)
        << "replaced";
    EXPECT_TRUE(driver.handler->get_reports().empty());
}

} // namespace

// Fails the k-th allocation for k = 1, 2 and so on. Once a load makes fewer than k allocation
// requests, no failure was injected, so that load must succeed and the loop ends. Every load that
// returned false must have made exactly one report.
TEST(DrcLoader, AFailedAllocationAnywhereGivesFalseWithAReport) {
    for (std::size_t k = 1;; ++k) {
        // Each round builds a new definition and loader before the counter is reset, so only the
        // allocations made by Load are counted.
        Test_Definition driver(mdl_test::installed_driver_path());
        MD_DRC_Caps_Loader loader(driver.handler);
        odrin::alloc_testing::reset();
        odrin::alloc_testing::fail_allocation(k);
        const bool loaded = loader.Load(driver.definition, ZT_Caps_Loader::Replace_All);
        const bool reached = odrin::alloc_testing::allocation_requests() >= k;
        // Reset right after Load so that no allocation made by the checks below is counted or
        // failed.
        odrin::alloc_testing::reset();
        if (!reached) {
            EXPECT_TRUE(loaded) << "no allocation failed";
            break;
        }
        if (!loaded) {
            EXPECT_EQ(driver.handler->get_reports().size(), 1u) << "allocation " << k;
        }
    }
}
