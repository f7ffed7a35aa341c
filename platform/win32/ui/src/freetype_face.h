// A scalable face from a font file, rendered by FreeType into one-bit glyphs
// at the size of the dialog text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "text_face.h"

namespace win32::ui {

class FreeTypeFace {
  public:
    // Null when the file is missing or is no face FreeType can read.
    static std::unique_ptr<FreeTypeFace> open(const std::string& path);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Nothing when FreeType cannot render the character's glyph.
    std::optional<text::Glyph> render(char16_t c) const;

  private:
    struct Handles;
    explicit FreeTypeFace(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

} // namespace win32::ui
