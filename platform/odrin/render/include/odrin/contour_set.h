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

struct Pixel_Mask {
    const ZT_Contour_Set_Data* self;
    std::uint64_t bits; // bit row * 8 + column is pixel (left + column, bottom + row)
    float left;
    float bottom;

    static constexpr int side = 8;
    // Corners further out than this do not fit a float exactly.
    static constexpr std::int64_t largest_corner = (std::int64_t{1} << 24) - side;

    // The record's mask; none when it carries none.
    static std::optional<Pixel_Mask> of(const ZT_Contour_Set_Data& region) noexcept {
        Pixel_Mask mask;
        std::memcpy(&mask, region.reserved_00, sizeof mask);
        if (mask.self != &region)
            return std::nullopt;
        return mask;
    }
    // Tags the record with the mask; an untagged record carries none.
    static void tag(ZT_Contour_Set_Data& region, std::uint64_t bits, float left,
                    float bottom) noexcept {
        const Pixel_Mask mask{&region, bits, left, bottom};
        std::memcpy(region.reserved_00, &mask, sizeof mask);
    }
    static void untag(ZT_Contour_Set_Data& region) noexcept {
        std::memset(region.reserved_00, 0, sizeof(Pixel_Mask));
    }

    // The answer for a pixel of the mask's square; none for any other point.
    std::optional<bool> pixel_inside(const ZT_Point& point) const noexcept {
        const float column = point.x - left, row = point.y - bottom;
        if (!(column >= 0.0f && column < float{side} && row >= 0.0f && row < float{side}))
            return std::nullopt;
        const auto c = static_cast<int>(column), r = static_cast<int>(row);
        if (float(c) != column || float(r) != row)
            return std::nullopt;
        return (bits >> (r * side + c) & 1u) != 0;
    }
};
} // namespace odrin::render
static_assert(sizeof(odrin::render::Pixel_Mask) <= sizeof(ZT_Contour_Set_Data::reserved_00));

inline bool ZT_Contour_Set_Data::point_inside(const ZT_Point& point) const noexcept {
    if (const auto mask = odrin::render::Pixel_Mask::of(*this))
        if (const std::optional<bool> inside = mask->pixel_inside(point))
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
