#include "freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace win32::ui {
namespace {

// The em at which the face has the widths of the target's dialog font, so
// that labels fit their controls as they do there.
constexpr FT_UInt em_pixels = 10;

} // namespace

struct FreeTypeFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FreeTypeFace::FreeTypeFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
FreeTypeFace::~FreeTypeFace() = default;

std::unique_ptr<FreeTypeFace> FreeTypeFace::open(const std::string& path) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0 ||
        FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0 ||
        FT_Set_Pixel_Sizes(handles->face, 0, em_pixels) != 0)
        return nullptr;
    return std::unique_ptr<FreeTypeFace>(new FreeTypeFace(std::move(handles)));
}

std::optional<text::Glyph> FreeTypeFace::render(char16_t c) const {
    FT_Face face = handles_->face;
    // Light hinting keeps the advances of the outlines; the glyphs are drawn
    // with one bit per pixel, as the target's bitmap font is.
    if (FT_Load_Char(face, c, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    text::Glyph glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = text::ascent - slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.ink.reserve(std::size_t(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x)
            glyph.ink.push_back((row[x >> 3] & (0x80 >> (x & 7))) ? 1 : 0);
    }
    return glyph;
}

} // namespace win32::ui
