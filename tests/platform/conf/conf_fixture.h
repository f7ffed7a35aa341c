// Small framework configurations built in code, and a test base that resets
// the allocator seam.
#pragma once

#include "odrin/alloc_testing.h"
#include "odrin/plotter_capabilities.h"
#include "odrin/plotter_configuration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// The allocator seam is reset around every test; live_blocks() is counted
// from the start of each test so a leak shows as a difference.
class Conf_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        odrin::alloc_testing::reset();
        m_blocks_at_start = odrin::alloc_testing::live_blocks();
    }
    void TearDown() override { odrin::alloc_testing::reset(); }
    std::size_t blocks_since_start() const {
        return odrin::alloc_testing::live_blocks() - m_blocks_at_start;
    }

  private:
    std::size_t m_blocks_at_start = 0;
};

// Capabilities of a two-size, two-mode plotter with three custom items.
std::unique_ptr<ZT_Std_Plotter_Capabilities> make_sample_capabilities();
// A configuration of those capabilities: A1 on P1, 2 copies, the grey mode
// at 720 dpi, option state 5, and custom items Device_ID 2, ChangeColor
// true, Name "plot".
std::unique_ptr<ZT_Std_Plotter_Configuration> make_sample_configuration();

inline std::int32_t count_of(const ZT_Counted* object) {
    return SPMP::reference_count(object);
}

inline std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}
