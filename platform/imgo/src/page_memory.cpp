#include "imgo/page_memory.h"
#include "imgo/testing.h"

#include <sys/mman.h>

#include <atomic>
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
    // Small pages: a drawing touches nearly all of a big image anyway, and
    // on a virtual machine the 2 MiB blocks huge pages need are the memory
    // the host has taken back, so a plot's first touch of them costs
    // several times more than the faults they save. A refusal changes
    // nothing but speed.
    madvise(mapping, bytes, MADV_NOHUGEPAGE);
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

// Private anonymous pages handed back read as zero again.
void PageMemory::zero() noexcept {
    if (m_data == nullptr)
        return;
    if (madvise(m_data, m_size, MADV_DONTNEED) != 0)
        std::memset(m_data, 0, m_size);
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
