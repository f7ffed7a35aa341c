// Test seam of the pixel storage. Not for production code; process-wide.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Imgo::testing {

// Storage requests that would bring the bytes held above `bytes` fail from
// now on; SIZE_MAX (the start value) lifts the limit.
void set_storage_limit(std::size_t bytes);

// Bytes of storage (images and data buffers) currently held.
std::size_t live_storage_bytes();

} // namespace Imgo::testing
