// The host's side of a plot's abort object: an interrupt (Ctrl-C, SIGTERM,
// SIGHUP) cancels it.
#pragma once

#include "interrupt_signals.h"

#include "odrin/std_abort_progress.h"

#include <array>
#include <csignal>

namespace plothost {

// While it lives, the first interrupt cancels `abort`; a second one of the
// same signal ends the process as usual.
class Interrupt_Cancels {
  public:
    explicit Interrupt_Cancels(ZT_Std_Abort_Progress& abort);
    ~Interrupt_Cancels();
    Interrupt_Cancels(const Interrupt_Cancels&) = delete;
    Interrupt_Cancels& operator=(const Interrupt_Cancels&) = delete;

    // The signal that cancelled the plot; 0 when none did.
    int signal() const noexcept;

  private:
    std::array<struct sigaction, interrupt_signals.size()> m_previous{};
};

} // namespace plothost
