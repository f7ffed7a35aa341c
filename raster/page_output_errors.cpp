/*
 * Raises the errors of page output as raster output errors named after end_picture, the detail
 * either given as text or loaded from the resource library by message number.
 */
#include "page_output_errors.h"

#include "mfcdll1_app.h"
#include "raster_errors.h"

#include "win32/resource.h"

namespace {

constexpr const WCHAR* end_picture_name = u"RASTER_Driver::end_picture";
constexpr int message_capacity = 4096;

} // namespace

void raise_page_output_error(const WCHAR* detail) {
    raise_raster_error(driver_error_output, end_picture_name, detail);
}

void raise_page_output_message(UINT message_id) {
    WCHAR message[message_capacity] = {};
    // A failed load still raises the error, with an empty detail.
    if (LoadStringW(get_resource_instance(), message_id, message, message_capacity) <= 0)
        message[0] = u'\0';
    raise_page_output_error(message);
}
