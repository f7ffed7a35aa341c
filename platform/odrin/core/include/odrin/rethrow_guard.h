// Rethrowing guards: run a body; when an error record leaves it, add the
// guard's function name to the record's trace and rethrow the same record.
//     zd_rethrow_guard(u"ZT_Thing::ZT_Thing", [&] { ... });
#pragma once

#include "odrin/exception.h"

#include <utility>

// For records thrown by value.
template <class Body> decltype(auto) zd_rethrow_guard(const WCHAR* function_name, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (ZT_Exception& error) {
        error.add_trace(function_name);
        throw;
    }
}

// For records thrown as pointers; records thrown by value pass unchanged.
template <class Body>
decltype(auto) zd_rethrow_guard_pointer(const WCHAR* function_name, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (ZT_Exception* error) {
        if (error)
            error->add_trace(function_name);
        throw;
    }
}
