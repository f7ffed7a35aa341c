#include "win32/types.h"

namespace {
thread_local DWORD last_error = ERROR_SUCCESS;
}

extern "C" {

DWORD GetLastError() {
    return last_error;
}

void SetLastError(DWORD code) {
    last_error = code;
}
}
