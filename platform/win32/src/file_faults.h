// Faults that a test arms for coming CreateFileW, ReadFile and WriteFile calls.
#pragma once

#include "win32/types.h"

#include <optional>

namespace win32 {

// Each kind of call is counted on its own.
enum class FileCall { open, read, write };

struct FileFault {
    bool fails; // nothing opened, read or written; the call fails with error
    DWORD error;
    DWORD max_bytes; // otherwise: at most this many bytes are read or written
};

// Counts one call of that kind and answers the fault armed for it, if any.
std::optional<FileFault> next_file_fault(FileCall call);

// Drops every armed fault.
void clear_file_faults();

} // namespace win32
