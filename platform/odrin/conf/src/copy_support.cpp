/*
 * Raises the framework's allocation error that the copy helpers use, with no module handle.
 */
#include "copy_support.h"

#include "odrin/conf_errors.h"

namespace odrin::conf {

void throw_allocation_error(const WCHAR* function_name, const WCHAR* detail,
                            const WCHAR* revision) {
    throw ZT_Error(nullptr, conf_errors::allocation, function_name, detail, revision);
}

} // namespace odrin::conf
