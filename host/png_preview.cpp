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
// `sources` items; never empty. In 64 bits: a page may claim 2^32 lines.
struct Span_Map {
    std::uint64_t sources;
    std::uint64_t targets;
    std::uint64_t first(std::uint64_t i) const { return i * sources / targets; }
    std::uint64_t end(std::uint64_t i) const { return std::max(first(i) + 1, first(i + 1)); }
};

// The target cells of a Span_Map walked along the sources: each range of
// sources given to `cover` starts at or after the one before.
class Span_Walk {
  public:
    explicit Span_Walk(const Span_Map& map) : m_map(map) {}

    // add(cell, first, end) for each target cell whose span holds sources of
    // [from, to): [first, end) are those.
    template <typename Add> void cover(std::uint64_t from, std::uint64_t to, const Add& add) {
        while (m_cell < m_map.targets && m_map.end(m_cell) <= from)
            ++m_cell;
        for (std::uint64_t cell = m_cell; cell < m_map.targets && m_map.first(cell) < to; ++cell)
            add(cell, std::max(from, m_map.first(cell)), std::min(to, m_map.end(cell)));
    }

  private:
    Span_Map m_map;
    std::uint64_t m_cell = 0;
};

// A page scaled into its rows of the sheet from its line records. The lines
// of a record are equal, so a record is scaled across once, from its runs,
// and counted for each line: the work follows the bytes of the page and the
// size of its preview, not the pixels its header claims.
class Page_Scaler {
  public:
    Page_Scaler(const cups_page_header2_t& header, unsigned channels, std::uint64_t width,
                std::uint64_t height, std::uint8_t* rows)
        : m_channels(channels), m_columns{header.cupsWidth, width}, m_rows{header.cupsHeight,
                                                                           height},
          m_out(rows), m_across(width * 3), m_row_sums(width * 3) {}

    void add(const Pwg_Lines& record) {
        scale_across(record);
        m_row_walk.cover(m_line, m_line + record.lines,
                         [&](std::uint64_t row, std::uint64_t first, std::uint64_t end) {
                             const std::uint64_t lines = end - first;
                             if (end < m_rows.end(row)) {
                                 for (std::size_t i = 0; i < m_row_sums.size(); ++i)
                                     m_row_sums[i] += m_across[i] * lines;
                                 m_row_lines += lines;
                                 return;
                             }
                             std::uint8_t* out = m_out + row * m_row_sums.size();
                             for (std::size_t i = 0; i < m_row_sums.size(); ++i)
                                 out[i] = static_cast<std::uint8_t>(
                                     (m_row_sums[i] + m_across[i] * lines) / (m_row_lines + lines));
                             std::fill(m_row_sums.begin(), m_row_sums.end(), 0);
                             m_row_lines = 0;
                         });
        m_line += record.lines;
    }

  private:
    // The record's line into m_across: each cell the average of the pixels
    // it covers.
    void scale_across(const Pwg_Lines& record) {
        std::fill(m_across.begin(), m_across.end(), 0);
        Span_Walk columns(m_columns);
        std::uint64_t x = 0;
        for (const Pwg_Run& run : record.runs) {
            const std::uint64_t pixels = run.bytes / m_channels;
            columns.cover(x, x + pixels,
                          [&](std::uint64_t cell, std::uint64_t first, std::uint64_t end) {
                              std::uint64_t* sums = &m_across[cell * 3];
                              for (unsigned c = 0; c < 3; ++c) {
                                  const unsigned channel = m_channels == 3 ? c : 0;
                                  if (run.unit == m_channels) {
                                      sums[c] += run.data[channel] * (end - first);
                                      continue;
                                  }
                                  for (std::uint64_t s = first; s < end; ++s)
                                      sums[c] += run.data[(s - x) * m_channels + channel];
                              }
                          });
            x += pixels;
        }
        for (std::uint64_t cell = 0; cell < m_columns.targets; ++cell)
            for (unsigned c = 0; c < 3; ++c)
                m_across[cell * 3 + c] /= m_columns.end(cell) - m_columns.first(cell);
    }

    unsigned m_channels;
    Span_Map m_columns;
    Span_Map m_rows;
    std::uint8_t* m_out;
    std::vector<std::uint64_t> m_across;   // the current record, scaled across
    std::vector<std::uint64_t> m_row_sums; // of the row that the last record left open
    std::uint64_t m_row_lines = 0;
    std::uint64_t m_line = 0; // where the next record starts
    Span_Walk m_row_walk{m_rows};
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

std::string color_order_name(unsigned order) {
    static constexpr const char* names[] = {"chunked", "banded", "planar"};
    return order < std::size(names) ? names[order] : "number " + std::to_string(order);
}

// Grey with white at 255 and three-channel RGB, 8 bits a channel, the
// colours of a pixel together: what the preview shows.
unsigned channels_of(const cups_page_header2_t& header, const std::string& page) {
    const unsigned space = pwg_number(header.cupsColorSpace);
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
    const unsigned order = pwg_number(header.cupsColorOrder);
    if (order != CUPS_ORDER_CHUNKED)
        throw Preview_Error(which + "has the colour order " + color_order_name(order) +
                            ", which the preview does not show (it shows chunked)");
    if (header.cupsWidth == 0 || header.cupsHeight == 0)
        throw Preview_Error(which + "has no pixels");
    if (header.cupsBytesPerLine < std::uint64_t{header.cupsWidth} * channels)
        throw Preview_Error(which + "has " + std::to_string(header.cupsBytesPerLine) +
                            " bytes a line, fewer than its " + std::to_string(header.cupsWidth) +
                            " pixels need");
    return channels;
}

// The page scaled to the sheet's width, added under what it holds (after
// a gap when it holds a page). The sizes are checked in 64 bits before
// the sheet grows.
void add_page(Preview_Sheet& sheet, Pwg_Reader& reader, const cups_page_header2_t& header) {
    const unsigned channels = channels_of(header, reader.page_name());
    const std::uint64_t width = static_cast<std::uint64_t>(sheet.width);
    const std::uint64_t height = std::max<std::uint64_t>(
        1, (std::uint64_t{header.cupsHeight} * width + header.cupsWidth / 2) / header.cupsWidth);
    const std::size_t row_bytes = width * 3;
    const std::size_t gap = sheet.pages > 0 ? gap_rows : 0;
    if (height > largest_preview_bytes / row_bytes)
        throw Preview_Error("the preview of " + reader.page_name() +
                            " would be too large; choose a smaller width");
    if (sheet.rgb.size() + (gap + height) * row_bytes > largest_preview_bytes)
        throw Preview_Error("the preview would be too large; choose a smaller width");
    sheet.rgb.insert(sheet.rgb.end(), row_bytes * gap, gap_grey);
    const std::size_t top = sheet.rgb.size();
    sheet.rgb.resize(top + row_bytes * height);

    Page_Scaler scaler(header, channels, width, height, sheet.rgb.data() + top);
    Pwg_Lines lines;
    while (reader.next_lines(lines))
        scaler.add(lines);
    sheet.height += static_cast<int>(gap + height);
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
