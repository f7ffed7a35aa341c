// The host's abort/progress object of a plot: the device asks it whether
// the user cancelled and tells it when output failed.
#pragma once

#include "odrin/counted.h"

#include <cstdint>

class ZT_Abort_Progress : public ZT_Counted {
  public:
    static constexpr std::int32_t query_cancel = 0;        // answers non-zero when cancelled
    static constexpr std::int32_t query_output_failed = 2; // reports a failed write

    virtual std::int32_t query(std::int32_t request) = 0;
};
