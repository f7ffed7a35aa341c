// Resolution-colour-memory capabilities and configuration.
#include "odrin/res_color_mem_capabilities.h"
#include "odrin/res_color_mem_configuration.h"

#include "named_list.h"

namespace {

// Keeps resolution-colour-memory entries by key, replacing any entry whose key is already present,
// and records which entry and resolution a configuration has selected. select checks the
// resolution index through get_resolution before storing anything, while set_selection stores its
// arguments unchecked.
const ZT_String& entry_key(const ZT_ResColorMem_Entry& entry) {
    return entry.key;
}

} // namespace

const ZT_Resolution* ZT_ResColorMem_Entry::get_resolution(std::int32_t index) const noexcept {
    // Negative indices, and indices at or past the count, give null. With two resolutions, 0 and 1
    // are valid and 2 is not.
    if (index < 0 || static_cast<std::size_t>(index) >= resolutions.size())
        return nullptr;
    return &resolutions[static_cast<std::size_t>(index)];
}

void ZT_ResColorMem_Capabilities::add_entry(const ZT_ResColorMem_Entry& entry) {
    odrin::conf::add_named(m_entries, entry_key, entry);
}

const ZT_ResColorMem_Entry*
ZT_ResColorMem_Capabilities::find_entry(std::u16string_view key) const noexcept {
    return odrin::conf::find_named(m_entries, entry_key, key);
}

bool ZT_ResColorMem_Configuration::select(const ZT_ResColorMem_Entry& entry,
                                          std::int32_t resolution_index) {
    const ZT_Resolution* resolution = entry.get_resolution(resolution_index);
    if (!resolution)
        return false;
    // The setting pairs the entry's colour value with the chosen resolution.
    set_selection(entry.key, resolution_index, {entry.color_value, *resolution});
    return true;
}

void ZT_ResColorMem_Configuration::set_selection(const ZT_String& entry_key,
                                                 std::int32_t resolution_index,
                                                 const ZT_ResColorMem_Setting& setting) {
    m_entry_key = entry_key;
    m_resolution_index = resolution_index;
    m_setting = setting;
}
