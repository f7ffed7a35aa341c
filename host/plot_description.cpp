/*
 * Parses a plot description. JSON text is read, and a Reader turns its root into pages, each with
 * optional media, mode, copies and units, and a list of drawing primitives. Every value is checked
 * as it is read. An unknown member, a wrong type or an out-of-range value fails through the value
 * itself, which knows its place in the text. Image blocks are unpacked into rows of bytes, and PNG
 * images are opened during parsing, relative to the description's folder.
 */
#include "plot_description.h"

#include "odrin/exception.h"
#include "odrjson/json_value.h"
#include "win32/utf8.h"

#include <filesystem>
#include <limits>

namespace plothost {

namespace {

using odrjson::Value;

// The size limit passed to read_input_file for the description's text.
constexpr std::size_t largest_file = 64u * 1024u * 1024u;
// Checked on width times height before a block's bytes are allocated; a 4096 by 4096 block is
// exactly at the limit and is accepted.
constexpr std::int64_t largest_block_pixels = 16 * 1024 * 1024;
// Coordinates beyond this cannot be a point of any page.
constexpr double largest_coordinate = 1.0e7;

class Reader {
  public:
    explicit Reader(std::string folder) : m_folder(std::move(folder)) {}

    Plot_Description description(const Value& root) const {
        // The format is checked before the members, so a file of another format fails on its
        // format first.
        check_format(root, plot_description_format);
        root.expect_members({"format", "version", "pages"});
        const Value pages = root.member("pages");
        // At least one page is required, so an empty pages array fails here.
        const std::size_t count = pages.elements(1, std::numeric_limits<std::size_t>::max(),
                                                 "expected an array of one or more pages");
        Plot_Description description;
        for (std::size_t i = 0; i < count; ++i)
            description.pages.push_back(page(pages[i]));
        return description;
    }

  private:
    static std::int32_t integer(const Value& value, std::int64_t lowest, std::int64_t highest) {
        // Value::integer checks the range before the result is narrowed to 32 bits.
        return static_cast<std::int32_t>(value.integer(lowest, highest));
    }

    static double coordinate(const Value& value) {
        return value.number(-largest_coordinate, largest_coordinate);
    }

    static Point point(const Value& value) {
        value.elements(2, 2, "expected a point [x, y]");
        return {coordinate(value[0]), coordinate(value[1])};
    }

    static std::vector<Point> points(const Value& object, std::size_t fewest) {
        const Value list = object.member("points");
        const std::size_t count =
            list.elements(fewest, std::numeric_limits<std::size_t>::max(),
                          "expected an array of at least " + std::to_string(fewest) + " points");
        std::vector<Point> points;
        for (std::size_t i = 0; i < count; ++i)
            points.push_back(point(list[i]));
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
            // Digits shift in from the left, so "#102030" builds 0x102030.
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        // Seven characters get an opaque alpha: "#102030" becomes 0xFF102030, while "#80102030"
        // stays 0x80102030.
        return text.size() == 7 ? value | 0xFF000000u : value;
    }

    static Color color(const Value& value) {
        constexpr const char* expected =
            "expected a colour \"#RRGGBB\" or \"#AARRGGBB\", or a palette index 0 to 255";
        // An integer JSON number is a palette index; anything else must be a hex string.
        if (value.json().is_number_integer()) {
            Color color;
            color.index = static_cast<std::uint8_t>(integer(value, 0, 255));
            return color;
        }
        if (!value.json().is_string())
            value.fail(expected);
        const std::optional<std::uint32_t> argb = hex_color(value.text());
        if (!argb)
            value.fail(expected);
        // A hex colour leaves the index empty, and that is how true_color tells the two kinds
        // apart.
        return {*argb, std::nullopt};
    }

    static std::uint32_t true_color(const Value& value) {
        const Color parsed = color(value);
        // index is set only for palette colours, which an rgb32 pixel cannot use.
        if (parsed.index)
            value.fail("expected a colour \"#RRGGBB\" or \"#AARRGGBB\" (an rgb32 block "
                       "holds colours, not palette indices)");
        return parsed.argb;
    }

    Page page(const Value& value) const {
        value.expect_members(
            {"document", "media", "res_color_mem", "copies", "units", "primitives"});
        Page page;
        // The place is kept so later warnings and notes can point at this page.
        page.place = value.place();
        // Members that are absent keep the defaults of Page.
        if (const auto document = value.optional_member("document"))
            page.document = document->wide_text();
        if (const auto media = value.optional_member("media"))
            read_media(*media, page);
        if (const auto mode = value.optional_member("res_color_mem"))
            read_res_color_mem(*mode, page);
        if (const auto copies = value.optional_member("copies"))
            page.copies = integer(*copies, 1, largest_copy_count);
        if (const auto units = value.optional_member("units")) {
            const std::string& name = units->text();
            if (name != "mm" && name != "device")
                units->fail("expected \"mm\" or \"device\"");
            page.units = name == "mm" ? Units::millimetres : Units::device;
        }
        // Primitives are required, but the array may be empty: its minimum count is 0.
        const Value list = value.member("primitives");
        const std::size_t count = list.elements(0, std::numeric_limits<std::size_t>::max(),
                                                "expected an array of primitives");
        for (std::size_t i = 0; i < count; ++i)
            page.primitives.push_back(primitive(list[i]));
        return page;
    }

    static void read_media(const Value& value, Page& page) {
        value.expect_members({"source", "size", "printable_bounds"});
        if (const auto source = value.optional_member("source"))
            page.media_source = source->wide_text();
        if (const auto size = value.optional_member("size"))
            page.media_size = size->wide_text();
        if (const auto bounds = value.optional_member("printable_bounds")) {
            bounds->elements(4, 4, "expected [x_min, x_max, y_min, y_max]");
            ZT_Media_Bounds box;
            box.x_min = static_cast<float>(coordinate((*bounds)[0]));
            box.x_max = static_cast<float>(coordinate((*bounds)[1]));
            box.y_min = static_cast<float>(coordinate((*bounds)[2]));
            box.y_max = static_cast<float>(coordinate((*bounds)[3]));
            if (!(box.x_max > box.x_min) || !(box.y_max > box.y_min))
                bounds->fail("the maximum of each axis must be larger than its minimum");
            page.printable_bounds = box;
        }
    }

    static void read_res_color_mem(const Value& value, Page& page) {
        value.expect_members({"entry", "resolution"});
        if (const auto entry = value.optional_member("entry"))
            page.res_color_mem_entry = entry->wide_text();
        if (const auto resolution = value.optional_member("resolution"))
            page.resolution = integer(*resolution, 0, 1000);
    }

    Primitive primitive(const Value& value) const {
        if (!value.json().is_object())
            value.fail("expected a primitive object");
        const Value type_value = value.member("type");
        const std::string& type = type_value.text();
        if (type == "clear") {
            value.expect_members({"type"});
            return Clear{};
        }
        if (type == "dots" || type == "polyline") {
            value.expect_members({"type", "color", "points"});
            const Color c = color(value.member("color"));
            // The minimum count differs: a dots list needs one point, a polyline two.
            std::vector<Point> list = points(value, type == "dots" ? 1 : 2);
            if (type == "dots")
                return Dots{c, std::move(list)};
            return Polyline{c, std::move(list)};
        }
        if (type == "triangle_strip")
            return triangle_strip(value);
        if (type == "image_block")
            return image_block(value);
        if (type == "image")
            return png_image(value);
        type_value.fail("unknown primitive \"" + type +
                        "\"; expected clear, dots, polyline, triangle_strip, "
                        "image_block or image");
    }

    static Triangle_Strip triangle_strip(const Value& value) {
        value.expect_members({"type", "color", "points", "line_weight", "fill_code"});
        Triangle_Strip strip;
        strip.color = color(value.member("color"));
        strip.points = points(value, 3);
        if (const auto weight = value.optional_member("line_weight"))
            strip.line_weight = static_cast<float>(weight->number(0.0, 1000.0));
        // Any 32-bit integer is accepted as a fill code.
        if (const auto code = value.optional_member("fill_code"))
            strip.fill_code = code->integer<std::int32_t>();
        return strip;
    }

    static Image_Block image_block(const Value& value) {
        value.expect_members({"type", "format", "at", "rows", "set_bits"});
        Image_Block block;
        const Value format_value = value.member("format");
        const std::string& format = format_value.text();
        if (format == "index8")
            block.format = Block_Format::index8;
        else if (format == "rgb32")
            block.format = Block_Format::rgb32;
        else if (format == "bitonal")
            block.format = Block_Format::bitonal;
        else
            format_value.fail("expected \"index8\", \"rgb32\" or \"bitonal\"");
        block.at = point(value.member("at"));
        // Only a bitonal block may say what its set bits mean; without the member, set_bits_black
        // keeps the default of Image_Block.
        if (const auto set_bits = value.optional_member("set_bits")) {
            if (block.format != Block_Format::bitonal)
                set_bits->fail("only a bitonal block has set_bits");
            const std::string& meaning = set_bits->text();
            if (meaning != "black" && meaning != "color")
                set_bits->fail("expected \"black\" or \"color\"");
            block.set_bits_black = meaning == "black";
        }
        read_rows(value.member("rows"), block);
        return block;
    }

    static void read_rows(const Value& rows, Image_Block& block) {
        const std::size_t height = rows.elements(1, std::numeric_limits<std::size_t>::max(),
                                                 "expected an array of one or more rows");
        for (std::size_t r = 0; r < height; ++r) {
            const Value row = rows[r];
            const bool bitonal = block.format == Block_Format::bitonal;
            // A bitonal row is a string with one character per pixel, and other formats use an
            // array. A row of any other JSON type gets width 0 and fails.
            const std::size_t width =
                bitonal ? row.text().size() : (row.json().is_array() ? row.json().size() : 0);
            if (width == 0)
                row.fail(bitonal ? "expected a string of '0' and '1', one per pixel"
                                 : "expected an array of one or more pixels");
            // The first row fixes the width and allocates every row, so each later row is checked
            // against it.
            if (r == 0)
                start_rows(block, width, height, rows);
            if (width != static_cast<std::size_t>(block.width))
                row.fail("every row must have the " + std::to_string(block.width) +
                         " pixels of the first");
            std::uint8_t* out = block.bytes.data() + r * static_cast<std::size_t>(block.step);
            for (std::size_t x = 0; x < width; ++x)
                put_pixel(block.format, row, x, out);
        }
    }

    static void start_rows(Image_Block& block, std::size_t width, std::size_t height,
                           const Value& rows) {
        if (static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) >
            largest_block_pixels)
            rows.fail("the block has more than " + std::to_string(largest_block_pixels) +
                      " pixels");
        block.width = static_cast<std::int32_t>(width);
        block.height = static_cast<std::int32_t>(height);
        // Bytes per row, with no padding beyond a byte: a width of 10 gives 10 for index8, 40 for
        // rgb32 and (10+7)/8 = 2 for bitonal.
        block.step = block.format == Block_Format::index8  ? block.width
                     : block.format == Block_Format::rgb32 ? block.width * 4
                                                           : (block.width + 7) / 8;
        // Zero-filled, so a bitonal '0' needs no write.
        block.bytes.assign(static_cast<std::size_t>(block.step) * height, 0);
    }

    static void put_pixel(Block_Format format, const Value& row, std::size_t x, std::uint8_t* out) {
        switch (format) {
        case Block_Format::index8:
            out[x] = static_cast<std::uint8_t>(integer(row[x], 0, 255));
            break;
        case Block_Format::rgb32: {
            const std::uint32_t argb = true_color(row[x]);
            // Lowest byte first: 0xFF102030 is stored as 30 20 10 FF.
            for (int byte = 0; byte < 4; ++byte) // B, G, R, A
                out[4 * x + byte] = static_cast<std::uint8_t>(argb >> (8 * byte));
            break;
        }
        case Block_Format::bitonal: {
            const char bit = row.text()[x];
            if (bit != '0' && bit != '1')
                row.fail("expected a string of '0' and '1', one per pixel");
            if (bit == '1')
                out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80 >> (x % 8)));
            break;
        }
        }
    }

    Png_Image png_image(const Value& value) const {
        value.expect_members({"type", "at", "png", "two_level", "transparent"});
        Png_Image image;
        image.at = point(value.member("at"));
        const Value png = value.member("png");
        const std::string& file = png.text();
        // Only an empty name is refused here; whether the file exists is found when it is opened
        // below.
        if (file.empty())
            png.fail("expected the name of a PNG file");
        const auto two_level_value = value.optional_member("two_level");
        // Without the member both flags are false.
        const bool two_level = two_level_value && two_level_value->boolean();
        const auto transparent = value.optional_member("transparent");
        image.transparent = transparent && transparent->boolean();
        // A relative name is joined to the description's folder; by the rules of std::filesystem,
        // an absolute name replaces the folder.
        const std::filesystem::path path = std::filesystem::path(m_folder) / file;
        image.path = path.string();
        try {
            // The PNG is opened now, so a file that cannot be used fails at its place in the
            // description rather than at plot time.
            image.source = std::make_shared<ZT_Png_Image_Source>(
                image.path, two_level ? ZT_Png_Image_Source::Pixels::two_level
                                      : ZT_Png_Image_Source::Pixels::colour);
        } catch (const ZT_Exception& error) {
            png.fail("cannot use " + image.path + ": " + win32::utf16_to_utf8(error.get_detail()));
        }
        return image;
    }

    std::string m_folder;
};

} // namespace

Plot_Description parse_plot_description(std::string_view text, const std::string& folder) {
    return read_input(text, [&](const Value& root) { return Reader(folder).description(root); });
}

Plot_Description read_plot_description(const std::string& path) {
    const std::string text = read_input_file(path, largest_file);
    // A bare file name has an empty parent, so "." stands for the working folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return parse_plot_description(text, folder.empty() ? "." : folder);
}

} // namespace plothost
