// What the framework keeps of one configured plotter between sessions:
// media source and size, printable bounds, copies and media options, the
// selected resolution-colour-memory entry, resolution and setting, and the
// value of every custom item. Kept in a JSON file.
#pragma once

#include "odrin/custom_data.h"
#include "odrin/media_bounds.h"
#include "odrin/res_color_mem_configuration.h"
#include "odrin/zt_string.h"
#include "odrjson/json_document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZT_Plotter_Configuration;
namespace odrjson {
class Value;
}

struct ZT_Stored_Custom_Value {
    ZT_String key;
    ZT_Custom_Data_Type type = ZT_Custom_Data_Type::Long;
    std::int32_t long_value = 0; // Long
    bool boolean_value = false;  // Boolean
    ZT_String string_value;      // String
    friend bool operator==(const ZT_Stored_Custom_Value&, const ZT_Stored_Custom_Value&) = default;
};

struct ZT_Stored_Plotter_Configuration {
    ZT_String media_source;
    ZT_String media_size;
    std::int32_t copies = 1;
    ZT_Media_Bounds printable_bounds;
    std::optional<std::int32_t> media_option_state; // none: no option settings
    ZT_String res_color_mem_entry;
    std::int32_t res_color_mem_resolution = 0;
    ZT_ResColorMem_Setting res_color_mem_setting;
    std::vector<ZT_Stored_Custom_Value> custom_values; // in the configuration's order

    friend bool operator==(const ZT_Stored_Plotter_Configuration&,
                           const ZT_Stored_Plotter_Configuration&) = default;

    // The kept value of the custom item `key`; null when there is none.
    const ZT_Stored_Custom_Value* find_custom_value(const ZT_String& key) const;

    // What `cfg` holds; parts it lacks stay at the defaults above.
    static ZT_Stored_Plotter_Configuration take_from(const ZT_Plotter_Configuration& cfg);
    // Writes every kept value into `cfg`, creating the media,
    // resolution-colour-memory and custom parts it lacks. Custom items are
    // set by key (added when missing); other items of `cfg` stay. ZT_Error
    // 100 when a part cannot be made.
    void apply_to(ZT_Plotter_Configuration& cfg) const;

    // The "format" member of the file.
    static constexpr const char* file_format = "odrin-plotter-configuration";

    // Windows paths. Errors are ZT_Error records: 105 when the file cannot
    // be read or written, 106 when its contents are damaged (text that is
    // no JSON, an unknown member or one given twice, a custom item given
    // twice, a value of the wrong kind or out of range); the detail names
    // the place (the line and column, or the member) and the file.
    static ZT_Stored_Plotter_Configuration load(const ZT_String& path);
    // The same from the file's text; `path` names it in the errors.
    static ZT_Stored_Plotter_Configuration parse(std::string_view text, const ZT_String& path);
    // The same from the parsed document; odrjson::Error at the place at
    // fault.
    static ZT_Stored_Plotter_Configuration from_json(const odrjson::Value& root);
    // The file's document and its text, as save writes it.
    odrjson::Json document() const;
    std::string text() const;
    void save(const ZT_String& path) const;
};
