// The print module's line path for an A0 page at 720 dpi (23,672 x 33,537
// pixels): band rows to grey or RGB lines, then the line encoder, beside the
// same lines through libcups' encoder. The rows are those of a drawing: white
// paper, filled shapes and thin lines that move from row to row, so that
// nearly every line differs from the one before.
#include "line_pixels.h"
#include "pwg_line_encoder.h"

#include <benchmark/benchmark.h>
#include <cups/raster.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t page_width = 23672;
constexpr std::int32_t page_height = 33537;
constexpr std::int32_t distinct_rows = 5; // in cache, as the band just written

using print_module::Pwg_Line_Encoder;

void put(std::vector<std::uint32_t>& row, std::int32_t from, std::int32_t count,
         std::uint32_t pixel) {
    for (std::int32_t x = std::max(from, 0); x < std::min(from + count, page_width); ++x)
        row[static_cast<std::size_t>(x)] = pixel;
}

// Band rows R, G, B, 0 (little-endian words).
std::vector<std::uint32_t> drawing_rows() {
    std::vector<std::uint32_t> rows;
    for (std::int32_t y = 0; y < distinct_rows; ++y) {
        std::vector<std::uint32_t> row(page_width, 0x00FFFFFFu);
        for (std::int32_t shape = 0; shape < 6; ++shape)
            put(row, 1500 + shape * 3700 + y * 3, 900 + shape * 150, 0x00C08030u + 0x10u * shape);
        for (std::int32_t line = 0; line < 40; ++line)
            put(row, 300 + line * 580 + (line % 2 == 0 ? y : -y) * 2, 10, 0x00000000u);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

const std::uint8_t* band_row(const std::vector<std::uint32_t>& rows, std::int32_t y) {
    return reinterpret_cast<const std::uint8_t*>(
        rows.data() + static_cast<std::size_t>(y % distinct_rows) * page_width);
}

void convert(bool grey, const std::uint8_t* pixels, unsigned char* line) {
    (grey ? print_module::grey_line : print_module::rgb_line)(pixels, page_width, line);
}

bool discard(void*, const unsigned char* bytes, std::size_t) {
    benchmark::DoNotOptimize(bytes);
    return true;
}

// Argument: 1 for grey lines, 3 for RGB.
void BM_LinePath(benchmark::State& state) {
    const bool grey = state.range(0) == 1;
    const std::vector<std::uint32_t> rows = drawing_rows();
    Pwg_Line_Encoder encoder(discard, nullptr);
    for (auto _ : state) {
        encoder.begin_page(page_width,
                           grey ? Pwg_Line_Encoder::Pixel::grey : Pwg_Line_Encoder::Pixel::rgb,
                           page_height);
        for (std::int32_t y = 0; y < page_height; ++y) {
            convert(grey, band_row(rows, y), encoder.next_line());
            encoder.add_line();
        }
    }
}

ssize_t discard_out(void*, unsigned char* bytes, size_t length) {
    benchmark::DoNotOptimize(bytes);
    return static_cast<ssize_t>(length);
}

void BM_LinePathThroughLibcups(benchmark::State& state) {
    const bool grey = state.range(0) == 1;
    const std::vector<std::uint32_t> rows = drawing_rows();
    std::vector<unsigned char> line(static_cast<std::size_t>(page_width) *
                                    static_cast<std::size_t>(state.range(0)));
    cups_raster_t* raster = cupsRasterOpenIO(discard_out, nullptr, CUPS_RASTER_WRITE_PWG);
    for (auto _ : state) {
        cups_page_header2_t header{};
        header.HWResolution[0] = header.HWResolution[1] = 720;
        header.cupsWidth = page_width;
        header.cupsHeight = page_height;
        header.cupsBitsPerColor = 8;
        header.cupsNumColors = grey ? 1 : 3;
        header.cupsBitsPerPixel = 8 * header.cupsNumColors;
        header.cupsBytesPerLine = header.cupsWidth * header.cupsNumColors;
        header.cupsColorOrder = CUPS_ORDER_CHUNKED;
        header.cupsColorSpace = grey ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB;
        cupsRasterWriteHeader2(raster, &header);
        for (std::int32_t y = 0; y < page_height; ++y) {
            convert(grey, band_row(rows, y), line.data());
            cupsRasterWritePixels(raster, line.data(), static_cast<unsigned>(line.size()));
        }
    }
    cupsRasterClose(raster);
}

} // namespace

BENCHMARK(BM_LinePath)->ArgName("pixel_bytes")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePathThroughLibcups)
    ->ArgName("pixel_bytes")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
