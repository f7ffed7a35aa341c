// Copying held parts, shared by the holders of this library.
#pragma once

#include "odrin/exception.h"
#include "odrin/smart_pointer.h"

#include <new>

namespace odrin::conf {

// ZT_Error 100 (allocation) of the framework, with no module handle.
[[noreturn]] void throw_allocation_error(const WCHAR* function_name, const WCHAR* detail,
                                         const WCHAR* revision);

// Keeps a copy of `source` in `slot`; null clears the slot. ZT_Error 100,
// slot unchanged, when the copy cannot be made.
template <class T, class Source>
void keep_copy(ZT_Smart_Pointer<T>& slot, const Source* source, const WCHAR* function_name,
               const WCHAR* detail, const WCHAR* revision) {
    if (!source) {
        slot.reset();
        return;
    }
    T* copy = nullptr;
    try {
        copy = source->clone();
    } catch (const std::bad_alloc&) {
    }
    if (!copy)
        throw_allocation_error(function_name, detail, revision);
    slot.reset(copy);
}

// Replaces what `held` holds by a copy of its own. False, with `held`
// emptied, when the copy cannot be made; a null `held` stays null.
template <class T> bool deepen(ZT_Smart_Pointer<T>& held) noexcept {
    if (!held)
        return true;
    T* copy = nullptr;
    try {
        copy = held->clone();
    } catch (const std::bad_alloc&) {
    }
    held.reset(copy);
    return copy != nullptr;
}

} // namespace odrin::conf
