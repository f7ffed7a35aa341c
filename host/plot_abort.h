// The host's side of a plot's abort object: Ctrl-C cancels it; and the
// terminal shows the progress of the page, read from the bars of the
// device's progress window whenever they move (the cancel polls stay cheap).
#pragma once

#include "odrin/std_abort_progress.h"

#include <windows.h>

#include <chrono>

namespace plothost {

// Shows "rows" and "copies" of the device's "Print Spool Status" window on
// stderr, in one line that is rewritten, when stderr is a terminal.
class Terminal_Progress {
  public:
    Terminal_Progress();
    ~Terminal_Progress();
    Terminal_Progress(const Terminal_Progress&) = delete;
    Terminal_Progress& operator=(const Terminal_Progress&) = delete;

    void start_page(int page, int pages);
    // Redraws the line, at most every tenth of a second; each time a bar of
    // the progress window moves.
    void poll();
    // Ends the page's line.
    void end_page();
    // Redraws the line now.
    void show();

  private:
    bool m_enabled;
    HHOOK m_hook = nullptr;
    int m_page = 0;
    int m_pages = 0;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_last_show{};
};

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
