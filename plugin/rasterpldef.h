// The driver's plotter definition: meta capabilities from the driver's
// description file, empty capabilities and configuration for the loader and
// the framework to fill, and the driver's own services (custom-properties
// dialog, help file, device colours).
#pragma once

#include "odrin/error_handler.h"
#include "odrin/plotter_definition.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"
#include "win32/types.h"

class ZT_Palette;

class ZT_RASTER_Plotter_Definition : public ZT_Std_Plotter_Definition, public virtual ZT_Object {
  public:
    // Builds everything at once; throws the framework's error records. The
    // caller allocates with ZT_Object's allocator and frees the memory when
    // the constructor throws.
    explicit ZT_RASTER_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler);
    ~ZT_RASTER_Plotter_Definition() override;

    bool Custom_Config_UI_Available() override;
    // Runs the custom-properties dialog modally over `parent`; true on OK.
    bool CustomConfigure(HWND parent) override;

    bool get_driver_hints_helpfile(ZT_String& help_file, ZT_String& topic) override;
    // Fills the palette with the colours the device reproduces exactly;
    // true when it did.
    bool get_true_device_colors(ZT_Smart_Pointer<ZT_Palette> palette) const override;

  private:
    void initMetaCaps();
    void initPlotterCaps();
    void initPlotterConfig();
    void initShoebox();
    bool get_driver_path(ZT_String& path) const;
    static bool get_driver_locale(const ZT_String& module_path, ZT_String& locale);
};
