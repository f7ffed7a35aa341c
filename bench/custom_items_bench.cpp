// A stored plotter configuration of many custom items, read from its text and
// applied to a plotter configuration: every item is found by its key, so the
// time grows with the number of items, not with its square.
#include "odrin/custom_configuration.h"
#include "odrin/plotter_configuration.h"
#include "odrin/stored_configuration.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string configuration_text(int items) {
    std::string text = R"({"format": "odrin-plotter-configuration", "version": 1,
        "media": {"source": "P0", "size": "A4", "copies": 1, "printable_bounds": [0, 1, 0, 1]},
        "res_color_mem": {"entry": "e", "resolution": 0, "color_value": 4, "dpi": [360, 360]},
        "custom": [)";
    for (int i = 0; i < items; ++i)
        text += (i > 0 ? ", " : "") + std::string(R"({"key": "Item_)") + std::to_string(i) +
                R"(", "type": "long", "value": 1})";
    return text + "]}";
}

void read_and_apply(benchmark::State& state) {
    const std::string text = configuration_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ZT_Stored_Plotter_Configuration stored =
            ZT_Stored_Plotter_Configuration::parse(text, ZT_String(u"bench.json"));
        ZT_Std_Plotter_Configuration configuration;
        stored.apply_to(configuration);
        benchmark::DoNotOptimize(configuration.get_custom_configuration());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(read_and_apply)
    ->RangeMultiplier(5)
    ->Range(400, 50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
