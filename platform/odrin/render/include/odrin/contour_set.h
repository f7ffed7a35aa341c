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
#include <vector>

class ZT_Contour_Set_Data {
  public:
    // Never reads past point_count points or contour_count sizes; a
    // contour that would reach past the points is cut at the last point.
    bool point_inside(const ZT_Point& point) const noexcept;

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
