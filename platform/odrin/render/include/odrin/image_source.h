// The image source interface: records with the renderer's fixed layout
// through which a device asks a source for an image strip by strip.
//
// Source rows count upwards: the highest row is the image's top line. A
// strip's first row is the highest row of the strip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ZT_Image_Strip;
struct ZT_Image_Strip_Request;

using ZT_Strip_Provider = ZT_Image_Strip*(const ZT_Image_Strip_Request* request, void* user_data,
                                          void** context);
using ZT_Strip_Release = void(ZT_Image_Strip* strip, void* user_data, void* context);

// Source pixel (column, row) lands on device point transform * (column,
// row, 1); row-major 3 x 3.
struct ZT_Image_Transform {
    double m[9];
};
static_assert(sizeof(ZT_Image_Transform) == 72);

struct ZT_Image_Source {
    std::uint8_t reserved_00[0x18];
    std::int32_t left; // source rectangle, all inclusive
    std::int32_t top;  // lowest row
    std::int32_t right;
    std::int32_t bottom; // highest row
    ZT_Strip_Provider* provider;
    ZT_Strip_Release* release;
    std::uint64_t source_id;
    std::int32_t source_flags;
    std::uint8_t reserved_44[4];
    ZT_Image_Transform transform;
    std::int32_t foreground_red;
    std::int32_t foreground_green;
    std::int32_t foreground_blue;
    std::uint8_t reserved_9c[8];
    std::uint8_t has_transparency;
    std::uint8_t reserved_a5[0x0B];
    void* user_data;
    void* context;
    std::uint8_t reserved_c0[4];
    std::uint8_t busy;
    std::uint8_t reserved_c5[3];
};

static_assert(offsetof(ZT_Image_Source, left) == 0x18);
static_assert(offsetof(ZT_Image_Source, top) == 0x1C);
static_assert(offsetof(ZT_Image_Source, right) == 0x20);
static_assert(offsetof(ZT_Image_Source, bottom) == 0x24);
static_assert(offsetof(ZT_Image_Source, provider) == 0x28);
static_assert(offsetof(ZT_Image_Source, release) == 0x30);
static_assert(offsetof(ZT_Image_Source, source_id) == 0x38);
static_assert(offsetof(ZT_Image_Source, source_flags) == 0x40);
static_assert(offsetof(ZT_Image_Source, transform) == 0x48);
static_assert(offsetof(ZT_Image_Source, foreground_red) == 0x90);
static_assert(offsetof(ZT_Image_Source, foreground_green) == 0x94);
static_assert(offsetof(ZT_Image_Source, foreground_blue) == 0x98);
static_assert(offsetof(ZT_Image_Source, has_transparency) == 0xA4);
static_assert(offsetof(ZT_Image_Source, user_data) == 0xB0);
static_assert(offsetof(ZT_Image_Source, context) == 0xB8);
static_assert(offsetof(ZT_Image_Source, busy) == 0xC4);
static_assert(sizeof(ZT_Image_Source) == 0xC8);

struct ZT_Image_Strip {
    static constexpr std::int16_t status_ok = 0;
    static constexpr std::int16_t status_bad_request = 1; // in request_status
    static constexpr std::int16_t status_no_memory = 2;   // in delivery_status

    const std::uint8_t* data; // first row of the strip
    std::uint32_t stride;     // row i starts at data + i * stride
    std::int32_t rows;
    std::int32_t width;
    std::uint8_t reserved_14[4];
    std::int16_t request_status;
    std::int16_t delivery_status;
    std::uint8_t reserved_1c[4];
};

static_assert(offsetof(ZT_Image_Strip, data) == 0x00);
static_assert(offsetof(ZT_Image_Strip, stride) == 0x08);
static_assert(offsetof(ZT_Image_Strip, request_status) == 0x18);
static_assert(offsetof(ZT_Image_Strip, delivery_status) == 0x1A);
static_assert(sizeof(ZT_Image_Strip) == 0x20);

// Rows and columns of a request, all inclusive.
struct ZT_Strip_Area {
    std::int32_t left;
    std::int32_t first_row;
    std::int32_t right;
    std::int32_t last_row;
};
static_assert(sizeof(ZT_Strip_Area) == 16);

// A value slot of a request: three bytes R, G, B for 32-bit requests, an
// int16 for the others.
struct ZT_Strip_Value {
    std::uint8_t bytes[4];

    void set_rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept {
        bytes[0] = r;
        bytes[1] = g;
        bytes[2] = b;
        bytes[3] = 0;
    }
    void set_code(std::int16_t code) noexcept {
        std::memcpy(bytes, &code, sizeof code);
        bytes[2] = bytes[3] = 0;
    }
    std::int16_t code() const noexcept {
        std::int16_t code;
        std::memcpy(&code, bytes, sizeof code);
        return code;
    }
};
static_assert(sizeof(ZT_Strip_Value) == 4);

struct ZT_Image_Strip_Request {
    static constexpr std::int32_t storage_bits = 0;  // one bit per pixel
    static constexpr std::int32_t storage_bytes = 1; // one byte per pixel
    static constexpr std::int32_t storage_words = 3; // four bytes per pixel

    ZT_Strip_Area area;       // what the source delivers
    ZT_Strip_Area valid_area; // the same again
    std::uint64_t source_id;
    std::int32_t storage_code;
    std::int32_t reserved_2c;
    std::int16_t source_flags;
    std::int16_t bits_per_pixel; // 1, 2, 8 or 32
    ZT_Strip_Value background;
    ZT_Strip_Value transparent;
    ZT_Strip_Value foreground;
    std::int64_t serial;
    const std::uint8_t* color_table; // R, G, B entries
    std::int16_t reserved_50;
    std::uint8_t reserved_52[6];
    double scale;
    ZT_Image_Transform transform;
    std::uint8_t reserved_a8;
    std::uint8_t reserved_a9[7];
    std::uint64_t reserved_b0;
    std::uint64_t reserved_b8;
    const std::int32_t* clip_points; // x, y pairs; null without a clip region
    std::int32_t clip_contour_count; // contours of the clip region
    std::uint8_t reserved_cc[4];
    const std::int32_t* clip_contour_sizes; // points of each contour
    std::uint64_t reserved_d8;
    std::int32_t reserved_e0;
    std::int16_t strip_count;
    std::int16_t strip_number; // from 1
};

static_assert(offsetof(ZT_Image_Strip_Request, area) == 0x00);
static_assert(offsetof(ZT_Image_Strip_Request, valid_area) == 0x10);
static_assert(offsetof(ZT_Image_Strip_Request, source_id) == 0x20);
static_assert(offsetof(ZT_Image_Strip_Request, storage_code) == 0x28);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_2c) == 0x2C);
static_assert(offsetof(ZT_Image_Strip_Request, source_flags) == 0x30);
static_assert(offsetof(ZT_Image_Strip_Request, bits_per_pixel) == 0x32);
static_assert(offsetof(ZT_Image_Strip_Request, background) == 0x34);
static_assert(offsetof(ZT_Image_Strip_Request, transparent) == 0x38);
static_assert(offsetof(ZT_Image_Strip_Request, foreground) == 0x3C);
static_assert(offsetof(ZT_Image_Strip_Request, serial) == 0x40);
static_assert(offsetof(ZT_Image_Strip_Request, color_table) == 0x48);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_50) == 0x50);
static_assert(offsetof(ZT_Image_Strip_Request, scale) == 0x58);
static_assert(offsetof(ZT_Image_Strip_Request, transform) == 0x60);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_a8) == 0xA8);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_b0) == 0xB0);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_b8) == 0xB8);
static_assert(offsetof(ZT_Image_Strip_Request, clip_points) == 0xC0);
static_assert(offsetof(ZT_Image_Strip_Request, clip_contour_count) == 0xC8);
static_assert(offsetof(ZT_Image_Strip_Request, clip_contour_sizes) == 0xD0);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_d8) == 0xD8);
static_assert(offsetof(ZT_Image_Strip_Request, reserved_e0) == 0xE0);
static_assert(offsetof(ZT_Image_Strip_Request, strip_count) == 0xE4);
static_assert(offsetof(ZT_Image_Strip_Request, strip_number) == 0xE6);
static_assert(sizeof(ZT_Image_Strip_Request) == 0xE8);
