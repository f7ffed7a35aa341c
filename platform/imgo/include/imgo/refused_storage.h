// The last image whose pixel storage could not be had, kept for the
// application: a failed image only says it is invalid, and the one who
// asked for it may have released it before the application can look.
#pragma once

#include "imgo/geometry.h"

#include <cstdint>
#include <optional>

namespace Imgo {

struct RefusedStorage {
    Size size;
    std::uint64_t row_bytes; // the request is row_bytes * size.height bytes
};

std::optional<RefusedStorage> lastRefusedStorage() noexcept;
// Until the next refusal, lastRefusedStorage() answers nothing.
void forgetRefusedStorage() noexcept;

} // namespace Imgo
