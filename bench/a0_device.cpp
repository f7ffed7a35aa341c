/*
 * Creates the raster device with an error handler, gives it a plot definition for an A0 roll page
 * at the given dpi, then establishes its configuration.
 */
#include "a0_device.h"

namespace {
constexpr ZT_Media_Bounds a0_printable{2.963333f, 838.101333f, 2.963333f, 1186.081333f};
} // namespace

A0_Device::A0_Device(ZT_Color_System system, std::int32_t color_value, float dpi)
    : m_host(ZT_String(u"C:\\plots\\a0.pwg")) {
    use_built_resource_library();
    m_device = create_device();
    m_device->set_error_handler(ZT_Smart_Pointer<ZT_Error_Handler>(new ZT_Error_Handler()));
    m_plot = make_plot_definition({.color_system = system,
                                   .color_value = color_value,
                                   .resolution = {dpi, dpi},
                                   .printable_bounds = a0_printable,
                                   .media_size = u"A0_Roll_Paper_Portrait"});
    // m_host is declared before m_device and m_plot, so it outlives both of them.
    m_plot->get_shoebox()->set_drafton_shoebox(&m_host);
    m_device->set_plotter_definition(m_plot.get());
    m_device->establish_configuration();
}
