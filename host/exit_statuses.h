// The exit statuses of plothost, besides 0 (done) and 1 (failed).
#pragma once

#include <csignal>

namespace plothost {

inline constexpr int usage_error_status = 2;
// A failure no command handled: a fault of the host or of the driver.
inline constexpr int internal_error_status = 3;
// configure: the dialog was cancelled, nothing was written.
inline constexpr int configure_cancelled_status = 4;
// A run that an interrupt stopped ends by its signal, once it has tidied
// up; a shell gives it 128 and the signal's number.
inline constexpr int interrupted_status = 128 + SIGINT; // Ctrl-C
inline constexpr int hung_up_status = 128 + SIGHUP;
inline constexpr int terminated_status = 128 + SIGTERM;

} // namespace plothost
