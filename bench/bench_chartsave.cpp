// Saving a chart: the whole file (backups off, temporary folder) of a chart whose planes hold runs
// of colour the way stitched areas do, at 300 and 500 cells on the longer side. Most of the time
// is the compression of the picture blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "document/zchart.h"
#include "document/zchartfile.h"

namespace {

// Areas of a few dozen colours in runs, as a photo reduced to threads gives them.
void FillStitchedAreas(ZChart& chart, int width, int height) {
    uint32_t state = 12345u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x % 7 == 0) state = state * 1664525u + 1013904223u;
            const uint32_t area = ((x / 9) * 31 + (y / 6) * 17 + ((state >> 28) & 1)) % 40;
            const ZColour colour = ZRgb(area * 6, 255 - area * 5, (area * 37) % 256);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    chart.Planes().Image().SetRaw(2 * x + dx, 2 * y + dy, colour);
                    chart.Planes().Attr1().SetRaw(2 * x + dx, 2 * y + dy, area + 1);
                    chart.Planes().Attr2().SetRaw(2 * x + dx, 2 * y + dy, 1);
                }
            }
        }
    }
}

void BM_SaveChart(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    ZChart chart;
    chart.NewChartInfo(2, width, height);
    if (!chart.NewEmptyChart(2 * width, 2 * height)) {
        state.SkipWithError("no chart");
        return;
    }
    FillStitchedAreas(chart, width, height);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("crossloom-bench-save-" + std::to_string(width) + ".sth")).string();
    ZChartSaveOptions options;
    options.snapshot = true;  // no backups, the chart stays as it is
    for (auto _ : state) {
        if (!SaveChart(chart, path, options).Ok()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file KiB"] = double(std::filesystem::file_size(path, ec)) / 1024.0;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_SaveChart)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
