// Small drawing helpers the built-in controls paint themselves with.
#pragma once

#include <string_view>

#include "win32/gdi.h"

namespace win32::ui {

// BeginPaint and EndPaint as a scope.
class PaintScope {
  public:
    explicit PaintScope(HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return paint_.hdc; }
    const RECT& client() const { return client_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    RECT client_{};
};

enum class Align { left, center, right };

void fill_system(HDC dc, const RECT& area, int color_index);
void frame_system(HDC dc, const RECT& area, int color_index);
// One line of text, vertically centred in the area, transparent background.
void draw_label(HDC dc, const RECT& area, std::u16string_view text, bool enabled,
                Align align = Align::left);

} // namespace win32::ui
