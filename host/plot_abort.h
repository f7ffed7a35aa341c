// The host's side of a plot's abort object: Ctrl-C cancels it.
#pragma once

#include "odrin/std_abort_progress.h"

namespace plothost {

// While it lives, the first Ctrl-C cancels `abort`; a second one ends the
// process as usual.
class Interrupt_Cancels {
  public:
    explicit Interrupt_Cancels(ZT_Std_Abort_Progress& abort);
    ~Interrupt_Cancels();
    Interrupt_Cancels(const Interrupt_Cancels&) = delete;
    Interrupt_Cancels& operator=(const Interrupt_Cancels&) = delete;
};

} // namespace plothost
