// The host's abort/progress object of a plot: answers the device's cancel
// polls and counts the output failures it is told of. A test can have it
// answer "cancelled" from the n-th poll on.
//
// Polls come from the plotting thread alone, at every dot; a poll is one
// atomic read (cancel may come from any thread or a signal handler) and a
// count that only that thread keeps.
#pragma once

#include "odrin/abort_progress.h"

#include <atomic>
#include <cstdint>

class ZT_Std_Abort_Progress : public ZT_Abort_Progress {
  public:
    // Cancel poll: 1 once cancelled, else 0. Output failure: counted, 0.
    // Any other request: 0.
    std::int32_t query(std::int32_t request) override;

    // The user cancels: every later poll answers cancelled.
    void cancel() noexcept { m_cancelled = true; }
    // The n-th cancel poll from now on (1 = the next) and all after it
    // answer cancelled; 0 takes a pending one back. On the plotting thread.
    void cancel_at_poll(std::int64_t n) noexcept;

    bool is_cancelled() const noexcept { return m_cancelled; }
    std::int64_t cancel_polls() const noexcept { return m_polls; }
    std::int64_t output_failures() const noexcept { return m_output_failures; }

  private:
    std::atomic<bool> m_cancelled{false};
    std::int64_t m_polls = 0;
    std::int64_t m_cancel_at = 0; // poll count that cancels; 0 none
    std::atomic<std::int64_t> m_output_failures{0};
};
