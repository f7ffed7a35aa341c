#include "plot_abort.h"

#include <atomic>
#include <csignal>

namespace plothost {

namespace {

std::atomic<ZT_Std_Abort_Progress*> g_interrupted_abort{nullptr};
struct sigaction g_previous_interrupt {};

void on_interrupt(int) {
    if (ZT_Std_Abort_Progress* abort = g_interrupted_abort.load())
        abort->cancel();
    // A second Ctrl-C ends the process.
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

Interrupt_Cancels::Interrupt_Cancels(ZT_Std_Abort_Progress& abort) {
    g_interrupted_abort.store(&abort);
    struct sigaction action {};
    action.sa_handler = &on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_previous_interrupt);
}

Interrupt_Cancels::~Interrupt_Cancels() {
    sigaction(SIGINT, &g_previous_interrupt, nullptr);
    g_interrupted_abort.store(nullptr);
}

} // namespace plothost
