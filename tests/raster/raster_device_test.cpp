// A new raster device as the framework creates it: renderer options, drawing
// actions, start values, deletion, and the two small queries.
#include "device_fixture.h"

#include "draw_actions.h"
#include "raster_state.h"

#include "odrin/alloc_testing.h"

#include <gtest/gtest.h>

namespace {

// Checks that the entry belongs to this device, calls the given function with argument 0 and is
// enabled; SCOPED_TRACE labels any failure with the action's name.
template <class Function>
void expect_installed(const RASTER_Driver& device, const ZT_Device_Action_Entry<Function>& entry,
                      Function* function, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(entry.owner, &device);
    EXPECT_EQ(entry.function, function);
    EXPECT_EQ(entry.argument, 0u);
    EXPECT_TRUE(entry.enabled);
}

// Records each request it is queried with and always answers with the value it was built with.
class Answering_Abort : public ZT_Abort_Progress {
  public:
    explicit Answering_Abort(std::int32_t answer) : m_answer(answer) {}
    std::int32_t query(std::int32_t request) override {
        requests.push_back(request);
        return m_answer;
    }
    std::vector<std::int32_t> requests;

  private:
    std::int32_t m_answer;
};

TEST(RasterDevice, NewDeviceOffersItsRendererOptionsAndOptionTable) {
    const Device_Holder device = create_device();
    ASSERT_NE(device, nullptr);
    const ZT_Renderer_Options& options = device->get_renderer_options();
    EXPECT_EQ(options.buffer_depth(), 8);
    EXPECT_EQ(options.pixel_aspect(), 1.0);
    EXPECT_EQ(options.window_origin(), (ZT_Int_XY{0, 0}));
    EXPECT_EQ(options.window_size(), (ZT_Int_XY{32767, 32767}));
    const RASTER_Driver& as_const = *device;
    EXPECT_EQ(&as_const.get_renderer_options(), &options);
    // Calling through the device and calling the ZT_Renderer_Data version explicitly must yield
    // the same table object.
    EXPECT_EQ(&device->get_option_table(), &device->ZT_Renderer_Data::get_option_table());
    EXPECT_EQ(device->null_query(), 0);
}

TEST(RasterDevice, NewDeviceDrawsFiveActionsOfItsOwnAndNoImageBlocks) {
    const Device_Holder device = create_device();
    const ZT_Device_Action_Table& actions = device->get_device_actions();
    // Standard actions are off; the device installs its own drawing actions instead.
    EXPECT_FALSE(device->get_standard_actions());
    expect_installed(*device, actions.dci_dot, raster_plotter_draw_dci_dot, "dot");
    expect_installed(*device, actions.dci_polytriangle, raster_plotter_draw_dci_polytriangle,
                     "polytriangle");
    expect_installed(*device, actions.dci_image, raster_plotter_draw_dci_image, "image");
    expect_installed(*device, actions.dci_image_float, raster_plotter_draw_dci_image_float,
                     "image float");
    expect_installed(*device, actions.clear_drawing_buffer, raster_plotter_clear_drawing_buffer,
                     "clear");
    // The three image-block entries stay disabled on a new device.
    EXPECT_FALSE(actions.index8_image.enabled);
    EXPECT_FALSE(actions.rgb32_image.enabled);
    EXPECT_FALSE(actions.bitonal_image.enabled);
}

TEST(RasterDevice, NewDeviceStartsWithItsStatedValues) {
    const Device_Holder device = create_device();
    EXPECT_EQ(device->m_image_serial, 1);
    EXPECT_EQ(device->m_image_model_codes, (std::array<std::int32_t, 3>{3, 3, 3}));
    EXPECT_EQ(device->m_plotter_io, nullptr);
    EXPECT_EQ(device->m_abort_object, nullptr);
    EXPECT_EQ(device->get_definition_member(), nullptr);
    EXPECT_EQ(device->get_error_handler(), nullptr);
    EXPECT_FALSE(device->m_raster.has_image());
    EXPECT_EQ(device->m_background_color, 0);
    EXPECT_EQ(device->m_color_system, ZT_Color_System_Indexed_8);
    EXPECT_EQ(device->m_paper_size_index, 0);
    EXPECT_EQ(device->m_compare_index, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(device->m_palette.get_entry(0), 0u);
}

TEST(RasterDevice, CreatedAndDeletedAtOnceGivesBackEverything) {
    const std::size_t before = odrin::alloc_testing::live_blocks();
    // Creating a device and deleting it at once must leave the odrin live-block count where it
    // started.
    create_device().reset();
    EXPECT_EQ(odrin::alloc_testing::live_blocks(), before);
}

TEST(RasterDevice, CreationWithoutMemoryGivesNull) {
    odrin::alloc_testing::reset();
    // With the allocator told to fail, creation returns null rather than a device; the resets
    // before and after keep the failure out of other tests.
    odrin::alloc_testing::fail_allocation(1);
    EXPECT_EQ(ZD_Create_Plotter_Device(), nullptr);
    odrin::alloc_testing::reset();
}

TEST(RasterDevice, IsCancelledAsksTheAbortObjectWithZero) {
    const Device_Holder device = create_device();
    EXPECT_EQ(device->is_cancelled(), 0);

    Answering_Abort going_on(0);
    device->m_abort_object = &going_on;
    EXPECT_EQ(device->is_cancelled(), 0);
    Answering_Abort cancelled(7);
    device->m_abort_object = &cancelled;
    // Any non-zero answer, 7 here, counts as cancelled and gives 1; each query sends the request
    // 0.
    EXPECT_EQ(device->is_cancelled(), 1);
    EXPECT_EQ(going_on.requests, std::vector<std::int32_t>{0});
    EXPECT_EQ(cancelled.requests, std::vector<std::int32_t>{0});
    // The abort objects are destroyed before the device, so the pointer is cleared first to keep
    // the device from holding a dangling pointer.
    device->m_abort_object = nullptr;
}

TEST(RasterDevice, SetCurrentDriverStoresTheDeviceGivenWhicheverDeviceIsCalled) {
    const Device_Holder first = create_device();
    const Device_Holder second = create_device();
    // The current driver lives in the shared raster state rather than in a device, so calling the
    // method on first records second.
    first->set_current_driver(second.get());
    EXPECT_EQ(raster_state().current_driver, second.get());
    first->set_current_driver(nullptr);
    EXPECT_EQ(raster_state().current_driver, nullptr);
}

} // namespace
