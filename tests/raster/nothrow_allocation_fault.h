// Fault seam of the nothrow allocations the imaging library, the page image
// holder and page output make: the next one of a chosen size answers null.
// The test binary replaces the global nothrow operators new for it.
#pragma once

#include <cstddef>

namespace nothrow_allocation_fault {

// The next nothrow allocation of exactly `bytes` bytes fails.
void fail_next_of_size(std::size_t bytes);
// True once the armed allocation has failed.
bool has_failed();
void clear();

} // namespace nothrow_allocation_fault
