// The driver's plotter definition: what its constructor builds from the
// installation, and how each failure is reported.
#include "driver_installation.h"
#include "named_cases.h"
#include "rasterplcaps.h"
#include "rasterplcf.h"
#include "rasterplcfg.h"
#include "rasterpldef.h"

#include "odrin/alloc_testing.h"
#include "odrmdl/md_errors.h"
#include "win32/testing.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace {

using namespace plugin_testing;
namespace alloc = odrin::alloc_testing;

// The function name that failures of the meta-capabilities step report, and the revision every
// error record of the definition carries.
constexpr char16_t init_meta_caps[] = u"ZT_RASTER_Plotter_Definition::initMetaCaps";
constexpr char16_t rasterpldef_revision[] = u"$Workfile: rasterpldef $ $Revision: 24 $";

// Holds the definition when construction succeeded; otherwise it is null and `error` holds what
// was thrown.
struct Built_Definition {
    ZT_Smart_Pointer<ZT_Plotter_Definition> definition;
    Caught_Record error;
};

// Each call uses a new error handler and factory, and a thrown error record leaves the definition
// null.
Built_Definition build_definition() {
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    const ZT_RASTER_Plotter_Class_Factory factory;
    Built_Definition built;
    built.error = catch_record(
        [&] { built.definition.reset(factory.ZD_Create_Plotter_Definition(handler)); });
    return built;
}

class PlotterDefinition : public ::testing::Test {
  protected:
    // The system overrides and the allocation counters are reset on both sides, so an OS version
    // or a pending allocation failure never reaches another test.
    void SetUp() override {
        win32::testing::reset();
        alloc::reset();
    }
    void TearDown() override {
        win32::testing::reset();
        alloc::reset();
    }
};

TEST_F(PlotterDefinition, MetaCapabilitiesComeFromTheInstallation) {
    // The model's operating-system text below carries this version's major and minor numbers after
    // "2,".
    win32::testing::set_os_version(win32::testing::OsVersion{6, 1, 7601});
    const Driver_Installation installation;
    const Built_Definition built = build_definition();
    ASSERT_FALSE(built.error.thrown) << narrow(built.error.detail);
    ASSERT_TRUE(built.definition);

    const auto meta = built.definition->get_meta_capabilities();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->get_version().view(), u"1.00");
    EXPECT_EQ(meta->get_driver_path().view(), installation.driver_path());
    EXPECT_EQ(meta->get_description().view(), u" - by VELKO");
    EXPECT_TRUE(meta->properties().has_numeric_property(0));

    const auto family = meta->get_family();
    const auto model = meta->get_model();
    ASSERT_TRUE(family);
    ASSERT_TRUE(model);
    EXPECT_EQ(family->get_descriptor().view(), u"VELKO LF4xx6xx");
    EXPECT_EQ(family->get_info().view(), u"VELKO large-format ink-jet printers");
    EXPECT_EQ(model->get_descriptor().view(), u"VELKO LF4xx6xx 24in and 44in");
    EXPECT_EQ(model->get_info().view(), u"VELKO LF4xx6xx raster printer, 360 and 720 dpi");
    EXPECT_EQ(model->get_os_text().view(), u"2,6,1");
    EXPECT_EQ(model->get_locale().view(), u"4B00409");
    EXPECT_EQ(model->properties().numeric_property_count(), 3u);
    EXPECT_EQ(model->properties().text_property_count(), 6u);
    EXPECT_TRUE(model->properties().get_boolean_property(0));
    const std::vector<ZT_Feature_Code> features{{5, 3}, {5, 4}, {5, 7}, {5, 8}};
    EXPECT_EQ(model->get_features().get_enabled_features(), features);
}

TEST_F(PlotterDefinition, PartsAreTheDriversOwnAndTheShoeboxHoldsTheDefaultFolder) {
    const Driver_Installation installation;
    const Built_Definition built = build_definition();
    ASSERT_TRUE(built.definition);

    const auto capabilities = built.definition->get_plotter_capabilities();
    // The capabilities, the configuration and the class factory must be the raster driver's own
    // classes, not only the framework's base types.
    ASSERT_NE(dynamic_cast<ZT_RASTER_Plotter_Capabilities*>(capabilities.get()), nullptr);
    EXPECT_TRUE(capabilities->get_media_capabilities());
    EXPECT_TRUE(capabilities->get_custom_capabilities());
    const auto configuration = built.definition->get_plotter_configuration();
    ASSERT_NE(dynamic_cast<ZT_RASTER_Plotter_Configuration*>(configuration.get()), nullptr);
    EXPECT_TRUE(configuration->get_custom_configuration());
    EXPECT_NE(
        dynamic_cast<ZT_RASTER_Plotter_Class_Factory*>(built.definition->get_class_factory().get()),
        nullptr);

    const auto shoebox = built.definition->get_shoebox();
    ASSERT_TRUE(shoebox);
    ASSERT_TRUE(shoebox->get_drafton_shoebox());
    EXPECT_EQ(shoebox->get_drafton_shoebox()->get_output_name().view(), u"c:\\");
}

// The description file's first node under the directory is the plotter.
constexpr char description_two_nodes[] = R"({"DPIA_directory": {
    "First": {"descriptor": "Fam A|Model A", "info": "Fam info A|Model info A"},
    "Second": {"descriptor": "Fam B|Model B", "info": "Fam info B|Model info B"}}})";

TEST_F(PlotterDefinition, OnlyTheFirstNodeDescribesThePlotter) {
    const Driver_Installation installation;
    installation.write_description(description_two_nodes);
    const Built_Definition built = build_definition();
    ASSERT_TRUE(built.definition) << narrow(built.error.detail);
    const auto meta = built.definition->get_meta_capabilities();
    EXPECT_EQ(meta->get_family()->get_descriptor().view(), u"Fam A");
    EXPECT_EQ(meta->get_model()->get_info().view(), u"Model info A");
}

// "|" splits into an empty family and an empty model, and "|only model" into an empty family info
// and the model info; empty parts are kept, unlike a descriptor of size 0, which is rejected.
TEST_F(PlotterDefinition, EmptyCompoundPartsAreKept) {
    const Driver_Installation installation;
    installation.write_description(
        R"({"DPIA_directory": {"P": {"descriptor": "|", "info": "|only model"}}})");
    const Built_Definition built = build_definition();
    ASSERT_TRUE(built.definition) << narrow(built.error.detail);
    const auto meta = built.definition->get_meta_capabilities();
    EXPECT_EQ(meta->get_family()->get_descriptor().view(), u"");
    EXPECT_EQ(meta->get_family()->get_info().view(), u"");
    EXPECT_EQ(meta->get_model()->get_info().view(), u"only model");
}

// `locale` and `maker_line` are what the definition should read from the given modules.
struct Module_Case {
    const char* name;
    const char* driver_module; // fixture module standing in for the driver; null: built resources
    const char* resource_library; // fixture module as resource library; null: built resources
    std::u16string locale;
    std::u16string maker_line;

    friend void PrintTo(const Module_Case& c, std::ostream* out) { print_case(c, out); }
};

class ModuleContents : public PlotterDefinition,
                       public ::testing::WithParamInterface<Module_Case> {};

TEST_P(ModuleContents, LocaleAndMakerLineFollowTheModules) {
    const Module_Case& c = GetParam();
    // The resource library is replaced after the installation is set up and before the definition
    // is built, so construction reads the fixture's resources.
    Driver_Installation installation(c.driver_module ? fixture_module(c.driver_module)
                                                     : built_resource_library());
    if (c.resource_library)
        installation.use_resource_library(fixture_module(c.resource_library));
    const Built_Definition built = build_definition();
    ASSERT_TRUE(built.definition) << c.name << ": " << narrow(built.error.detail);
    const auto meta = built.definition->get_meta_capabilities();
    EXPECT_EQ(meta->get_model()->get_locale().view(), c.locale) << c.name;
    EXPECT_EQ(meta->get_description().view(), c.maker_line) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleContents,
    ::testing::Values(Module_Case{"built modules", nullptr, nullptr, u"4B00409", u" - by VELKO"},
                      Module_Case{"no translations, no string 2", "no_translation",
                                  "no_translation", u"", u""},
                      Module_Case{"two translations, format asking for a number",
                                  "two_translations", "two_translations", u"4B00409,4E4040C", u""}),
    Case_Name());

struct Failure_Case {
    const char* name;
    std::optional<std::string> description; // nullopt: no description file
    const char* driver_module;              // fixture module for the driver; null: built resources
    std::int32_t code;
    std::u16string function_name;
    std::u16string detail;

    friend void PrintTo(const Failure_Case& c, std::ostream* out) { print_case(c, out); }
};

class DefinitionFailures : public PlotterDefinition,
                           public ::testing::WithParamInterface<Failure_Case> {};

// Every failure must come out as a single record with severity 2, the resource instance as its
// module, the function name in both encodings, the definition's revision and no trace.
TEST_P(DefinitionFailures, ReportTheStepAndLoseNothing) {
    const Failure_Case& c = GetParam();
    Driver_Installation installation(c.driver_module ? fixture_module(c.driver_module)
                                                     : built_resource_library());
    // nullopt deletes the built description file; any text replaces its content.
    if (c.description)
        installation.write_description(*c.description);
    else
        installation.remove_description();

    // Equal live block counts before and after show the failed construction frees everything it
    // allocated.
    const std::size_t live_before = alloc::live_blocks();
    const Built_Definition built = build_definition();
    EXPECT_EQ(alloc::live_blocks(), live_before) << c.name;
    EXPECT_FALSE(built.definition) << c.name;
    ASSERT_TRUE(built.error.thrown) << c.name;
    EXPECT_EQ(built.error.severity, 2) << c.name;
    EXPECT_EQ(built.error.code, c.code) << c.name;
    EXPECT_EQ(built.error.module, get_resource_instance()) << c.name;
    EXPECT_EQ(built.error.function_name, c.function_name) << c.name;
    EXPECT_EQ(built.error.function_name_ansi, narrow(c.function_name)) << c.name;
    EXPECT_EQ(built.error.detail, c.detail) << c.name;
    EXPECT_EQ(built.error.revision, rasterpldef_revision) << c.name;
    EXPECT_TRUE(built.error.trace.empty()) << c.name;
}

// The missing directory is reported with code 100 from "rasterpldef"; the other cases are reported
// with code 103 from the meta-capabilities step, each with the detail that names the failing item.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionFailures,
    ::testing::Values(
        Failure_Case{"no description file in the language folder", std::nullopt, nullptr, 103,
                     init_meta_caps, u"DRC File"},
        Failure_Case{"driver without version record", R"({})", "no_version", 103, init_meta_caps,
                     u"driverlocale"},
        Failure_Case{"no plotter directory", R"({"other": {}})", nullptr, 100, u"rasterpldef",
                     u"pIter"},
        Failure_Case{"empty plotter directory", R"({"DPIA_directory": {}})", nullptr, 103,
                     init_meta_caps, u"node_name"},
        Failure_Case{"first node is a property", R"({"DPIA_directory": {"P": "text", "Q": {}}})",
                     nullptr, 103, init_meta_caps, u"node_name"},
        Failure_Case{"descriptor of size 0",
                     R"({"DPIA_directory": {"P": {"descriptor": "", "info": "a|b"}}})", nullptr,
                     103, init_meta_caps, u"descriptor"},
        Failure_Case{"info missing", R"({"DPIA_directory": {"P": {"descriptor": "a|b"}}})", nullptr,
                     103, init_meta_caps, u"descriptor"},
        Failure_Case{"descriptor not compound",
                     R"({"DPIA_directory": {"P": {"descriptor": "ab", "info": "a|b"}}})", nullptr,
                     103, init_meta_caps, u"descriptor"}),
    Case_Name());

TEST_F(PlotterDefinition, DamagedDescriptionFileIsTheReadersRecordNamingTheFile) {
    const std::string node = R"({"DPIA_directory": {"P": {"descriptor": "a|b", "info": X}}})";
    // The template's only 'X' is the value of "info", so each case changes that value alone.
    const auto with_info = [&node](const std::string& info) {
        std::string text = node;
        return text.replace(text.find('X'), 1, info);
    };
    const struct {
        const char* name;
        std::string text;
        const char16_t* place;
    } cases[] = {
        {"cut short", R"({"DPIA_directory": {"P": )", u": line 1, column 26: "},
        {"number beyond a double", with_info("1e400"), u": line 1, column 60: number overflow"},
        {"negative number beyond a double", with_info("-1e400"), u": line 1, column 61: number"},
        {"nested 100000 deep", with_info(std::string(100000, '[') + std::string(100000, ']')),
         u": /DPIA_directory/P/info/0/0/0"},
        {"member given twice", with_info(R"("a|b", "info": "c|d")"),
         u": /DPIA_directory/P/info: this member is given more than once"},
        {"NUL byte", with_info(std::string("\"a|b\"\0", 6)),
         u": line 1, column 61: unexpected NUL"},
        {"ill-formed UTF-8", with_info("\"a|\xff\""), u": line 1, column 59: syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Driver_Installation installation;
        installation.write_description(c.text);
        const std::size_t live_before = alloc::live_blocks();
        const Built_Definition built = build_definition();
        EXPECT_EQ(alloc::live_blocks(), live_before);
        ASSERT_TRUE(built.error.thrown);
        EXPECT_EQ(built.error.code, md_error_file_damaged);
        // The detail names the description file, derived from the default driver name, followed
        // directly by the place of the damage.
        EXPECT_NE(
            built.error.detail.find(std::u16string(u"velko_lf4xx6xx_en15_64_12.DRC") + c.place),
            std::u16string::npos)
            << narrow(built.error.detail);
    }
}

TEST_F(PlotterDefinition, WithoutModuleInstanceTheRecordSaysSo) {
    const Driver_Installation installation;
    // The installation set the module instance; clearing it afterwards leaves the definition
    // without one, which is reported as code 100 with detail "procmodule".
    AfxGetStaticModuleState()->m_hCurrentInstanceHandle = nullptr;
    const Built_Definition built = build_definition();
    ASSERT_TRUE(built.error.thrown);
    EXPECT_EQ(built.error.code, 100);
    EXPECT_EQ(built.error.function_name, u"rasterpldef");
    EXPECT_EQ(built.error.detail, u"procmodule");
}

// Every allocation of the construction fails in turn: each failure ends in
// an error record or a definition (null, or without the part that could not
// be had), and nothing is left behind.
TEST_F(PlotterDefinition, AllocationFailureAtEveryStepLosesNothing) {
    const Driver_Installation installation;
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    const ZT_RASTER_Plotter_Class_Factory factory;
    bool completed_without_failure = false;
    std::set<std::pair<std::u16string, std::u16string>> memory_rows; // function, detail
    // Run k fails only the k-th allocation; when a run makes fewer than k requests, the failure
    // was never reached, the construction completed, and the loop stops.
    for (std::size_t k = 1; !completed_without_failure && k < 1000; ++k) {
        alloc::reset();
        const std::size_t live_before = alloc::live_blocks();
        alloc::fail_allocation(k);
        ZT_Plotter_Definition* definition = nullptr;
        const Caught_Record error =
            catch_record([&] { definition = factory.ZD_Create_Plotter_Definition(handler); });
        completed_without_failure = alloc::allocation_requests() < k;
        // Failing is switched off before the definition is deleted and the counts are compared, so
        // the clean-up itself is not made to fail.
        alloc::fail_allocation(0);
        if (error.thrown) {
            EXPECT_TRUE(error.code == 100 || error.code == 103 || error.code == md_error_memory)
                << "allocation " << k << ": " << error.code << " " << narrow(error.detail);
            // Code 100 records are gathered by function and detail, so the test can check that
            // each expected allocation site failed at some k.
            if (error.code == 100)
                memory_rows.emplace(error.function_name, error.detail);
        }
        // A failed construction leaves `definition` null, and deleting null does nothing.
        delete definition;
        EXPECT_EQ(alloc::live_blocks(), live_before) << "allocation " << k;
    }
    EXPECT_TRUE(completed_without_failure);
    const std::pair<std::u16string, std::u16string> expected_rows[] = {
        {u"rasterpldef", u"m_cf"},
        {init_meta_caps, u"pmeta_pmodel_pfamily"},
        {u"rasterpldef", u"buffer"},
        {u"rasterpldef", u"plotter_config"},
    };
    for (const auto& row : expected_rows)
        EXPECT_TRUE(memory_rows.contains(row)) << narrow(row.first) << ": " << narrow(row.second);
}

// A path that fills the buffer but one character is read again with twice
// the room; the path is never cut.
struct Path_Case {
    // `length` is the driver path's length and `buffers` the number of buffers reading it should
    // take.
    std::size_t length;
    std::size_t buffers;
};

TEST_F(PlotterDefinition, DriverPathIsReadWhole) {
    // The cases set the rereads at 63 and 127, one character below 64 and 128, so the boundaries
    // on both sides of each doubling are covered.
    const std::vector<Path_Case> cases{{62, 1}, {63, 2}, {64, 2}, {126, 2}, {127, 3}, {200, 3}};
    std::optional<std::size_t> requests_with_one_buffer;
    for (const Path_Case& c : cases) {
        // The short file name "d.zdi" leaves enough room to pad the path to just 62 characters
        // even with the temporary root in front.
        const Driver_Installation installation(built_resource_library(), c.length, "d.zdi");
        ASSERT_EQ(installation.driver_path().size(), c.length);
        alloc::reset();
        const Built_Definition built = build_definition();
        const std::size_t requests = alloc::allocation_requests();
        ASSERT_TRUE(built.definition) << c.length << ": " << narrow(built.error.detail);
        EXPECT_EQ(built.definition->get_meta_capabilities()->get_driver_path().view(),
                  installation.driver_path())
            << c.length;
        // The first case sets the baseline with its extra buffers taken out; every later case must
        // add exactly one request per extra buffer, so the 200-character path takes the baseline
        // plus 2.
        if (!requests_with_one_buffer)
            requests_with_one_buffer = requests - (c.buffers - 1);
        EXPECT_EQ(requests, *requests_with_one_buffer + c.buffers - 1) << "path of " << c.length;
    }
}

} // namespace
