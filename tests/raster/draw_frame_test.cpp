// The frame of every drawing action: the device becomes the current
// driver, a cancel seen at the poll releases the page without drawing, and
// nothing but an error record leaves an action.
#include "draw_fixture.h"

#include "raster_state.h"
#include "throwing_abort.h"

#include "odrin/png_image_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

class Drawing_Frame : public Draw_Test {
  protected:
    // polls marks the actions that consult the abort object; the others must behave the same
    // whatever it says.
    struct Action {
        const char* name;
        bool polls;
        std::function<void()> call;
    };

    // The dot comes first; front() relies on that below.
    std::vector<Action> actions() {
        return {
            {"dot", true,
             [this] {
                 raster_plotter_draw_dci_dot(renderer(), rendition, {1, 1, 0}, nullptr);
             }},
            {"over-400-dpi dot", true,
             [this] {
                 raster_plotter_draw_over400dpi_dci_dot(renderer(), rendition, {1, 1, 0}, nullptr);
             }},
            {"triangle strip", true,
             [this] { raster_plotter_draw_dci_polytriangle(renderer(), rendition, 3, triangle); }},
            {"8-bit block", true,
             [this] {
                 raster_plotter_draw_index8_image(renderer(), rendition, {0, 0, 0}, {3, 0, 0}, 4,
                                                  bytes);
             }},
            {"32-bit block", true,
             [this] {
                 raster_plotter_draw_rgb32_image(renderer(), rendition, {0, 0, 0}, {3, 0, 0}, 16,
                                                 colors);
             }},
            {"bitonal block", true,
             [this] {
                 raster_plotter_draw_bitonal_image(
                     renderer(), rendition, {0, 0, 0}, {3, 0, 0}, 4, bytes,
                     ZT_Bitonal_Format{ZT_Bitonal_Format::set_bits_black});
             }},
            {"clear", false, [this] { raster_plotter_clear_drawing_buffer(renderer()); }},
            {"image", false,
             [this] {
                 raster_plotter_draw_dci_image(renderer(), rendition, {0, 3, 0},
                                               source.shared_image());
             }},
            {"image at a floating point", false,
             [this] {
                 raster_plotter_draw_dci_image_float(renderer(), rendition, {0.0f, 3.0f, 0.0f},
                                                     source.shared_image());
             }},
        };
    }

    ZT_Rendition rendition;
    const ZT_DCI_Point triangle[3] = {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}};
    const std::uint8_t bytes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const std::uint32_t colors[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    // A 4 x 4 source of 64 zero bytes, four per pixel.
    ZT_Png_Image_Source source{4, 4, std::vector<std::uint8_t>(64, 0)};
};

// Non-polling actions set the current driver too.
TEST_F(Drawing_Frame, EveryActionMakesItsDeviceTheCurrentDriver) {
    open_page({.color_system = ZT_Color_System_RGB_32});
    for (const Action& action : actions()) {
        // Cleared first, so the check sees only what the action set.
        raster_state().current_driver = nullptr;
        action.call();
        EXPECT_EQ(raster_state().current_driver, device.get()) << action.name;
    }
}

// A polling action polls once, sees the cancel and releases the page, and a second call on the
// released page raises nothing; the others keep the page and leave it blank.
TEST_F(Drawing_Frame, CancelReleasesThePageAndDrawsNothing) {
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.name);
        open_page({.color_system = ZT_Color_System_RGB_32});
        ZT_Std_Abort_Progress cancelled;
        cancelled.cancel();
        device->m_abort_object = &cancelled;
        action.call();
        if (action.polls) {
            EXPECT_FALSE(device->m_raster.has_image()) << "page released";
            EXPECT_EQ(cancelled.cancel_polls(), 1);
            EXPECT_NO_THROW(action.call()) << "a released page is not drawn on";
        } else {
            EXPECT_TRUE(device->m_raster.has_image());
            EXPECT_TRUE(page_blank());
        }
        // Reset before cancelled goes out of scope, so the device is not left pointing at it.
        device->m_abort_object = nullptr;
    }
}

// What the poll throws decides the record: a standard exception gives 102, severity 4 and its
// message; bad_alloc gives 100, severity 2, out of memory; anything else gives 102, severity 4,
// unknown exception.
TEST_F(Drawing_Frame, OtherExceptionsLeaveAnActionAsErrorRecords) {
    const struct {
        const char* name;
        std::function<void()> raise;
        std::int32_t code;
        int severity;
        std::u16string detail;
    } failures[] = {
        {"standard exception", [] { throw std::runtime_error("poll failed"); }, 102, 4,
         u"poll failed"},
        {"memory", [] { throw std::bad_alloc(); }, 100, 2, u"out of memory"},
        {"anything else", [] { throw 7; }, 102, 4, u"unknown exception"},
    };
    open_page({.color_system = ZT_Color_System_RGB_32});
    for (const auto& failure : failures) {
        Throwing_Abort abort_object(failure.raise);
        device->m_abort_object = &abort_object;
        for (const Action& action : actions()) {
            // Only polling actions call the abort object, so only they meet the throw.
            if (!action.polls)
                continue;
            SCOPED_TRACE(std::string(failure.name) + ", " + action.name);
            try {
                action.call();
                ADD_FAILURE() << "nothing thrown";
            } catch (const ZT_Exception& error) {
                EXPECT_EQ(error.get_code(), failure.code);
                EXPECT_EQ(error.get_severity(), failure.severity);
                EXPECT_EQ(error.get_detail(), failure.detail);
                // rfind at position 0 returning 0 is a starts-with test on the function name.
                EXPECT_EQ(std::u16string(error.get_function_name()).rfind(u"raster_plotter_", 0),
                          0u);
                EXPECT_EQ(std::u16string(error.get_revision()),
                          u"$Workfile: rasterdraw $ $Revision: 33 $");
            }
        }
    }
    // A ZT_Error thrown by the poll leaves the action unchanged.
    Throwing_Abort recording([] { throw ZT_Error(nullptr, 555, u"poll", u"as it was", u"own"); });
    device->m_abort_object = &recording;
    try {
        actions().front().call();
        ADD_FAILURE() << "nothing thrown";
    } catch (const ZT_Error& error) {
        EXPECT_EQ(error.get_code(), 555) << "an error record leaves as it is";
        EXPECT_EQ(std::u16string(error.get_function_name()), u"poll");
    }
    // Reset before the local abort objects go out of scope.
    device->m_abort_object = nullptr;
}

} // namespace
