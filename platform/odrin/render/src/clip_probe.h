// A clip region that answers "outside" for every point and notes each point
// it was asked about: a drawing action handed it writes nothing and shows
// which pixels it would have written. Probes nest, one thread at a time.
#pragma once

#include "odrin/contour_set.h"

#include <array>
#include <cstddef>
#include <span>

namespace odrin::render {

class Clip_Probe {
  public:
    Clip_Probe() noexcept;
    ~Clip_Probe();
    Clip_Probe(const Clip_Probe&) = delete;
    Clip_Probe& operator=(const Clip_Probe&) = delete;

    const ZT_Contour_Set_Data& region() const noexcept { return m_region; }
    std::span<const ZT_Point> asked() const noexcept { return {m_asked.data(), m_count}; }
    // More points were asked about than are noted.
    bool overflowed() const noexcept { return m_overflowed; }

    // Notes the point when `region` is the region of a probe of this
    // thread; false for every other region.
    static bool note(const ZT_Contour_Set_Data& region, const ZT_Point& point) noexcept;

  private:
    ZT_Contour_Set_Data m_region{}; // no points: outside for every other reader
    std::array<ZT_Point, 64> m_asked{};
    std::size_t m_count = 0;
    bool m_overflowed = false;
    Clip_Probe* m_enclosing;
};

} // namespace odrin::render
