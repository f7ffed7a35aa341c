/*
 * Reads each folder under \custom as one custom capability, keyed by the folder's name. Its kind
 * node picks a Long, Boolean or String default, which is read from its default node.
 */
#include "description_sections.h"

#include "loader_error.h"

#include "odrin/custom_data.h"

namespace odrtools {

namespace {

constexpr std::u16string_view custom_folder = u"\\custom";

void offer(ZT_Custom_Capabilities& custom, const ZT_String& key, const ZT_Custom_Data& value) {
    // A refused offer is reported as short memory.
    if (!custom.offer_item(key, value))
        fail_loader(md_error_memory, u"custom capabilities");
}

} // namespace

void read_custom_capabilities(const Description_Reader& reader, ZT_Custom_Capabilities& custom) {
    for (const std::u16string& name : reader.folders(custom_folder)) {
        const std::u16string item = node_path(custom_folder, name);
        const std::u16string kind_key = node_path(item, u"kind");
        const std::u16string default_key = node_path(item, u"default");
        const ZT_String key(name);
        const ZT_String kind = reader.text(kind_key);
        if (kind == u"Long")
            offer(custom, key, ZT_Std_Long_Custom_Data(reader.long_value(default_key)));
        else if (kind == u"Boolean")
            offer(custom, key, ZT_Std_Boolean_Custom_Data(reader.bool_value(default_key)));
        else if (kind == u"String")
            offer(custom, key, ZT_Std_String_Custom_Data(reader.text(default_key)));
        else
            reader.damaged(kind_key, u"\"Long\", \"Boolean\" or \"String\" expected");
    }
}

} // namespace odrtools
