// The driver's plotter configuration: the standard configuration, created
// with every part present and empty; the framework fills it.
#pragma once

#include "odrin/plotter_configuration.h"

class ZT_RASTER_Plotter_Configuration : public ZT_Std_Plotter_Configuration,
                                        public virtual ZT_Object {
  public:
    // Throws ZT_Error 100 when a part cannot be made; a failing setter's
    // record gets this constructor in its trace.
    ZT_RASTER_Plotter_Configuration();
    ~ZT_RASTER_Plotter_Configuration() override;
};
