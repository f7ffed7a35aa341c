// Test seam of the framework allocator: fail a chosen allocation, count
// allocations and live blocks, log the order of deletions.
// Not for production code; the state is process-wide.
#pragma once

#include <cstddef>
#include <vector>

namespace odrin::alloc_testing {

// Clears every setting and counter below and stops both logs.
void reset();

// Makes the k-th allocation request from now on fail (1 = the next one);
// 0 turns the injection off. One failure per call.
void fail_allocation(std::size_t k);

// Allocation requests since the last reset, failed ones included.
std::size_t allocation_requests();

// Blocks handed out and not yet given back (counted from process start;
// reset does not clear it).
std::size_t live_blocks();

// Starts (anew) logging the addresses given back, in order.
void start_deletion_log();
std::vector<const void*> deletion_log();

// Starts (anew) logging the addresses handed out, in order.
void start_allocation_log();
std::vector<const void*> allocation_log();

} // namespace odrin::alloc_testing
