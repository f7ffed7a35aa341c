#include "imgo/page_memory.h"
#include "imgo/testing.h"

#include "background_fault_in.h"
#include "memory_timing.h"
#include "parallel_chunks.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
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

} // namespace

PageMemory::PageMemory() noexcept = default;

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
    m_data = static_cast<std::uint8_t*>(mapping);
    m_size = bytes;
    // Smaller mappings are left to the first writes.
    if (bytes >= kChunkThreadBytes)
        m_fault_in.reset(new (std::nothrow) BackgroundFaultIn(m_data, m_size));
}

PageMemory::~PageMemory() {
    release();
}

PageMemory::PageMemory(PageMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_fault_in(std::move(other.m_fault_in)) {}

PageMemory& PageMemory::operator=(PageMemory&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_fault_in = std::move(other.m_fault_in);
    }
    return *this;
}

// Written over rather than handed back, so the memory stays ready.
void PageMemory::zero() noexcept {
    if (m_data == nullptr)
        return;
    m_fault_in.reset(); // the zeros fault in what it has not
    const unsigned threads = chunk_threads_for(m_size);
    const MemoryTiming timing("zero", m_size, threads);
    for_each_chunk(m_data, m_size, threads,
                   [](std::uint8_t* first, std::size_t count) { std::memset(first, 0, count); });
}

void PageMemory::release() noexcept {
    if (m_data == nullptr)
        return;
    m_fault_in.reset();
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
