// A plotter definition: which plotter this is (meta capabilities), what it
// can do (capabilities), how it is configured (configuration), what the
// host hands it (shoebox), with the error handler and the class factory it
// was made with.
//
// Getters hand out counted references (null when the part is missing).
// set_meta_capabilities, set_plotter_capabilities and
// set_plotter_configuration take ownership of the object given (null clears
// the part); an object that is already held elsewhere is shared.
// set_shoebox keeps a copy and throws ZT_Error 100 when it cannot be made.
#pragma once

#include "odrin/class_factory.h"
#include "odrin/counted.h"
#include "odrin/error_handler.h"
#include "odrin/meta_capabilities.h"
#include "odrin/plotter_capabilities.h"
#include "odrin/plotter_configuration.h"
#include "odrin/plotter_validator.h"
#include "odrin/shoebox.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"
#include "win32/types.h"

class ZT_Palette;

class ZT_Plotter_Definition : public ZT_Counted {
  public:
    virtual ZT_Smart_Pointer<ZT_Meta_Capabilities> get_meta_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Plotter_Capabilities> get_plotter_capabilities() const = 0;
    // Capabilities and configuration read back from the device; null when
    // the plotter reports none.
    virtual ZT_Smart_Pointer<ZT_Plotter_Capabilities> get_bidi_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Plotter_Configuration> get_plotter_configuration() const = 0;
    virtual ZT_Smart_Pointer<ZT_Plotter_Configuration> get_bidi_configuration() const = 0;
    // A new validator; null when none can be made.
    virtual ZT_Smart_Pointer<ZT_Plotter_Validator> get_plotter_validator() const = 0;
    virtual ZT_Smart_Pointer<ZT_Plotter_Class_Factory> get_class_factory() const = 0;
    virtual ZT_Smart_Pointer<ZT_Shoebox> get_shoebox() const = 0;
    virtual ZT_Smart_Pointer<ZT_Error_Handler> get_error_handler() const = 0;

    virtual void set_meta_capabilities(ZT_Meta_Capabilities* meta) = 0;
    virtual void set_plotter_capabilities(ZT_Plotter_Capabilities* caps) = 0;
    virtual void set_plotter_configuration(ZT_Plotter_Configuration* cfg) = 0;
    virtual void set_shoebox(const ZT_Shoebox* shoebox) = 0;

    // User interfaces of the definition, over the host's window. Each
    // returns true when the user confirmed.
    virtual bool DevmodeConfigure(HWND parent) = 0;
    virtual bool Custom_Config_UI_Available() = 0;
    virtual bool CustomConfigure(HWND parent) = 0;
    virtual bool Longplot_UI_Available() = 0;
    virtual bool LongplotUI(HWND parent) = 0;

    // Help file and topic of the driver hints; false when there are none.
    virtual bool get_driver_hints_helpfile(ZT_String& help_file, ZT_String& topic) = 0;
    // Fills the colours the device reproduces exactly; false when it did not.
    virtual bool get_true_device_colors(ZT_Smart_Pointer<ZT_Palette> palette) const = 0;
};

class ZT_Std_Plotter_Definition : public ZT_Plotter_Definition {
  public:
    // Makes a standard class factory as m_cf (null when it cannot be had);
    // meta capabilities, capabilities, configuration and shoebox start
    // missing.
    ZT_Std_Plotter_Definition() noexcept;
    explicit ZT_Std_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept;
    ~ZT_Std_Plotter_Definition() override;

    ZT_Smart_Pointer<ZT_Meta_Capabilities> get_meta_capabilities() const override;
    ZT_Smart_Pointer<ZT_Plotter_Capabilities> get_plotter_capabilities() const override;
    ZT_Smart_Pointer<ZT_Plotter_Capabilities> get_bidi_capabilities() const override;
    ZT_Smart_Pointer<ZT_Plotter_Configuration> get_plotter_configuration() const override;
    ZT_Smart_Pointer<ZT_Plotter_Configuration> get_bidi_configuration() const override;
    ZT_Smart_Pointer<ZT_Plotter_Validator> get_plotter_validator() const override;
    ZT_Smart_Pointer<ZT_Plotter_Class_Factory> get_class_factory() const override;
    ZT_Smart_Pointer<ZT_Shoebox> get_shoebox() const override;
    ZT_Smart_Pointer<ZT_Error_Handler> get_error_handler() const override;

    void set_meta_capabilities(ZT_Meta_Capabilities* meta) override;
    void set_plotter_capabilities(ZT_Plotter_Capabilities* caps) override;
    void set_plotter_configuration(ZT_Plotter_Configuration* cfg) override;
    void set_shoebox(const ZT_Shoebox* shoebox) override;

    // The standard definition has no user interfaces: all answer false.
    bool DevmodeConfigure(HWND parent) override;
    bool Custom_Config_UI_Available() override;
    bool CustomConfigure(HWND parent) override;
    bool Longplot_UI_Available() override;
    bool LongplotUI(HWND parent) override;

    // No help: both texts emptied, false.
    bool get_driver_hints_helpfile(ZT_String& help_file, ZT_String& topic) override;
    // No exact colours: the palette is left alone, false.
    bool get_true_device_colors(ZT_Smart_Pointer<ZT_Palette> palette) const override;

  protected:
    // The factory the definition makes its parts with; a derived definition
    // may replace it.
    ZT_Smart_Pointer<ZT_Plotter_Class_Factory> m_cf;

  private:
    ZT_Smart_Pointer<ZT_Error_Handler> m_error_handler;
    ZT_Smart_Pointer<ZT_Meta_Capabilities> m_meta_capabilities;
    ZT_Smart_Pointer<ZT_Plotter_Capabilities> m_plotter_capabilities;
    ZT_Smart_Pointer<ZT_Plotter_Configuration> m_plotter_configuration;
    ZT_Smart_Pointer<ZT_Shoebox> m_shoebox;
};
