/*
 * Reads the media part of a description through Description_Reader into a ZT_Media_Capabilities:
 * first the source list, then the media descriptions, then the sizes. Each size must name a
 * description that has already been added, and it must carry printable bounds. Problems go to the
 * reader's damaged along with the key they concern. The descriptions loop has to run before the
 * sizes loop, because each size is checked against the descriptions.
 */
#include "description_sections.h"

#include <cmath>
#include <limits>

namespace odrtools {

namespace {

constexpr std::u16string_view sources_list = u"\\media\\sources";
constexpr std::u16string_view descriptions_folder = u"\\media\\descriptions";
constexpr std::u16string_view sizes_folder = u"\\media\\sizes";

// Narrows one list element to float, and reports a magnitude above the float maximum, such as
// 1e39. NaN passes this check because fabs(NaN) > max is false; the area check below catches it
// instead.
float bound(const Description_Reader& reader, std::u16string_view list, int element) {
    const double value = reader.number(list, element);
    if (std::fabs(value) > std::numeric_limits<float>::max())
        reader.damaged(list, u"bound out of range");
    return static_cast<float>(value);
}

ZT_Media_Bounds printable_bounds(const Description_Reader& reader, std::u16string_view size) {
    const std::u16string list = node_path(size, u"printable");
    if (reader.count(list) != 4)
        reader.damaged(list, u"x-min, x-max, y-min and y-max expected");
    const ZT_Media_Bounds bounds{bound(reader, list, 0), bound(reader, list, 1),
                                 bound(reader, list, 2), bound(reader, list, 3)};
    // Written as a negated less-than so that NaN fails too. With x_min 0 and x_max 210 the bounds
    // pass; if x_min equals x_max, or either value is NaN, the bounds are reported as enclosing no
    // area.
    if (!(bounds.x_min < bounds.x_max) || !(bounds.y_min < bounds.y_max))
        reader.damaged(list, u"the bounds enclose no area");
    return bounds;
}

} // namespace

void read_media_capabilities(const Description_Reader& reader, ZT_Media_Capabilities& media) {
    const int source_count = reader.count(sources_list);
    if (source_count == 0)
        reader.damaged(sources_list, u"at least one source expected");
    for (int i = 0; i < source_count; ++i) {
        const ZT_String source = reader.text(sources_list, i);
        if (source.is_empty())
            reader.damaged(sources_list, u"source names must not be empty");
        media.add_media_source(source);
    }

    for (const std::u16string& name : reader.folders(descriptions_folder)) {
        const std::u16string description = node_path(descriptions_folder, name);
        media.add_media_description(
            {ZT_String(name), reader.bool_value(node_path(description, u"millimetres"))});
    }

    for (const std::u16string& name : reader.folders(sizes_folder)) {
        const std::u16string size = node_path(sizes_folder, name);
        const std::u16string description_key = node_path(size, u"description");
        const ZT_String description = reader.text(description_key);
        if (!media.find_media_description(description))
            reader.damaged(description_key, u"names no media description");
        media.add_media_size({ZT_String(name), description, printable_bounds(reader, size)});
    }
    if (media.get_media_sizes().empty())
        reader.damaged(sizes_folder, u"at least one media size expected");
}

} // namespace odrtools
