// Notes an image's storage request that failed, for lastRefusedStorage().
#pragma once

#include "imgo/geometry.h"

#include <cstdint>

namespace Imgo {

void noteRefusedStorage(const Size& size, std::uint64_t row_bytes) noexcept;

} // namespace Imgo
