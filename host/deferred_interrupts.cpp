/*
 * Blocks the interrupt signals on the calling thread while the object lives, and the destructor
 * restores the mask it saved. pending asks which of those signals wait undelivered, and
 * drop_pending consumes them.
 */
#include "deferred_interrupts.h"

#include "interrupt_signals.h"

#include <cstdio>
#include <ctime>
#include <pthread.h>

namespace plothost {

namespace {

sigset_t interrupts() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : interrupt_signals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

Deferred_Interrupts::Deferred_Interrupts() {
    const sigset_t held = interrupts();
    pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

Deferred_Interrupts::~Deferred_Interrupts() {
    // Flushes first, because restoring the mask delivers a pending interrupt, which may end the
    // process before buffered output is written.
    std::fflush(nullptr);
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

bool Deferred_Interrupts::pending() const {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int signal : interrupt_signals)
        if (sigismember(&pending, signal) == 1)
            return true;
    return false;
}

void Deferred_Interrupts::drop_pending() const {
    const sigset_t held = interrupts();
    const timespec no_wait{};
    // Each successful zero-timeout wait consumes one pending signal; the loop stops when none is
    // left.
    while (sigtimedwait(&held, nullptr, &no_wait) > 0) {
    }
}

} // namespace plothost
