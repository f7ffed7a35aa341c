// The signals that interrupt a run: Ctrl-C's SIGINT, and the SIGTERM and
// SIGHUP that a spooler's cancel or a closed terminal send.
#pragma once

#include <array>
#include <csignal>

namespace plothost {

inline constexpr std::array<int, 3> interrupt_signals = {SIGINT, SIGTERM, SIGHUP};

// "SIGTERM", as messages name it.
inline const char* interrupt_name(int signal) noexcept {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace plothost
