// The standard plotter definition.
#include "odrin/plotter_definition.h"

#include "copy_support.h"

// Bundles what describes a standard plotter: meta capabilities, plotter capabilities, a
// configuration, a shoebox, an error handler and a class factory created during construction. The
// three setters taking non-const pointers store their argument through reset, while set_shoebox
// goes through keep_copy. The bidi getters always return empty pointers. Every dialog, help-file
// and device-colour query reports false.
ZT_Std_Plotter_Definition::ZT_Std_Plotter_Definition() noexcept
    : ZT_Std_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler>()) {}

// Both constructors end here, so each definition gets its own new ZT_Std_Plotter_Class_Factory;
// the default constructor passes an empty error handler.
ZT_Std_Plotter_Definition::ZT_Std_Plotter_Definition(
    ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept
    : m_cf(new ZT_Std_Plotter_Class_Factory()), m_error_handler(std::move(error_handler)) {}

ZT_Std_Plotter_Definition::~ZT_Std_Plotter_Definition() = default;

ZT_Smart_Pointer<ZT_Meta_Capabilities> ZT_Std_Plotter_Definition::get_meta_capabilities() const {
    return m_meta_capabilities;
}
ZT_Smart_Pointer<ZT_Plotter_Capabilities>
ZT_Std_Plotter_Definition::get_plotter_capabilities() const {
    return m_plotter_capabilities;
}
ZT_Smart_Pointer<ZT_Plotter_Capabilities> ZT_Std_Plotter_Definition::get_bidi_capabilities() const {
    return {};
}
ZT_Smart_Pointer<ZT_Plotter_Configuration>
ZT_Std_Plotter_Definition::get_plotter_configuration() const {
    return m_plotter_configuration;
}
ZT_Smart_Pointer<ZT_Plotter_Configuration>
ZT_Std_Plotter_Definition::get_bidi_configuration() const {
    return {};
}
ZT_Smart_Pointer<ZT_Plotter_Validator> ZT_Std_Plotter_Definition::get_plotter_validator() const {
    // Each call asks the factory for a new validator; without a factory the result is empty.
    if (!m_cf)
        return {};
    return ZT_Smart_Pointer<ZT_Plotter_Validator>(m_cf->ZD_Create_Plotter_Validator());
}
ZT_Smart_Pointer<ZT_Plotter_Class_Factory> ZT_Std_Plotter_Definition::get_class_factory() const {
    return m_cf;
}
ZT_Smart_Pointer<ZT_Shoebox> ZT_Std_Plotter_Definition::get_shoebox() const {
    return m_shoebox;
}
ZT_Smart_Pointer<ZT_Error_Handler> ZT_Std_Plotter_Definition::get_error_handler() const {
    return m_error_handler;
}

void ZT_Std_Plotter_Definition::set_meta_capabilities(ZT_Meta_Capabilities* meta) {
    // The given pointer is stored through reset rather than through keep_copy as set_shoebox does.
    m_meta_capabilities.reset(meta);
}
void ZT_Std_Plotter_Definition::set_plotter_capabilities(ZT_Plotter_Capabilities* caps) {
    m_plotter_capabilities.reset(caps);
}
void ZT_Std_Plotter_Definition::set_plotter_configuration(ZT_Plotter_Configuration* cfg) {
    m_plotter_configuration.reset(cfg);
}
void ZT_Std_Plotter_Definition::set_shoebox(const ZT_Shoebox* shoebox) {
    odrin::conf::keep_copy(m_shoebox, shoebox, u"ZT_Std_Plotter_Definition::set_shoebox",
                           u"shoebox", u"$Workfile: plotter_definition $ $Revision: 1 $");
}

bool ZT_Std_Plotter_Definition::DevmodeConfigure(HWND) {
    return false;
}
bool ZT_Std_Plotter_Definition::Custom_Config_UI_Available() {
    return false;
}
bool ZT_Std_Plotter_Definition::CustomConfigure(HWND) {
    return false;
}
bool ZT_Std_Plotter_Definition::Longplot_UI_Available() {
    return false;
}
bool ZT_Std_Plotter_Definition::LongplotUI(HWND) {
    return false;
}

bool ZT_Std_Plotter_Definition::get_driver_hints_helpfile(ZT_String& help_file, ZT_String& topic) {
    // Both outputs are cleared, so a caller never sees text left from before alongside the false
    // result.
    help_file.clear();
    topic.clear();
    return false;
}

bool ZT_Std_Plotter_Definition::get_true_device_colors(ZT_Smart_Pointer<ZT_Palette>) const {
    return false;
}
