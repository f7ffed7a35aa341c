// The driver's description loader: the framework's loader of description
// files, plus the one I/O feature the driver's output relies on.
#pragma once

#include "odrin/error_handler.h"
#include "odrin/plotter_definition.h"
#include "odrin/smart_pointer.h"
#include "odrtools/drc_caps_loader.h"

class RASTER_DRC_Caps_Loader : public MD_DRC_Caps_Loader, public virtual ZT_Object {
  public:
    explicit RASTER_DRC_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler);
    RASTER_DRC_Caps_Loader();

    // The base load; when it succeeds, also enables the I/O feature (5, 4)
    // of the definition's capabilities. Throws nothing: a failure is
    // reported to the error handler and answers false.
    bool Load(ZT_Smart_Pointer<ZT_Plotter_Definition> definition, Load_Policy policy) override;
};
