/*
 * Lets an interrupt cancel the running plot. The constructor installs one handler for every
 * interrupt signal and points it at the abort object through atomics. The handler cancels that
 * object and records the signal. The destructor restores the saved handlers and then clears the
 * pointer.
 */
#include "plot_abort.h"

#include <atomic>

namespace plothost {

namespace {

std::atomic<ZT_Std_Abort_Progress*> g_interrupted_abort{nullptr};
std::atomic<int> g_interrupting_signal{0};

void on_interrupt(int signal) {
    if (ZT_Std_Abort_Progress* abort = g_interrupted_abort.load())
        abort->cancel();
    int none = 0;
    // Only the first signal is recorded; a later one leaves the stored value as it was.
    g_interrupting_signal.compare_exchange_strong(none, signal);
    // A second one ends the process.
    std::signal(signal, SIG_DFL);
}

} // namespace

Interrupt_Cancels::Interrupt_Cancels(ZT_Std_Abort_Progress& abort) {
    g_interrupting_signal.store(0);
    g_interrupted_abort.store(&abort);
    struct sigaction action {};
    action.sa_handler = &on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < interrupt_signals.size(); ++i)
        sigaction(interrupt_signals[i], &action, &m_previous[i]);
}

Interrupt_Cancels::~Interrupt_Cancels() {
    for (std::size_t i = 0; i < interrupt_signals.size(); ++i)
        sigaction(interrupt_signals[i], &m_previous[i], nullptr);
    g_interrupted_abort.store(nullptr);
}

int Interrupt_Cancels::signal() const noexcept {
    return g_interrupting_signal.load();
}

} // namespace plothost
