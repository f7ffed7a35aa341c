// Faults that a test arms for coming file calls.
#pragma once

#include "win32/types.h"

#include <optional>

namespace win32 {

// Each kind of call is counted on its own.
enum class FileCall { open, read, write, rename, folder_sync, close, count };

struct FileFault {
    // At most this many bytes are read or written first (calls that move
    // no bytes ignore it).
    DWORD max_bytes;
    bool fails; // then the call fails with error
    DWORD error;
    bool kills; // then the process is killed, as by a power cut or `kill -9`
};

// Counts one call of that kind and answers the fault armed for it, if any.
std::optional<FileFault> next_file_fault(FileCall call);

// Ends the process at once, without any cleanup, when the fault says so.
void kill_if_asked(const FileFault& fault);

// Drops every armed fault.
void clear_file_faults();

} // namespace win32
