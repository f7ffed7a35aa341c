// The media settings of a configured plotter.
#pragma once

#include "odrin/media_bounds.h"
#include "odrin/section.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

#include <cstdint>

// Further media settings, held as one integer state (0: none set).
class ZT_Media_Option_Settings : public ZT_Section<ZT_Media_Option_Settings> {
  public:
    explicit ZT_Media_Option_Settings(std::int32_t state = 0) noexcept : m_state(state) {}
    std::int32_t get_state() const noexcept { return m_state; }
    void set_state(std::int32_t state) noexcept { m_state = state; }

  private:
    std::int32_t m_state;
};

class ZT_Media_Configuration : public ZT_Section<ZT_Media_Configuration> {
  public:
    const ZT_String& get_media_source() const noexcept { return m_source; }
    void set_media_source(const ZT_String& name) { m_source = name; }
    const ZT_String& get_media_size() const noexcept { return m_size; }
    void set_media_size(const ZT_String& name) { m_size = name; }
    std::int32_t get_copies() const noexcept { return m_copies; }
    void set_copies(std::int32_t copies) noexcept { m_copies = copies; }
    const ZT_Media_Bounds& get_printable_bounds() const noexcept { return m_bounds; }
    void set_printable_bounds(const ZT_Media_Bounds& bounds) noexcept { m_bounds = bounds; }

    // Null until options are set.
    ZT_Smart_Pointer<ZT_Media_Option_Settings> get_option_settings() const noexcept {
        return m_options;
    }
    // Keeps a copy (null clears); ZT_Error 100 when it cannot be made.
    void set_option_settings(const ZT_Media_Option_Settings* options);

    // Deep: the copy holds its own option settings.
    ZT_Media_Configuration* clone() const override;

  private:
    ZT_String m_source;
    ZT_String m_size;
    std::int32_t m_copies = 1;
    ZT_Media_Bounds m_bounds;
    ZT_Smart_Pointer<ZT_Media_Option_Settings> m_options;
};
