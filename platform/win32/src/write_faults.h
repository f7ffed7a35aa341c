// Faults that a test arms for coming WriteFile calls.
#pragma once

#include "win32/types.h"

#include <optional>

namespace win32 {

struct WriteFault {
    bool fails; // nothing written, the call fails with error
    DWORD error;
    DWORD max_bytes; // otherwise: at most this many bytes are written
};

// Counts one WriteFile call and answers the fault armed for it, if any.
std::optional<WriteFault> next_write_fault();

// Drops every armed fault.
void clear_write_faults();

} // namespace win32
