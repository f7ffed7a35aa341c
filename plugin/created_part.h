// Taking a part that a factory just created: the owner deletes it on every
// path, and a missing part is an error record naming it.
#pragma once

#include "driver_error.h"

#include <memory>

template <class Part>
std::unique_ptr<Part> take_created(Part* part, const Driver_Error_Source& errors,
                                   const WCHAR* function_name, const WCHAR* detail) {
    std::unique_ptr<Part> owned(part);
    if (!owned)
        errors.raise(driver_error_memory, function_name, detail);
    return owned;
}
