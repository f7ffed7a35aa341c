// Pixels through a device's own dot action, with the rendition's clip
// region tested first.
#pragma once

#include "scan_converter.h"

#include "odrin/contour_set.h"
#include "odrin/device_actions.h"
#include "odrin/renderer_data.h"

#include <cstdint>
#include <optional>

namespace odrin::render {

// The pixels a dot writes, relative to its point: columns x + left to
// x + left + width - 1, rows y + bottom to y + bottom + height - 1.
struct Dot_Footprint {
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t width;
    std::int32_t height;
};

// The device window of the current options (inclusive); the whole int32
// plane while the device has set no window.
Scan_Window device_window(const ZT_Renderer_Data& device) noexcept;

class Device_Dots final : public Span_Sink {
  public:
    // ZT_Error when there is no device or it has no enabled dot action.
    Device_Dots(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                const WCHAR* function_name);

    // `value` replaces the rendition's colour when given.
    void dot(std::int32_t x, std::int32_t y, const std::uint32_t* value = nullptr) const;
    void span(std::int32_t y, std::int32_t first_x, std::int32_t last_x) override;

    // A dot at (x, y) whatever pixels it writes; the dot action applies the
    // rendition's clip region to each of them.
    void block_dot(std::int32_t x, std::int32_t y) const;
    // A dot at (x, y) that writes only the pixels of `only` (the
    // rendition's clip region is not applied: the caller has).
    void limited_dot(std::int32_t x, std::int32_t y, const ZT_Contour_Set_Data& only) const;
    // What a dot at (x, y) writes, asked of the dot action with a clip
    // region that refuses every pixel: nothing when the action asked about
    // no pixel, or about pixels that do not make a rectangle.
    std::optional<Dot_Footprint> footprint_at(std::int32_t x, std::int32_t y) const;

    bool has_clip_region() const noexcept { return m_clip != nullptr; }
    bool clipped_away(std::int32_t x, std::int32_t y) const noexcept;

  private:
    ZT_Renderer_Data* m_owner;
    ZT_DCI_Dot_Action* m_dot;
    const ZT_Rendition& m_rendition;
    const ZT_Contour_Set_Data* m_clip;
    float m_clip_left = 0, m_clip_bottom = 0, m_clip_right = 0, m_clip_top = 0;
};

} // namespace odrin::render
