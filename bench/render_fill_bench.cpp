// Standard fill speed: polygons over an A0 page at 720 dpi (23,840 x
// 33,704 pixels), every pixel through the device's dot action into a 1-bit
// page.
#include "odrin/renderer_data.h"
#include "odrin/standard_draw.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t kWidth = 23840;
constexpr std::int32_t kHeight = 33704;

// Stands in for a device with only the dot action set: each dot becomes one bit of a packed page
// held in memory, and each call is counted.
class Bit_Page_Device : public ZT_Renderer_Data {
  public:
    // A row takes (kWidth + 7) / 8 bytes: 23,840 pixels give 2,980 bytes, so the page holds 2,980
    // x 33,704 bytes.
    Bit_Page_Device() : m_row_bytes((kWidth + 7) / 8), m_bits(std::size_t(m_row_bytes) * kHeight) {
        m_current_options.set_window_size({kWidth - 1, kHeight - 1});
        set_device_action(m_device_actions.dci_dot, &Bit_Page_Device::dot);
    }
    // Counted across all iterations, so the items processed are the dots of every run together.
    std::int64_t dots = 0;

  private:
    static void dot(ZT_Renderer_Data* device, const ZT_Rendition&, const ZT_DCI_Point& point,
                    const std::uint32_t*) {
        auto* self = static_cast<Bit_Page_Device*>(device);
        // Rows are stored top down: y = 0 lands in stored row kHeight - 1.
        const std::size_t row = std::size_t(kHeight - 1 - point.y);
        // The leftmost pixel is bit 7: x = 10 sets 0x20 in byte 1 of its row.
        self->m_bits[row * self->m_row_bytes + (point.x >> 3)] |=
            std::uint8_t(0x80u >> (point.x & 7));
        ++self->dots;
    }

    std::int32_t m_row_bytes;
    std::vector<std::uint8_t> m_bits;
};

void BM_FillConcavePolygon(benchmark::State& state) {
    Bit_Page_Device device;
    const std::int32_t w = kWidth - 1, h = kHeight - 1;
    // A U over the whole page: two arms and a floor.
    const std::vector<ZT_DCI_Point> u{
        {0, 0},         {w, 0},     {w, h}, {w * 2 / 3, h}, {w * 2 / 3, h / 3},
        {w / 3, h / 3}, {w / 3, h}, {0, h}};
    for (auto _ : state)
        ZD_Fill_2DI_Polygon(&device, ZT_Rendition{}, std::int32_t(u.size()), u.data(),
                            ZD_Fill_Rule_Non_Zero, 1, false, false);
    state.SetItemsProcessed(device.dots);
}
BENCHMARK(BM_FillConcavePolygon)->Unit(benchmark::kMillisecond);

void BM_PolytriangleWholePage(benchmark::State& state) {
    Bit_Page_Device device;
    const std::int32_t w = kWidth - 1, h = kHeight - 1;
    // As a strip these four points make two triangles, (0,0),(w,0),(0,h) and (w,0),(0,h),(w,h),
    // covering the page.
    const std::vector<ZT_DCI_Point> strip{{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (auto _ : state)
        ZD_Standard_Draw_DCI_Polytriangle(&device, ZT_Rendition{}, 4, strip.data());
    state.SetItemsProcessed(device.dots);
}
BENCHMARK(BM_PolytriangleWholePage)->Unit(benchmark::kMillisecond);

} // namespace
