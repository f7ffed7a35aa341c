// Interrupts (SIGINT, SIGTERM, SIGHUP) held back while it lives, so that a
// run that must put files back does so before it ends: the run asks whether
// one came and stops tidily; one still pending at the end then ends the
// process as it would have, once everything is cleaned up.
#pragma once

#include <csignal>

namespace plothost {

class Deferred_Interrupts {
  public:
    Deferred_Interrupts();
    // Flushes what was printed, then lets a pending interrupt through.
    ~Deferred_Interrupts();
    Deferred_Interrupts(const Deferred_Interrupts&) = delete;
    Deferred_Interrupts& operator=(const Deferred_Interrupts&) = delete;

    // An interrupt came meanwhile.
    bool pending() const;
    // The run has done what it was asked to, and an interrupt that came
    // meanwhile came too late to stop it: drops it, so that it does not end
    // the process after all.
    void drop_pending() const;

  private:
    sigset_t m_previous{};
};

} // namespace plothost
