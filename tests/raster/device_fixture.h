// A raster device made as the framework makes it, for a test.
#pragma once

#include "plot_device.h"

#include <gtest/gtest.h>

// A new device with an error handler, ready for set_plotter_definition.
class Raster_Device_Test : public ::testing::Test {
  protected:
    void SetUp() override;

    Device_Holder device;
    ZT_Smart_Pointer<ZT_Error_Handler> handler;
};
