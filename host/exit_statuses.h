// The exit statuses of plothost, besides 0 (done) and 1 (failed).
#pragma once

namespace plothost {

inline constexpr int usage_error_status = 2;
// A failure no command handled: a fault of the host or of the driver.
inline constexpr int internal_error_status = 3;
// configure: the dialog was cancelled, nothing was written.
inline constexpr int configure_cancelled_status = 4;
// A plot or a configure run that stopped for an interrupt (Ctrl-C).
inline constexpr int interrupted_status = 130;

} // namespace plothost
