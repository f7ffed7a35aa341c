/*
 * Raises every render error as a ZT_Error with a null module handle and the standard drawing's
 * revision text.
 */
#include "render_errors.h"

#include "odrin/exception.h"

namespace odrin::render {

void throw_render_error(std::int32_t code, const WCHAR* function_name, const WCHAR* detail) {
    throw ZT_Error(nullptr, code, function_name, detail, revision);
}

} // namespace odrin::render
