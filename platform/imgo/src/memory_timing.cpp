/*
 * Times one memory step when IMGO_PAGE_MEMORY_LOG is set: the constructor reads the variable and
 * starts the clock, and the destructor appends one line with the elapsed seconds.
 */
#include "memory_timing.h"

#include <cstdio>
#include <cstdlib>

namespace Imgo {

MemoryTiming::MemoryTiming(const char* step, std::size_t bytes, unsigned threads) noexcept
    : m_step(step), m_bytes(bytes), m_threads(threads),
      m_log_path(std::getenv("IMGO_PAGE_MEMORY_LOG")) {
    if (m_log_path != nullptr && m_log_path[0] != '\0')
        m_start = std::chrono::steady_clock::now();
}

MemoryTiming::~MemoryTiming() {
    if (m_log_path == nullptr || m_log_path[0] == '\0')
        return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    std::FILE* log = std::fopen(m_log_path, "a");
    // A log file that cannot be opened drops the line without other effect.
    if (log == nullptr)
        return;
    std::fprintf(log, "%s bytes=%zu threads=%u seconds=%.4f\n", m_step, m_bytes, m_threads,
                 elapsed.count());
    std::fclose(log);
}

} // namespace Imgo
