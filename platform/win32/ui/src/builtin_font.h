// The one built-in bitmap font: 5 x 7 glyphs in 6 x 13 cells, so every
// character advances 6 pixels and a line is 13 pixels high.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace win32::ui::font {

inline constexpr int cell_width = 6;
inline constexpr int cell_height = 13;
inline constexpr int glyph_width = 5;
inline constexpr int glyph_height = 7;
inline constexpr int glyph_top = 3; // rows above the glyph in its cell
inline constexpr int ascent = 10;

// Dialog base units of the font (average width and height).
inline constexpr int base_unit_x = cell_width;
inline constexpr int base_unit_y = cell_height;

// Seven rows, bit 4 the leftmost pixel. Characters outside printable ASCII
// show a box.
const std::array<std::uint8_t, glyph_height>& glyph(char16_t c);

inline int text_width(std::u16string_view text) {
    return static_cast<int>(text.size()) * cell_width;
}

} // namespace win32::ui::font
