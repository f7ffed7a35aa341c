/*
 * Serves glyphs for all text measuring and drawing from one process-wide state: a lazily opened
 * face and a per-character cache. glyph opens the face on first use and renders an uncached
 * character through it, falling back to the built-in font when the face could not be opened or
 * gives no glyph. Every result is cached, so later width and draw calls reuse it. set_font_file
 * resets the whole state, and the next glyph call reopens from the new file.
 */
#include "text_face.h"

#include <algorithm>
#include <map>
#include <memory>

#include "win32/automation.h"

#include "builtin_font.h"
#include "freetype_face.h"

namespace win32::ui::text {
namespace {

// Debian's fonts-liberation2: a sans face with the widths of the usual
// dialog faces.
constexpr const char* default_face_file =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

struct FaceState {
    std::string file = default_face_file;
    // Separates "not tried yet" from "tried and failed", so a missing file is opened only once and
    // a null face then stays null until set_font_file.
    bool opened = false;
    std::unique_ptr<FreeTypeFace> face; // null: the built-in font
    std::map<char16_t, Glyph> glyphs;
};

FaceState& state() {
    // Allocated once and never deleted, so the state lives to the end of the process.
    static auto* instance = new FaceState;
    return *instance;
}

const FreeTypeFace* face() {
    FaceState& s = state();
    if (!s.opened) {
        s.face = FreeTypeFace::open(s.file);
        s.opened = true;
    }
    return s.face.get();
}

} // namespace

// The reference points into a std::map node, so it stays valid as more glyphs are added, but
// set_font_file clears the map and ends it.
const Glyph& glyph(char16_t c) {
    const FreeTypeFace* scalable = face();
    auto& glyphs = state().glyphs;
    auto it = glyphs.find(c);
    if (it != glyphs.end())
        return it->second;
    std::optional<Glyph> rendered;
    if (scalable)
        rendered = scalable->render(c);
    return glyphs.emplace(c, rendered ? std::move(*rendered) : font::builtin_glyph(c))
        .first->second;
}

int width(std::u16string_view text) {
    int total = 0;
    for (char16_t c : text)
        total += glyph(c).advance;
    return total;
}

int average_width() {
    // The 52 letters summed and divided by 26 give twice the average; adding 1 and halving rounds
    // it. A total of 312 gives 312/26=12, then (12+1)/2=6.
    return (width(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 26 + 1) / 2;
}

int max_width() {
    int widest = 0;
    // Covers only printable ASCII, 0x20 to 0x7E.
    for (char16_t c = 0x20; c < 0x7F; ++c)
        widest = std::max(widest, glyph(c).advance);
    return widest;
}

void draw(Surface& surface, const RECT& clip, int x, int top, std::u16string_view text,
          const int* dx, std::uint32_t ink, const std::uint32_t* background) {
    RECT bounds = intersect(clip, surface.bounds());
    int pen_x = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = glyph(text[i]);
        // When dx is given it must hold one advance for each character of text.
        int advance = dx ? dx[i] : g.advance;
        if (background)
            fill(surface, bounds, RECT{pen_x, top, pen_x + advance, top + line_height},
                 *background);
        // The glyph's box clipped once, then its rows stepped.
        RECT box{pen_x + g.left, top + g.top, pen_x + g.left + g.width, top + g.top + g.height};
        RECT visible = intersect(box, bounds);
        for (int y = visible.top; y < visible.bottom; ++y) {
            // The source row is offset from box.top, not visible.top, so rows clipped off above
            // the surface are skipped in the mask: a box starting at y=-3 begins reading at mask
            // row 3.
            const std::uint8_t* source = g.ink.data() + std::size_t(y - box.top) * g.width;
            std::uint32_t* target = surface.row(y);
            for (int px = visible.left; px < visible.right; ++px)
                if (source[px - box.left])
                    target[px] = ink;
        }
        pen_x += advance;
    }
}

} // namespace win32::ui::text

namespace win32::automation {

// An empty path restores the default file; clearing the cache makes every later glyph come from
// the newly opened face.
void set_font_file(const std::string& path) {
    ui::text::FaceState& s = ui::text::state();
    s.file = path.empty() ? ui::text::default_face_file : path;
    s.opened = false;
    s.face.reset();
    s.glyphs.clear();
}

} // namespace win32::automation
