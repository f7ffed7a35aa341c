// The resolution-colour-memory modes a plotter offers. Each entry names a
// colour system, a colour value (4 or 256 for colour, negative for grey or
// monochrome, by the framework's convention) and the resolutions it prints
// at.
#pragma once

#include "odrin/color_system.h"
#include "odrin/section.h"
#include "odrin/zt_string.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct ZT_Resolution {
    float horizontal = 0.0f; // dots per inch
    float vertical = 0.0f;
    friend bool operator==(const ZT_Resolution&, const ZT_Resolution&) = default;
};

struct ZT_ResColorMem_Entry {
    ZT_String key;
    ZT_Color_System color_system = ZT_Color_System_RGB_32;
    std::int32_t color_value = 0;
    std::vector<ZT_Resolution> resolutions;

    ZT_Color_System get_color_system() const noexcept { return color_system; }
    std::int32_t get_color_value() const noexcept { return color_value; }
    // Null outside 0 .. resolutions - 1.
    const ZT_Resolution* get_resolution(std::int32_t index) const noexcept;
};

class ZT_ResColorMem_Capabilities : public ZT_Section<ZT_ResColorMem_Capabilities> {
  public:
    // An entry of a key already present replaces it in place.
    void add_entry(const ZT_ResColorMem_Entry& entry);
    // Exact, case-sensitive; null when absent. Valid until this object
    // changes or goes.
    const ZT_ResColorMem_Entry* find_entry(std::u16string_view key) const noexcept;
    const std::vector<ZT_ResColorMem_Entry>& get_entries() const noexcept { return m_entries; }

  private:
    std::vector<ZT_ResColorMem_Entry> m_entries;
};
