// The driver's class factory and what it creates: capabilities and
// configuration with every part present, and the description loader.
#include "driver_installation.h"
#include "named_cases.h"
#include "rasterdrcloader.h"
#include "rasterplcaps.h"
#include "rasterplcf.h"
#include "rasterplcfg.h"

#include "odrin/alloc_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace plugin_testing;
namespace alloc = odrin::alloc_testing;

// The allocation counters and logs are reset around each test, so no failure setting or live block
// carries over.
class ClassFactory : public ::testing::Test {
  protected:
    void SetUp() override { alloc::reset(); }
    void TearDown() override { alloc::reset(); }

    const ZT_RASTER_Plotter_Class_Factory factory_;
};

// One creator under test, with the names and revision its error records must carry.
struct Constructor_Case {
    const char* name;
    std::function<ZT_Counted*(const ZT_Plotter_Class_Factory&)> create;
    std::u16string constructor_name;
    std::u16string factory_function_name; // of the record when the private factory is missing
    std::u16string revision;
    std::vector<std::u16string> part_details; // in creation order

    // Lets gtest print a case through print_case instead of as raw bytes.
    friend void PrintTo(const Constructor_Case& c, std::ostream* out) { print_case(c, out); }
};

// For capabilities, the private factory's record also names the constructor.
const Constructor_Case capabilities_case{
    "capabilities",
    [](const ZT_Plotter_Class_Factory& f) -> ZT_Counted* {
        return f.ZD_Create_Plotter_Capabilities(nullptr, nullptr, nullptr);
    },
    u"ZT_RASTER_Plotter_Capabilities::ZT_RASTER_Plotter_Capabilities",
    u"ZT_RASTER_Plotter_Capabilities::ZT_RASTER_Plotter_Capabilities",
    u"$Workfile: rasterplcaps $ $Revision: 5 $",
    {u"pMediaCaps", u"pIOCaps", u"pPhysPenCaps", u"pRasterCaps", u"pLinetypeCaps", u"pRCMCaps",
     u"pInitTermCaps", u"pCustomCaps"}};

const Constructor_Case configuration_case{
    "configuration",
    [](const ZT_Plotter_Class_Factory& f) -> ZT_Counted* {
        return f.ZD_Create_Plotter_Configuration(nullptr, nullptr, nullptr);
    },
    u"ZT_RASTER_Plotter_Configuration::ZT_RASTER_Plotter_Configuration",
    u"rasterplcfg",
    u"$Workfile: rasterplcfg $ $Revision: 5 $",
    {u"pMediaCfg", u"pIOCfg", u"pPhysPenCfg", u"pRCMCfg", u"pInitTermCfg", u"pCustomCfg"}};

class ConstructorFailures : public ClassFactory,
                            public ::testing::WithParamInterface<Constructor_Case> {};

// Allocation 1 is the object itself (the creator answers null), 2 the
// private factory, then one per part. When one of them fails, exactly what
// was allocated before is given back, newest first.
TEST_P(ConstructorFailures, MissingPartIsNamedAndEarlierOnesAreDeletedInReverse) {
    const Constructor_Case& c = GetParam();
    // pCF heads the list because the private factory is allocation 2, before any part.
    std::vector<std::u16string> details{u"pCF"};
    details.insert(details.end(), c.part_details.begin(), c.part_details.end());

    // k runs from 1 to one past the details. For capabilities, 8 parts give 9 details, so k runs
    // from 1 to 10. At k = 3, pMediaCaps fails after the object and pCF were allocated, so both
    // must be freed, pCF first.
    for (std::size_t k = 1; k <= details.size() + 1; ++k) {
        alloc::reset();
        const std::size_t live_before = alloc::live_blocks();
        alloc::start_allocation_log();
        alloc::start_deletion_log();
        // fail_allocation(k) makes the k-th request fail; it is cleared right after the call so
        // the checks themselves can allocate.
        alloc::fail_allocation(k);
        ZT_Counted* created = nullptr;
        const Caught_Record error = catch_record([&] { created = c.create(factory_); });
        alloc::fail_allocation(0);
        EXPECT_EQ(created, nullptr) << c.name << ", allocation " << k;
        EXPECT_EQ(alloc::live_blocks(), live_before) << c.name << ", allocation " << k;

        std::vector<const void*> allocated = alloc::allocation_log();
        std::reverse(allocated.begin(), allocated.end());
        // Freeing in the reverse order of allocation makes the deletion log equal the reversed
        // allocation log, and exactly k - 1 allocations succeeded.
        EXPECT_EQ(alloc::deletion_log(), allocated) << c.name << ", allocation " << k;
        EXPECT_EQ(allocated.size(), k - 1) << c.name << ", allocation " << k;

        // When the object itself cannot be allocated, the creator returns null without raising a
        // record.
        if (k == 1) {
            EXPECT_FALSE(error.thrown) << c.name;
            continue;
        }
        ASSERT_TRUE(error.thrown) << c.name << ", allocation " << k;
        // Allocation 2 is pCF at index 0, hence k - 2.
        const std::u16string& detail = details[k - 2];
        EXPECT_EQ(error.code, 100) << c.name << ", allocation " << k;
        EXPECT_EQ(error.severity, 2) << c.name;
        EXPECT_EQ(error.module, get_resource_instance()) << c.name;
        EXPECT_EQ(error.detail, detail) << c.name << ", allocation " << k;
        // A failure of the private factory names its own function; a failure of any part names the
        // constructor.
        EXPECT_EQ(error.function_name, k == 2 ? c.factory_function_name : c.constructor_name)
            << c.name << ", allocation " << k;
        EXPECT_EQ(error.function_name_ansi, narrow(error.function_name)) << c.name;
        EXPECT_EQ(error.revision, c.revision) << c.name;
        // The record comes straight from the constructor, so no caller has added itself to the
        // trace.
        EXPECT_TRUE(error.trace.empty()) << c.name;
    }
}

// Past the parts, the allocations are the setters' copies: their records
// pass through the constructor, which adds itself to the trace.
TEST_P(ConstructorFailures, SetterFailuresAreTracedAndLoseNothing) {
    const Constructor_Case& c = GetParam();
    bool completed = false;
    std::size_t traced_failures = 0;
    // Starts at the first allocation after the object, pCF and all parts. The loop stops once the
    // failing index was never reached, meaning creation ran to the end, and 200 bounds it.
    for (std::size_t k = c.part_details.size() + 3; !completed && k < 200; ++k) {
        alloc::reset();
        const std::size_t live_before = alloc::live_blocks();
        alloc::fail_allocation(k);
        ZT_Counted* created = nullptr;
        const Caught_Record error = catch_record([&] { created = c.create(factory_); });
        // Fewer requests than k means the k-th request never came.
        completed = alloc::allocation_requests() < k;
        alloc::fail_allocation(0);
        // A failing setter allocation need not raise a record, so only the records thrown are
        // counted and checked.
        if (error.thrown) {
            ++traced_failures;
            ASSERT_EQ(error.trace.size(), 1u) << c.name << ", allocation " << k;
            EXPECT_EQ(error.trace[0], c.constructor_name) << c.name;
            EXPECT_EQ(error.code, 100) << c.name;
        }
        // created is null when a record was thrown, and deleting null does nothing; a completed
        // object is freed so that the live count can be compared.
        delete created;
        EXPECT_EQ(alloc::live_blocks(), live_before) << c.name << ", allocation " << k;
    }
    EXPECT_TRUE(completed) << c.name;
    // At least one traced failure per part is expected.
    EXPECT_GE(traced_failures, c.part_details.size()) << c.name;
}

// Case_Name names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Parts, ConstructorFailures,
                         ::testing::Values(capabilities_case, configuration_case), Case_Name());

struct Names {
    const char* name;
    const WCHAR* plotter;
    const WCHAR* family;
    const WCHAR* model;
};

// What a new capabilities or configuration object holds: its kind and
// which parts are there, with the contents that can be counted.
std::string capabilities_summary(const ZT_Plotter_Capabilities* caps) {
    // A wrong type comes back as text, so the comparison fails with a readable message instead of
    // dereferencing the wrong object.
    if (dynamic_cast<const ZT_RASTER_Plotter_Capabilities*>(caps) == nullptr)
        return "not the driver's capabilities";
    // The summary has four fields: the media size count, the entry count of the
    // get_res_color_mem_capabilities part, one digit for each of six parts present, and the count
    // of enabled IO features.
    return std::to_string(caps->get_media_capabilities()->get_media_sizes().size()) + " " +
           std::to_string(caps->get_res_color_mem_capabilities()->get_entries().size()) + " " +
           std::to_string(bool(caps->get_io_capabilities())) +
           std::to_string(bool(caps->get_phys_pen_capabilities())) +
           std::to_string(bool(caps->get_raster_capabilities())) +
           std::to_string(bool(caps->get_linetype_capabilities())) +
           std::to_string(bool(caps->get_init_term_capabilities())) +
           std::to_string(bool(caps->get_custom_capabilities())) + " " +
           std::to_string(
               caps->get_io_capabilities()->get_features().get_enabled_features().size());
}

std::string configuration_summary(const ZT_Plotter_Configuration* cfg) {
    if (dynamic_cast<const ZT_RASTER_Plotter_Configuration*>(cfg) == nullptr)
        return "not the driver's configuration";
    // The summary has six presence digits, a space, then the narrowed selected entry of the
    // get_res_color_mem_configuration part.
    return std::to_string(bool(cfg->get_media_configuration())) +
           std::to_string(bool(cfg->get_io_configuration())) +
           std::to_string(bool(cfg->get_phys_pen_configuration())) +
           std::to_string(bool(cfg->get_res_color_mem_configuration())) +
           std::to_string(bool(cfg->get_init_term_configuration())) +
           std::to_string(bool(cfg->get_custom_configuration())) + " " +
           narrow(cfg->get_res_color_mem_configuration()->get_selected_entry().view());
}

TEST_F(ClassFactory, CreatedObjectsAreTheSameWhateverNamesTheyGet) {
    const Names cases[] = {{"null names", nullptr, nullptr, nullptr},
                           {"empty names", u"", u"", u""},
                           {"other names", u"LF4x6", u"VELKO", u"24in"}};
    for (const Names& n : cases) {
        const std::unique_ptr<ZT_Plotter_Capabilities> caps(
            factory_.ZD_Create_Plotter_Capabilities(n.plotter, n.family, n.model));
        const std::unique_ptr<ZT_Plotter_Configuration> cfg(
            factory_.ZD_Create_Plotter_Configuration(n.plotter, n.family, n.model));
        ASSERT_TRUE(caps && cfg) << n.name;
        // "0 0 111111 0" means no media sizes, no entries, all six checked parts present and no IO
        // feature enabled, whatever names are passed.
        EXPECT_EQ(capabilities_summary(caps.get()), "0 0 111111 0") << n.name;
        // Nothing after the space means the selected entry is empty.
        EXPECT_EQ(configuration_summary(cfg.get()), "111111 ") << n.name;
    }
}

TEST_F(ClassFactory, CreatorsAnswerNullWithoutMemory) {
    // The handler is made before allocations are failed, so its own allocation is not the one that
    // fails.
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    const std::pair<const char*, std::function<ZT_Object*()>> creators[] = {
        {"loader", [&] { return factory_.ZD_Create_Caps_Loader(handler); }},
        {"capabilities", [&] { return factory_.ZD_Create_Plotter_Capabilities(u"", u"", u""); }},
        {"configuration", [&] { return factory_.ZD_Create_Plotter_Configuration(u"", u"", u""); }},
        {"definition", [&] { return factory_.ZD_Create_Plotter_Definition(handler); }},
    };
    for (const auto& [name, create] : creators) {
        const std::size_t live_before = alloc::live_blocks();
        // Failing the first allocation, the object itself, must give null, with no record and
        // nothing left allocated.
        alloc::fail_allocation(1);
        const Caught_Record error = catch_record([&] { EXPECT_EQ(create(), nullptr) << name; });
        alloc::fail_allocation(0);
        EXPECT_FALSE(error.thrown) << name;
        EXPECT_EQ(alloc::live_blocks(), live_before) << name;
    }
}

class DescriptionLoader : public ClassFactory {
  protected:
    ZT_Smart_Pointer<ZT_Plotter_Definition> new_definition() {
        // EXPECT is used rather than ASSERT, since a gtest ASSERT cannot appear in a function that
        // returns a value; callers assert on the result.
        ZT_Smart_Pointer<ZT_Plotter_Definition> definition(
            factory_.ZD_Create_Plotter_Definition(handler_));
        EXPECT_TRUE(definition);
        return definition;
    }
    static std::vector<ZT_Feature_Code> io_features(const ZT_Plotter_Definition& definition) {
        return definition.get_plotter_capabilities()
            ->get_io_capabilities()
            ->get_features()
            .get_enabled_features();
    }

    // Member order constructs installation_ before handler_ and destroys it after.
    const Driver_Installation installation_;
    const ZT_Smart_Pointer<ZT_Error_Handler> handler_{new ZT_Error_Handler()};
};

TEST_F(DescriptionLoader, SuccessfulLoadFillsTheCapabilitiesAndEnablesTheOutputFeature) {
    const auto definition = new_definition();
    ASSERT_TRUE(definition);
    // One loader gets the error handler and one does not, and both must load.
    const std::unique_ptr<RASTER_DRC_Caps_Loader> loaders[] = {
        std::make_unique<RASTER_DRC_Caps_Loader>(handler_),
        std::make_unique<RASTER_DRC_Caps_Loader>()};
    for (const auto& loader : loaders) {
        ASSERT_TRUE(loader->Load(definition, ZT_Caps_Loader::Replace_All));
        EXPECT_FALSE(definition->get_plotter_capabilities()
                         ->get_media_capabilities()
                         ->get_media_sizes()
                         .empty());
    }
    // Once per successful load.
    const std::vector<ZT_Feature_Code> twice{{5, 4}, {5, 4}};
    EXPECT_EQ(io_features(*definition), twice);
}

TEST_F(DescriptionLoader, FailedLoadAnswersFalseAndLeavesTheOutputFeatureAlone) {
    const auto definition = new_definition();
    ASSERT_TRUE(definition);
    // With the description removed, the load must fail.
    installation_.remove_description();
    const std::unique_ptr<ZT_Caps_Loader> loader(factory_.ZD_Create_Caps_Loader(handler_));
    ASSERT_NE(dynamic_cast<RASTER_DRC_Caps_Loader*>(loader.get()), nullptr);
    // The count is taken after the loader exists, so only what Load leaves behind shows.
    const std::size_t live_before = alloc::live_blocks();
    EXPECT_FALSE(loader->Load(definition, ZT_Caps_Loader::Replace_All));
    EXPECT_TRUE(io_features(*definition).empty());
    // The failure is reported through the handler.
    EXPECT_FALSE(handler_->get_reports().empty());
    EXPECT_EQ(alloc::live_blocks(), live_before);
}

TEST_F(DescriptionLoader, NullDefinitionIsRefused) {
    const std::unique_ptr<ZT_Caps_Loader> loader(factory_.ZD_Create_Caps_Loader(handler_));
    // A null definition is refused even with Keep_Existing.
    EXPECT_FALSE(loader->Load(nullptr, ZT_Caps_Loader::Keep_Existing));
}

} // namespace
