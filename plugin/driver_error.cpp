#include "driver_error.h"

#include "mfcdll1_app.h"

#include "odrin/exception.h"
#include "win32/resource.h"

namespace {

constexpr int message_capacity = 4096;

} // namespace

void Driver_Error_Source::raise(driver_error_codes code, const WCHAR* function_name,
                                const WCHAR* detail) const {
    throw ZT_Error(get_resource_instance(), code, function_name, detail, m_revision);
}

void Driver_Error_Source::raise_severe(driver_error_codes code, const WCHAR* function_name,
                                       const WCHAR* detail) const {
    throw ZT_Severe_Error(get_resource_instance(), code, function_name, detail, m_revision);
}

void Driver_Error_Source::raise_severe_message(driver_error_codes code,
                                               const WCHAR* function_name,
                                               UINT message_id) const {
    WCHAR message[message_capacity] = {};
    if (LoadStringW(get_resource_instance(), message_id, message, message_capacity) <= 0)
        message[0] = u'\0';
    raise_severe(code, function_name, message);
}
