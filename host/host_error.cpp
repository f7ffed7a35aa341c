/*
 * Turns system error codes into the host's error texts and prints host errors on stderr.
 */
#include "host_error.h"

#include "win32/error_text.h"

#include <cstdio>

namespace plothost {

// The last error is per thread, so this must run straight after the failing call.
File_Error last_error_of(const std::string& file, const std::string& what_failed) {
    return File_Error(file, what_failed, win32::last_error_reason());
}

std::string errno_reason(int errno_value) {
    return win32::error_reason(0, errno_value);
}

void print_host_error(const Host_Error& error) {
    std::fprintf(stderr, "plothost: %s\n", error.what());
}

} // namespace plothost
