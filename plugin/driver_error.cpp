#include "driver_error.h"

#include "mfcdll1_app.h"

#include "odrin/exception.h"
#include "win32/resource.h"

namespace {

constexpr int message_capacity = 4096;

// The resource library's message `message_id`; empty when it cannot be loaded.
struct Message_Text {
    explicit Message_Text(UINT message_id) noexcept {
        if (LoadStringW(get_resource_instance(), message_id, text, message_capacity) <= 0)
            text[0] = u'\0';
    }
    WCHAR text[message_capacity] = {};
};

} // namespace

void Driver_Error_Source::raise(driver_error_codes code, const WCHAR* function_name,
                                const WCHAR* detail) const {
    throw ZT_Error(get_resource_instance(), code, function_name, detail, m_revision);
}

void Driver_Error_Source::raise_severe(driver_error_codes code, const WCHAR* function_name,
                                       const WCHAR* detail) const {
    throw ZT_Severe_Error(get_resource_instance(), code, function_name, detail, m_revision);
}

void Driver_Error_Source::raise_message(driver_error_codes code, const WCHAR* function_name,
                                        UINT message_id) const {
    raise(code, function_name, Message_Text(message_id).text);
}

void Driver_Error_Source::raise_severe_message(driver_error_codes code, const WCHAR* function_name,
                                               UINT message_id) const {
    raise_severe(code, function_name, Message_Text(message_id).text);
}
