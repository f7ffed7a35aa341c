// The plot description: the pages of a plot, each with its document name,
// its media and resolution-colour-memory settings, its copies and the
// primitives drawn on it. Read from a JSON file:
//
//   {"format": "odrin-plot-description", "version": 1,
//    "pages": [{"document": "C:\\plots\\site.dwg",
//               "media": {"source": "P0", "size": "A4_Roll_Paper_Portrait",
//                         "printable_bounds": [x_min, x_max, y_min, y_max]},
//               "res_color_mem": {"entry": "True Color", "resolution": 0},
//               "copies": 1, "units": "mm" | "device",
//               "primitives": [{"type": "clear"}, ...]}]}
//
// Every member of a page is optional; what a page leaves out comes from the
// stored plotter configuration. Primitives (colours "#RRGGBB", "#AARRGGBB",
// or a palette index 0-255 on 8-bit pages; points [x, y], y pointing up):
//   {"type": "clear"}
//   {"type": "dots", "color": C, "points": [P, ...]}
//   {"type": "polyline", "color": C, "points": [P, ...]}       drawn as dots
//   {"type": "triangle_strip", "color": C, "points": [P, P, P, ...],
//    "line_weight": w, "fill_code": n}                         last two optional
//   {"type": "image_block", "format": "index8" | "rgb32" | "bitonal",
//    "at": P, "rows": [...], "set_bits": "black" | "color"}    at: top-left
//   {"type": "image", "at": P, "png": "file.png", "two_level": false,
//    "transparent": false}                                    last two optional
// Block rows are arrays of indices (index8), arrays of colours (rgb32) or
// strings of '0' and '1' (bitonal), top row first. PNG paths are relative
// to the description's folder; a two-level image holds foreground pixels
// (darker than mid grey) and background pixels.
#pragma once

#include "json_input.h"

#include "odrin/media_bounds.h"
#include "odrin/png_image_source.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plothost {

// A description that cannot be plotted: where (a JSON pointer, or a line
// and column for text that is no JSON) and why.
using Description_Error = Input_Error;

enum class Units { device, millimetres };

// A framework colour 0xAARRGGBB, or a palette index.
struct Color {
    std::uint32_t argb = 0xFF000000u;
    std::optional<std::uint8_t> index;
};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Clear {};

struct Dots {
    Color color;
    std::vector<Point> points;
};

struct Polyline {
    Color color;
    std::vector<Point> points;
};

struct Triangle_Strip {
    Color color;
    std::vector<Point> points;
    float line_weight = 0.0f;
    std::int32_t fill_code = 0;
};

enum class Block_Format { index8, rgb32, bitonal };

struct Image_Block {
    Block_Format format = Block_Format::rgb32;
    Point at; // top-left pixel
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t step = 0;           // bytes from one row to the next
    std::vector<std::uint8_t> bytes; // indices, colours (B, G, R, A) or packed bits
    bool set_bits_black = true;      // bitonal: a set bit is black
};

struct Png_Image {
    Point at; // top-left pixel
    std::string path;
    bool transparent = false;                    // pixels of alpha 0 leave the page as it is
    std::shared_ptr<ZT_Png_Image_Source> source; // decoded when read
};

using Primitive = std::variant<Clear, Dots, Polyline, Triangle_Strip, Image_Block, Png_Image>;

struct Page {
    std::string place; // "/pages/<n>"
    std::u16string document;
    std::optional<std::u16string> media_source;
    std::optional<std::u16string> media_size;
    std::optional<ZT_Media_Bounds> printable_bounds;
    std::optional<std::u16string> res_color_mem_entry;
    std::optional<std::int32_t> resolution;
    std::optional<std::int32_t> copies;
    Units units = Units::device;
    std::vector<Primitive> primitives;
};

struct Plot_Description {
    std::vector<Page> pages;
};

inline constexpr std::int32_t largest_copy_count = 999;

// Reads and checks the file's structure (host path); every PNG it names is
// decoded. Description_Error on the first problem.
Plot_Description read_plot_description(const std::string& path);
// The same, from text; PNG paths are relative to `folder`.
Plot_Description parse_plot_description(std::string_view text, const std::string& folder);

} // namespace plothost
