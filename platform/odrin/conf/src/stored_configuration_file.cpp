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
#include "win32/file.h"

#include "utf8.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace {

using nlohmann::json;

constexpr const WCHAR* revision = u"$Workfile: stored_configuration_file $ $Revision: 1 $";
constexpr const char* format_name = "odrin-plotter-configuration";
constexpr int format_version = 1;
constexpr DWORD largest_file = 16 * 1024 * 1024;

constexpr const WCHAR* load_name = u"ZT_Stored_Plotter_Configuration::load";
constexpr const WCHAR* save_name = u"ZT_Stored_Plotter_Configuration::save";

// The detail names the place first, so that a long path is what gets cut.
[[noreturn]] void fail(std::int32_t code, const WCHAR* function_name, std::u16string_view place,
                       const ZT_String& path) {
    const ZT_String detail = ZT_String(place) + u" in " + path.view();
    throw ZT_Error(nullptr, code, function_name, detail.c_str(), revision);
}

// An open file handle, closed on every path.
class File {
  public:
    explicit File(HANDLE handle) noexcept : m_handle(handle) {}
    ~File() {
        if (is_open())
            CloseHandle(m_handle);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool is_open() const noexcept { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const noexcept { return m_handle; }

  private:
    HANDLE m_handle;
};

std::string read_file(const ZT_String& path) {
    File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open())
        fail(odrin::conf_errors::file_access, load_name, u"cannot open", path);
    const DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE)
        fail(odrin::conf_errors::file_access, load_name, u"cannot read the size", path);
    if (size > largest_file)
        fail(odrin::conf_errors::damaged_file, load_name, u"file larger than 16 MiB", path);
    std::string bytes(size, '\0');
    DWORD read = 0;
    if (size != 0 && (!ReadFile(file.get(), bytes.data(), size, &read, nullptr) || read != size))
        fail(odrin::conf_errors::file_access, load_name, u"cannot read", path);
    return bytes;
}

void write_file(const ZT_String& path, const std::string& bytes) {
    File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open())
        fail(odrin::conf_errors::file_access, save_name, u"cannot create", path);
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        fail(odrin::conf_errors::file_access, save_name, u"cannot write", path);
}

// Reads members of the document; every mismatch names its JSON pointer.
class Reader {
  public:
    explicit Reader(const ZT_String& path) : m_path(path) {}

    [[noreturn]] void damaged(const json::json_pointer& where, std::string_view expected) const {
        const std::string place = "member " +
                                  (where.empty() ? std::string("/") : where.to_string()) +
                                  ": expected " + std::string(expected);
        fail(odrin::conf_errors::damaged_file, load_name,
             odrin::conf::from_utf8(place).value_or(ZT_String(u"member")).view(), m_path);
    }

    const json& member(const json& object, const json::json_pointer& where,
                       const char* name) const {
        if (!object.is_object() || !object.contains(name))
            damaged(where / name, "a member");
        return object.at(name);
    }

    std::int32_t int32(const json& value, const json::json_pointer& where) const {
        constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
        constexpr auto highest = std::numeric_limits<std::int32_t>::max();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t{highest})
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            const auto number = value.get<std::int64_t>();
            if (number >= lowest && number <= highest)
                return static_cast<std::int32_t>(number);
        }
        damaged(where, "a 32-bit integer");
    }

    float number(const json& value, const json::json_pointer& where) const {
        if (!value.is_number())
            damaged(where, "a number");
        return value.get<float>();
    }

    bool boolean(const json& value, const json::json_pointer& where) const {
        if (!value.is_boolean())
            damaged(where, "true or false");
        return value.get<bool>();
    }

    ZT_String text(const json& value, const json::json_pointer& where) const {
        if (!value.is_string())
            damaged(where, "a string");
        auto converted = odrin::conf::from_utf8(value.get_ref<const std::string&>());
        if (!converted)
            damaged(where, "UTF-8 text");
        return *converted;
    }

    const json& array(const json& value, const json::json_pointer& where, std::size_t size) const {
        if (!value.is_array() || value.size() != size)
            damaged(where, "an array of " + std::to_string(size) + " numbers");
        return value;
    }

  private:
    ZT_String m_path;
};

ZT_Stored_Plotter_Configuration from_json(const json& document, const Reader& reader) {
    const json::json_pointer root;
    ZT_Stored_Plotter_Configuration stored;

    const json& format = reader.member(document, root, "format");
    if (!format.is_string() || format.get_ref<const std::string&>() != format_name)
        reader.damaged(root / "format", std::string("\"") + format_name + "\"");
    if (reader.int32(reader.member(document, root, "version"), root / "version") != format_version)
        reader.damaged(root / "version", "version 1");

    const auto media_at = root / "media";
    const json& media = reader.member(document, root, "media");
    stored.media_source =
        reader.text(reader.member(media, media_at, "source"), media_at / "source");
    stored.media_size = reader.text(reader.member(media, media_at, "size"), media_at / "size");
    stored.copies = reader.int32(reader.member(media, media_at, "copies"), media_at / "copies");
    const auto bounds_at = media_at / "printable_bounds";
    const json& bounds =
        reader.array(reader.member(media, media_at, "printable_bounds"), bounds_at, 4);
    stored.printable_bounds = {
        reader.number(bounds[0], bounds_at / 0), reader.number(bounds[1], bounds_at / 1),
        reader.number(bounds[2], bounds_at / 2), reader.number(bounds[3], bounds_at / 3)};
    if (media.contains("option_state"))
        stored.media_option_state =
            reader.int32(media.at("option_state"), media_at / "option_state");

    const auto rcm_at = root / "res_color_mem";
    const json& rcm = reader.member(document, root, "res_color_mem");
    stored.res_color_mem_entry = reader.text(reader.member(rcm, rcm_at, "entry"), rcm_at / "entry");
    stored.res_color_mem_resolution =
        reader.int32(reader.member(rcm, rcm_at, "resolution"), rcm_at / "resolution");
    stored.res_color_mem_setting.color_value =
        reader.int32(reader.member(rcm, rcm_at, "color_value"), rcm_at / "color_value");
    const auto dpi_at = rcm_at / "dpi";
    const json& dpi = reader.array(reader.member(rcm, rcm_at, "dpi"), dpi_at, 2);
    stored.res_color_mem_setting.resolution = {reader.number(dpi[0], dpi_at / 0),
                                               reader.number(dpi[1], dpi_at / 1)};

    const auto custom_at = root / "custom";
    const json& custom = reader.member(document, root, "custom");
    if (!custom.is_array())
        reader.damaged(custom_at, "an array");
    for (std::size_t index = 0; index < custom.size(); ++index) {
        const auto item_at = custom_at / index;
        const json& item = custom[index];
        ZT_Stored_Custom_Value value;
        value.key = reader.text(reader.member(item, item_at, "key"), item_at / "key");
        const json& type = reader.member(item, item_at, "type");
        const json& content = reader.member(item, item_at, "value");
        if (type == "long") {
            value.type = ZT_Custom_Data_Type::Long;
            value.long_value = reader.int32(content, item_at / "value");
        } else if (type == "boolean") {
            value.type = ZT_Custom_Data_Type::Boolean;
            value.boolean_value = reader.boolean(content, item_at / "value");
        } else if (type == "string") {
            value.type = ZT_Custom_Data_Type::String;
            value.string_value = reader.text(content, item_at / "value");
        } else {
            reader.damaged(item_at / "type", "\"long\", \"boolean\" or \"string\"");
        }
        stored.custom_values.push_back(std::move(value));
    }
    return stored;
}

json custom_to_json(const ZT_Stored_Custom_Value& value) {
    json item = {{"key", odrin::conf::to_utf8(value.key.view())}};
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
        item["value"] = odrin::conf::to_utf8(value.string_value.view());
        break;
    }
    return item;
}

} // namespace

ZT_Stored_Plotter_Configuration ZT_Stored_Plotter_Configuration::load(const ZT_String& path) {
    const std::string bytes = read_file(path);
    json document;
    try {
        document = json::parse(bytes);
    } catch (const json::parse_error& error) {
        fail(odrin::conf_errors::damaged_file, load_name,
             ZT_String(u"syntax error at byte ") +
                 odrin::conf::from_utf8(std::to_string(error.byte)).value_or(ZT_String()).view(),
             path);
    }
    return from_json(document, Reader(path));
}

void ZT_Stored_Plotter_Configuration::save(const ZT_String& path) const {
    using odrin::conf::to_utf8;
    json custom = json::array();
    for (const auto& value : custom_values)
        custom.push_back(custom_to_json(value));
    json media = {{"source", to_utf8(media_source.view())},
                  {"size", to_utf8(media_size.view())},
                  {"copies", copies},
                  {"printable_bounds",
                   {printable_bounds.x_min, printable_bounds.x_max, printable_bounds.y_min,
                    printable_bounds.y_max}}};
    if (media_option_state)
        media["option_state"] = *media_option_state;
    const json document = {{"format", format_name},
                           {"version", format_version},
                           {"media", media},
                           {"res_color_mem",
                            {{"entry", to_utf8(res_color_mem_entry.view())},
                             {"resolution", res_color_mem_resolution},
                             {"color_value", res_color_mem_setting.color_value},
                             {"dpi",
                              {res_color_mem_setting.resolution.horizontal,
                               res_color_mem_setting.resolution.vertical}}}},
                           {"custom", custom}};
    write_file(path, document.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}
