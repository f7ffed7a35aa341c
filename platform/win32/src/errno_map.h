// The Windows error code for a C library errno value, and the last error
// set from one, with the errno kept for the reason's text.
#pragma once

#include "win32/types.h"

namespace win32 {

DWORD error_from_errno(int error_number);

// SetLastError(code), remembering the errno the code was made from.
void set_last_error_from(DWORD code, int error_number);
// SetLastError(error_from_errno(error_number)), remembering the errno.
void set_last_error_from_errno(int error_number);

} // namespace win32
