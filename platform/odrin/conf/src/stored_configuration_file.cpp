// The JSON file of a stored plotter configuration.
//
//   {"format": "odrin-plotter-configuration", "version": 1,
//    "media": {"source": "P0", "size": "A4", "copies": 1,
//              "printable_bounds": [x_min, x_max, y_min, y_max],
//              "option_state": 0},                      (option_state optional)
//    "res_color_mem": {"entry": "...", "resolution": 0, "color_value": 4,
//                      "dpi": [horizontal, vertical]},
//    "custom": [{"key": "...", "type": "long" | "boolean" | "string",
//                "value": ...}, ...]}
#include "odrin/stored_configuration.h"

#include "odrin/conf_errors.h"
#include "odrin/exception.h"
#include "odrjson/json_file.h"
#include "odrjson/json_value.h"
#include "win32/utf8.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

using odrjson::Json;
using odrjson::Value;

// The revision text goes into every error record thrown here; records keep the pointer, so it must
// stay a static text.
constexpr const WCHAR* revision = u"$Workfile: stored_configuration_file $ $Revision: 1 $";
constexpr const char* format_name = ZT_Stored_Plotter_Configuration::file_format;
constexpr int format_version = 1;
// 16 * 1024 * 1024 = 16,777,216 bytes, the most load reads; the "file larger than 16 MiB" text in
// through_file must change with it.
constexpr std::size_t largest_file = 16 * 1024 * 1024;

// Open and read faults are reported under load_name and create or write faults under save_name,
// whichever call ran.
constexpr const WCHAR* load_name = u"ZT_Stored_Plotter_Configuration::load";
constexpr const WCHAR* save_name = u"ZT_Stored_Plotter_Configuration::save";

// The detail names the place first, so that a long path is what gets cut.
[[noreturn]] void fail(std::int32_t code, const WCHAR* function_name, std::u16string_view place,
                       const ZT_String& path) {
    const ZT_String detail = ZT_String(place) + u" in " + path.view();
    throw ZT_Error(nullptr, code, function_name, detail.c_str(), revision);
}

// The system's file calls, with this file's errors.
template <class Call> auto through_file(const ZT_String& path, Call&& call) {
    using Fault = odrjson::File_Error::Fault;
    try {
        // Returns what the call returns: the file text for load, nothing for save. Only
        // odrjson::File_Error is turned into this file's errors; anything else passes through
        // unchanged.
        return call(path.c_str());
    } catch (const odrjson::File_Error& error) {
        using odrin::conf_errors::damaged_file;
        using odrin::conf_errors::file_access;
        // Each case calls fail, which never returns, so no case falls into the next.
        switch (error.fault()) {
        case Fault::cannot_open:
            fail(file_access, load_name, u"cannot open", path);
        case Fault::not_a_file:
            fail(file_access, load_name, u"not a regular file", path);
        case Fault::cannot_read:
            fail(file_access, load_name, u"cannot read", path);
        case Fault::too_large:
            fail(damaged_file, load_name, u"file larger than 16 MiB", path);
        case Fault::cannot_create:
            fail(file_access, save_name, u"cannot create", path);
        case Fault::cannot_write:
            // cannot_write, and any fault not listed above, leave the switch and end in the save
            // error below.
            break;
        }
        fail(file_access, save_name, u"cannot write", path);
    }
}

ZT_String text(const Value& value) {
    return ZT_String(value.wide_text());
}

// A float of the file, kept finite.
float number(const Value& value) {
    // The range handed to number is float's own, so the cast to float below stays finite.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(value.number(-largest, largest));
}

ZT_Media_Bounds printable_bounds(const Value& list) {
    // Exactly four elements, taken as x_min, x_max, y_min, y_max in that order.
    list.elements(4, 4, "expected an array of 4 numbers");
    return {number(list[0]), number(list[1]), number(list[2]), number(list[3])};
}

void read_media(const Value& media, ZT_Stored_Plotter_Configuration& stored) {
    media.expect_members({"source", "size", "copies", "printable_bounds", "option_state"});
    stored.media_source = text(media.member("source"));
    stored.media_size = text(media.member("size"));
    stored.copies = media.member("copies").integer<std::int32_t>();
    stored.printable_bounds = printable_bounds(media.member("printable_bounds"));
    // When option_state is missing, media_option_state stays as the fresh configuration has it,
    // and document writes it back only when set.
    if (const auto option_state = media.optional_member("option_state"))
        stored.media_option_state = option_state->integer<std::int32_t>();
}

void read_res_color_mem(const Value& rcm, ZT_Stored_Plotter_Configuration& stored) {
    rcm.expect_members({"entry", "resolution", "color_value", "dpi"});
    stored.res_color_mem_entry = text(rcm.member("entry"));
    stored.res_color_mem_resolution = rcm.member("resolution").integer<std::int32_t>();
    stored.res_color_mem_setting.color_value = rcm.member("color_value").integer<std::int32_t>();
    const Value dpi = rcm.member("dpi");
    // Exactly two numbers, horizontal first, then vertical.
    dpi.elements(2, 2, "expected an array of 2 numbers");
    stored.res_color_mem_setting.resolution = {number(dpi[0]), number(dpi[1])};
}

ZT_Stored_Custom_Value custom_value(const Value& item) {
    item.expect_members({"key", "type", "value"});
    ZT_Stored_Custom_Value value;
    value.key = text(item.member("key"));
    const Value type = item.member("type");
    const Value content = item.member("value");
    // The type is matched on the whole JSON value, so only these three exact strings are taken.
    // The value member must be present whatever the type, but it is read only in the chosen
    // branch, as an int32, a boolean or text.
    if (type.json() == "long") {
        value.type = ZT_Custom_Data_Type::Long;
        value.long_value = content.integer<std::int32_t>();
    } else if (type.json() == "boolean") {
        value.type = ZT_Custom_Data_Type::Boolean;
        value.boolean_value = content.boolean();
    } else if (type.json() == "string") {
        value.type = ZT_Custom_Data_Type::String;
        value.string_value = text(content);
    } else {
        // The error names the type member as the place.
        type.fail("expected \"long\", \"boolean\" or \"string\"");
    }
    return value;
}

// A float as the shortest text that reads back as the same float (2.963333,
// not 2.9633328914642334); a whole number as an integer (360, not 360.0).
Json float_json(float value) {
    // Whole numbers below 1e15 in magnitude are written as integers, so 360.0f becomes 360; the
    // bound keeps the cast to int64 in range.
    if (std::trunc(value) == value && std::fabs(value) < 1.0e15f)
        return static_cast<std::int64_t>(value);
    char text[32];
    // to_chars without a precision gives the shortest text that reads back as the same float, e.g.
    // 2.963333 for 2.9633328914642334.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    // wide starts as the exact value, so if the text cannot be read back the exact value is what
    // gets written.
    std::from_chars(text, end.ptr, wide);
    // Read back through a double, as the reader does: keep the exact value
    // where that would round to another float.
    return static_cast<float>(wide) == value ? wide : static_cast<double>(value);
}

} // namespace

ZT_Stored_Plotter_Configuration ZT_Stored_Plotter_Configuration::from_json(const Value& root) {
    // Format and version are checked before any content, so a file of another format or version is
    // refused for that reason rather than for a member it lacks.
    root.expect_members({"format", "version", "media", "res_color_mem", "custom"});
    const Value format = root.member("format");
    if (format.text() != format_name)
        format.fail(std::string("expected \"") + format_name + "\"");
    const Value version = root.member("version");
    if (version.integer<std::int32_t>() != format_version)
        version.fail("expected version " + std::to_string(format_version));

    ZT_Stored_Plotter_Configuration stored;
    read_media(root.member("media"), stored);
    read_res_color_mem(root.member("res_color_mem"), stored);
    const Value custom = root.member("custom");
    // Any length is taken, zero included.
    const std::size_t count =
        custom.elements(0, std::numeric_limits<std::size_t>::max(), "expected an array");
    // Keys compare by UTF-16 code units, so keys that differ only in case are distinct items.
    std::set<std::u16string> keys;
    for (std::size_t index = 0; index < count; ++index) {
        ZT_Stored_Custom_Value value = custom_value(custom[index]);
        // Two values for one item: neither may silently win.
        if (!keys.insert(std::u16string(value.key.view())).second)
            custom[index].member("key").fail("the custom item \"" +
                                             custom[index].member("key").text() +
                                             "\" is given more than once");
        // Items keep their file order, and document writes them back in that order.
        stored.custom_values.push_back(std::move(value));
    }
    return stored;
}

namespace {

Json custom_to_json(const ZT_Stored_Custom_Value& value) {
    Json item = {{"key", win32::utf16_to_utf8(value.key.view())}};
    switch (value.type) {
    case ZT_Custom_Data_Type::Long:
        item["type"] = "long";
        item["value"] = value.long_value;
        break;
    case ZT_Custom_Data_Type::Boolean:
        item["type"] = "boolean";
        item["value"] = value.boolean_value;
        break;
    case ZT_Custom_Data_Type::String:
        item["type"] = "string";
        item["value"] = win32::utf16_to_utf8(value.string_value.view());
        break;
    }
    return item;
}

} // namespace

ZT_Stored_Plotter_Configuration ZT_Stored_Plotter_Configuration::load(const ZT_String& path) {
    // Reads at most largest_file bytes. File faults come out of through_file as conf errors, and
    // parse turns JSON faults into damaged_file errors; both name the path.
    return parse(
        through_file(path,
                     [](const WCHAR* file) { return odrjson::read_file(file, largest_file); }),
        path);
}

ZT_Stored_Plotter_Configuration ZT_Stored_Plotter_Configuration::parse(std::string_view text,
                                                                       const ZT_String& path) {
    try {
        // Faults from parsing and from the checks of from_json both arrive here as odrjson::Error.
        return from_json(Value(odrjson::parse(text)));
    } catch (const odrjson::Error& error) {
        // A member place gets "member " in front, so the detail reads "member <place>: <message>
        // in <path>".
        const std::string place = error.kind() == odrjson::Error::Place::member
                                      ? "member " + error.place()
                                      : error.place();
        fail(odrin::conf_errors::damaged_file, load_name,
             win32::utf8_to_utf16(place + ": " + error.what()), path);
    }
}

odrjson::Json ZT_Stored_Plotter_Configuration::document() const {
    using win32::utf16_to_utf8;
    // Starts as an empty array, so a configuration with no custom values still writes "custom":
    // [].
    Json custom = Json::array();
    for (const auto& value : custom_values)
        custom.push_back(custom_to_json(value));
    Json media = {{"source", utf16_to_utf8(media_source.view())},
                  {"size", utf16_to_utf8(media_size.view())},
                  {"copies", copies},
                  {"printable_bounds",
                   {float_json(printable_bounds.x_min), float_json(printable_bounds.x_max),
                    float_json(printable_bounds.y_min), float_json(printable_bounds.y_max)}}};
    // Written only when set, matching the optional read in read_media.
    if (media_option_state)
        media["option_state"] = *media_option_state;
    const Json document = {{"format", format_name},
                           {"version", format_version},
                           {"media", media},
                           {"res_color_mem",
                            {{"entry", utf16_to_utf8(res_color_mem_entry.view())},
                             {"resolution", res_color_mem_resolution},
                             {"color_value", res_color_mem_setting.color_value},
                             {"dpi",
                              {float_json(res_color_mem_setting.resolution.horizontal),
                               float_json(res_color_mem_setting.resolution.vertical)}}}},
                           {"custom", custom}};
    return document;
}

std::string ZT_Stored_Plotter_Configuration::text() const {
    return odrjson::file_text(document());
}

void ZT_Stored_Plotter_Configuration::save(const ZT_String& path) const {
    // The whole text is built before the file is opened, so a failure while building it leaves the
    // file untouched.
    const std::string bytes = text();
    through_file(path, [&bytes](const WCHAR* file) { odrjson::write_file(file, bytes); });
}
