/*
 * Wraps a device's dot action so that pixels, spans and limited dots reach it through one object,
 * which holds the action, its owner and the rendition's clip region as fixed at construction.
 * Spans without a clip region call the action directly. With a clip region, each pixel is first
 * tested against the region's bounding box and then against the region itself. footprint_at runs
 * the action once against a Clip_Probe and turns the pixels it asked about into a rectangle
 * relative to the dot.
 */
#include "device_dots.h"

#include "clip_probe.h"
#include "render_errors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace odrin::render {

namespace {

// The packed store in Dot_Point relies on x at offset 0, y at offset 4 and little-endian order, so
// the low 32 bits land in x.
static_assert(offsetof(ZT_DCI_Point, x) == 0 && offsetof(ZT_DCI_Point, y) == 4 &&
              std::endian::native == std::endian::little);

// The point handed to a dot action, its x and y stored at once: an action
// that reads both in one load right after the call would otherwise wait
// for two separate stores to reach the cache.
class Dot_Point {
  public:
    explicit Dot_Point(std::int32_t x, std::int32_t y) noexcept { move_to(x, y); }
    void move_to(std::int32_t x, std::int32_t y) noexcept {
        const std::uint64_t xy =
            static_cast<std::uint32_t>(x) | std::uint64_t{static_cast<std::uint32_t>(y)} << 32;
        std::memcpy(static_cast<void*>(&m_point), &xy, sizeof xy);
    }
    const ZT_DCI_Point& get() const noexcept { return m_point; }

  private:
    ZT_DCI_Point m_point; // z stays 0
};

} // namespace

Scan_Window device_window(const ZT_Renderer_Data& device) noexcept {
    const ZT_Renderer_Options& options = device.get_current_renderer_options();
    const ZT_Int_XY origin = options.window_origin();
    const ZT_Int_XY size = options.window_size();
    // A window with no positive extent counts as unset and yields the whole int32 plane.
    if (size.x <= 0 || size.y <= 0)
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
    // Clamps instead of wrapping: start 2147483600 with extent 100 ends at 2147483647.
    const auto end = [](std::int32_t start, std::int32_t extent) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t(start) + extent, std::numeric_limits<std::int32_t>::max()));
    };
    return {origin.x, origin.y, end(origin.x, size.x), end(origin.y, size.y)};
}

Device_Dots::Device_Dots(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                         const WCHAR* function_name)
    : m_owner(device), m_dot(nullptr), m_rendition(rendition), m_clip(rendition.get_clip_region()) {
    if (!device)
        throw_render_error(invalid_data, function_name, u"no device");
    const auto& entry = device->get_device_actions().dci_dot;
    if (!entry.enabled || !entry.function)
        throw_render_error(invalid_data, function_name, u"the device has no dot action");
    m_dot = entry.function;
    // An owner named by the action entry is passed to the action instead of the device.
    if (entry.owner)
        m_owner = entry.owner;

    // The clip region's bounds spare the full test for most pixels outside.
    if (m_clip && m_clip->points && m_clip->point_count > 0) {
        // Seeded from the first point, so the box is exact; with no points the bounds stay zero.
        m_clip_left = m_clip_right = m_clip->points[0].x;
        m_clip_bottom = m_clip_top = m_clip->points[0].y;
        for (std::int32_t i = 1; i < m_clip->point_count; ++i) {
            m_clip_left = std::min(m_clip_left, m_clip->points[i].x);
            m_clip_right = std::max(m_clip_right, m_clip->points[i].x);
            m_clip_bottom = std::min(m_clip_bottom, m_clip->points[i].y);
            m_clip_top = std::max(m_clip_top, m_clip->points[i].y);
        }
    }
}

bool Device_Dots::clipped_away(std::int32_t x, std::int32_t y) const noexcept {
    if (!m_clip)
        return false;
    const ZT_Point point{float(x), float(y), 0.0f};
    // Outside the box is outside the region, so the full contour test runs only for pixels inside
    // it.
    if (point.x < m_clip_left || point.x > m_clip_right || point.y < m_clip_bottom ||
        point.y > m_clip_top)
        return true;
    return !m_clip->point_inside(point);
}

void Device_Dots::dot(std::int32_t x, std::int32_t y, const std::uint32_t* value) const {
    if (clipped_away(x, y))
        return;
    m_dot(m_owner, m_rendition, Dot_Point(x, y).get(), value);
}

void Device_Dots::span(std::int32_t y, std::int32_t first_x, std::int32_t last_x) {
    if (m_clip) {
        // A 64-bit counter lets last_x be INT32_MAX without the loop wrapping.
        for (std::int64_t x = first_x; x <= last_x; ++x)
            dot(static_cast<std::int32_t>(x), y);
        return;
    }
    // Straight to the action: the hot loop of every large fill.
    Dot_Point point(first_x, y);
    // The increment comes only after the last_x check, so x never steps past last_x and cannot
    // overflow at INT32_MAX.
    for (std::int32_t x = first_x;; point.move_to(++x, y)) {
        m_dot(m_owner, m_rendition, point.get(), nullptr);
        if (x == last_x)
            break;
    }
}

} // namespace odrin::render

namespace odrin::render {

void Device_Dots::block_dot(std::int32_t x, std::int32_t y) const {
    m_dot(m_owner, m_rendition, Dot_Point(x, y).get(), nullptr);
}

void Device_Dots::limited_dot(std::int32_t x, std::int32_t y,
                              const ZT_Contour_Set_Data& only) const {
    // A copy carries the replacement clip region, leaving the shared rendition unchanged.
    ZT_Rendition limited = m_rendition;
    limited.set_clip_region(&only);
    m_dot(m_owner, limited, Dot_Point(x, y).get(), nullptr);
}

std::optional<Dot_Footprint> Device_Dots::footprint_at(std::int32_t x, std::int32_t y) const {
    const Clip_Probe probe;
    limited_dot(x, y, probe.region());
    const std::span<const ZT_Point> asked = probe.asked();
    // No pixel asked means the action ignored the clip region; overflow means it asked about more
    // than the 64 noted points.
    if (asked.empty() || probe.overflowed())
        return std::nullopt;
    float left = asked[0].x, right = asked[0].x, bottom = asked[0].y, top = asked[0].y;
    for (const ZT_Point& point : asked) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    // Offsets are relative to the dot: points spanning x 9..10 and y 4..5 for a dot at (10, 5)
    // give left -1, bottom -1, width 2, height 2.
    const Dot_Footprint footprint{
        static_cast<std::int32_t>(left) - x, static_cast<std::int32_t>(bottom) - y,
        static_cast<std::int32_t>(right - left) + 1, static_cast<std::int32_t>(top - bottom) + 1};
    // Each pixel of the rectangle once, nothing else.
    if (std::int64_t{footprint.width} * footprint.height != std::int64_t(asked.size()))
        return std::nullopt;
    // With the count equal to the area (at most 64), whole coordinates and no repeats mean every
    // pixel of the rectangle was asked once, and each bit index stays below 64.
    std::uint64_t seen = 0;
    for (const ZT_Point& point : asked) {
        const float column = point.x - left, row = point.y - bottom;
        const auto bit = static_cast<int>(row) * footprint.width + static_cast<int>(column);
        if (column != std::trunc(column) || row != std::trunc(row) || (seen >> bit & 1u) != 0)
            return std::nullopt;
        seen |= std::uint64_t{1} << bit;
    }
    return footprint;
}

} // namespace odrin::render
