/*
 * Chains a thread's live probes through each one's enclosing pointer, restored by the destructor,
 * so probes must end in reverse order of creation.
 */
#include "clip_probe.h"

namespace odrin::render {

namespace {
thread_local Clip_Probe* innermost_probe = nullptr;
} // namespace

Clip_Probe::Clip_Probe() noexcept : m_enclosing(innermost_probe) {
    innermost_probe = this;
}

Clip_Probe::~Clip_Probe() {
    innermost_probe = m_enclosing;
}

bool Clip_Probe::note(const ZT_Contour_Set_Data& region, const ZT_Point& point) noexcept {
    for (Clip_Probe* probe = innermost_probe; probe != nullptr; probe = probe->m_enclosing) {
        // Matched by address: only the probe's own region object counts.
        if (&probe->m_region != &region)
            continue;
        if (probe->m_count < probe->m_asked.size())
            probe->m_asked[probe->m_count++] = point;
        else
            probe->m_overflowed = true;
        return true;
    }
    return false;
}

} // namespace odrin::render
