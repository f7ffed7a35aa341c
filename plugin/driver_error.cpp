#include "driver_error.h"

#include "mfcdll1_app.h"

#include "odrin/exception.h"

void Driver_Error_Source::raise(driver_error_codes code, const WCHAR* function_name,
                                const WCHAR* detail) const {
    throw ZT_Error(get_resource_instance(), code, function_name, detail, m_revision);
}
