// Page image speed: making, filling and reading back an A0 page at 720 dpi
// (23,840 x 33,704 pixels) in each pixel width.
#include "raster_buffer.h"

#include <imgo/data_buffer.h>

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kWidth = 23840;
constexpr std::int32_t kHeight = 33704;

// Argument: the kind code (0: 1 bit, 1: 8 bits, 3: 32 bits); the data type
// code that goes with it is the same number.
void make_page(Raster_Buffer& page, std::int32_t kind) {
    page.create(kWidth, kHeight, kind, kind);
}

void fill_page(Raster_Buffer& page, std::int32_t kind) {
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x) {
            switch (kind) {
            case 0:
                page.put1(x, y, (x ^ y) & 1);
                break;
            case 1:
                page.put8(x, y, static_cast<std::uint8_t>(x + y));
                break;
            default:
                page.put32(x, y, 0xFF000000u | static_cast<std::uint32_t>(x + y));
            }
        }
}

std::int64_t page_bytes(const Raster_Buffer& page) {
    return static_cast<std::int64_t>(page.get_image()->rowBytes()) * kHeight;
}

// A page for a benchmark that needs one; without it the benchmark is skipped.
bool make_page_or_skip(benchmark::State& state, Raster_Buffer& page, std::int32_t kind) {
    make_page(page, kind);
    if (!page.has_context())
        state.SkipWithError("page not made");
    return page.has_context();
}

void set_counters(benchmark::State& state, const Raster_Buffer& page) {
    state.SetBytesProcessed(state.iterations() * page_bytes(page));
    state.SetItemsProcessed(state.iterations() * std::int64_t{kWidth} * kHeight);
}

void BM_CreatePage(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    Raster_Buffer page;
    for (auto _ : state) {
        make_page(page, kind);
        if (!page.has_context())
            state.SkipWithError("page not made");
        page.release();
    }
}

// One put per pixel, as the drawing actions write.
void BM_FillPage(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    Raster_Buffer page;
    if (!make_page_or_skip(state, page, kind))
        return;
    for (auto _ : state) {
        fill_page(page, kind);
        benchmark::ClobberMemory();
    }
    set_counters(state, page);
}

// Making a page and the first write into each 4 KiB of it, as drawing does.
// The page image is faulted in on huge pages while it is made; beside it
// plain mappings of the same size, faulted in by the writes, that ask for
// small pages (argument 0), leave it to the kernel (1) or ask for huge
// pages (2).
void BM_FirstTouchPage(benchmark::State& state) {
    for (auto _ : state) {
        Raster_Buffer page;
        if (!make_page_or_skip(state, page, 3))
            return;
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; x += 1024)
                page.put32(x, y, 0xFF000000u);
        benchmark::ClobberMemory();
        state.PauseTiming();
        page.release();
        state.ResumeTiming();
    }
}

void BM_FirstTouchPlainMapping(benchmark::State& state) {
    const std::size_t bytes = std::size_t{kWidth} * 4 * kHeight;
    for (auto _ : state) {
        void* mapping =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED) {
            state.SkipWithError("no mapping");
            return;
        }
        if (state.range(0) != 1)
            madvise(mapping, bytes, state.range(0) == 0 ? MADV_NOHUGEPAGE : MADV_HUGEPAGE);
        auto* pixels = static_cast<std::uint8_t*>(mapping);
        for (std::size_t at = 0; at < bytes; at += 4096)
            pixels[at] = 1;
        benchmark::ClobberMemory();
        state.PauseTiming();
        munmap(mapping, bytes);
        state.ResumeTiming();
    }
}

// One span per row, as the block actions write; beside it a memcpy of the
// same bytes.
void BM_SpanPage(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    Raster_Buffer page;
    if (!make_page_or_skip(state, page, kind))
        return;
    fill_page(page, kind); // the first touch is not measured here
    const std::size_t row_bytes = page.get_image()->rowBytes();
    std::vector<std::uint8_t> row(row_bytes, 0x5A);
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kHeight; ++y) {
            if (kind == 1)
                page.put8_span(0, y, kWidth, row.data());
            else
                page.put32_span(0, y, kWidth, reinterpret_cast<const std::uint32_t*>(row.data()));
        }
        benchmark::ClobberMemory();
    }
    set_counters(state, page);
}

void BM_MemcpyPage(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    Raster_Buffer page;
    if (!make_page_or_skip(state, page, kind))
        return;
    const std::size_t row_bytes = page.get_image()->rowBytes();
    std::vector<std::uint8_t> row(row_bytes, 0x5A);
    std::vector<std::uint8_t> target(row_bytes * kHeight);
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kHeight; ++y)
            std::memcpy(target.data() + row_bytes * static_cast<std::size_t>(y), row.data(),
                        row_bytes);
        benchmark::ClobberMemory();
    }
    set_counters(state, page);
}

// Every row through the row reader, as page output reads.
void BM_ReadPage(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    Raster_Buffer page;
    if (!make_page_or_skip(state, page, kind))
        return;
    fill_page(page, kind);
    Imgo::DataBuffer row(static_cast<std::size_t>(kWidth) * 4);
    for (auto _ : state) {
        const auto reader = page.get_image()->createRowReader({kWidth, kHeight}, {0, 0});
        std::uint64_t sum = 0;
        while (reader->readRow(row))
            sum += row.data()[0];
        benchmark::DoNotOptimize(sum);
    }
    set_counters(state, page);
}

// The clear drawing action on a written page.
void BM_ClearWrittenPage(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    Raster_Buffer page;
    if (!make_page_or_skip(state, page, kind))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        fill_page(page, kind);
        state.ResumeTiming();
        page.get_image()->clear();
    }
}

} // namespace

BENCHMARK(BM_CreatePage)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPage)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstTouchPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstTouchPlainMapping)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SpanPage)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyPage)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPage)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearWrittenPage)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
