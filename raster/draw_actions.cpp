// The frame of the drawing actions, and the clear of the drawing buffer.
#include "draw_actions.h"

#include "draw_frame.h"
#include "raster_errors.h"

#include "resdll/resource.h"

void raise_color_system_error(const WCHAR* function_name) {
    raise_rasterdraw_severe_message(driver_error_device_init, function_name, IDS_ERR_COLOR_SYSTEM);
}

// Back to the zero pixel the page image was made with: index 0, blank paper
// or bit 0. No cancel poll: a released page is simply not there.
void raster_plotter_clear_drawing_buffer(ZT_Renderer_Data* device) try {
    RASTER_Driver* driver = start_drawing_action(device);
    if (!driver)
        return;
    switch (driver->m_color_system) {
    case ZT_Color_System_Indexed_8:
    case ZT_Color_System_RGB_32:
    case ZT_Color_System_Bitonal:
        break;
    default:
        raise_color_system_error(u"raster_plotter_clear_drawing_buffer");
    }
    if (Imgo::Image* image = driver->m_raster.get_image())
        image->clear();
} catch (...) {
    raise_rasterdraw_current_exception(u"raster_plotter_clear_drawing_buffer");
}
