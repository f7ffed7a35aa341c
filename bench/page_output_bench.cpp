// Page output speed: the driver's end of an A0 page at 720 dpi (23,672 x
// 33,537 pixels sent) into a print module that discards the bands, in every
// colour system, beside a memcpy of the same band bytes from a page-sized
// buffer. The counter x_memcpy is the page output's time over the memcpy's.
#include "a0_device.h"

#include "odrin/document_info.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Every row a mix of what pages hold: blank paper, black, white and colours
// (indices, bits).
void draw_page(Raster_Buffer& page, ZT_Color_System system) {
    const std::int32_t width = page.get_width();
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    for (std::int32_t x = 0; x < width; ++x) {
        static constexpr std::uint32_t colors[] = {0, 0, 0, 0xFFFFFFFFu, 0xFF000000u, 0xFF3080C0u};
        rgba[static_cast<std::size_t>(x)] = colors[(x / 64) % std::size(colors)];
        bytes[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((x / 64) % 7 == 0 ? x : 0);
    }
    for (std::int32_t y = 0; y < page.get_height(); ++y) {
        switch (system) {
        case ZT_Color_System_RGB_32:
            page.put32_span(0, y, width, rgba.data());
            break;
        case ZT_Color_System_Indexed_8:
            page.put8_span(0, y, width, bytes.data());
            break;
        default:
            page.putRow(0, y, width, bytes.data());
        }
    }
}

// The band bytes of a page copied from a page-sized buffer, row by row into
// a band; the fastest of three.
double memcpy_seconds(std::int32_t rows, std::size_t row_bytes) {
    std::vector<std::uint8_t> source(row_bytes * static_cast<std::size_t>(rows), 0x5A);
    std::vector<std::uint8_t> band(2 * row_bytes);
    double best = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = Clock::now();
        for (std::int32_t row = 0; row < rows; ++row)
            std::memcpy(band.data() + (row & 1) * row_bytes,
                        source.data() + static_cast<std::size_t>(row) * row_bytes, row_bytes);
        benchmark::DoNotOptimize(band.data());
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Arguments: the colour system and its colour value (-4: grey pages).
void BM_PageOutput(benchmark::State& state) {
    const auto system = static_cast<ZT_Color_System>(state.range(0));
    const auto color_value = static_cast<std::int32_t>(state.range(1));
    const A0_Device device(system, color_value, 720.0f);

    const std::int32_t rows_sent = device->m_window_height;
    const std::size_t band_row_bytes = static_cast<std::size_t>(device->m_band_width) * 4;
    const double copy = memcpy_seconds(rows_sent, band_row_bytes);

    double output = 0;
    for (auto _ : state) {
        ZT_Document_Info document(u"C:\\plots\\a0.dwg");
        device->begin_picture(&document);
        if (!device->m_raster.has_context()) {
            state.SkipWithError("page not made");
            return;
        }
        draw_page(device->m_raster, system);
        device->set_current_driver(&*device);
        const auto start = Clock::now();
        device->end_picture();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        output += seconds;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(band_row_bytes) *
                            rows_sent);
    state.counters["memcpy_ms"] = copy * 1e3;
    state.counters["x_memcpy"] = output / static_cast<double>(state.iterations()) / copy;
}

} // namespace

BENCHMARK(BM_PageOutput)
    ->ArgNames({"system", "value"})
    ->Args({ZT_Color_System_RGB_32, 4})
    ->Args({ZT_Color_System_RGB_32, -4})
    ->Args({ZT_Color_System_Indexed_8, 256})
    ->Args({ZT_Color_System_Bitonal, 2})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
