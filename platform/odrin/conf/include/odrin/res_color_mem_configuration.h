// The resolution-colour-memory mode of a configured plotter: the selected
// entry of the capabilities, the selected resolution within it, and the
// current setting, a copy of that entry's colour value and resolution that
// can be read without the capabilities.
#pragma once

#include "odrin/res_color_mem_capabilities.h"
#include "odrin/section.h"
#include "odrin/zt_string.h"

#include <cstdint>

struct ZT_ResColorMem_Setting {
    std::int32_t color_value = 0;
    ZT_Resolution resolution;

    std::int32_t get_color_value() const noexcept { return color_value; }
    const ZT_Resolution& get_resolution() const noexcept { return resolution; }
    friend bool operator==(const ZT_ResColorMem_Setting&, const ZT_ResColorMem_Setting&) = default;
};

class ZT_ResColorMem_Configuration : public ZT_Section<ZT_ResColorMem_Configuration> {
  public:
    const ZT_String& get_selected_entry() const noexcept { return m_entry_key; }
    std::int32_t get_selected_resolution() const noexcept { return m_resolution_index; }
    const ZT_ResColorMem_Setting& get_current_setting() const noexcept { return m_setting; }

    // Selects resolution `resolution_index` of `entry` and copies its
    // values into the current setting; false, nothing changed, when the
    // entry has no such resolution.
    bool select(const ZT_ResColorMem_Entry& entry, std::int32_t resolution_index);
    // Sets the three parts as given (for a stored configuration).
    void set_selection(const ZT_String& entry_key, std::int32_t resolution_index,
                       const ZT_ResColorMem_Setting& setting);

  private:
    ZT_String m_entry_key;
    std::int32_t m_resolution_index = 0;
    ZT_ResColorMem_Setting m_setting;
};
