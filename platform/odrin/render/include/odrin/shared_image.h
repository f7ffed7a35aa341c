// An image the renderer hands to a device, with the renderer's fixed
// layout. The shared image's first field points to its data.
//
// Kinds: 0 one bit per pixel (most significant bit first, a set bit is
// black), 1 one palette index per pixel, 3 one framework colour per pixel
// (bytes B, G, R, A), 8 delivered strip by strip by an image source. Rows
// run from the top line down, `stride` bytes apart.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZT_Image_Source;

class ZT_Shared_Image_Data {
  public:
    static constexpr std::int32_t kind_bitonal = 0;
    static constexpr std::int32_t kind_indexed_8 = 1;
    static constexpr std::int32_t kind_rgb_32 = 3;
    static constexpr std::int32_t kind_image_source = 8;

    const void* pixels;  // top line first; not for kind 8
    std::int32_t stride; // bytes from one line to the next
    std::uint8_t reserved_0c[4];
    const std::uint32_t* palette; // 256 framework colours, kind 1
    ZT_Image_Source* source;      // kind 8
    std::uint8_t reserved_20[0x10];
    std::int32_t width;
    std::int32_t height;
    std::uint8_t reserved_38[4];
    std::int32_t kind;
};

static_assert(offsetof(ZT_Shared_Image_Data, source) == 0x18);
static_assert(offsetof(ZT_Shared_Image_Data, height) == 0x34);
static_assert(offsetof(ZT_Shared_Image_Data, kind) == 0x3C);
static_assert(sizeof(ZT_Shared_Image_Data) == 0x40);

class ZT_Shared_Image {
  public:
    ZT_Shared_Image_Data* data;
};

static_assert(offsetof(ZT_Shared_Image, data) == 0);
