// The driver's class factory: the framework's entry point into the driver.
// It makes the driver's own definition, capabilities, configuration and
// description loader; every other object is the standard factory's.
#pragma once

#include "odrin/class_factory.h"
#include "odrin/error_handler.h"
#include "odrin/smart_pointer.h"
#include "win32/types.h"

class ZT_RASTER_Plotter_Class_Factory : public ZT_Std_Plotter_Class_Factory,
                                        public virtual ZT_Object {
  public:
    ZT_RASTER_Plotter_Class_Factory();
    ~ZT_RASTER_Plotter_Class_Factory() override;

    // A RASTER_DRC_Caps_Loader; null when it cannot be allocated.
    ZT_Caps_Loader*
    ZD_Create_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const override;

    // Empty driver capabilities and configuration whatever the names given
    // (null allowed); null when they cannot be allocated. Errors of their
    // constructors propagate.
    ZT_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(const WCHAR* plotter,
                                                            const WCHAR* family,
                                                            const WCHAR* model) const override;
    ZT_Plotter_Configuration* ZD_Create_Plotter_Configuration(const WCHAR* plotter,
                                                              const WCHAR* family,
                                                              const WCHAR* model) const override;

    // A ZT_RASTER_Plotter_Definition; null when it cannot be allocated.
    // Errors of its constructor propagate.
    ZT_Plotter_Definition*
    ZD_Create_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const override;
};
