// What a security descriptor of the stand-in says about a file it creates.
#pragma once

#include "win32/security.h"

#include <sys/types.h>

namespace win32 {

// The mode of a file created with the security attributes' descriptor:
// 0600 for an owner-only one, else 0666 (less the umask).
mode_t creation_mode(const void* descriptor);

} // namespace win32
