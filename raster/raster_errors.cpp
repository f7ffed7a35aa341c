/*
 * Raises raster errors through two Driver_Error_Source objects: one tagged with the device
 * source's text and one with the drawing source's text, so each record shows which part raised it.
 * Every function only forwards to one of them and never returns.
 */
#include "raster_errors.h"

#include "driver_error.h"

namespace {

// Both sources are constexpr, so they are built at compile time and can be raised from any point
// without static initialisation order concerns.
constexpr Driver_Error_Source raster_errors{u"$Workfile: raster $ $Revision: 37 $"};
constexpr Driver_Error_Source rasterdraw_errors{u"$Workfile: rasterdraw $ $Revision: 33 $"};

} // namespace

void raise_raster_error(driver_error_codes code, const WCHAR* function_name, const WCHAR* detail) {
    raster_errors.raise(code, function_name, detail);
}

void raise_raster_severe_error(driver_error_codes code, const WCHAR* function_name,
                               const WCHAR* detail) {
    raster_errors.raise_severe(code, function_name, detail);
}

void raise_raster_severe_message(driver_error_codes code, const WCHAR* function_name,
                                 UINT message_id) {
    raster_errors.raise_severe_message(code, function_name, message_id);
}

void raise_rasterdraw_message(driver_error_codes code, const WCHAR* function_name,
                              UINT message_id) {
    rasterdraw_errors.raise_message(code, function_name, message_id);
}

void raise_rasterdraw_severe_message(driver_error_codes code, const WCHAR* function_name,
                                     UINT message_id) {
    rasterdraw_errors.raise_severe_message(code, function_name, message_id);
}

void raise_raster_current_exception(const WCHAR* function_name) {
    // Exceptions of any other kind are reported under the device-init code, whichever entry point
    // caught them.
    raster_errors.raise_current_exception(driver_error_device_init, function_name);
}

void raise_rasterdraw_current_exception(const WCHAR* function_name) {
    rasterdraw_errors.raise_current_exception(driver_error_device_init, function_name);
}
