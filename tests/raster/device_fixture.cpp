/*
 * Loads the built resource library, creates the device and gives it a fresh error handler.
 */
#include "device_fixture.h"

#include "mfcdll1_app.h"

void Raster_Device_Test::SetUp() {
    use_built_resource_library();
    ASSERT_NE(get_resource_instance(), nullptr);
    device = create_device();
    ASSERT_NE(device, nullptr);
    handler.reset(new ZT_Error_Handler());
    device->set_error_handler(handler);
}
