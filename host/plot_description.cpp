#include "plot_description.h"

#include "text.h"

#include "odrin/exception.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>

namespace plothost {

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

constexpr const char* format_name = "odrin-plot-description";
constexpr int format_version = 1;
constexpr std::uintmax_t largest_file = 64u * 1024u * 1024u;
constexpr std::int64_t largest_block_pixels = 16 * 1024 * 1024;
// Coordinates beyond this cannot be a point of any page.
constexpr double largest_coordinate = 1.0e7;

std::string place_of(const Pointer& where) {
    return where.empty() ? std::string("/") : where.to_string();
}

// Notes every member name given twice in one object, with its place, while
// the text is parsed (the parsed value keeps only the last).
class Duplicate_Finder {
  public:
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            m_frames.push_back({false, {}, 0, {}});
            break;
        case json::parse_event_t::array_start:
            m_frames.push_back({true, {}, 0, {}});
            break;
        case json::parse_event_t::key: {
            Frame& frame = m_frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.names.insert(frame.key).second && m_duplicate.empty())
                m_duplicate = current_place();
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            m_frames.pop_back();
            element_done();
            break;
        case json::parse_event_t::value:
            element_done();
            break;
        }
        return true;
    }

    // Empty when every name was unique.
    const std::string& duplicate() const noexcept { return m_duplicate; }

  private:
    struct Frame {
        bool array;
        std::string key;
        std::size_t index;
        std::set<std::string> names;
    };

    void element_done() {
        if (!m_frames.empty() && m_frames.back().array)
            ++m_frames.back().index;
    }

    std::string current_place() const {
        Pointer where;
        for (const Frame& frame : m_frames)
            where = frame.array ? where / frame.index : where / frame.key;
        return place_of(where);
    }

    std::vector<Frame> m_frames;
    std::string m_duplicate;
};

// Line and column (from 1) of a byte offset.
std::string line_and_column(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1);
}

// The library's reason without its own prefix and position.
std::string parse_reason(const json::parse_error& error) {
    const std::string what = error.what();
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

json parse_json(const std::string& text) {
    Duplicate_Finder duplicates;
    json document;
    try {
        document = json::parse(text, std::ref(duplicates));
    } catch (const json::parse_error& error) {
        throw Description_Error(line_and_column(text, error.byte == 0 ? 0 : error.byte - 1),
                                "not valid JSON: " + parse_reason(error));
    }
    if (!duplicates.duplicate().empty())
        throw Description_Error(duplicates.duplicate(), "this member is given more than once");
    return document;
}

class Reader {
  public:
    explicit Reader(std::string folder) : m_folder(std::move(folder)) {}

    Plot_Description description(const json& document) const {
        const Pointer root;
        members(document, root, {"format", "version", "pages"});
        if (text_of(required(document, root, "format"), root / "format") != format_name)
            fail(root / "format", std::string("expected \"") + format_name + "\"");
        if (integer(required(document, root, "version"), root / "version", 1, 1000) !=
            format_version)
            fail(root / "version", "expected version " + std::to_string(format_version));
        const Pointer at = root / "pages";
        const json& pages = required(document, root, "pages");
        if (!pages.is_array() || pages.empty())
            fail(at, "expected an array of one or more pages");
        Plot_Description description;
        for (std::size_t i = 0; i < pages.size(); ++i)
            description.pages.push_back(page(pages[i], at / i));
        return description;
    }

  private:
    [[noreturn]] static void fail(const Pointer& where, const std::string& reason) {
        throw Description_Error(place_of(where), reason);
    }

    // Refuses members that are not named.
    static void members(const json& object, const Pointer& where,
                        std::initializer_list<const char*> names) {
        if (!object.is_object())
            fail(where, "expected an object");
        for (const auto& member : object.items()) {
            bool known = false;
            for (const char* name : names)
                known = known || member.key() == name;
            if (!known)
                fail(where / member.key(), "unknown member \"" + member.key() + "\"");
        }
    }

    static const json& required(const json& object, const Pointer& where, const char* name) {
        if (!object.contains(name))
            fail(where / name, "this member is missing");
        return object.at(name);
    }

    static const json* optional(const json& object, const char* name) {
        return object.contains(name) ? &object.at(name) : nullptr;
    }

    static std::int32_t integer(const json& value, const Pointer& where, std::int64_t lowest,
                                std::int64_t highest) {
        const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
        if (!value.is_number_integer())
            fail(where, "expected an integer from " + range);
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest) &&
                      static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lowest
                : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
        if (!fits)
            fail(where, "expected an integer from " + range);
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }

    static double number(const json& value, const Pointer& where) {
        if (!value.is_number())
            fail(where, "expected a number");
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > largest_coordinate)
            fail(where, "the number is out of range");
        return number;
    }

    static const std::string& text_of(const json& value, const Pointer& where) {
        if (!value.is_string())
            fail(where, "expected a string");
        return value.get_ref<const std::string&>();
    }

    static std::u16string wide_text(const json& value, const Pointer& where) {
        return widen(text_of(value, where));
    }

    static bool boolean(const json& value, const Pointer& where) {
        if (!value.is_boolean())
            fail(where, "expected true or false");
        return value.get<bool>();
    }

    static Point point(const json& value, const Pointer& where) {
        if (!value.is_array() || value.size() != 2)
            fail(where, "expected a point [x, y]");
        return {number(value[0], where / 0), number(value[1], where / 1)};
    }

    static std::vector<Point> points(const json& object, const Pointer& where, std::size_t fewest) {
        const Pointer at = where / "points";
        const json& list = required(object, where, "points");
        if (!list.is_array() || list.size() < fewest)
            fail(at, "expected an array of at least " + std::to_string(fewest) + " points");
        std::vector<Point> points;
        for (std::size_t i = 0; i < list.size(); ++i)
            points.push_back(point(list[i], at / i));
        return points;
    }

    // "#RRGGBB" (opaque) or "#AARRGGBB".
    static std::optional<std::uint32_t> hex_color(const std::string& text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return text.size() == 7 ? value | 0xFF000000u : value;
    }

    static Color color(const json& value, const Pointer& where) {
        constexpr const char* expected =
            "expected a colour \"#RRGGBB\" or \"#AARRGGBB\", or a palette index 0 to 255";
        if (value.is_number_integer()) {
            Color color;
            color.index = static_cast<std::uint8_t>(integer(value, where, 0, 255));
            return color;
        }
        if (!value.is_string())
            fail(where, expected);
        const std::optional<std::uint32_t> argb = hex_color(value.get<std::string>());
        if (!argb)
            fail(where, expected);
        return {*argb, std::nullopt};
    }

    static std::uint32_t true_color(const json& value, const Pointer& where) {
        const Color parsed = color(value, where);
        if (parsed.index)
            fail(where, "expected a colour \"#RRGGBB\" or \"#AARRGGBB\" (an rgb32 block "
                        "holds colours, not palette indices)");
        return parsed.argb;
    }

    Page page(const json& value, const Pointer& where) const {
        members(value, where,
                {"document", "media", "res_color_mem", "copies", "units", "primitives"});
        Page page;
        page.place = place_of(where);
        if (const json* document = optional(value, "document"))
            page.document = wide_text(*document, where / "document");
        if (const json* media = optional(value, "media"))
            read_media(*media, where / "media", page);
        if (const json* mode = optional(value, "res_color_mem"))
            read_res_color_mem(*mode, where / "res_color_mem", page);
        if (const json* copies = optional(value, "copies"))
            page.copies = integer(*copies, where / "copies", 1, largest_copy_count);
        if (const json* units = optional(value, "units")) {
            const std::string& name = text_of(*units, where / "units");
            if (name != "mm" && name != "device")
                fail(where / "units", "expected \"mm\" or \"device\"");
            page.units = name == "mm" ? Units::millimetres : Units::device;
        }
        const Pointer at = where / "primitives";
        const json& list = required(value, where, "primitives");
        if (!list.is_array())
            fail(at, "expected an array of primitives");
        for (std::size_t i = 0; i < list.size(); ++i)
            page.primitives.push_back(primitive(list[i], at / i));
        return page;
    }

    static void read_media(const json& value, const Pointer& where, Page& page) {
        members(value, where, {"source", "size", "printable_bounds"});
        if (const json* source = optional(value, "source"))
            page.media_source = wide_text(*source, where / "source");
        if (const json* size = optional(value, "size"))
            page.media_size = wide_text(*size, where / "size");
        if (const json* bounds = optional(value, "printable_bounds")) {
            const Pointer at = where / "printable_bounds";
            if (!bounds->is_array() || bounds->size() != 4)
                fail(at, "expected [x_min, x_max, y_min, y_max]");
            ZT_Media_Bounds box;
            box.x_min = static_cast<float>(number((*bounds)[0], at / 0));
            box.x_max = static_cast<float>(number((*bounds)[1], at / 1));
            box.y_min = static_cast<float>(number((*bounds)[2], at / 2));
            box.y_max = static_cast<float>(number((*bounds)[3], at / 3));
            if (!(box.x_max > box.x_min) || !(box.y_max > box.y_min))
                fail(at, "the maximum of each axis must be larger than its minimum");
            page.printable_bounds = box;
        }
    }

    static void read_res_color_mem(const json& value, const Pointer& where, Page& page) {
        members(value, where, {"entry", "resolution"});
        if (const json* entry = optional(value, "entry"))
            page.res_color_mem_entry = wide_text(*entry, where / "entry");
        if (const json* resolution = optional(value, "resolution"))
            page.resolution = integer(*resolution, where / "resolution", 0, 1000);
    }

    Primitive primitive(const json& value, const Pointer& where) const {
        if (!value.is_object())
            fail(where, "expected a primitive object");
        const std::string& type = text_of(required(value, where, "type"), where / "type");
        if (type == "clear") {
            members(value, where, {"type"});
            return Clear{};
        }
        if (type == "dots" || type == "polyline") {
            members(value, where, {"type", "color", "points"});
            const Color c = color(required(value, where, "color"), where / "color");
            std::vector<Point> list = points(value, where, type == "dots" ? 1 : 2);
            if (type == "dots")
                return Dots{c, std::move(list)};
            return Polyline{c, std::move(list)};
        }
        if (type == "triangle_strip")
            return triangle_strip(value, where);
        if (type == "image_block")
            return image_block(value, where);
        if (type == "image")
            return png_image(value, where);
        fail(where / "type", "unknown primitive \"" + type +
                                 "\"; expected clear, dots, polyline, triangle_strip, "
                                 "image_block or image");
    }

    static Triangle_Strip triangle_strip(const json& value, const Pointer& where) {
        members(value, where, {"type", "color", "points", "line_weight", "fill_code"});
        Triangle_Strip strip;
        strip.color = color(required(value, where, "color"), where / "color");
        strip.points = points(value, where, 3);
        if (const json* weight = optional(value, "line_weight")) {
            const double w = number(*weight, where / "line_weight");
            if (w < 0.0 || w > 1000.0)
                fail(where / "line_weight", "expected a line weight from 0 to 1000");
            strip.line_weight = static_cast<float>(w);
        }
        if (const json* code = optional(value, "fill_code"))
            strip.fill_code =
                integer(*code, where / "fill_code", std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max());
        return strip;
    }

    static Image_Block image_block(const json& value, const Pointer& where) {
        members(value, where, {"type", "format", "at", "rows", "set_bits"});
        Image_Block block;
        const std::string& format = text_of(required(value, where, "format"), where / "format");
        if (format == "index8")
            block.format = Block_Format::index8;
        else if (format == "rgb32")
            block.format = Block_Format::rgb32;
        else if (format == "bitonal")
            block.format = Block_Format::bitonal;
        else
            fail(where / "format", "expected \"index8\", \"rgb32\" or \"bitonal\"");
        block.at = point(required(value, where, "at"), where / "at");
        if (const json* set_bits = optional(value, "set_bits")) {
            if (block.format != Block_Format::bitonal)
                fail(where / "set_bits", "only a bitonal block has set_bits");
            const std::string& meaning = text_of(*set_bits, where / "set_bits");
            if (meaning != "black" && meaning != "color")
                fail(where / "set_bits", "expected \"black\" or \"color\"");
            block.set_bits_black = meaning == "black";
        }
        read_rows(required(value, where, "rows"), where / "rows", block);
        return block;
    }

    static void read_rows(const json& rows, const Pointer& where, Image_Block& block) {
        if (!rows.is_array() || rows.empty())
            fail(where, "expected an array of one or more rows");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const json& row = rows[r];
            const Pointer at = where / r;
            const std::size_t width = block.format == Block_Format::bitonal
                                          ? text_of(row, at).size()
                                          : (row.is_array() ? row.size() : 0);
            if (width == 0)
                fail(at, block.format == Block_Format::bitonal
                             ? "expected a string of '0' and '1', one per pixel"
                             : "expected an array of one or more pixels");
            if (r == 0)
                start_rows(block, width, rows.size(), where);
            if (width != static_cast<std::size_t>(block.width))
                fail(at, "every row must have the " + std::to_string(block.width) +
                             " pixels of the first");
            std::uint8_t* out = block.bytes.data() + r * static_cast<std::size_t>(block.step);
            for (std::size_t x = 0; x < width; ++x)
                put_pixel(block.format, row, x, at, out);
        }
    }

    static void start_rows(Image_Block& block, std::size_t width, std::size_t height,
                           const Pointer& where) {
        if (static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) >
            largest_block_pixels)
            fail(where,
                 "the block has more than " + std::to_string(largest_block_pixels) + " pixels");
        block.width = static_cast<std::int32_t>(width);
        block.height = static_cast<std::int32_t>(height);
        block.step = block.format == Block_Format::index8  ? block.width
                     : block.format == Block_Format::rgb32 ? block.width * 4
                                                           : (block.width + 7) / 8;
        block.bytes.assign(static_cast<std::size_t>(block.step) * height, 0);
    }

    static void put_pixel(Block_Format format, const json& row, std::size_t x, const Pointer& at,
                          std::uint8_t* out) {
        switch (format) {
        case Block_Format::index8:
            out[x] = static_cast<std::uint8_t>(integer(row[x], at / x, 0, 255));
            break;
        case Block_Format::rgb32: {
            const std::uint32_t argb = true_color(row[x], at / x);
            for (int byte = 0; byte < 4; ++byte) // B, G, R, A
                out[4 * x + byte] = static_cast<std::uint8_t>(argb >> (8 * byte));
            break;
        }
        case Block_Format::bitonal: {
            const char bit = row.get_ref<const std::string&>()[x];
            if (bit != '0' && bit != '1')
                fail(at, "expected a string of '0' and '1', one per pixel");
            if (bit == '1')
                out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80 >> (x % 8)));
            break;
        }
        }
    }

    Png_Image png_image(const json& value, const Pointer& where) const {
        members(value, where, {"type", "at", "png", "two_level", "transparent"});
        Png_Image image;
        image.at = point(required(value, where, "at"), where / "at");
        const std::string& file = text_of(required(value, where, "png"), where / "png");
        if (file.empty())
            fail(where / "png", "expected the name of a PNG file");
        const bool two_level =
            optional(value, "two_level") && boolean(value.at("two_level"), where / "two_level");
        image.transparent = optional(value, "transparent") &&
                            boolean(value.at("transparent"), where / "transparent");
        const std::filesystem::path path = std::filesystem::path(m_folder) / file;
        image.path = path.string();
        try {
            image.source = std::make_shared<ZT_Png_Image_Source>(
                image.path, two_level ? ZT_Png_Image_Source::Pixels::two_level
                                      : ZT_Png_Image_Source::Pixels::colour);
        } catch (const ZT_Exception& error) {
            fail(where / "png", "cannot use " + image.path + ": " + narrow(error.get_detail()));
        }
        return image;
    }

    std::string m_folder;
};

} // namespace

Plot_Description parse_plot_description(const std::string& text, const std::string& folder) {
    return Reader(folder).description(parse_json(text));
}

Plot_Description read_plot_description(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw Description_Error("", "cannot read it: " + error.message());
    if (size > largest_file)
        throw Description_Error("", "it is larger than 64 MiB");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file.good() && !file.eof())
        throw Description_Error("", "cannot read it");
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return parse_plot_description(text.str(), folder.empty() ? "." : folder);
}

} // namespace plothost
