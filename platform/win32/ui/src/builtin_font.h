// The built-in bitmap font, the fallback face: 5 x 7 glyphs in 6 x 13 cells,
// so every character advances 6 pixels.
#pragma once

#include "text_face.h"

namespace win32::ui::font {

// Characters outside printable ASCII show a box.
text::Glyph builtin_glyph(char16_t c);

} // namespace win32::ui::font
