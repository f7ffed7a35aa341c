/*
 * Checks that the .DRC description loader fails as a whole. A damaged or incomplete description, a
 * missing file or an unusable definition each make Load return false with exactly one report. The
 * first two also leave the definition's media, mode and custom parts unset. Each damaged case
 * changes one piece of a small valid description, which Scratch_Driver writes in its own folder
 * beside a scratch driver. The last test checks where a description file is looked for relative to
 * its driver.
 */
#include "loader_fixtures.h"
#include "mdl_fixtures.h"

#include "odrmdl/md_errors.h"
#include "odrtools/description_path.h"
#include "odrtools/drc_caps_loader.h"

#include "ocreg/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mdl_test::narrow;
using mdl_test::Scratch_Driver;
using mdl_test::Test_Definition;

// The smallest description the loader accepts. The end of the first test loads it unchanged, so
// each case fails only through its own change.
const std::string valid_description = R"({
 "media": {"sources": ["P0"], "descriptions": {"Roll Paper": {"millimetres": true}},
  "sizes": {"A4": {"description": "Roll Paper", "printable": [0, 10, 0, 10]}}},
 "res_color_mem": {"256 Colors": {"color_system": 0, "color_value": 256,
  "horizontal_dpi": [360], "vertical_dpi": [360]}},
 "custom": {"Device_ID": {"kind": "Long", "default": 0}}
})";

// Replaces only the first occurrence of from. If from is missing, the test fails and the unchanged
// text is returned, so a mistyped case cannot pass by loading the valid text.
std::string with_change(const std::string& from, const std::string& to) {
    std::string text = valid_description;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The definition's parts are as they were before the load.
void expect_untouched(const Test_Definition& driver, const char* name) {
    // A part counts as untouched when its getter still returns null.
    EXPECT_FALSE(driver.capabilities()->get_media_capabilities()) << name;
    EXPECT_FALSE(driver.capabilities()->get_res_color_mem_capabilities()) << name;
    EXPECT_FALSE(driver.capabilities()->get_custom_capabilities()) << name;
    EXPECT_FALSE(driver.configuration()->get_custom_configuration()) << name;
}

TEST(DrcLoaderFailure, ADescriptionThatIsDamagedOrIncompleteLoadsNothing) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        std::u16string detail;
    };
    const Case cases[] = {
        {"not JSON", R"("P0"])", R"("P0",])", u"scratch.DRC: line 2, column 29: "},
        {"number beyond a double", "[0, 10, 0, 10]", "[0, 1e400, 0, 10]",
         u"scratch.DRC: line 3, column 70: number overflow parsing '1e400'"},
        {"size given twice", R"("sizes": {)", R"("sizes": {"A4": {}, )",
         u"scratch.DRC: /media/sizes/A4: this member is given more than once"},
        {"no sources", R"(["P0"])", "[]", u"\\media\\sources: at least one source expected"},
        {"unknown description", R"("description": "Roll Paper")", R"("description": "Sheet")",
         u"\\media\\sizes\\A4\\description: names no media description"},
        {"three bounds", "[0, 10, 0, 10]", "[0, 10, 0]", u"\\media\\sizes\\A4\\printable: "},
        {"no area", "[0, 10, 0, 10]", "[0, 10, 5, 5]", u"\\media\\sizes\\A4\\printable: "},
        {"a size that is no folder", R"("sizes": {)", R"("sizes": {"loose": 1, )",
         u"\\media\\sizes\\loose: folder expected"},
        {"colour system 3", R"("color_system": 0)", R"("color_system": 3)",
         u"\\res_color_mem\\256 Colors\\color_system: "},
        {"uneven resolutions", R"("vertical_dpi": [360])", R"("vertical_dpi": [360, 720])",
         u"\\res_color_mem\\256 Colors: "},
        {"zero resolution", R"("horizontal_dpi": [360])", R"("horizontal_dpi": [0])",
         u"\\res_color_mem\\256 Colors\\horizontal_dpi: "},
        {"unknown kind", R"("kind": "Long")", R"("kind": "Float")", u"\\custom\\Device_ID\\kind: "},
        {"default of another kind", R"("default": 0)", R"("default": true)",
         u"\\custom\\Device_ID\\default: 32-bit integer expected"},
        {"no custom section", R"("custom")", R"("kustom")", u"\\custom: folder expected"},
    };
    for (const Case& c : cases) {
        // The case name is part of the scratch folder's name, so each case writes its own folder.
        const Scratch_Driver scratch(c.name, with_change(c.from, c.to));
        Test_Definition driver(scratch.driver_path());
        MD_DRC_Caps_Loader loader(driver.handler);
        EXPECT_FALSE(loader.Load(driver.definition, ZT_Caps_Loader::Replace_All)) << c.name;
        // Whatever part was wrong, there is exactly one report, and its code is file damaged.
        ASSERT_EQ(driver.handler->get_reports().size(), 1u) << c.name;
        const ZT_Error_Handler::Report& report = driver.handler->get_reports()[0];
        EXPECT_EQ(report.code, md_error_file_damaged) << c.name;
        // Every report names the scratch file. c.detail pins the place and, where it goes on, the
        // reason.
        EXPECT_NE(report.detail.view().find(u"scratch.DRC: "), std::u16string_view::npos)
            << c.name << ": " << narrow(report.detail.c_str());
        EXPECT_NE(report.detail.view().find(c.detail), std::u16string_view::npos)
            << c.name << ": " << narrow(report.detail.c_str());
        expect_untouched(driver, c.name);
    }

    // The unchanged description must load, which shows the failures come from the changes.
    const Scratch_Driver scratch("valid", valid_description);
    Test_Definition driver(scratch.driver_path());
    EXPECT_TRUE(
        MD_DRC_Caps_Loader(driver.handler).Load(driver.definition, ZT_Caps_Loader::Replace_All))
        << "the unchanged description loads";
}

TEST(DrcLoaderFailure, AMissingDescriptionFileLoadsNothing) {
    // The language decides which folder the loader looks in; with "fr" the installed description
    // is not found.
    ASSERT_TRUE(ocreg::set_language(u"fr"));
    Test_Definition driver(mdl_test::installed_driver_path());
    MD_DRC_Caps_Loader loader(driver.handler);
    EXPECT_FALSE(loader.Load(driver.definition, ZT_Caps_Loader::Replace_All));
    // The language is reset before any assertion that could end the test, so a failed check leaves
    // no change for the tests that follow.
    ocreg::reset_language();

    ASSERT_EQ(driver.handler->get_reports().size(), 1u);
    const ZT_Error_Handler::Report& report = driver.handler->get_reports()[0];
    EXPECT_EQ(report.code, md_error_file_open);
    // The report names the path that was tried, which lies under the fr folder.
    EXPECT_NE(report.detail.view().find(u"\\drivers\\fr\\" VELKO_DRIVER_NAME ".DRC"),
              std::u16string_view::npos)
        << narrow(report.detail.c_str());
    expect_untouched(driver, "missing file");
}

TEST(DrcLoaderFailure, RefusesDefinitionsItCannotFill) {
    struct Case {
        const char* name;
        bool meta;
        const WCHAR* driver_path;
        bool capabilities;
        int policy;
    };
    const std::u16string installed = mdl_test::installed_driver_path();
    // Each case spoils one input the loader needs. The policy is an int so that 7 can be cast to
    // Load_Policy for the unknown-policy case.
    const Case cases[] = {
        {"no meta capabilities", false, u"", true, ZT_Caps_Loader::Replace_All},
        {"no driver path", true, u"", true, ZT_Caps_Loader::Replace_All},
        {"driver path of a folder", true, u"C:\\Drivers\\", true, ZT_Caps_Loader::Replace_All},
        {"no capabilities", true, installed.c_str(), false, ZT_Caps_Loader::Replace_All},
        {"unknown policy", true, installed.c_str(), true, 7},
    };
    for (const Case& c : cases) {
        // An empty driver path still builds a full definition; the two flags then remove its meta
        // or plotter capabilities.
        Test_Definition driver(c.driver_path);
        if (!c.meta)
            driver.definition->set_meta_capabilities(nullptr);
        if (!c.capabilities)
            driver.definition->set_plotter_capabilities(nullptr);
        MD_DRC_Caps_Loader loader(driver.handler);
        EXPECT_FALSE(
            loader.Load(driver.definition, static_cast<ZT_Caps_Loader::Load_Policy>(c.policy)))
            << c.name;
        ASSERT_EQ(driver.handler->get_reports().size(), 1u) << c.name;
        // Each refusal is reported once, with the argument error code.
        EXPECT_EQ(driver.handler->get_reports()[0].code, md_error_argument) << c.name;
    }

    // A loader built without a handler and given a null definition must still return false.
    MD_DRC_Caps_Loader without_handler;
    EXPECT_FALSE(without_handler.Load(nullptr, ZT_Caps_Loader::Replace_All));
}

TEST(DescriptionPath, LiesInTheLanguageFolderBesideTheDriver) {
    struct Case {
        const WCHAR* driver;
        const WCHAR* language;
        const WCHAR* description;
    };
    // The language folder goes between the driver's folder and its file name, and the last
    // extension becomes .DRC; velko.v2.zdi gives velko.v2.DRC. A name with no extension gets .DRC
    // added, a name that is only ".zdi" keeps it, and a bare name has no folder part. A path
    // ending in a separator, or an empty one, gives an empty result. The language folder is joined
    // with a backslash even after a slash path.
    const Case cases[] = {
        {u"C:\\Drivers\\velko.zdi", u"en", u"C:\\Drivers\\en\\velko.DRC"},
        {u"C:\\Drivers\\velko.v2.zdi", u"en", u"C:\\Drivers\\en\\velko.v2.DRC"},
        {u"/opt/drivers/velko", u"de", u"/opt/drivers/de\\velko.DRC"},
        {u"velko.zdi", u"en", u"en\\velko.DRC"},
        {u"C:\\Drivers\\.zdi", u"en", u"C:\\Drivers\\en\\.zdi.DRC"},
        {u"C:\\Drivers\\", u"en", u""},
        {u"", u"en", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md_description_file_path(c.driver, c.language), c.description)
            << narrow(c.driver);
}

} // namespace
