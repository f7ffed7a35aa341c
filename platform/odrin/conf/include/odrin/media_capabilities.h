// The media a plotter offers: its sources, its sizes (each naming the media
// description that gives its units) and the media descriptions.
#pragma once

#include "odrin/media_bounds.h"
#include "odrin/section.h"
#include "odrin/zt_string.h"

#include <string_view>
#include <vector>

struct ZT_Media_Size {
    ZT_String name;             // as the configuration names it
    ZT_String description_name; // the ZT_Media_Description it belongs to
    ZT_Media_Bounds printable_bounds;
};

struct ZT_Media_Description {
    ZT_String name;
    bool units_in_mm = true; // false: the bounds are device pixels
};

class ZT_Media_Capabilities : public ZT_Section<ZT_Media_Capabilities> {
  public:
    // Adding a name already present replaces that entry in place.
    void add_media_source(const ZT_String& name);
    void add_media_size(const ZT_Media_Size& size);
    void add_media_description(const ZT_Media_Description& description);

    // Exact, case-sensitive lookups; null when absent. The pointer stays
    // valid until this object changes or goes.
    const ZT_Media_Size* find_media_size(std::u16string_view name) const noexcept;
    const ZT_Media_Description* find_media_description(std::u16string_view name) const noexcept;
    bool offers_media_source(std::u16string_view name) const noexcept;

    // In the order added.
    const std::vector<ZT_String>& get_media_sources() const noexcept { return m_sources; }
    const std::vector<ZT_Media_Size>& get_media_sizes() const noexcept { return m_sizes; }
    const std::vector<ZT_Media_Description>& get_media_descriptions() const noexcept {
        return m_descriptions;
    }

  private:
    std::vector<ZT_String> m_sources;
    std::vector<ZT_Media_Size> m_sizes;
    std::vector<ZT_Media_Description> m_descriptions;
};
