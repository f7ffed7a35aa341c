// The framework allocator and its test seam.
#include "odrin/object.h"
#include "odrin/alloc_testing.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

// Counts every ZD_Allocate_Object call since the last reset, including the ones made to fail.
std::atomic<std::size_t> g_requests{0};
std::atomic<std::size_t> g_failing_request{0}; // 0: none
// Goes up for each successful malloc and down for each non-null free; reset leaves it alone, so it
// reports blocks still live across tests.
std::atomic<std::size_t> g_live_blocks{0};

// Guards both logging flags and both logs; the counters above are atomics and do not take it.
std::mutex g_log_mutex;
bool g_logging = false;
std::vector<const void*> g_deletion_log;
bool g_logging_allocations = false;
std::vector<const void*> g_allocation_log;

void log_allocation(const void* memory) noexcept {
    std::lock_guard lock(g_log_mutex);
    if (!g_logging_allocations)
        return;
    try {
        g_allocation_log.push_back(memory);
    } catch (...) {
        // As for deletions: the entry is missed, the allocation goes on.
    }
}

void log_deletion(const void* memory) noexcept {
    std::lock_guard lock(g_log_mutex);
    if (!g_logging)
        return;
    try {
        g_deletion_log.push_back(memory);
    } catch (...) {
        // A log that cannot grow misses the entry; the free itself goes on.
    }
}

} // namespace

void* ZD_Allocate_Object(std::size_t size) noexcept {
    // The k-th call since reset gets number k. Only the call whose number matches the target
    // fails, and the exchange clears the target, so one request fails per fail_allocation. After
    // 10 requests, fail_allocation(3) sets 13: calls 11 and 12 succeed, 13 returns null, 14
    // succeeds.
    const std::size_t request = ++g_requests;
    std::size_t failing = request;
    if (g_failing_request.compare_exchange_strong(failing, 0))
        return nullptr;
    // A zero size asks for one byte, so it gets a real block rather than malloc(0)'s
    // implementation-defined result.
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory) {
        ++g_live_blocks;
        log_allocation(memory);
    }
    return memory;
}

void ZD_Free_Object(void* memory) noexcept {
    // Null is ignored before the log and the live-block count are touched.
    if (!memory)
        return;
    log_deletion(memory);
    --g_live_blocks;
    std::free(memory);
}

ZT_Object::~ZT_Object() = default;

namespace odrin::alloc_testing {

void reset() {
    g_failing_request = 0;
    g_requests = 0;
    std::lock_guard lock(g_log_mutex);
    g_logging = false;
    g_deletion_log.clear();
    g_logging_allocations = false;
    g_allocation_log.clear();
}

void fail_allocation(std::size_t k) {
    // k counts from the requests made so far, and 0 clears any pending failure.
    g_failing_request = k != 0 ? g_requests + k : 0;
}

std::size_t allocation_requests() {
    return g_requests;
}

std::size_t live_blocks() {
    return g_live_blocks;
}

void start_deletion_log() {
    std::lock_guard lock(g_log_mutex);
    g_logging = true;
    g_deletion_log.clear();
}

std::vector<const void*> deletion_log() {
    std::lock_guard lock(g_log_mutex);
    return g_deletion_log;
}

void start_allocation_log() {
    std::lock_guard lock(g_log_mutex);
    g_logging_allocations = true;
    g_allocation_log.clear();
}

std::vector<const void*> allocation_log() {
    std::lock_guard lock(g_log_mutex);
    return g_allocation_log;
}

} // namespace odrin::alloc_testing
