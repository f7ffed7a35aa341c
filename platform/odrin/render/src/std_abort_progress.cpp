/*
 * Answers a renderer's polls: cancel polls are counted, and cancellation latches once the count
 * reaches the target; output failures are only counted.
 */
#include "odrin/std_abort_progress.h"

std::int32_t ZT_Std_Abort_Progress::query(std::int32_t request) {
    switch (request) {
    case query_cancel:
        if (++m_polls == m_cancel_at)
            m_cancelled.store(true, std::memory_order_relaxed);
        return m_cancelled.load(std::memory_order_relaxed) ? 1 : 0;
    case query_output_failed:
        ++m_output_failures;
        return 0;
    default:
        return 0;
    }
}

void ZT_Std_Abort_Progress::cancel_at_poll(std::int64_t n) noexcept {
    // The target counts from the polls made so far: n=3 after 10 polls cancels on poll 13.
    m_cancel_at = n > 0 ? m_polls + n : 0;
}
