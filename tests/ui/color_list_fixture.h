// The driver's resources as the resource handle, and the colour lists of
// template 101 (compare list 1004, swap list 1008) each held by a
// CColorComboBox.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "color_combo_box.h"

namespace color_testing {

// The module with the driver's resources; loaded once.
HMODULE driver_module();

class Color_List_Test : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    CColorComboBox compare_{-1};
    CColorComboBox swap_{-1};

  private:
    HWND dialog_ = nullptr;
};

// A memory context drawing on a bitmap of its own, freed with the object.
class Memory_Canvas {
  public:
    Memory_Canvas(int width, int height);
    ~Memory_Canvas();
    Memory_Canvas(const Memory_Canvas&) = delete;
    Memory_Canvas& operator=(const Memory_Canvas&) = delete;
    HDC dc() const { return dc_; }
    // 0x00BBGGRR.
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

} // namespace color_testing
