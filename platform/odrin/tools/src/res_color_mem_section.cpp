/*
 * Reads each mode folder under res_color_mem into a ZT_ResColorMem_Entry and adds it to the
 * capabilities. Each entry holds the folder's key, colour system, colour value and paired
 * resolutions. If no mode ends up in the capabilities, that is reported as damaged.
 */
#include "description_sections.h"

#include <limits>

namespace odrtools {

namespace {

constexpr std::u16string_view modes_folder = u"\\res_color_mem";

// Only the three enumerators in the case labels map to a colour system; any other stored number
// goes to damaged.
ZT_Color_System color_system(const Description_Reader& reader, std::u16string_view key) {
    switch (reader.long_value(key)) {
    case ZT_Color_System_Indexed_8:
        return ZT_Color_System_Indexed_8;
    case ZT_Color_System_RGB_32:
        return ZT_Color_System_RGB_32;
    case ZT_Color_System_Bitonal:
        return ZT_Color_System_Bitonal;
    default:
        reader.damaged(key, u"0 (8-bit indexed), 1 (32-bit RGB) or 2 (bitonal) expected");
    }
}

float dots_per_inch(const Description_Reader& reader, std::u16string_view list, int element) {
    const double value = reader.number(list, element);
    // Written as a negated greater-than so that zero, negatives and NaN are all reported. A value
    // of 360 passes, while 1e39 fails the float range check.
    if (!(value > 0) || value > std::numeric_limits<float>::max())
        reader.damaged(list, u"resolutions must be positive");
    return static_cast<float>(value);
}

} // namespace

void read_res_color_mem_capabilities(const Description_Reader& reader,
                                     ZT_ResColorMem_Capabilities& modes) {
    for (const std::u16string& key : reader.folders(modes_folder)) {
        const std::u16string mode = node_path(modes_folder, key);
        ZT_ResColorMem_Entry entry;
        entry.key = ZT_String(key);
        entry.color_system = color_system(reader, node_path(mode, u"color_system"));
        entry.color_value = reader.long_value(node_path(mode, u"color_value"));

        const std::u16string horizontal = node_path(mode, u"horizontal_dpi");
        const std::u16string vertical = node_path(mode, u"vertical_dpi");
        const int count = reader.count(horizontal);
        // Resolutions pair up by index. Horizontal 360, 720 with vertical 360, 720 gives two
        // pairs. A vertical list with one element, or two empty lists, is reported instead.
        if (count == 0 || reader.count(vertical) != count)
            reader.damaged(mode,
                           u"as many vertical as horizontal resolutions expected, at least one");
        for (int i = 0; i < count; ++i)
            entry.resolutions.push_back(
                {dots_per_inch(reader, horizontal, i), dots_per_inch(reader, vertical, i)});
        modes.add_entry(entry);
    }
    if (modes.get_entries().empty())
        reader.damaged(modes_folder, u"at least one mode expected");
}

} // namespace odrtools
