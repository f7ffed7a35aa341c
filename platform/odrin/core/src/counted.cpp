// The reference pool.
#include "odrin/counted.h"

ZT_Counted::~ZT_Counted() = default;

void SPMP::add_reference(const ZT_Counted* object) noexcept {
    object->m_references.fetch_add(1, std::memory_order_relaxed);
}

// Returns true while references remain after the decrement: a count of 3 becomes 2 and gives true,
// while 1 becomes 0 and gives false.
bool SPMP::drop_reference(const ZT_Counted* object) noexcept {
    std::int32_t held = object->m_references.load(std::memory_order_relaxed);
    // A count already at 0 is left unchanged and gives false; a failed exchange reloads held and
    // the loop retries.
    while (held > 0) {
        if (object->m_references.compare_exchange_weak(held, held - 1, std::memory_order_acq_rel))
            return held > 1;
    }
    return false;
}

std::int32_t SPMP::reference_count(const ZT_Counted* object) noexcept {
    return object->m_references.load(std::memory_order_relaxed);
}
