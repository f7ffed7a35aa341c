// The I/O capabilities of a plotter: the output features it enables, by
// (group, feature) pairs.
#pragma once

#include "odrin/feature_set.h"
#include "odrin/section.h"

#include <cstdint>

class ZT_Plotter_IO_Capabilities : public ZT_Section<ZT_Plotter_IO_Capabilities> {
  public:
    // The two-integer operation.
    void enable_feature(std::int32_t group, std::int32_t feature) {
        m_features.enable_feature(group, feature);
    }
    const ZT_Feature_Set& get_features() const noexcept { return m_features; }

  private:
    ZT_Feature_Set m_features;
};
