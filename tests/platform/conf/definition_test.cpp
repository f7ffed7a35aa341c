// The standard plotter definition: ownership of its parts, the shoebox copy
// and the base answers of its services.
#include "conf_fixture.h"

#include "odrin/class_factory.h"
#include "odrin/palette.h"
#include "odrin/plotter_definition.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace alloc = odrin::alloc_testing;

namespace {

// Checks ZT_Std_Plotter_Definition as the owner of what it is handed. Capabilities, configuration
// and meta capabilities are adopted as the same objects and deleted when replaced, while a shoebox
// is copied, so the caller deletes its own. Further tests pin down the standard services' negative
// answers, the shared error handler, the factory and validators, and the deep clone of meta
// capabilities. Counting_Abort and was_deleted support the ownership checks, which read the
// deletion log started by alloc::start_deletion_log.
class Definition : public Conf_Test {};

// Counts calls to query, so a test can tell from the returned 1 that this object answered, and
// that it answered for the first time.
class Counting_Abort : public ZT_Abort_Progress {
  public:
    std::int32_t query(std::int32_t) override { return ++m_queries; }

  private:
    std::int32_t m_queries = 0;
};

// Reports whether the deletion log holds this address; this only means something after
// start_deletion_log has been called.
bool was_deleted(const void* object) {
    const auto log = alloc::deletion_log();
    return std::ranges::find(log, object) != log.end();
}

TEST_F(Definition, TakesOwnershipOfMetaCapabilitiesAndConfiguration) {
    {
        ZT_Std_Plotter_Definition definition;
        // These raw objects are handed over to the definition, which takes ownership, so the test
        // never deletes them.
        auto* caps = new ZT_Std_Plotter_Capabilities();
        auto* cfg = new ZT_Std_Plotter_Configuration();
        auto* meta = new ZT_Meta_Capabilities();
        definition.set_plotter_capabilities(caps);
        definition.set_plotter_configuration(cfg);
        definition.set_meta_capabilities(meta);
        EXPECT_EQ(definition.get_plotter_capabilities().get(), caps) << "not copied";
        EXPECT_EQ(definition.get_plotter_configuration().get(), cfg);
        EXPECT_EQ(definition.get_meta_capabilities().get(), meta);
        // A count of 1 shows that the references returned by the getters above were all released
        // again.
        EXPECT_EQ(count_of(caps), 1) << "each getter's reference is released again";

        // The log starts only now, so earlier deletions cannot match caps or cfg.
        alloc::start_deletion_log();
        definition.set_plotter_capabilities(new ZT_Std_Plotter_Capabilities());
        EXPECT_TRUE(was_deleted(caps)) << "replacing deletes the owned object";
        // Setting null deletes the previous configuration and leaves the getter returning null.
        definition.set_plotter_configuration(nullptr);
        EXPECT_TRUE(was_deleted(cfg));
        EXPECT_FALSE(definition.get_plotter_configuration());
    }
    EXPECT_EQ(blocks_since_start(), 0u);
}

TEST_F(Definition, ShoeboxIsCopiedAndItsHostPartSharesTheAbortObject) {
    {
        ZT_Std_Plotter_Definition definition;
        ZT_Smart_Pointer<ZT_Abort_Progress> abort(new Counting_Abort());
        auto* drafton = new ZT_Drafton_Shoebox(ZT_String(u"c:\\"));
        drafton->set_abort_object(abort);
        auto* shoebox = new ZT_Shoebox();
        shoebox->set_drafton_shoebox(drafton);
        definition.set_shoebox(shoebox);
        // The shoebox and its host part are deleted right after set_shoebox, so the reads below
        // work only because the definition kept copies.
        delete shoebox;
        delete drafton;

        const auto kept = definition.get_shoebox();
        ASSERT_TRUE(kept);
        const auto host = kept->get_drafton_shoebox();
        ASSERT_TRUE(host);
        EXPECT_EQ(host->get_output_name(), u"c:\\");
        // The abort object is shared rather than copied. Its address matches the test's pointer,
        // and a first query answering 1 shows that nothing queried it during the copy.
        EXPECT_EQ(host->get_abort_object(), abort.get());
        EXPECT_EQ(host->get_abort_object()->query(ZT_Abort_Progress::query_cancel), 1);
    }
    EXPECT_EQ(blocks_since_start(), 0u);
}

TEST_F(Definition, StandardServicesAnswerNo) {
    ZT_Std_Plotter_Definition definition;
    EXPECT_FALSE(definition.DevmodeConfigure(nullptr));
    EXPECT_FALSE(definition.Custom_Config_UI_Available());
    EXPECT_FALSE(definition.CustomConfigure(nullptr));
    EXPECT_FALSE(definition.Longplot_UI_Available());
    EXPECT_FALSE(definition.LongplotUI(nullptr));
    EXPECT_FALSE(definition.get_bidi_capabilities());
    EXPECT_FALSE(definition.get_bidi_configuration());
    ZT_String file(u"old"), topic(u"old");
    // Both strings start as old; the standard definition clears both and still answers false.
    EXPECT_FALSE(definition.get_driver_hints_helpfile(file, topic));
    EXPECT_TRUE(file.is_empty() && topic.is_empty());
    EXPECT_FALSE(definition.get_true_device_colors(ZT_Smart_Pointer<ZT_Palette>(new ZT_Palette())));
}

TEST_F(Definition, HandsOutItsHandlerFactoryAndNewValidators) {
    ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    {
        ZT_Std_Plotter_Definition definition(handler);
        EXPECT_EQ(definition.get_error_handler().get(), handler.get());
        // The definition holds one extra reference to the handler: the count is 2 while the
        // definition lives and 1 after it is destroyed.
        EXPECT_EQ(count_of(handler.get()), 2);
        ASSERT_TRUE(definition.get_class_factory());
        const auto first = definition.get_plotter_validator();
        const auto second = definition.get_plotter_validator();
        ASSERT_TRUE(first && second);
        // Each call to get_plotter_validator hands out a new validator rather than the same one.
        EXPECT_NE(first.get(), second.get());
    }
    EXPECT_EQ(count_of(handler.get()), 1);
}

TEST_F(Definition, WithoutMemoryForItsFactoryItHasNone) {
    // The definition's first allocation is failed, and the definition then has neither a class
    // factory nor a validator to give.
    alloc::fail_allocation(1);
    ZT_Std_Plotter_Definition definition;
    EXPECT_FALSE(definition.get_class_factory());
    EXPECT_FALSE(definition.get_plotter_validator());
}

TEST_F(Definition, MetaCapabilitiesKeepCopiesOfFamilyAndModelAndCloneDeeply) {
    {
        ZT_Meta_Capabilities meta;
        meta.set_version(u"1.00");
        meta.properties().set_numeric_property(0, 0);
        ZT_Model model;
        model.properties().set_text_property(5, u"");
        model.set_os_text(u"2,6,1");
        model.enable_feature(5, 3);
        model.enable_feature(5, 4);
        model.set_descriptor(u"LF4xx6xx");
        meta.set_model(&model);
        // Feature 7 is enabled only after set_model, and the clone lists just 3 and 4, so
        // set_model stored a copy of the model.
        model.enable_feature(5, 7);
        ZT_Family family;
        family.set_info(u"info");
        meta.set_family(&family);

        std::unique_ptr<ZT_Meta_Capabilities> copy(meta.clone());
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->get_model().get(), meta.get_model().get());
        EXPECT_NE(copy->get_family().get(), meta.get_family().get());
        const auto kept = copy->get_model();
        EXPECT_EQ(kept->get_features().get_enabled_features(),
                  (std::vector<ZT_Feature_Code>{{5, 3}, {5, 4}}));
        EXPECT_TRUE(kept->properties().has_text_property(5));
        // The text property set under 5 is found under 5 and not under 0, in the clone's model.
        EXPECT_FALSE(kept->properties().has_text_property(0));
        EXPECT_EQ(kept->get_descriptor(), u"LF4xx6xx");
        EXPECT_EQ(copy->get_family()->get_info(), u"info");
        EXPECT_EQ(copy->get_version(), u"1.00");
        EXPECT_TRUE(copy->properties().has_numeric_property(0));
    }
    EXPECT_EQ(blocks_since_start(), 0u);
}

} // namespace
