// Pixels through a device's own dot action, with the rendition's clip
// region tested first.
#pragma once

#include "scan_converter.h"

#include "odrin/contour_set.h"
#include "odrin/device_actions.h"
#include "odrin/renderer_data.h"

#include <cstdint>

namespace odrin::render {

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

  private:
    bool clipped_away(std::int32_t x, std::int32_t y) const noexcept;

    ZT_Renderer_Data* m_owner;
    ZT_DCI_Dot_Action* m_dot;
    const ZT_Rendition& m_rendition;
    const ZT_Contour_Set_Data* m_clip;
    float m_clip_left = 0, m_clip_bottom = 0, m_clip_right = 0, m_clip_top = 0;
};

} // namespace odrin::render
