#include "background_fault_in.h"

#include "memory_timing.h"
#include "parallel_chunks.h"

#include <sys/mman.h>

#include <algorithm>

namespace Imgo {

namespace {

// A stop waits for at most one step per thread.
constexpr std::size_t step_bytes = std::size_t{4} << 20;

} // namespace

BackgroundFaultIn::BackgroundFaultIn(std::uint8_t* data, std::size_t bytes) noexcept {
    try {
        m_thread = std::thread([this, data, bytes] {
            const unsigned threads = chunk_threads_for(bytes);
            const MemoryTiming timing("ready", bytes, threads);
            for_each_chunk(data, bytes, threads, [this](std::uint8_t* first, std::size_t count) {
                // A refusal, even for want of memory, only leaves these
                // pages to the writes that reach them.
                for (std::size_t done = 0; done < count && !m_stop.load(std::memory_order_relaxed);
                     done += step_bytes)
                    madvise(first + done, std::min(step_bytes, count - done), MADV_POPULATE_WRITE);
            });
        });
    } catch (...) {
    }
}

BackgroundFaultIn::~BackgroundFaultIn() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace Imgo
