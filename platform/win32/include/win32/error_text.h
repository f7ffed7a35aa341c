// The system's reason for a failed call, as a person reads it. A Windows
// code stands for several errno values (a folder and a file without
// permission are both ERROR_ACCESS_DENIED), so the errno a failed file or
// path call met is kept beside the calling thread's last error.
#pragma once

#include "win32/types.h"

#include <string>

namespace win32 {

// The errno behind the calling thread's last error; 0 when the call that
// set it failed on no errno (or SetLastError set it).
int last_errno() noexcept;

// The text of `errno_value` ("Is a directory") when it is not 0, else
// the text of the Windows code.
std::string error_reason(DWORD error, int errno_value);

// error_reason of the calling thread's last error.
std::string last_error_reason();

} // namespace win32
