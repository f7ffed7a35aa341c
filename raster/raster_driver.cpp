/*
 * Builds the raster device. The constructor sets the default renderer options and installs the
 * device's own drawing actions in the action table, the destructor frees the plotter definition
 * and the page image, and ZD_Create_Plotter_Device is the exported factory the framework calls.
 */
#include "raster_driver.h"

#include "draw_actions.h"
#include "raster_state.h"

#include "odrin/plotter_definition.h"

RASTER_Driver::RASTER_Driver() noexcept {
    m_device_options.set_buffer_depth(8);
    m_device_options.set_pixel_aspect(1.0);
    m_device_options.set_window_origin({0, 0});
    // The pixel window starts at 0x7fff on each axis; establish_configuration sets the page's own
    // window.
    m_device_options.set_window_size({0x7fff, 0x7fff});
    set_standard_actions(false);
    set_device_action(m_device_actions.dci_dot, raster_plotter_draw_dci_dot);
    set_device_action(m_device_actions.dci_polytriangle, raster_plotter_draw_dci_polytriangle);
    set_device_action(m_device_actions.dci_image_float, raster_plotter_draw_dci_image_float);
    set_device_action(m_device_actions.dci_image, raster_plotter_draw_dci_image);
    set_device_action(m_device_actions.clear_drawing_buffer, raster_plotter_clear_drawing_buffer);
}

RASTER_Driver::~RASTER_Driver() {
    // The device owns the plotter definition it was handed, so it deletes it here.
    delete m_plotter_definition;
    m_raster.release();
    // m_palette and m_plotter_io go with the members, the error handler with
    // the base.
}

std::int32_t RASTER_Driver::null_query() {
    return 0;
}

ZT_Renderer_Options& RASTER_Driver::get_renderer_options() {
    return m_device_options;
}
const ZT_Renderer_Options& RASTER_Driver::get_renderer_options() const {
    return m_device_options;
}

ZT_Option_Table& RASTER_Driver::get_option_table() {
    return m_option_table;
}

void RASTER_Driver::update() {}
void RASTER_Driver::empty_hook() {}

extern "C" ZT_Plotter_Device_Data* ZD_Create_Plotter_Device() {
    // The caller takes ownership of the new device.
    return new RASTER_Driver();
}
