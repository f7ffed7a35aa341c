/*
 * Chooses how many threads share one block of memory, from its size, the core count and
 * kMaxChunkThreads.
 */
#include "parallel_chunks.h"

namespace Imgo {

unsigned chunk_threads_for(std::size_t bytes) noexcept {
    // hardware_concurrency can report 0, so the floor of 1 keeps the result at least 1.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    const std::size_t wanted = std::max<std::size_t>(bytes / kChunkThreadBytes, 1);
    return static_cast<unsigned>(std::min<std::size_t>({wanted, cores, kMaxChunkThreads}));
}

} // namespace Imgo
