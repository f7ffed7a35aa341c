// Timing of the page memory's preparation, for benchmarks. When the
// environment variable IMGO_PAGE_MEMORY_LOG names a file, every memory made
// ready and every memory zeroed appends one line to it:
//
//   ready bytes=3213475840 threads=8 seconds=0.052
//   zero bytes=3213475840 threads=8 seconds=0.118
//
// Nothing is timed without the variable; a file that cannot be written is
// skipped.
#pragma once

#include <chrono>
#include <cstddef>

namespace Imgo {

class MemoryTiming {
  public:
    MemoryTiming(const char* step, std::size_t bytes, unsigned threads) noexcept;
    ~MemoryTiming();

    MemoryTiming(const MemoryTiming&) = delete;
    MemoryTiming& operator=(const MemoryTiming&) = delete;

  private:
    const char* m_step;
    std::size_t m_bytes;
    unsigned m_threads;
    const char* m_log_path;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace Imgo
