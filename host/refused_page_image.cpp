/*
 * Tells on stderr of the last page image the imaging library refused to allocate, giving its pixel
 * size, gigabytes and, when it fits in 64 bits, its exact byte count. Forgetting clears that
 * record, so only later refusals are told.
 */
#include "refused_page_image.h"

#include "imgo/refused_storage.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace plothost {

void forget_refused_page_image() noexcept {
    Imgo::forgetRefusedStorage();
}

void report_refused_page_image() {
    const std::optional<Imgo::RefusedStorage> refused = Imgo::lastRefusedStorage();
    if (!refused)
        return;
    const auto rows = static_cast<std::uint64_t>(refused->size.height);
    // Worked out in double, so there is a figure even when the exact product would overflow.
    const double gigabytes =
        static_cast<double>(refused->row_bytes) * static_cast<double>(rows) / 1e9;
    // Here row_bytes times rows would wrap past 64 bits, so the exact byte count is left out: 2^20
    // rows of 2^45 bytes, for example.
    if (rows != 0 && refused->row_bytes > std::numeric_limits<std::uint64_t>::max() / rows) {
        std::fprintf(stderr,
                     "plothost: memory ran out for the page image of %d x %d pixels (%.1f GB)\n",
                     refused->size.width, refused->size.height, gigabytes);
        return;
    }
    std::fprintf(stderr,
                 "plothost: memory ran out for the page image of %d x %d pixels (%.1f GB, "
                 "%llu bytes)\n",
                 refused->size.width, refused->size.height, gigabytes,
                 static_cast<unsigned long long>(refused->row_bytes * rows));
}

} // namespace plothost
