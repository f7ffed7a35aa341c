// What the driver asks an image source for: the strip format of the page's
// colour system and the request record it fills for each image.
#pragma once

#include "raster_driver.h"

#include "odrin/contour_set.h"
#include "odrin/image_source.h"

#include <array>
#include <cstdint>

// No strip is larger than this, one row at least.
inline constexpr std::int64_t strip_byte_limit = 524288;
inline constexpr std::int16_t transparent_index = 254;
inline constexpr std::uint8_t key_red = 0x2A, key_green = 0x4E, key_blue = 0x57;

// The image the driver keeps beside a strip, in the strip's format; none
// where the format uses none.
enum class Strip_Check_Image { none, indexed_8, rgb_32, bitonal };

struct Strip_Format {
    std::int16_t bits; // 1, 2, 8 or 32
    std::int32_t storage_code;
    ZT_Strip_Value background;
    ZT_Strip_Value transparent;
    ZT_Strip_Value foreground;
    const std::uint8_t* color_table; // R, G, B entries; null for 32 bits
    Strip_Check_Image check_image;
    // Transparent pixels are skipped when the source has some or the
    // rendition clips.
    bool honours_transparency;

    // Bytes of one strip row of `width` pixels.
    std::int64_t row_bytes(std::int64_t width) const noexcept;
    // Bytes the driver reads of one delivered row.
    std::int64_t data_bytes(std::int64_t width) const noexcept;
};

// The 256 colours of the device palette as R, G, B entries.
using Strip_Color_Table = std::array<std::uint8_t, 256 * 3>;

// The format for the page's colour system; ZT_Severe_Error 102 with message
// 116 for any other. The 8-bit format's colour table is written to `table`.
Strip_Format choose_strip_format(const RASTER_Driver& driver, const ZT_Image_Source& source,
                                 const ZT_Rendition& rendition, Strip_Color_Table& table);

// The next serial: from the largest value to the smallest, never 0.
void advance_image_serial(std::int32_t& serial) noexcept;

// The request's fields that stay for the whole image; the clip fields and
// the strip's rows and numbers are filled by the caller.
ZT_Image_Strip_Request fixed_request(const ZT_Image_Source& source, const Strip_Format& format,
                                     std::int32_t serial) noexcept;

// Points the request at the clip region: its points as int32 pairs in
// `pairs` (point_count of them) and its contour fields.
void set_request_clip(ZT_Image_Strip_Request& request, const ZT_Contour_Set_Data& clip,
                      std::int32_t* pairs) noexcept;
