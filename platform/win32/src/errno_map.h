// The Windows error code for a C library errno value.
#pragma once

#include "win32/types.h"

namespace win32 {

DWORD error_from_errno(int error_number);

} // namespace win32
