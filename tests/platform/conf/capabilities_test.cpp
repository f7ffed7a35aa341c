// Plotter capabilities: copies kept by the setters, counted references out,
// deep clones.
#include "conf_fixture.h"

#include "odrin/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace alloc = odrin::alloc_testing;

namespace {

class Capabilities : public Conf_Test {};

// One row per part: its getter as a plain counted object, and a setter that
// installs a fresh part of its kind.
struct Part_Case {
    std::string name;
    std::function<ZT_Smart_Pointer<ZT_Counted>(const ZT_Plotter_Capabilities&)> get;
    std::function<void(ZT_Plotter_Capabilities&)> set_fresh;
    std::function<void(ZT_Plotter_Capabilities&)> set_null;
};

template <class Part>
Part_Case part_case(std::string name,
                    ZT_Smart_Pointer<Part> (ZT_Plotter_Capabilities::*get)() const,
                    void (ZT_Plotter_Capabilities::*set)(const Part*)) {
    return {std::move(name),
            [get](const ZT_Plotter_Capabilities& caps) {
                // Converts the part's smart pointer to one of ZT_Counted that shares the same
                // object and reference count.
                return ZT_Smart_Pointer<ZT_Counted>((caps.*get)());
            },
            [set](ZT_Plotter_Capabilities& caps) {
                // The fresh part lives on the lambda's stack and is gone once the lambda returns,
                // so a getter that still answers shows the setter made its own copy.
                const Part fresh{};
                (caps.*set)(&fresh);
            },
            [set](ZT_Plotter_Capabilities& caps) { (caps.*set)(nullptr); }};
}

std::vector<Part_Case> part_cases() {
    using C = ZT_Plotter_Capabilities;
    return {part_case("media", &C::get_media_capabilities, &C::set_media_capabilities),
            part_case("io", &C::get_io_capabilities, &C::set_io_capabilities),
            part_case("phys_pen", &C::get_phys_pen_capabilities, &C::set_phys_pen_capabilities),
            part_case("raster", &C::get_raster_capabilities, &C::set_raster_capabilities),
            part_case("linetype", &C::get_linetype_capabilities, &C::set_linetype_capabilities),
            part_case("res_color_mem", &C::get_res_color_mem_capabilities,
                      &C::set_res_color_mem_capabilities),
            part_case("init_term", &C::get_init_term_capabilities, &C::set_init_term_capabilities),
            part_case("custom", &C::get_custom_capabilities, &C::set_custom_capabilities)};
}

TEST_F(Capabilities, EachSetterKeepsItsOwnCopyAndNullClears) {
    for (const Part_Case& part : part_cases()) {
        SCOPED_TRACE(part.name);
        ZT_Std_Plotter_Capabilities caps;
        EXPECT_FALSE(part.get(caps)) << "a new object has no parts";
        part.set_fresh(caps); // the temporary it copied is gone already
        ZT_Smart_Pointer<ZT_Counted> held = part.get(caps);
        ASSERT_TRUE(held);
        EXPECT_EQ(count_of(held.get()), 2) << "the capabilities and this getter's result";
        part.set_null(caps);
        EXPECT_FALSE(part.get(caps));
        EXPECT_EQ(count_of(held.get()), 1) << "a reference handed out outlives the slot";
    }
    // Every part and caps are gone after the loop, so any block still live since the test began is
    // a leak.
    EXPECT_EQ(blocks_since_start(), 0u);
}

TEST_F(Capabilities, ChangingTheGivenObjectLaterLeavesTheCopyAlone) {
    ZT_Std_Plotter_Capabilities caps;
    // The media object stays owned by the test and is changed after the setter has copied it.
    ZT_Media_Capabilities media;
    media.add_media_size({u"A4", u"metric", {0, 210, 0, 297}});
    caps.set_media_capabilities(&media);
    media.add_media_size({u"A3", u"metric", {0, 297, 0, 420}});
    // Only A4 existed when the copy was made, so the copy holds one size and is a different object
    // from media.
    EXPECT_EQ(caps.get_media_capabilities()->get_media_sizes().size(), 1u);
    EXPECT_NE(caps.get_media_capabilities().get(), &media);
}

TEST_F(Capabilities, ACopyThatCannotBeMadeThrowsAndKeepsThePart) {
    ZT_Std_Plotter_Capabilities caps;
    ZT_Custom_Capabilities first;
    first.offer_item(u"Device_ID", ZT_Std_Long_Custom_Data(1));
    caps.set_custom_capabilities(&first);

    const ZT_Custom_Capabilities second;
    // Fails the next allocation, the one the setter needs for its copy of second.
    alloc::fail_allocation(1);
    try {
        caps.set_custom_capabilities(&second);
        FAIL() << "no error record";
    } catch (const ZT_Error& error) {
        // The error must carry code 100 and the setter's name, and the earlier part, holding
        // Device_ID, must still be installed afterwards.
        EXPECT_EQ(error.get_code(), 100);
        EXPECT_EQ(ZT_String(error.get_function_name()),
                  u"ZT_Std_Plotter_Capabilities::set_custom_capabilities");
    }
    EXPECT_TRUE(caps.get_custom_capabilities()->find_item(u"Device_ID"));
}

TEST_F(Capabilities, CloneIsDeepAndMissingPartsStayMissing) {
    {
        const auto caps = make_sample_capabilities();
        std::unique_ptr<ZT_Plotter_Capabilities> copy(caps->clone());
        ASSERT_TRUE(copy);
        for (const Part_Case& part : part_cases()) {
            SCOPED_TRACE(part.name);
            const auto original = part.get(*caps);
            const auto cloned = part.get(*copy);
            // A part present in the original must be present in the clone at another address;
            // raster, phys_pen, linetype and init_term are unset in the sample and must stay
            // absent.
            EXPECT_EQ(bool(original), bool(cloned));
            if (original) {
                EXPECT_NE(original.get(), cloned.get());
            }
        }
        // Down to the custom items and their values.
        const auto item = copy->get_custom_capabilities()->find_item(u"Device_ID");
        ASSERT_TRUE(item);
        EXPECT_NE(item.get(), caps->get_custom_capabilities()->find_item(u"Device_ID").get());
        EXPECT_NE(
            item->get_default_data().get(),
            caps->get_custom_capabilities()->find_item(u"Device_ID")->get_default_data().get());
        // Adding a size to the clone's media must not show up in the original's.
        copy->get_media_capabilities()->add_media_size({u"B0", u"metric", {}});
        EXPECT_FALSE(caps->get_media_capabilities()->find_media_size(u"B0"));
    }
    EXPECT_EQ(blocks_since_start(), 0u);
}

// Fails allocation k for k = 1, 2, ...; each clone must return null and leave live blocks where
// they were. If clone made 12 requests, k = 13 is never reached, so that clone must succeed and
// the loop breaks.
TEST_F(Capabilities, CloneAnswersNullAtEveryFailingAllocationWithoutLeaking) {
    const auto caps = make_sample_capabilities();
    // Taken after the sample is built, so the sample's own blocks are not counted.
    const std::size_t blocks_before = blocks_since_start();
    for (std::size_t k = 1;; ++k) {
        SCOPED_TRACE("failing allocation " + std::to_string(k));
        // reset restarts the request count, so k counts from this clone's first allocation.
        alloc::reset();
        alloc::fail_allocation(k);
        std::unique_ptr<ZT_Plotter_Capabilities> copy(caps->clone());
        const bool failure_reached = alloc::allocation_requests() >= k;
        if (!failure_reached) {
            EXPECT_TRUE(copy) << "succeeds once every allocation is granted";
            break;
        }
        EXPECT_FALSE(copy);
        EXPECT_EQ(blocks_since_start(), blocks_before);
    }
}

} // namespace
