// Helpers of the window-system tests: a parent window that records what its
// controls send it, and the modules with the built dialog templates.
#pragma once

#include <string>
#include <vector>

#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/module.h"

namespace ui_test {

struct Received {
    UINT message;
    int id;    // control id (WM_COMMAND, WM_NOTIFY, WM_HSCROLL)
    UINT code; // notification or scroll code
    int value; // scroll position
};

// A top-level window whose procedure records WM_COMMAND, WM_NOTIFY and
// WM_HSCROLL; destroyed with the object.
class RecordingParent {
  public:
    RecordingParent();
    ~RecordingParent();
    HWND hwnd() const { return hwnd_; }
    HWND add(LPCWSTR class_name, DWORD style, int id, LPCWSTR text = u"");
    std::vector<Received>& received();
    int count(UINT message, UINT code) const;

  private:
    HWND hwnd_;
};

inline std::u16string widen(const std::string& text) {
    return {text.begin(), text.end()};
}

// The fixture module with the driver's templates and the resource library.
HMODULE driver_templates();
HMODULE resource_library();

// Text of a window.
std::u16string text_of(HWND hwnd);

} // namespace ui_test
