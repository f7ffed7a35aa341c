// A host run in the background, held at points of its file calls by the
// preload library's E2E_HOLDS (preload/fail_writes.cpp), so that a test can
// do things while the run is at each point, without timing luck.
#pragma once

#include "host_run.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// True once `file` exists; false when it did not appear within 60 seconds.
bool wait_until_there(const fs::path& file);

class Held_Run {
  public:
    // Starts run_host(arguments, folder), held at `holds` (entries of
    // E2E_HOLDS, in order), with the hold files in `hold_folder`.
    Held_Run(const std::vector<std::string>& arguments, const fs::path& folder,
             const std::vector<std::string>& holds, fs::path hold_folder);
    // Lets every hold go and waits for the end.
    ~Held_Run();
    Held_Run(const Held_Run&) = delete;
    Held_Run& operator=(const Held_Run&) = delete;

    // Waits until the run is at its n-th hold (from 1): its process id
    // then, none when it did not get there.
    std::optional<long> wait_at(int n);
    // Lets the run go on from its n-th hold.
    void go_on(int n) const;
    // Lets every hold go and waits for the end.
    const Host_Run& finish();

  private:
    fs::path m_hold_folder;
    std::size_t m_holds;
    std::optional<Preload> m_preload; // until the run has started
    Host_Run m_result;
    std::thread m_thread;
};

} // namespace e2e
