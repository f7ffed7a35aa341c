// A raster device configured for an A0 roll page, made as the raster tests
// make it, with the plot's output going to memory.
#pragma once

#include "plot_device.h"

#include "odrin/output_testing.h"
#include "odrin/shoebox.h"

#include <cstdint>

class A0_Device {
  public:
    // The page at `dpi` in the colour system with its colour value (-4:
    // grey pages); the configuration established.
    A0_Device(ZT_Color_System system, std::int32_t color_value, float dpi);

    RASTER_Driver& operator*() const noexcept { return *m_device; }
    RASTER_Driver* operator->() const noexcept { return m_device.get(); }

  private:
    odrin::output_testing::Memory_Sink_Provider m_sinks;
    ZT_Drafton_Shoebox m_host;
    Device_Holder m_device;
    Definition_Holder m_plot;
};
