/*
 * Keeps a registry of every live temporary pool and the shared serial counter; a TemporaryScope
 * records the serial at its start and, when it ends, asks each registered pool to delete objects
 * with a larger serial.
 */
#include "temporary_objects.h"

#include <algorithm>

namespace mfc {
namespace {

std::vector<TemporaryPoolBase*>& pools() {
    static std::vector<TemporaryPoolBase*> all;
    return all;
}

std::uint64_t& serial() {
    static std::uint64_t count = 0;
    return count;
}

} // namespace

TemporaryPoolBase::TemporaryPoolBase() {
    pools().push_back(this);
}

TemporaryPoolBase::~TemporaryPoolBase() {
    auto& all = pools();
    // Erase-remove drops this pool, so a TemporaryScope ending later never calls into a destroyed
    // pool.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::uint64_t next_temporary_serial() {
    // Pre-increment: the first serial is 1, so mark 0 covers every object.
    return ++serial();
}

std::uint64_t current_temporary_serial() {
    return serial();
}

TemporaryScope::TemporaryScope() : m_mark(current_temporary_serial()) {}

TemporaryScope::~TemporaryScope() {
    for (TemporaryPoolBase* pool : pools())
        pool->delete_since(m_mark);
}

} // namespace mfc
