// The one face every text of the window system is drawn and measured in: a
// proportional sans face through FreeType, or the built-in bitmap font when
// the face's file is missing. Lines keep the target's dialog font cell: 13
// pixels high with the baseline 10 pixels below the top.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "surface.h"

namespace win32::ui::text {

inline constexpr int line_height = 13;
inline constexpr int ascent = 10;

// Dialog base units of the target's dialog font (its 8 pt size, which also
// serves 9 pt requests), whichever face draws the text.
inline constexpr int dialog_base_unit_x = 6;
inline constexpr int dialog_base_unit_y = 13;

struct Glyph {
    int advance = 0;
    int left = 0; // first column, from the pen position
    int top = 0;  // first row, from the top of the line
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink; // width x height, rows top down; 1 where set
};

const Glyph& glyph(char16_t c);
int width(std::u16string_view text);
// Windows' average character width: of the 52 letters, rounded.
int average_width();
int max_width();

// One line from the pen position (x, line top): each character advances by
// its glyph or by dx[i]; an opaque background fills each advance cell.
void draw(Surface& surface, const RECT& clip, int x, int top, std::u16string_view text,
          const int* dx, std::uint32_t ink, const std::uint32_t* background);

} // namespace win32::ui::text
