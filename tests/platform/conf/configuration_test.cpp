// Plotter configuration: deep clones, defaults and validation against the
// capabilities.
#include "conf_fixture.h"

#include "odrin/plotter_validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace alloc = odrin::alloc_testing;

namespace {

// Checks three ways of getting a plotter configuration: clone, get_default from the capabilities,
// and get_validated, which repairs a configuration against the capabilities. Each test builds
// fresh data with the fixture's make_sample_configuration and make_sample_capabilities.
// ZT_Plotter_Validator then checks on its own that each configuration produced fits those
// capabilities. The leak checks read blocks_since_start only after every owning pointer of the
// checked objects is gone. They compare the count with zero, or with a count taken while the
// source configuration was still alive.
class Configuration : public Conf_Test {};

TEST_F(Configuration, CloneIsDeepDownToOptionsAndItemValues) {
    {
        // The inner scope destroys cfg, the copy and every reference taken from them before the
        // block count at the end is read.
        const auto cfg = make_sample_configuration();
        // clone hands back a new object that the caller owns, so the unique_ptr deletes it when
        // the scope ends.
        std::unique_ptr<ZT_Plotter_Configuration> copy(cfg->clone());
        ASSERT_TRUE(copy);
        const auto media = copy->get_media_configuration();
        ASSERT_TRUE(media);
        // The addresses differ at each level, which shows the copy holds its own media part and
        // its own option settings instead of sharing the originals.
        EXPECT_NE(media.get(), cfg->get_media_configuration().get());
        EXPECT_NE(media->get_option_settings().get(),
                  cfg->get_media_configuration()->get_option_settings().get());
        // 5 is the sample configuration's option state, so the copy carries the value as well as
        // being a new object.
        EXPECT_EQ(media->get_option_settings()->get_state(), 5);

        // The copy's Device_ID is changed to 9, and the original must still read the sample value
        // 2; shared item data would read 9 there.
        const auto item = copy->get_custom_configuration()->find_item(u"Device_ID");
        const ZT_Std_Long_Custom_Data changed(9);
        ASSERT_TRUE(item->set_data(&changed));
        EXPECT_EQ(
            cfg->get_custom_configuration()->find_item(u"Device_ID")->get_data()->get_long_value(),
            2);
        EXPECT_EQ(copy->get_res_color_mem_configuration()->get_current_setting(),
                  cfg->get_res_color_mem_configuration()->get_current_setting());
    }
    // Zero blocks after the scope means clone left nothing allocated once both configurations were
    // destroyed.
    EXPECT_EQ(blocks_since_start(), 0u);
}

TEST_F(Configuration, CloneAnswersNullAtEveryFailingAllocationWithoutLeaking) {
    const auto cfg = make_sample_configuration();
    const std::size_t blocks_before = blocks_since_start();
    // Each round fails the k-th allocation of one clone call. Every k up to the number of
    // allocations clone makes must give null and leave the block count unchanged. The first k
    // beyond that count lets clone finish, which ends the loop.
    for (std::size_t k = 1;; ++k) {
        SCOPED_TRACE("failing allocation " + std::to_string(k));
        // Resetting the counters each round makes k count from the start of this clone call only.
        alloc::reset();
        alloc::fail_allocation(k);
        std::unique_ptr<ZT_Plotter_Configuration> copy(cfg->clone());
        // Fewer requests than k means the injected failure never fired, so every allocation point
        // has been tried. For example, a clone making 12 allocations ends the loop at k = 13 with
        // a good copy.
        if (alloc::allocation_requests() < k) {
            EXPECT_TRUE(copy);
            break;
        }
        EXPECT_FALSE(copy);
        // The count is compared with blocks_before, not with zero, because cfg stays alive across
        // all rounds.
        EXPECT_EQ(blocks_since_start(), blocks_before);
    }
}

TEST_F(Configuration, DefaultTakesTheFirstOfEachOfferAndEveryOfferedLongOrBooleanItem) {
    const auto caps = make_sample_capabilities();
    std::unique_ptr<ZT_Plotter_Configuration> cfg(
        ZT_Std_Plotter_Configuration().get_default(*caps));
    ASSERT_TRUE(cfg);
    const auto media = cfg->get_media_configuration();
    // These source, size, bounds, entry and resolution values are the same defaults that
    // get_validated falls back to in the next test, so both paths agree on one default per offer.
    EXPECT_EQ(media->get_media_source(), u"P0");
    EXPECT_EQ(media->get_media_size(), u"A4_Roll_Paper_Portrait");
    EXPECT_EQ(media->get_printable_bounds(), (ZT_Media_Bounds{0, 210, 0, 297}));
    EXPECT_EQ(media->get_copies(), 1);
    const auto rcm = cfg->get_res_color_mem_configuration();
    EXPECT_EQ(rcm->get_selected_entry(), u"colour");
    EXPECT_EQ(rcm->get_selected_resolution(), 0);
    // The setting {256, {360, 360}} differs from the sample configuration's {-256, {720, 720}}, so
    // it comes from the capabilities alone.
    EXPECT_EQ(rcm->get_current_setting(), (ZT_ResColorMem_Setting{256, {360, 360}}));
    const auto custom = cfg->get_custom_configuration();
    // Only two items appear, though the sample configuration has three. Device_ID reads 0 here,
    // not the sample's 2, so item values start at the offered defaults.
    ASSERT_EQ(custom->get_items().size(), 2u);
    EXPECT_EQ(custom->find_item(u"Device_ID")->get_data()->get_long_value(), 0);
    // A string capability describes the plotter; it is not a configuration item.
    EXPECT_EQ(custom->find_item(u"Name"), nullptr);
    // Each of these three getters must return a part, even though nothing in them is chosen from
    // an offer.
    EXPECT_TRUE(cfg->get_io_configuration() && cfg->get_phys_pen_configuration() &&
                cfg->get_init_term_configuration());
    // The validator's approval shows that get_default picks only values the capabilities offer.
    EXPECT_TRUE(ZT_Plotter_Validator().validate(*caps, *cfg));
}

TEST_F(Configuration, ValidatedReplacesOnlyWhatIsNotOfferedAndKeepsItems) {
    const auto caps = make_sample_capabilities();
    // Each case has a name for the trace, a damage step applied to a fresh sample configuration,
    // and a check run on the validated result.
    struct Case {
        const char* name;
        std::function<void(ZT_Plotter_Configuration&)> damage;
        std::function<void(const ZT_Plotter_Configuration&)> check;
    };
    const Case cases[] = {
        {"valid configuration unchanged", [](ZT_Plotter_Configuration&) {},
         [](const ZT_Plotter_Configuration& cfg) {
             // The sample configuration is already valid, so its A1 size, its bounds {1, 840, 2,
             // 593} and resolution 1 pass through untouched.
             EXPECT_EQ(cfg.get_media_configuration()->get_media_size(), u"A1_Roll_Paper_Landscape");
             EXPECT_EQ(cfg.get_media_configuration()->get_printable_bounds(),
                       (ZT_Media_Bounds{1, 840, 2, 593}));
             EXPECT_EQ(cfg.get_res_color_mem_configuration()->get_selected_resolution(), 1);
         }},
        {"unknown size",
         [](ZT_Plotter_Configuration& cfg) {
             cfg.get_media_configuration()->set_media_size(u"B9");
         },
         [](const ZT_Plotter_Configuration& cfg) {
             // The unoffered size B9 falls back to A4_Roll_Paper_Portrait and takes that size's
             // bounds, while copies keeps the sample's 2.
             EXPECT_EQ(cfg.get_media_configuration()->get_media_size(), u"A4_Roll_Paper_Portrait");
             EXPECT_EQ(cfg.get_media_configuration()->get_printable_bounds(),
                       (ZT_Media_Bounds{0, 210, 0, 297}));
             EXPECT_EQ(cfg.get_media_configuration()->get_copies(), 2);
         }},
        {"unknown source",
         [](ZT_Plotter_Configuration& cfg) {
             // p1 differs from the sample's P1 only in case, yet it falls back to P0, so source
             // matching is case sensitive.
             cfg.get_media_configuration()->set_media_source(u"p1");
         },
         [](const ZT_Plotter_Configuration& cfg) {
             EXPECT_EQ(cfg.get_media_configuration()->get_media_source(), u"P0");
         }},
        {"resolution out of range",
         [](ZT_Plotter_Configuration& cfg) {
             // grey is the sample's own entry and only index 7 is out of range, yet the expected
             // result resets the entry to colour as well as the index to 0.
             cfg.get_res_color_mem_configuration()->set_selection(u"grey", 7, {});
         },
         [](const ZT_Plotter_Configuration& cfg) {
             EXPECT_EQ(cfg.get_res_color_mem_configuration()->get_selected_entry(), u"colour");
             EXPECT_EQ(cfg.get_res_color_mem_configuration()->get_selected_resolution(), 0);
         }},
        {"missing offered item added, own item kept",
         [](ZT_Plotter_Configuration& cfg) {
             // An offered item is removed and an item the capabilities do not know is added, which
             // tests the item merge in both directions.
             cfg.get_custom_configuration()->remove_item(u"RASTER_ChangeColor");
             cfg.get_custom_configuration()->set_item(u"Own", ZT_Std_Long_Custom_Data(4));
         },
         [](const ZT_Plotter_Configuration& cfg) {
             const auto custom = cfg.get_custom_configuration();
             // The re-added item takes its offered default, false, while Own and Device_ID keep
             // their values.
             ASSERT_NE(custom->find_item(u"RASTER_ChangeColor"), nullptr);
             EXPECT_FALSE(
                 custom->find_item(u"RASTER_ChangeColor")->get_data()->get_boolean_value());
             EXPECT_EQ(custom->find_item(u"Own")->get_data()->get_long_value(), 4);
             EXPECT_EQ(custom->find_item(u"Device_ID")->get_data()->get_long_value(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own sample configuration, so damage from one case cannot carry
        // into the next.
        const auto cfg = make_sample_configuration();
        c.damage(*cfg);
        // get_validated returns a new configuration owned by this unique_ptr.
        std::unique_ptr<ZT_Plotter_Configuration> validated(cfg->get_validated(*caps));
        ASSERT_TRUE(validated);
        c.check(*validated);
        EXPECT_TRUE(ZT_Plotter_Validator().validate(*caps, *validated));
    }
}

TEST_F(Configuration, ValidatorNamesTheFirstValueNotOffered) {
    const auto caps = make_sample_capabilities();
    const auto cfg = make_sample_configuration();
    ZT_String problem;
    // Passing a problem string lets validate describe the first value it rejects; on success the
    // string is not checked.
    EXPECT_TRUE(ZT_Plotter_Validator().validate(*caps, *cfg, &problem));
    cfg->get_res_color_mem_configuration()->set_selection(u"sepia", 0, {});
    EXPECT_FALSE(ZT_Plotter_Validator().validate(*caps, *cfg, &problem));
    // The expected text names the rejected entry "sepia" and says what was expected in its place.
    EXPECT_EQ(problem,
              u"resolution-colour-memory entry \"sepia\": expected an entry of the capabilities");
}

} // namespace
