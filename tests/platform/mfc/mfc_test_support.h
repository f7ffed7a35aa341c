// Helpers of the class-library tests: the module with the driver's dialog
// templates as the resource handle, and a clean automation for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "afxwin.h"
#include "resource.h"
#include "win32/automation.h"

namespace mfc_test {

namespace automation = win32::automation;

// Loaded once; the resource handle of every test.
HMODULE templates_module();

class MfcTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

std::u16string text_of(HWND hwnd);
int selection_of(HWND combo);

} // namespace mfc_test
