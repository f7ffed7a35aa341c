/*
 * Builds what the driver asks an image source for, image by image. choose_strip_format picks, from
 * the driver's colour system, the strip's pixel depth, storage code, background, transparent and
 * foreground values, colour table and check image. fixed_request copies that format and the
 * source's fields into a zeroed request, and set_request_clip then adds the clip region to it.
 * row_bytes and data_bytes give the padded size of a strip row and the unpadded part of a
 * delivered row that is read. advance_image_serial steps the serial that fixed_request stamps on a
 * request.
 */
#include "strip_request.h"

#include "draw_frame.h"
#include "pixel_rules.h"

#include <cstring>
#include <limits>

namespace {

// Colour tables of the bitonal formats, three bytes per code: code 0 is white and 1 is black; with
// 2 bits, codes 2 and 3 are white as well.
constexpr std::uint8_t white_black[] = {255, 255, 255, 0, 0, 0};
constexpr std::uint8_t white_black_white_white[] = {255, 255, 255, 0,   0,   0,
                                                    255, 255, 255, 255, 255, 255};

ZT_Strip_Value code_value(std::int16_t code) noexcept {
    ZT_Strip_Value value{};
    value.set_code(code);
    return value;
}

ZT_Strip_Value rgb_value(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept {
    ZT_Strip_Value value{};
    value.set_rgb(red, green, blue);
    return value;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::int64_t round_up_to_4(std::int64_t bytes) noexcept {
    return (bytes + 3) / 4 * 4;
}

Strip_Format indexed_format(const RASTER_Driver& driver, const ZT_Rendition& rendition,
                            bool honours, Strip_Color_Table& table) {
    // Entry i of the device palette goes to bytes 3i to 3i+2. The format points into this
    // caller-owned table, so the table must outlive the format.
    for (std::int32_t i = 0; i < ZT_Palette::entry_count; ++i) {
        const RGB_Bytes rgb = rgb_of_palette_entry(driver.m_palette.get_entry(i));
        table[i * 3] = rgb.red;
        table[i * 3 + 1] = rgb.green;
        table[i * 3 + 2] = rgb.blue;
    }
    // Index 254 is kept for transparent pixels, and the rendition's colour index draws the
    // foreground. The 8-bit check image is kept whether or not transparency is honoured.
    return {8,
            ZT_Image_Strip_Request::storage_bytes,
            code_value(0),
            code_value(transparent_index),
            code_value(rendition.get_color_index()),
            table.data(),
            Strip_Check_Image::indexed_8,
            honours};
}

Strip_Format rgb_format(const RASTER_Driver& driver, const ZT_Image_Source& source, bool honours) {
    // The background bytes come from the driver's colour word, low byte first: 0x00FF8000 sends
    // red 0x00, green 0x80 and blue 0xFF. A 32-bit check image is kept only when transparency is
    // not honoured.
    const auto background = static_cast<std::uint32_t>(driver.m_background_color);
    return {32,
            ZT_Image_Strip_Request::storage_words,
            rgb_value(static_cast<std::uint8_t>(background),
                      static_cast<std::uint8_t>(background >> 8),
                      static_cast<std::uint8_t>(background >> 16)),
            rgb_value(key_red, key_green, key_blue),
            rgb_value(static_cast<std::uint8_t>(source.foreground_red),
                      static_cast<std::uint8_t>(source.foreground_green),
                      static_cast<std::uint8_t>(source.foreground_blue)),
            nullptr,
            honours ? Strip_Check_Image::none : Strip_Check_Image::rgb_32,
            honours};
}

// One bit per pixel cannot tell transparent pixels from the background, so
// it is asked for only when nothing can be transparent; otherwise two bits.
Strip_Format bitonal_format(const RASTER_Driver& driver, bool honours) {
    const bool coloured_background =
        (static_cast<std::uint32_t>(driver.m_background_color) & rgb_mask) != 0;
    // One bit per pixel, packed, only when the background has bits under rgb_mask and nothing is
    // transparent. Code 0 then serves as both background and transparent, and 1 is the foreground.
    if (coloured_background && !honours)
        return {1,
                ZT_Image_Strip_Request::storage_bits,
                code_value(0),
                code_value(0),
                code_value(1),
                white_black,
                Strip_Check_Image::bitonal,
                honours};
    // Two bits, one byte per pixel, and 0 is transparent. With a coloured background, background
    // is 2 (white) and foreground is 1 (black); otherwise background is 1 (black) and foreground
    // is 2 (white).
    return {2,
            ZT_Image_Strip_Request::storage_bytes,
            code_value(coloured_background ? 2 : 1),
            code_value(0),
            code_value(coloured_background ? 1 : 2),
            white_black_white_white,
            Strip_Check_Image::none,
            honours};
}

} // namespace

// Strip rows are padded to 4 bytes. At 1 bit, 32 pixels share a word, so width 33 takes 8 bytes.
// At 2 and 8 bits each pixel takes a byte, so width 5 takes 8.
std::int64_t Strip_Format::row_bytes(std::int64_t width) const noexcept {
    switch (bits) {
    case 1:
        return (width + 31) / 32 * 4;
    case 32:
        return width * 4;
    default:
        return round_up_to_4(width);
    }
}

// No padding here: width 33 reads 5 bytes at 1 bit, 33 bytes at 2 or 8 bits, and 132 bytes at 32
// bits.
std::int64_t Strip_Format::data_bytes(std::int64_t width) const noexcept {
    switch (bits) {
    case 1:
        return (width + 7) / 8;
    case 32:
        return width * 4;
    default:
        return width;
    }
}

Strip_Format choose_strip_format(const RASTER_Driver& driver, const ZT_Image_Source& source,
                                 const ZT_Rendition& rendition, Strip_Color_Table& table) {
    // Transparency is honoured when the source reports exactly 1 for has_transparency or when the
    // rendition has a clip region.
    const bool honours = source.has_transparency == 1 || rendition.get_clip_region() != nullptr;
    switch (driver.m_color_system) {
    case ZT_Color_System_Indexed_8:
        return indexed_format(driver, rendition, honours, table);
    case ZT_Color_System_RGB_32:
        return rgb_format(driver, source, honours);
    case ZT_Color_System_Bitonal:
        return bitonal_format(driver, honours);
    default:
        raise_color_system_error(u"raster_plotter_draw_dci_ism_image");
    }
}

// Past the largest int32 the serial wraps to the smallest, and 0 is skipped, so -1 steps to 1.
void advance_image_serial(std::int32_t& serial) noexcept {
    serial = serial == std::numeric_limits<std::int32_t>::max()
                 ? std::numeric_limits<std::int32_t>::min()
                 : serial + 1;
    if (serial == 0)
        serial = 1;
}

ZT_Image_Strip_Request fixed_request(const ZT_Image_Source& source, const Strip_Format& format,
                                     std::int32_t serial) noexcept {
    ZT_Image_Strip_Request request;
    // Zeroing first leaves every field not set below, such as the clip fields and the strip's
    // rows, at 0 or null until the caller fills them.
    std::memset(&request, 0, sizeof request);
    request.source_id = source.source_id;
    request.storage_code = format.storage_code;
    request.source_flags = static_cast<std::int16_t>(source.source_flags);
    request.bits_per_pixel = format.bits;
    request.background = format.background;
    request.transparent = format.transparent;
    request.foreground = format.foreground;
    request.serial = serial;
    request.color_table = format.color_table;
    request.scale = 1.0;
    request.transform = source.transform;
    return request;
}

void set_request_clip(ZT_Image_Strip_Request& request, const ZT_Contour_Set_Data& clip,
                      std::int32_t* pairs) noexcept {
    // Each point is rounded to whole pixels, and a null point array writes no pairs. `pairs` needs
    // 2 × point_count ints. The request keeps pointers to it and to contour_sizes, so both must
    // outlive any use of the request.
    for (std::int32_t i = 0; i < clip.point_count && clip.points; ++i) {
        pairs[2 * i] = rounded_pixel(clip.points[i].x);
        pairs[2 * i + 1] = rounded_pixel(clip.points[i].y);
    }
    request.clip_points = pairs;
    request.clip_contour_count = clip.contour_count;
    request.clip_contour_sizes = clip.contour_sizes;
}
