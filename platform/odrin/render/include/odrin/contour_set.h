// A clip region: a set of closed contours in device coordinates.
//
// The record has the renderer's fixed layout. The points of all contours
// lie one after the other; the contour sizes say how many belong to each.
// Without contour sizes (count 0 or no array) the points form one contour.
// A point is inside when it lies inside an odd number of contours or on a
// contour's edge.
#pragma once

#include "odrin/draw_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

class ZT_Contour_Set_Data {
  public:
    // Never reads past point_count points or contour_count sizes; a
    // contour that would reach past the points is cut at the last point.
    bool point_inside(const ZT_Point& point) const noexcept;
    // The test by the contours alone.
    bool inside_contours(const ZT_Point& point) const noexcept;

    std::uint8_t reserved_00[0x18];
    std::int32_t contour_count; // entries of contour_sizes
    std::uint8_t reserved_1c[4];
    const std::int32_t* contour_sizes; // points of each contour
    const ZT_Point* points;            // x, y, z floats
    std::uint8_t reserved_30[0x0C];
    std::int32_t point_count;
};

static_assert(offsetof(ZT_Contour_Set_Data, contour_count) == 0x18);
static_assert(offsetof(ZT_Contour_Set_Data, contour_sizes) == 0x20);
static_assert(offsetof(ZT_Contour_Set_Data, points) == 0x28);
static_assert(offsetof(ZT_Contour_Set_Data, point_count) == 0x3C);
static_assert(sizeof(ZT_Contour_Set_Data) == 0x40);

// The renderer's own small clip regions (the pixels of one block dot) carry
// their pixels as a mask beside their contours, in the record's first
// reserved bytes, so that a drawing action's test of each pixel is an
// inline bit test. The mask is tagged with the record's own address: a copy
// of the record, or any record made elsewhere, is tested by its contours.
// The renderer alone writes masks.
namespace odrin::render {

// Bytes 0-7: the record's address; 8-15: the bits, bit row * 8 + column
// for pixel (left + column, bottom + row); 16-19 and 20-23: left and
// bottom as floats. Each field is written and read on its own, so that a
// read never waits for a wider or a narrower write to reach the cache.
class Pixel_Mask {
  public:
    static constexpr int side = 8;
    // Corners further out than this do not fit a float exactly.
    static constexpr std::int64_t largest_corner = (std::int64_t{1} << 24) - side;

    // Tags the record with the mask; an untagged record (zero reserved
    // bytes, or a copy) carries none.
    static void tag(ZT_Contour_Set_Data& region, std::uint64_t bits, float left,
                    float bottom) noexcept {
        const ZT_Contour_Set_Data* self = &region;
        std::memcpy(region.reserved_00 + self_at, &self, sizeof self);
        std::memcpy(region.reserved_00 + bits_at, &bits, sizeof bits);
        std::memcpy(region.reserved_00 + left_at, &left, sizeof left);
        std::memcpy(region.reserved_00 + bottom_at, &bottom, sizeof bottom);
    }

    // The answer for a pixel of the record's mask; none when the record
    // carries no mask or the point is no pixel of its square.
    static std::optional<bool> pixel_inside(const ZT_Contour_Set_Data& region,
                                            const ZT_Point& point) noexcept {
        if (field<const ZT_Contour_Set_Data*>(region, self_at) != &region)
            return std::nullopt;
        const float column = point.x - field<float>(region, left_at);
        const float row = point.y - field<float>(region, bottom_at);
        if (!(column >= 0.0f && column < float{side} && row >= 0.0f && row < float{side}))
            return std::nullopt;
        const auto c = static_cast<int>(column), r = static_cast<int>(row);
        if (float(c) != column || float(r) != row)
            return std::nullopt;
        return (field<std::uint64_t>(region, bits_at) >> (r * side + c) & 1u) != 0;
    }

  private:
    static constexpr std::size_t self_at = 0, bits_at = 8, left_at = 16, bottom_at = 20;

    template <class Field>
    static Field field(const ZT_Contour_Set_Data& region, std::size_t at) noexcept {
        Field value;
        std::memcpy(&value, region.reserved_00 + at, sizeof value);
        return value;
    }
};

} // namespace odrin::render
static_assert(sizeof(void*) == 8 && sizeof(ZT_Contour_Set_Data::reserved_00) >= 24);

inline bool ZT_Contour_Set_Data::point_inside(const ZT_Point& point) const noexcept {
    if (const std::optional<bool> inside = odrin::render::Pixel_Mask::pixel_inside(*this, point))
        return *inside;
    return inside_contours(point);
}

// Owns the points and sizes of a clip region and the record that shows them.
class ZT_Contour_Set {
  public:
    ZT_Contour_Set() noexcept;
    // One contour per entry.
    explicit ZT_Contour_Set(const std::vector<std::vector<ZT_Point>>& contours);

    ZT_Contour_Set(const ZT_Contour_Set&) = delete;
    ZT_Contour_Set& operator=(const ZT_Contour_Set&) = delete;

    void add_contour(const std::vector<ZT_Point>& contour);

    const ZT_Contour_Set_Data& data() const noexcept { return m_data; }

  private:
    void refresh() noexcept;

    std::vector<ZT_Point> m_points;
    std::vector<std::int32_t> m_sizes;
    ZT_Contour_Set_Data m_data{};
};
