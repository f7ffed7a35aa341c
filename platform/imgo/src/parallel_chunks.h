// Work over one large block of memory shared among a few threads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace Imgo {

inline constexpr unsigned kMaxChunkThreads = 8;
// Below this many bytes a thread of its own costs more than it saves.
inline constexpr std::size_t kChunkThreadBytes = std::size_t{16} << 20;

// One thread per kChunkThreadBytes, no more than the cores and never more
// than kMaxChunkThreads.
unsigned chunk_threads_for(std::size_t bytes) noexcept;

// Runs work(first, count) over consecutive chunks that cover data .. data +
// bytes, one chunk per thread, their edges on 2 MiB (a huge page). The
// calling thread takes the first chunk, and any chunk whose thread cannot be
// started; all are done on return.
template <class Work>
void for_each_chunk(std::uint8_t* data, std::size_t bytes, unsigned threads,
                    const Work& work) noexcept {
    constexpr std::size_t align = std::size_t{2} << 20;
    threads = std::clamp(threads, 1u, kMaxChunkThreads);
    const std::size_t chunk = (bytes / threads + align) / align * align;
    std::array<std::thread, kMaxChunkThreads> helpers;
    for (unsigned i = 1; i < threads && i * chunk < bytes; ++i) {
        std::uint8_t* const first = data + i * chunk;
        const std::size_t count = std::min(chunk, bytes - i * chunk);
        try {
            helpers[i] = std::thread([&work, first, count] { work(first, count); });
        } catch (...) {
            work(first, count);
        }
    }
    work(data, std::min(chunk, bytes));
    for (std::thread& helper : helpers)
        if (helper.joinable())
            helper.join();
}

} // namespace Imgo
