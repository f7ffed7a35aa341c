/*
 * Keeps each thread's last error code together with the errno it came from. SetLastError clears
 * the errno, so last_errno reports only an errno that belongs to the current code.
 */
#include "errno_map.h"
#include "win32/error_text.h"

namespace {
thread_local DWORD last_error = ERROR_SUCCESS;
// The errno behind last_error; 0 when it came from none.
thread_local int last_error_number = 0;
} // namespace

namespace win32 {

void set_last_error_from(DWORD code, int error_number) {
    last_error = code;
    last_error_number = error_number;
}

void set_last_error_from_errno(int error_number) {
    set_last_error_from(error_from_errno(error_number), error_number);
}

int last_errno() noexcept {
    return last_error_number;
}

} // namespace win32

extern "C" {

DWORD GetLastError() {
    return last_error;
}

void SetLastError(DWORD code) {
    last_error = code;
    last_error_number = 0;
}
}
