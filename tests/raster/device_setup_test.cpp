// Device set-up: the error handler with the plot output, the plot's
// definition with its custom items, the print-module folder and the
// definitions the device hands out.
#include "device_fixture.h"

#include "custom_property_keys.h"
#include "mfcdll1_app.h"
#include "raster_state.h"

#include "odrin/alloc_testing.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using odrin::alloc_testing::fail_allocation;

// The revision text that every record checked through expect_record must carry.
constexpr char16_t raster_revision[] = u"$Workfile: raster $ $Revision: 37 $";

// Checks all six fields of a caught record; the module handle must be get_resource_instance() and
// the severity 2, so only records of that severity can be checked through this helper.
void expect_record(const ZT_Exception& error, std::int32_t code, std::u16string_view function,
                   std::u16string_view detail) {
    EXPECT_EQ(error.get_code(), code);
    EXPECT_EQ(std::u16string_view(error.get_function_name()), function);
    EXPECT_EQ(std::u16string_view(error.get_detail()), detail);
    EXPECT_EQ(std::u16string_view(error.get_revision()), raster_revision);
    EXPECT_EQ(error.get_module_handle(), get_resource_instance());
    EXPECT_EQ(error.get_severity(), 2);
}

// Each test gets the fixture's device, which already holds the fixture's error handler; TearDown
// resets the allocation-testing and win32 testing state so an armed failure or a host path set in
// one test cannot reach the next.
class Device_Setup : public Raster_Device_Test {
  protected:
    void TearDown() override {
        odrin::alloc_testing::reset();
        win32::testing::reset();
    }
};

// --- Error handler -------------------------------------------------------

TEST_F(Device_Setup, ErrorHandlerIsKeptAndThePlotOutputMade) {
    // The handler given to the device is kept as it is and is also passed on to the plot output
    // the device made.
    EXPECT_EQ(device->get_error_handler(), handler);
    // ASSERT rather than EXPECT, so a missing plot output stops the test before it is dereferenced
    // below.
    ASSERT_NE(device->m_plotter_io, nullptr);
    EXPECT_EQ(device->m_plotter_io->get_error_handler(), handler);
}

// The handler is stored before anything is allocated: whether the factory (allocation 1, detail
// pCF) or the plot output (allocation 2) fails, the new handler is kept and no plot output is left
// behind.
TEST_F(Device_Setup, ErrorHandlerFailuresKeepTheHandlerAndLeaveNoOutput) {
    struct Case {
        const char* name;
        std::size_t failing_allocation;
        std::u16string_view detail;
    };
    const Case cases[] = {
        {"factory", 1, u"pCF"},
        {"plot output", 2, u"m_plotter_io"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZT_Smart_Pointer<ZT_Error_Handler> other(new ZT_Error_Handler());
        // Arms a failure of the numbered allocation made from here on, so each case breaks a
        // different step inside set_error_handler.
        fail_allocation(c.failing_allocation);
        try {
            device->set_error_handler(other);
            // Reached only if set_error_handler returned normally.
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            // A part that cannot be made gives code 100 with function name raster and the part's
            // name as the detail.
            expect_record(error, 100, u"raster", c.detail);
        }
        EXPECT_EQ(device->get_error_handler(), other);
        EXPECT_EQ(device->m_plotter_io, nullptr);
    }
}

// --- Plot definition ------------------------------------------------------

TEST_F(Device_Setup, OwnDefinitionHoldsCopiesOfThePlotDefinition) {
    Plot_Setup setup;
    const Definition_Holder plot = make_plot_definition(setup);
    // The host shoebox carries the output file name that the plot output must pick up from the
    // device's own definition.
    ZT_Drafton_Shoebox host(ZT_String(u"C:\\plots\\out.prn"));
    plot->get_shoebox()->set_drafton_shoebox(&host);

    device->set_plotter_definition(plot.get());

    ZT_Plotter_Definition* own = device->get_definition_member();
    ASSERT_NE(own, nullptr);
    // The own definition and each part below are separate objects from the plot's, so the caller
    // may free plot after the call without the device holding freed parts.
    EXPECT_NE(own, plot.get());
    ASSERT_NE(own->get_plotter_configuration(), nullptr);
    EXPECT_NE(own->get_plotter_configuration(), plot->get_plotter_configuration());
    EXPECT_NE(own->get_plotter_capabilities(), plot->get_plotter_capabilities());
    EXPECT_NE(own->get_meta_capabilities(), plot->get_meta_capabilities());
    // The copy takes the device's error handler.
    EXPECT_EQ(own->get_error_handler(), handler);
    // The plot output is bound to the own definition.
    EXPECT_EQ(device->m_plotter_io->get_output_name(), u"C:\\plots\\out.prn");
}

// An empty item list leaves every field at its default; the background reads 0xFF000000, which is
// what a colour of 0 becomes once its top byte is set, as the next test shows.
TEST_F(Device_Setup, WithoutAnyItemTheDefaultsHold) {
    const Definition_Holder plot = make_plot_definition({});
    device->set_plotter_definition(plot.get());
    EXPECT_EQ(static_cast<std::uint32_t>(device->m_background_color), 0xFF000000u);
    EXPECT_EQ(device->m_change_color, 0);
    EXPECT_EQ(device->m_draw2black, 0);
    EXPECT_EQ(device->m_convert_color, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(device->m_device_id, 0);
    EXPECT_EQ(device->m_gamma_mode_720, 0);
    EXPECT_EQ(device->m_cartrige_opt, 0);
}

// The three colour bytes are kept and the top byte is set to 0xFF, so 0x00FFFFFF becomes
// 0xFFFFFFFF.
TEST_F(Device_Setup, BackgroundGetsAnOpaqueTopByte) {
    const Definition_Holder plot =
        make_plot_definition({.items = {{u"RASTER_RGB_Back_Color", 0x00FFFFFF}}});
    device->set_plotter_definition(plot.get());
    EXPECT_EQ(static_cast<std::uint32_t>(device->m_background_color), 0xFFFFFFFFu);
}

TEST_F(Device_Setup, SubstitutionSwitchesSettleAsTheItemsSay) {
    using Rows = std::array<std::int32_t, 3>;
    using Colors = std::array<RGB_Bytes, 3>;
    // on and off build true and false items, color an integer item.
    const auto on = [](std::u16string key) { return Custom_Item{std::move(key), true}; };
    const auto off = [](std::u16string key) { return Custom_Item{std::move(key), false}; };
    const auto color = [](std::u16string key, std::int32_t v) {
        return Custom_Item{std::move(key), v};
    };
    struct Case {
        const char* name;
        std::vector<Custom_Item> items;
        std::int32_t change_color;
        std::int32_t draw2black;
        Rows convert;
        Colors compare;
        Colors swap;
    };
    // The cases pin these rules: a row's colours are read whenever its ConvertColor item exists,
    // even when it is false; a row ends on only when that item is true and both its compare and
    // swap items exist; change_color ends 1 only if some row is on or Draw2Black holds, and
    // Draw2Black needs ChangeColor, then turns every row off unread. Colours are held low byte
    // first (0x030201 becomes 1, 2, 3), except that a swap of white 0xFFFFFF is held as 0, 0, 0.
    const Case cases[] = {
        {"conversion on, row 1 switched off: colours still read, conversion ends off",
         {on(u"RASTER_ChangeColor"), off(u"RASTER_Draw2Black"), off(u"RASTER_ConvertColor1"),
          color(u"RASTER_RGB_Compare1_IndexColor", 0x0000FF),
          color(u"RASTER_RGB_Swap1_IndexColor", 0xFF0000)},
         0,
         0,
         {0, 0, 0},
         {{{255, 0, 0}}},
         {{{0, 0, 255}}}},
        {"all to black: rows off and their colours not read",
         {on(u"RASTER_ChangeColor"), on(u"RASTER_Draw2Black"), on(u"RASTER_ConvertColor1"),
          color(u"RASTER_RGB_Compare1_IndexColor", 0x0000FF),
          color(u"RASTER_RGB_Swap1_IndexColor", 0x00FF00)},
         1,
         1,
         {0, 0, 0},
         {},
         {}},
        {"all to black without conversion has no effect",
         {off(u"RASTER_ChangeColor"), on(u"RASTER_Draw2Black")},
         0,
         0,
         {0, 0, 0},
         {},
         {}},
        {"row 2 without its swap item stays off, rows 1 and 3 follow their items",
         {on(u"RASTER_ChangeColor"), on(u"RASTER_ConvertColor1"),
          color(u"RASTER_RGB_Compare1_IndexColor", 0x000001),
          color(u"RASTER_RGB_Swap1_IndexColor", 0x000002), on(u"RASTER_ConvertColor2"),
          color(u"RASTER_RGB_Compare2_IndexColor", 0x000003), on(u"RASTER_ConvertColor3"),
          color(u"RASTER_RGB_Compare3_IndexColor", 0x030201),
          color(u"RASTER_RGB_Swap3_IndexColor", 0x000000)},
         1,
         0,
         {1, 0, 1},
         {{{1, 0, 0}, {3, 0, 0}, {1, 2, 3}}},
         {{{2, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
        {"swap colour white is held as 0, 0, 0; red as 255, 0, 0",
         {on(u"RASTER_ChangeColor"), on(u"RASTER_ConvertColor1"),
          color(u"RASTER_RGB_Compare1_IndexColor", 0x000000),
          color(u"RASTER_RGB_Swap1_IndexColor", 0xFFFFFF), on(u"RASTER_ConvertColor2"),
          color(u"RASTER_RGB_Compare2_IndexColor", 0xFFFFFF),
          color(u"RASTER_RGB_Swap2_IndexColor", 0x0000FF)},
         1,
         0,
         {1, 1, 0},
         {{{0, 0, 0}, {255, 255, 255}}},
         {{{0, 0, 0}, {255, 0, 0}}}},
        {"a row whose switch item is missing is not read",
         {on(u"RASTER_ChangeColor"), color(u"RASTER_RGB_Compare1_IndexColor", 0x0000FF),
          color(u"RASTER_RGB_Swap1_IndexColor", 0x00FF00)},
         0,
         0,
         {0, 0, 0},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, so no substitution field carries over from an earlier case.
        Device_Holder fresh = create_device();
        fresh->set_error_handler(handler);
        const Definition_Holder plot = make_plot_definition({.items = c.items});
        fresh->set_plotter_definition(plot.get());
        EXPECT_EQ(fresh->m_change_color, c.change_color);
        EXPECT_EQ(fresh->m_draw2black, c.draw2black);
        EXPECT_EQ(fresh->m_convert_color, c.convert);
        EXPECT_EQ(fresh->m_compare_color, c.compare);
        EXPECT_EQ(fresh->m_swap_color, c.swap);
    }
}

TEST_F(Device_Setup, LongItemsAreKeptAndAbsentOnesKeepTheFieldOnTheNextCall) {
    std::vector<Custom_Item> items;
    std::int32_t value = 1;
    for (const Custom_Property_Key& key : custom_item_keys())
        if (key.kind == Custom_Property_Kind::long_item && key.absent == Absent_Rule::keep_field)
            items.push_back({std::u16string(key.key), value++});
    // Exactly 28 keys carry this rule; each got its position as its value, so the checks below
    // depend on the order of custom_item_keys(), with Device_ID first and the 720 roll tension
    // last.
    ASSERT_EQ(items.size(), 28u);
    const Definition_Holder first = make_plot_definition({.items = items});
    device->set_plotter_definition(first.get());
    EXPECT_EQ(device->m_device_id, 1);
    EXPECT_EQ(device->m_paper_kind_mode_pk_mono, 5);
    EXPECT_EQ(device->m_color8_mode, 8);
    EXPECT_EQ(device->m_gamma_mode_360, 9);
    EXPECT_EQ(device->m_roll_tension_mode_360, 18);
    EXPECT_EQ(device->m_gamma_mode_720, 19);
    EXPECT_EQ(device->m_roll_tension_mode_720, 28);

    // Only Device_ID and the background are named: Device_ID takes the new 3, fields whose items
    // are absent keep 5 and 28 from the first call, and 0x10 becomes 0xFF000010.
    const Definition_Holder second =
        make_plot_definition({.items = {{u"Device_ID", 3}, {u"RASTER_RGB_Back_Color", 0x10}}});
    device->set_plotter_definition(second.get());
    EXPECT_EQ(device->m_device_id, 3);
    EXPECT_EQ(device->m_paper_kind_mode_pk_mono, 5);
    EXPECT_EQ(device->m_roll_tension_mode_720, 28);
    EXPECT_EQ(static_cast<std::uint32_t>(device->m_background_color), 0xFF000010u);
}

// The first own definition is deleted before the second is made: with that allocation failing, the
// log already lists the first, and the device holds null rather than a freed pointer.
TEST_F(Device_Setup, SecondDefinitionReplacesTheFirstWhichIsDeletedFirst) {
    const Definition_Holder plot = make_plot_definition({});
    device->set_plotter_definition(plot.get());
    const ZT_Plotter_Definition* first_own = device->get_definition_member();

    // From here each deleted pointer is recorded and read back below.
    odrin::alloc_testing::start_deletion_log();
    fail_allocation(1); // the second own definition
    EXPECT_THROW(device->set_plotter_definition(plot.get()), ZT_Error);
    const auto deleted = odrin::alloc_testing::deletion_log();
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), first_own), deleted.end());
    EXPECT_EQ(device->get_definition_member(), nullptr);

    // After the failure the device takes a definition again as usual.
    device->set_plotter_definition(plot.get());
    EXPECT_NE(device->get_definition_member(), nullptr);
}

// The good definition sets the background to 0xFF001234; each failing call below must leave it so.
TEST_F(Device_Setup, DefinitionFailuresLeaveTheItemFieldsAlone) {
    const Definition_Holder good =
        make_plot_definition({.items = {{u"RASTER_RGB_Back_Color", 0x1234}}});
    device->set_plotter_definition(good.get());

    struct Case {
        const char* name;
        bool own_definition_made;
        std::function<Definition_Holder()> plot;
        std::size_t failing_allocation;
    };
    // The first case fails making the own definition; the other two arm no allocation failure and
    // fail on the part set to null, after the own definition was made.
    const Case cases[] = {
        {"no own definition", false, [] { return make_plot_definition({}); }, 1},
        {"no configuration", true,
         [] {
             Definition_Holder plot = make_plot_definition({});
             plot->set_plotter_configuration(nullptr);
             return plot;
         },
         0},
        {"no meta capabilities", true,
         [] {
             Definition_Holder plot = make_plot_definition({});
             plot->set_meta_capabilities(nullptr);
             return plot;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Definition_Holder plot = c.plot();
        fail_allocation(c.failing_allocation);
        try {
            device->set_plotter_definition(plot.get());
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            // All three give code 101 naming the method, with raster as the detail.
            expect_record(error, 101, u"RASTER_Driver::set_plotter_definition", u"raster");
        }
        // Clears a failure that was not used up, so it cannot strike the checks or the next case.
        odrin::alloc_testing::reset();
        EXPECT_EQ(device->get_definition_member() != nullptr, c.own_definition_made);
        EXPECT_EQ(static_cast<std::uint32_t>(device->m_background_color), 0xFF001234u);
    }
    // A null definition is refused as well.
    EXPECT_THROW(device->set_plotter_definition(nullptr), ZT_Error);
}

TEST_F(Device_Setup, PrintModuleFolderIsBesideTheHostExecutable) {
    struct Case {
        const char* name;
        std::u16string host;
        std::u16string folder;
    };
    const Case cases[] = {
        {"drive and folder", u"D:\\Apps\\Host\\run.exe", u"D:\\Apps\\Host\\drv\\"},
        {"folder of 255 characters", u"C:\\" + std::u16string(253, u'a') + u"\\run.exe",
         u"C:\\" + std::u16string(253, u'a') + u"\\drv\\"},
        {"folder beyond 255 characters gives no folder",
         u"C:\\" + std::u16string(254, u'a') + u"\\run.exe", u""},
    };
    const Definition_Holder plot = make_plot_definition({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the path the win32 testing layer reports for the host; TearDown resets it.
        win32::testing::set_host_executable_path(c.host);
        device->set_plotter_definition(plot.get());
        // The folder lives in the shared raster state, not on the device.
        EXPECT_EQ(std::u16string(raster_state().print_module_folder), c.folder);
    }
}

// A device given no error handler still copies the definition but makes no plot output.
TEST_F(Device_Setup, WithoutAnErrorHandlerThereIsNoOutputToBind) {
    const Device_Holder bare = create_device();
    const Definition_Holder plot = make_plot_definition({});
    bare->set_plotter_definition(plot.get());
    EXPECT_NE(bare->get_definition_member(), nullptr);
    EXPECT_EQ(bare->m_plotter_io, nullptr);
}

// --- Definitions handed out -----------------------------------------------

TEST_F(Device_Setup, EveryCallHandsOutANewDefinitionOwnedByTheCaller) {
    const Definition_Holder plot = make_plot_definition({});
    device->set_plotter_definition(plot.get());
    const Definition_Holder first(device->get_plotter_definition());
    const Definition_Holder second(device->get_plotter_definition());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first.get(), device->get_definition_member());
    EXPECT_EQ(first->get_error_handler(), handler);
    EXPECT_EQ(first->get_plotter_configuration(), nullptr);

    fail_allocation(1);
    try {
        // delete, so a call that succeeds frees its result instead of leaking it.
        delete device->get_plotter_definition();
        ADD_FAILURE() << "no error";
    } catch (const ZT_Error& error) {
        // Code 101 naming get_plotter_definition, detail raster.
        expect_record(error, 101, u"RASTER_Driver::get_plotter_definition", u"raster");
    }
}

} // namespace
