// An abort object whose every poll throws what the test gives: a fault of
// the caller's object in the middle of a driver entry.
#pragma once

#include "odrin/abort_progress.h"

#include <functional>
#include <utility>

class Throwing_Abort : public ZT_Abort_Progress {
  public:
    explicit Throwing_Abort(std::function<void()> raise) : m_raise(std::move(raise)) {}
    std::int32_t query(std::int32_t) override {
        m_raise();
        return 0;
    }

  private:
    std::function<void()> m_raise;
};
