#include "odrin/std_abort_progress.h"

std::int32_t ZT_Std_Abort_Progress::query(std::int32_t request) {
    switch (request) {
    case query_cancel: {
        const std::int64_t poll = ++m_polls;
        const std::int64_t cancel_at = m_cancel_at;
        if (cancel_at != 0 && poll >= cancel_at)
            m_cancelled = true;
        return m_cancelled ? 1 : 0;
    }
    case query_output_failed:
        ++m_output_failures;
        return 0;
    default:
        return 0;
    }
}

void ZT_Std_Abort_Progress::cancel_at_poll(std::int64_t n) noexcept {
    m_cancel_at = n > 0 ? m_polls + n : 0;
}
