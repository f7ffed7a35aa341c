#include "png_preview.h"

#include "png_file.h"
#include "pwg_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plothost {

namespace {

constexpr int gap_rows = 8;
constexpr std::uint8_t gap_grey = 0x80;
constexpr std::size_t largest_preview_bytes = std::size_t{1} << 30;

// Source span [first, end) of target cell `i` of `targets` cells over
// `sources` items; never empty.
struct Span_Map {
    int sources;
    int targets;
    int first(int i) const {
        return static_cast<int>(static_cast<long long>(i) * sources / targets);
    }
    int end(int i) const { return std::max(first(i) + 1, first(i + 1)); }
};

// The name a page header's colour space has in the raster format.
std::string color_space_name(unsigned space) {
    static constexpr const char* names[] = {"W",     "RGB",  "RGBA",    "K",      "CMY",    "YMC",
                                            "CMYK",  "YMCK", "KCMY",    "KCMYcm", "GMCK",   "GMCS",
                                            "WHITE", "GOLD", "SILVER",  "CIEXYZ", "CIELab", "RGBW",
                                            "sGray", "sRGB", "AdobeRGB"};
    if (space < std::size(names))
        return names[space];
    if (space >= CUPS_CSPACE_ICC1 && space <= CUPS_CSPACE_ICCF)
        return "ICC" + std::to_string(space - CUPS_CSPACE_ICC1 + 1);
    if (space >= CUPS_CSPACE_DEVICE1 && space <= CUPS_CSPACE_DEVICEF)
        return "Device" + std::to_string(space - CUPS_CSPACE_DEVICE1 + 1);
    return "number " + std::to_string(space);
}

// Grey with white at 255 and three-channel RGB, 8 bits a channel: what
// the preview shows.
int channels_of(const cups_page_header2_t& header, const std::string& page) {
    // Read as a number: a damaged header may hold a value outside the enumeration.
    unsigned space = 0;
    std::memcpy(&space, &header.cupsColorSpace, sizeof space);
    const bool grey = space == CUPS_CSPACE_SW || space == CUPS_CSPACE_W;
    const bool rgb =
        space == CUPS_CSPACE_SRGB || space == CUPS_CSPACE_RGB || space == CUPS_CSPACE_ADOBERGB;
    const std::string which = page + " ";
    if (!grey && !rgb)
        throw Preview_Error(which + "is in the colour space " + color_space_name(space) +
                            ", which the preview does not show (it shows W, sGray, RGB, sRGB "
                            "and AdobeRGB)");
    const unsigned channels = grey ? 1 : 3;
    if (header.cupsBitsPerColor != 8 || header.cupsBitsPerPixel != 8 * channels ||
        header.cupsNumColors != channels)
        throw Preview_Error(which + "has " + std::to_string(header.cupsBitsPerPixel) +
                            " bits a pixel in " + color_space_name(space) +
                            "; the preview shows 8 bits a channel");
    if (header.cupsWidth == 0 || header.cupsHeight == 0)
        throw Preview_Error(which + "has no pixels");
    if (header.cupsBytesPerLine < std::uint64_t{header.cupsWidth} * channels)
        throw Preview_Error(which + "has " + std::to_string(header.cupsBytesPerLine) +
                            " bytes a line, fewer than its " + std::to_string(header.cupsWidth) +
                            " pixels need");
    return static_cast<int>(channels);
}

// The page scaled to the sheet's width, added under what it holds (after
// a gap when it holds a page).
void add_page(Preview_Sheet& sheet, Pwg_Reader& reader, const cups_page_header2_t& header) {
    const int channels = channels_of(header, reader.page_name());
    const int width = sheet.width;
    const int source_width = static_cast<int>(header.cupsWidth);
    const int source_height = static_cast<int>(header.cupsHeight);
    const int height = std::max(
        1, static_cast<int>((static_cast<long long>(source_height) * width + source_width / 2) /
                            source_width));
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    const std::size_t gap = sheet.pages > 0 ? gap_rows : 0;
    if (static_cast<std::size_t>(height) > largest_preview_bytes / row_bytes)
        throw Preview_Error("the preview of a page would be too large; choose a smaller width");
    if (sheet.rgb.size() + (gap + height) * row_bytes > largest_preview_bytes)
        throw Preview_Error("the preview would be too large; choose a smaller width");
    sheet.rgb.insert(sheet.rgb.end(), row_bytes * gap, gap_grey);
    const std::size_t top = sheet.rgb.size();
    sheet.rgb.resize(top + row_bytes * static_cast<std::size_t>(height));

    const Span_Map columns{source_width, width};
    const Span_Map rows{source_height, height};
    std::vector<int> column_first(static_cast<std::size_t>(width));
    std::vector<int> column_end(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        column_first[x] = columns.first(x);
        column_end[x] = columns.end(x);
    }
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    std::vector<std::uint32_t> across(row_bytes); // this line, scaled across
    std::vector<std::uint32_t> sums(row_bytes);   // of the target row being built
    std::uint32_t summed = 0;
    int target = 0;
    for (int y = 0; y < source_height; ++y) {
        reader.read_line(line.data(), header.cupsBytesPerLine);
        for (int x = 0; x < width; ++x) {
            const int first = column_first[x];
            const int end = column_end[x];
            for (int c = 0; c < 3; ++c) {
                std::uint32_t sum = 0;
                for (int s = first; s < end; ++s)
                    sum += line[static_cast<std::size_t>(s) * channels + (channels == 3 ? c : 0)];
                across[static_cast<std::size_t>(x) * 3 + c] =
                    sum / static_cast<std::uint32_t>(end - first);
            }
        }
        for (std::size_t i = 0; i < row_bytes; ++i)
            sums[i] += across[i];
        ++summed;
        // Every target row that ends with this line; when enlarging, the
        // next target row starts again from this line.
        while (target < height && rows.end(target) == y + 1) {
            std::uint8_t* out =
                sheet.rgb.data() + top + row_bytes * static_cast<std::size_t>(target);
            for (std::size_t i = 0; i < row_bytes; ++i)
                out[i] = static_cast<std::uint8_t>(sums[i] / summed);
            ++target;
            const bool again = target < height && rows.first(target) <= y;
            sums = again ? across : std::vector<std::uint32_t>(row_bytes, 0);
            summed = again ? 1 : 0;
        }
    }
    sheet.height += static_cast<int>(gap) + height;
    ++sheet.pages;
}

} // namespace

Preview_Sheet make_preview(const std::vector<std::string>& output_files, int width) {
    if (width < 1 || width > largest_preview_width)
        throw Preview_Error("the preview width must be 1 to " +
                            std::to_string(largest_preview_width));
    Preview_Sheet sheet{0, width, 0, {}};
    for (const std::string& file : output_files) {
        std::string bytes = read_output_file(file);
        try {
            Pwg_Reader reader(std::move(bytes));
            cups_page_header2_t header;
            while (reader.next_page(header))
                add_page(sheet, reader, header);
        } catch (const Pwg_Error& error) {
            throw Pwg_Error(file + ": " + error.what());
        } catch (const Preview_Error& error) {
            throw Preview_Error(file + ": " + error.what());
        }
    }
    if (sheet.pages == 0)
        throw Preview_Error("the output holds no page");
    return sheet;
}

int write_preview(const std::vector<std::string>& output_files, const std::string& png_path,
                  int width) {
    check_png_target(png_path);
    const Preview_Sheet sheet = make_preview(output_files, width);
    write_png_file(png_path, sheet.width, sheet.height, sheet.rgb);
    return sheet.pages;
}

} // namespace plothost
