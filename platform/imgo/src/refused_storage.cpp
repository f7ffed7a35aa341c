/*
 * Keeps the latest refused storage request (its size and row bytes) in one process-wide slot
 * behind a mutex. Each note replaces the one before, and forget empties the slot until the next
 * note.
 */
#include "imgo/refused_storage.h"

#include "refused_storage_note.h"

#include <mutex>

namespace Imgo {

namespace {

std::mutex g_lock;
std::optional<RefusedStorage> g_refused;

} // namespace

void noteRefusedStorage(const Size& size, std::uint64_t row_bytes) noexcept {
    const std::lock_guard lock(g_lock);
    g_refused = RefusedStorage{size, row_bytes};
}

std::optional<RefusedStorage> lastRefusedStorage() noexcept {
    const std::lock_guard lock(g_lock);
    // The copy is taken under the lock, so a concurrent note cannot tear it.
    return g_refused;
}

void forgetRefusedStorage() noexcept {
    const std::lock_guard lock(g_lock);
    g_refused.reset();
}

} // namespace Imgo
