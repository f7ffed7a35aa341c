#include "imgo/page_memory.h"
#include "imgo/testing.h"

#include "memory_timing.h"
#include "parallel_chunks.h"

#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Imgo {

namespace {

std::atomic<std::size_t> g_storage_limit{SIZE_MAX};
std::atomic<std::size_t> g_live_bytes{0};

// Counts the bytes as held unless that would pass the storage limit.
bool reserve(std::size_t bytes) noexcept {
    std::size_t live = g_live_bytes.load();
    do {
        const std::size_t limit = g_storage_limit.load();
        if (bytes > limit || live > limit - bytes)
            return false;
    } while (!g_live_bytes.compare_exchange_weak(live, live + bytes));
    return true;
}

// Faults the whole mapping in now, with a few threads for a large one, so
// that drawing and reading back find it ready. False when the memory is not
// there to be had; any other refusal only leaves the faults to the drawing.
bool make_ready(std::uint8_t* data, std::size_t bytes) noexcept {
    const unsigned threads = chunk_threads_for(bytes);
    const MemoryTiming timing("ready", bytes, threads);
    std::atomic<bool> out_of_memory{false};
    for_each_chunk(data, bytes, threads, [&out_of_memory](std::uint8_t* first, std::size_t count) {
        if (madvise(first, count, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM)
            out_of_memory = true;
    });
    return !out_of_memory;
}

} // namespace

// Not MAP_NORESERVE: the kernel's commit check is what turns a page too large
// for this machine into a failed request rather than a later kill.
PageMemory::PageMemory(std::size_t bytes) noexcept {
    if (bytes == 0 || bytes > static_cast<std::size_t>(PTRDIFF_MAX) || !reserve(bytes))
        return;
    void* mapping =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        g_live_bytes -= bytes;
        return;
    }
    // Huge pages: a fault per 2 MiB rather than per 4 KiB. A refusal changes
    // nothing but speed.
    madvise(mapping, bytes, MADV_HUGEPAGE);
    if (!make_ready(static_cast<std::uint8_t*>(mapping), bytes)) {
        munmap(mapping, bytes);
        g_live_bytes -= bytes;
        return;
    }
    m_data = static_cast<std::uint8_t*>(mapping);
    m_size = bytes;
}

PageMemory::~PageMemory() {
    release();
}

PageMemory::PageMemory(PageMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

PageMemory& PageMemory::operator=(PageMemory&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

// Written over rather than handed back, so the memory stays ready.
void PageMemory::zero() noexcept {
    if (m_data == nullptr)
        return;
    const unsigned threads = chunk_threads_for(m_size);
    const MemoryTiming timing("zero", m_size, threads);
    for_each_chunk(m_data, m_size, threads,
                   [](std::uint8_t* first, std::size_t count) { std::memset(first, 0, count); });
}

void PageMemory::release() noexcept {
    if (m_data == nullptr)
        return;
    munmap(m_data, m_size);
    g_live_bytes -= m_size;
    m_data = nullptr;
    m_size = 0;
}

namespace testing {

void set_storage_limit(std::size_t bytes) {
    g_storage_limit = bytes;
}

std::size_t live_storage_bytes() {
    return g_live_bytes.load();
}

} // namespace testing

} // namespace Imgo
