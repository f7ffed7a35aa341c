// The driver's plotter capabilities: the standard capabilities, created with
// every part present and empty; the description loader fills them.
#pragma once

#include "odrin/plotter_capabilities.h"

class ZT_RASTER_Plotter_Capabilities : public ZT_Std_Plotter_Capabilities,
                                       public virtual ZT_Object {
  public:
    // Throws ZT_Error 100 when a part cannot be made; a failing setter's
    // record gets this constructor in its trace.
    ZT_RASTER_Plotter_Capabilities();
    ~ZT_RASTER_Plotter_Capabilities() override;
};
