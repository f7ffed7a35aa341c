/*
 * Arms a one-shot failure for the global nothrow operators new and new[] replaced below.
 * fail_next_of_size stores a byte count and clears the failed flag. The first nothrow allocation
 * of exactly that size disarms it, sets the flag that has_failed reads and answers null. Every
 * other nothrow allocation goes to the throwing operators, and their exception becomes null.
 */
#include "nothrow_allocation_fault.h"

#include <atomic>
#include <new>

namespace {

constexpr std::size_t unarmed = 0;
std::atomic<std::size_t> armed_size{unarmed};
std::atomic<bool> failed{false};

bool fails_now(std::size_t bytes) {
    std::size_t expected = bytes;
    // The compare-exchange tests and disarms in one atomic step, so only one allocation of the
    // armed size fails. Zero means unarmed, so a zero-byte request never fails.
    if (bytes == unarmed || !armed_size.compare_exchange_strong(expected, unarmed))
        return false;
    failed = true;
    return true;
}

} // namespace

namespace nothrow_allocation_fault {

void fail_next_of_size(std::size_t bytes) {
    failed = false;
    armed_size = bytes;
}

bool has_failed() {
    return failed;
}

void clear() {
    armed_size = unarmed;
    failed = false;
}

} // namespace nothrow_allocation_fault

// Through the throwing forms, so that the memory is released by the
// ordinary operators delete.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    if (fails_now(bytes))
        return nullptr;
    try {
        return ::operator new(bytes);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    if (fails_now(bytes))
        return nullptr;
    try {
        return ::operator new[](bytes);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    ::operator delete(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    ::operator delete[](memory);
}
