// Decoding of PNG files into R, G, B, A rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace odrin::render {

struct Rgba_Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba; // top line first, width * 4 bytes a line
};

// ZT_Error 105 when the file cannot be read, 106 when it is no PNG image
// or larger than 2^28 bytes decoded.
Rgba_Image read_png_rgba(const std::string& path);

} // namespace odrin::render
