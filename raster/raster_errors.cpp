#include "raster_errors.h"

#include "mfcdll1_app.h"

#include "odrin/exception.h"
#include "win32/resource.h"

namespace {

constexpr const WCHAR* raster_revision = u"$Workfile: raster $ $Revision: 37 $";
constexpr int message_capacity = 4096;

} // namespace

void raise_raster_error(driver_error_codes code, const WCHAR* function_name, const WCHAR* detail) {
    throw ZT_Error(get_resource_instance(), code, function_name, detail, raster_revision);
}

void raise_raster_severe_error(driver_error_codes code, const WCHAR* function_name,
                               const WCHAR* detail) {
    throw ZT_Severe_Error(get_resource_instance(), code, function_name, detail, raster_revision);
}

void raise_raster_severe_message(driver_error_codes code, const WCHAR* function_name,
                                 UINT message_id) {
    WCHAR message[message_capacity] = {};
    if (LoadStringW(get_resource_instance(), message_id, message, message_capacity) <= 0)
        message[0] = u'\0';
    raise_raster_severe_error(code, function_name, message);
}
