// Builds the bytes of one strip of an RGBA image in the format a strip
// request asks for.
#pragma once

#include "odrin/image_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace odrin::render {

struct Strip_Image {
    const ZT_Image_Source& record; // rectangle, transform, transparency flag
    std::int32_t width;
    std::int32_t height;
    const std::uint8_t* rgba; // top line first
    bool two_level;
};

struct Strip_Bytes {
    std::vector<std::uint8_t> bytes;
    std::uint32_t stride = 0;
    std::int32_t rows = 0;
    std::int32_t width = 0;
};

// An empty text and the strip in `out`, or what is wrong with the request.
// Strips of more than one row stay within `byte_limit`.
std::string write_strip(const Strip_Image& image, const ZT_Image_Strip_Request& request,
                        std::uint32_t byte_limit, Strip_Bytes& out);

} // namespace odrin::render
