// The exit statuses of plothost, besides 0 (done) and 1 (failed).
#pragma once

#include <csignal>

namespace plothost {

inline constexpr int usage_error_status = 2;
// A failure no command handled: a fault of the host or of the driver.
inline constexpr int internal_error_status = 3;
// configure: the dialog was cancelled, nothing was written.
inline constexpr int configure_cancelled_status = 4;
// A run that stopped for an interrupt ends by its signal, once it has tidied
// up: 128 + the signal, as a shell tells a process the signal ended.
constexpr int interrupted_status_of(int signal) {
    return 128 + signal;
}
inline constexpr int interrupted_status = interrupted_status_of(SIGINT); // Ctrl-C
inline constexpr int hung_up_status = interrupted_status_of(SIGHUP);
inline constexpr int terminated_status = interrupted_status_of(SIGTERM);

} // namespace plothost
