/*
 * Turns a rectangle of an RGBA source image into the packed bytes of one strip: 1-bit, 2- or 8-bit
 * bytes, or 32-bit words. write_strip checks the area, format, size and clip before writing
 * anything. It then walks rows from the highest row number down, and Pixel_Reader classes each
 * pixel as colour, foreground, background or transparent. Each pixel stores its own colour, its
 * nearest colour-table entry, or the request's value for its kind.
 */
#include "strip_writer.h"

#include "odrin/contour_set.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace odrin::render {
namespace {

constexpr std::int64_t clip_point_limit = std::int64_t(1) << 20;

enum class Pixel_Kind { colour, foreground, background, transparent };

struct Format {
    std::int32_t bits;
    std::int64_t stride;
};

// Rows are padded to four bytes: for width 10 the 1-bit stride is (10+31)/32*4 = 4, the byte
// stride is 12 and the word stride is 40. Any other pair of storage code and bits is refused.
std::optional<Format> format_of(const ZT_Image_Strip_Request& request, std::int64_t width) {
    const std::int64_t byte_rows = (width + 3) / 4 * 4;
    if (request.storage_code == ZT_Image_Strip_Request::storage_bits && request.bits_per_pixel == 1)
        return Format{1, (width + 31) / 32 * 4};
    if (request.storage_code == ZT_Image_Strip_Request::storage_bytes &&
        (request.bits_per_pixel == 2 || request.bits_per_pixel == 8))
        return Format{request.bits_per_pixel, byte_rows};
    if (request.storage_code == ZT_Image_Strip_Request::storage_words &&
        request.bits_per_pixel == 32)
        return Format{32, width * 4};
    return std::nullopt;
}

// The clip region of the request, in device coordinates.
std::string clip_of(const ZT_Image_Strip_Request& request, std::unique_ptr<ZT_Contour_Set>& clip) {
    if (!request.clip_points)
        return {};
    if (request.clip_contour_count <= 0 || !request.clip_contour_sizes)
        return "clip points without contour sizes";
    std::int64_t total = 0;
    for (std::int32_t c = 0; c < request.clip_contour_count; ++c) {
        if (request.clip_contour_sizes[c] < 0)
            return "negative clip contour size";
        total += request.clip_contour_sizes[c];
        if (total > clip_point_limit)
            return "too many clip points";
    }
    clip = std::make_unique<ZT_Contour_Set>();
    const std::int32_t* pair = request.clip_points;
    for (std::int32_t c = 0; c < request.clip_contour_count; ++c) {
        std::vector<ZT_Point> contour;
        // Points are x,y pairs of ints, so the pointer steps by two per point.
        for (std::int32_t i = 0; i < request.clip_contour_sizes[c]; ++i, pair += 2)
            contour.push_back({float(pair[0]), float(pair[1]), 0.0f});
        clip->add_contour(contour);
    }
    return {};
}

class Pixel_Reader {
  public:
    Pixel_Reader(const Strip_Image& image, const ZT_Contour_Set* clip)
        : m_image(image), m_clip(clip) {}

    const std::uint8_t* rgba(std::int32_t column, std::int32_t row) const noexcept {
        const std::int64_t line = m_image.record.bottom - std::int64_t(row);
        const std::int64_t x = std::int64_t(column) - m_image.record.left;
        return m_image.rgba + (line * m_image.width + x) * 4;
    }

    // Transparency is tested first: zero alpha with the transparency flag, or a pixel outside the
    // clip. Colour is kept unless levels are wanted or the image is two-level. Otherwise weighted
    // luminance decides: (200,200,200) gives 200, background, and (255,0,0) gives 76, foreground.
    Pixel_Kind kind(std::int32_t column, std::int32_t row, bool levels) const noexcept {
        const std::uint8_t* p = rgba(column, row);
        if ((m_image.record.has_transparency == 1 && p[3] == 0) || outside_clip(column, row))
            return Pixel_Kind::transparent;
        if (!levels && !m_image.two_level)
            return Pixel_Kind::colour;
        const int luminance = (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100;
        return luminance < 128 ? Pixel_Kind::foreground : Pixel_Kind::background;
    }

  private:
    bool outside_clip(std::int32_t column, std::int32_t row) const noexcept {
        // Without a clip nothing is outside. Otherwise the pixel is mapped through the source's
        // affine transform into device space and tested against the clip contours.
        if (!m_clip)
            return false;
        const double* m = m_image.record.transform.m;
        const ZT_Point device{float(m[0] * column + m[1] * row + m[2]),
                              float(m[3] * column + m[4] * row + m[5]), 0.0f};
        return !m_clip->data().point_inside(device);
    }

    const Strip_Image& m_image;
    const ZT_Contour_Set* m_clip;
};

// Uses squared RGB distance over a 768-byte table. The strict < keeps the lowest index on ties,
// and an exact match stops the search.
std::uint8_t nearest_entry(const std::uint8_t* table, const std::uint8_t* rgb) noexcept {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 256 && best_distance != 0; ++i) {
        long distance = 0;
        for (int c = 0; c < 3; ++c) {
            const long d = long(table[i * 3 + c]) - rgb[c];
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

const ZT_Strip_Value& value_of(const ZT_Image_Strip_Request& request, Pixel_Kind kind) noexcept {
    // Colour pixels get the background value. 1- and 2-bit strips never see colour, and 8- and
    // 32-bit strips ignore the value for it.
    return kind == Pixel_Kind::transparent  ? request.transparent
           : kind == Pixel_Kind::foreground ? request.foreground
                                            : request.background;
}

} // namespace

std::string write_strip(const Strip_Image& image, const ZT_Image_Strip_Request& request,
                        std::uint32_t byte_limit, Strip_Bytes& out) {
    const ZT_Image_Source& record = image.record;
    const ZT_Strip_Area& area = request.area;
    if (area.left < record.left || area.right > record.right || area.left > area.right)
        return "columns outside the source rectangle";
    if (area.first_row < record.top || area.last_row > record.bottom ||
        area.first_row > area.last_row)
        return "rows outside the source rectangle";
    const std::int64_t width = std::int64_t(area.right) - area.left + 1;
    const std::int64_t rows = std::int64_t(area.last_row) - area.first_row + 1;
    const std::optional<Format> format = format_of(request, width);
    if (!format)
        return "unknown storage code and bits";
    // A single-row strip may exceed the limit.
    if (rows > 1 && rows * format->stride > byte_limit)
        return "strip larger than the limit";
    // A two-level image needs no table, because its pixels are always classed as foreground,
    // background or transparent.
    if (format->bits == 8 && !image.two_level && !request.color_table)
        return "8-bit request without a colour table";
    std::unique_ptr<ZT_Contour_Set> clip;
    if (std::string fault = clip_of(request, clip); !fault.empty())
        return fault;

    try {
        // Zero-filled because the 1-bit case only sets bits.
        out.bytes.assign(static_cast<std::size_t>(rows * format->stride), 0);
    } catch (const std::bad_alloc&) {
        return "no memory for the strip";
    }
    out.stride = static_cast<std::uint32_t>(format->stride);
    out.rows = static_cast<std::int32_t>(rows);
    out.width = static_cast<std::int32_t>(width);

    const Pixel_Reader reader(image, clip.get());
    // For 1 and 2 bits every pixel is classed as a level, never as colour.
    const bool levels = format->bits <= 2;
    // Neighbouring pixels mostly share a colour.
    std::uint8_t last_rgb[3] = {};
    // Empty until the first lookup; the cache is kept across rows.
    std::optional<std::uint8_t> last_index;
    for (std::int64_t i = 0; i < rows; ++i) {
        const auto row = static_cast<std::int32_t>(area.last_row - i);
        std::uint8_t* line = out.bytes.data() + i * format->stride;
        for (std::int64_t j = 0; j < width; ++j) {
            const auto column = static_cast<std::int32_t>(area.left + j);
            const Pixel_Kind kind = reader.kind(column, row, levels);
            const std::uint8_t* rgba = reader.rgba(column, row);
            const ZT_Strip_Value& value = value_of(request, kind);
            switch (format->bits) {
            case 1:
                // Bits are packed high bit first: j=10 sets 0x20 in byte 1.
                if (value.code() & 1)
                    line[j >> 3] |= std::uint8_t(0x80u >> (j & 7));
                break;
            case 2:
                // Each 2-bit pixel takes a whole byte holding the value's code.
                line[j] = static_cast<std::uint8_t>(value.code());
                break;
            case 8:
                if (kind != Pixel_Kind::colour) {
                    line[j] = static_cast<std::uint8_t>(value.code());
                } else {
                    if (!last_index || std::memcmp(last_rgb, rgba, 3) != 0) {
                        std::memcpy(last_rgb, rgba, 3);
                        last_index = nearest_entry(request.color_table, rgba);
                    }
                    line[j] = *last_index;
                }
                break;
            default: {
                std::uint8_t* pixel = line + j * 4;
                if (kind == Pixel_Kind::colour) {
                    std::copy(rgba, rgba + 4, pixel);
                } else {
                    std::copy(value.bytes, value.bytes + 3, pixel);
                    // Non-colour pixels take the value's three bytes, with alpha 0 when
                    // transparent and 255 otherwise.
                    pixel[3] = kind == Pixel_Kind::transparent ? 0 : 255;
                }
            }
            }
        }
    }
    return {};
}

} // namespace odrin::render
