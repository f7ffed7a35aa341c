#include "parallel_chunks.h"

namespace Imgo {

unsigned chunk_threads_for(std::size_t bytes) noexcept {
    constexpr std::size_t bytes_per_thread = std::size_t{16} << 20;
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    const std::size_t wanted = std::max<std::size_t>(bytes / bytes_per_thread, 1);
    return static_cast<unsigned>(std::min<std::size_t>({wanted, cores, kMaxChunkThreads}));
}

} // namespace Imgo
