// The device base: a renderer that also sets up its current options for
// the device it drives.
#pragma once

#include "odrin/renderer_data.h"

class ZT_Device_Data : public ZT_Renderer_Data {
  public:
    ~ZT_Device_Data() override;

    // The current options start from the device options.
    void optimize_current_options() override;
};
