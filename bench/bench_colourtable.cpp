// Speed of the colour-table operations and the stitch recount on a big chart: 500 x 500 cells
// (1000 x 1000 plane pixels), the mark table full (227 threads) in runs of cells, some bare
// cloth and partial stitches, and a few thousand shapes. Every operation runs as the main window
// runs it: undo recording on (plane rectangles, mark table and colour list copies) and a recount
// after each change. Two floors give the scale: one linear pass over the image plane and one copy
// of the three planes (what the snapshot of the image history costs).
//
// Operations that destroy what the next round needs (delete, combine, add) are taken back with
// one Undo outside the timed part; replace and change alternate between two colours instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/zchart.h"
#include "lib/zdib.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "view/zcolourtableops.h"
#include "document/zshapeset.h"
#include "document/zstitchcount.h"
#include "view/zchartview.h"
#include "bench_bigchart.h"

namespace {

using namespace bigchart;

BigChart& Chart() {
    static BigChart chart;
    return chart;
}

// False (and the benchmark reported as failed) when the operation was refused.
bool Done(benchmark::State& state, bool ok) {
    if (!ok) state.SkipWithError("operation refused");
    return ok;
}

// Undo of the last step, outside the timed part, so that every round starts from the same chart.
bool UndoUntimed(benchmark::State& state, BigChart& chart) {
    state.PauseTiming();
    const bool undone = chart.view.UndoOneStep();
    chart.ops.Recount();
    state.ResumeTiming();
    if (!undone) state.SkipWithError("undo failed");
    return undone;
}

// ---- floors ------------------------------------------------------------------------------------

void BM_FloorImagePass(benchmark::State& state) {
    const ZDIB& image = Chart().view.Planes().Image();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int32_t y = 0; y < image.Height(); ++y) {
            const uint8_t* p = image.Row(y);
            uint32_t rowSum = 0;
            for (int32_t i = 0; i < image.Stride(); ++i) rowSum += p[i];
            sum += rowSum;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * image.Stride() * image.Height());
}
BENCHMARK(BM_FloorImagePass)->Unit(benchmark::kMillisecond);

void BM_FloorCopyPlanes(benchmark::State& state) {
    ZPlaneSet copy;
    for (auto _ : state) {
        copy.CopyFrom(Chart().view.Planes());
        benchmark::DoNotOptimize(copy.Image().Pixels());
    }
}
BENCHMARK(BM_FloorCopyPlanes)->Unit(benchmark::kMillisecond);

// ---- reading -----------------------------------------------------------------------------------

void BM_CountStitches(benchmark::State& state) {
    BigChart& chart = Chart();
    int32_t total = 0;
    for (auto _ : state) {
        const ZStitchCount count = CountStitches(chart.view.Planes(), chart.view.CellUnit(),
                                                 chart.view.Shapes(), chart.doc.Threads(), kCloth);
        total = count.total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["stitches"] = double(total);
}
BENCHMARK(BM_CountStitches)->Unit(benchmark::kMillisecond);

void BM_Recount(benchmark::State& state) {
    BigChart& chart = Chart();
    for (auto _ : state) benchmark::DoNotOptimize(chart.ops.Recount().total);
    state.counters["colours"] = double(chart.ops.LastCount().usedColours);
}
BENCHMARK(BM_Recount)->Unit(benchmark::kMillisecond);

void BM_ColourUsageUnused(benchmark::State& state) {
    BigChart& chart = Chart();
    const ZColour spare = Colours()[size_t(kThreads)];
    for (auto _ : state) benchmark::DoNotOptimize(chart.ops.ColourUsage(spare));
}
BENCHMARK(BM_ColourUsageUnused)->Unit(benchmark::kMillisecond);

void BM_RebuildColourIndexPlane(benchmark::State& state) {
    BigChart& chart = Chart();
    for (auto _ : state) chart.ops.RebuildColourIndexPlane();
}
BENCHMARK(BM_RebuildColourIndexPlane)->Unit(benchmark::kMillisecond);

// ---- changes -----------------------------------------------------------------------------------

void BM_AddThread(benchmark::State& state) {
    static BigChart chart(kThreads - 1);
    const ZColour colour = Colours()[size_t(kThreads - 1)];
    for (auto _ : state) {
        const int index = chart.ops.AddThread(colour, CodeOf(kThreads - 1));
        if (!Done(state, index == kThreads) || !UndoUntimed(state, chart)) break;
    }
}
BENCHMARK(BM_AddThread)->Unit(benchmark::kMillisecond);

// Thread 0 and a spare colour take turns in its row. The second run leaves undo recording off,
// which shows what recording the plane rectangles costs.
void BM_ReplaceColour(benchmark::State& state) {
    BigChart& chart = Chart();
    const ZColour a = Colours()[0], b = Colours()[size_t(kThreads)];
    chart.ops.SetRecording(state.range(0) != 0);
    for (auto _ : state) {
        const bool toSpare = chart.colours.FindRow(a) >= 0;
        chart.colours.Select(chart.colours.FindRow(toSpare ? a : b));
        if (!Done(state, chart.ops.ReplaceColour(toSpare ? b : a, CodeOf(toSpare ? kThreads : 0)))) break;
    }
    chart.ops.SetRecording(true);
}
BENCHMARK(BM_ReplaceColour)->ArgName("undo")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same through the Change Color command (which also looks for the old colour afterwards).
void BM_ChangeColourReplace(benchmark::State& state) {
    BigChart& chart = Chart();
    const ZColour a = Colours()[1], b = Colours()[size_t(kThreads + 1)];
    for (auto _ : state) {
        const bool toSpare = chart.colours.FindRow(a) >= 0;
        chart.colours.Select(chart.colours.FindRow(toSpare ? a : b));
        if (!Done(state, chart.ops.ChangeColour(toSpare ? b : a, CodeOf(toSpare ? kThreads + 1 : 1)))) break;
    }
}
BENCHMARK(BM_ChangeColourReplace)->Unit(benchmark::kMillisecond);

// Change Color to a colour another row has: the two rows are combined.
void BM_ChangeColourCombine(benchmark::State& state) {
    BigChart& chart = Chart();
    for (auto _ : state) {
        chart.SelectThread(2);
        if (!Done(state, chart.ops.ChangeColour(Colours()[3], CodeOf(3))) || !UndoUntimed(state, chart))
            break;
    }
}
BENCHMARK(BM_ChangeColourCombine)->Unit(benchmark::kMillisecond);

void BM_CombineColours(benchmark::State& state) {
    BigChart& chart = Chart();
    for (auto _ : state) {
        if (!Done(state, chart.ops.CombineColours(chart.colours.FindRow(Colours()[4]), Colours()[5])) ||
            !UndoUntimed(state, chart))
            break;
    }
}
BENCHMARK(BM_CombineColours)->Unit(benchmark::kMillisecond);

void BM_DeleteSelectedColour(benchmark::State& state) {
    BigChart& chart = Chart();
    for (auto _ : state) {
        chart.SelectThread(6);
        if (!Done(state, chart.ops.DeleteSelectedColour()) || !UndoUntimed(state, chart)) break;
    }
}
BENCHMARK(BM_DeleteSelectedColour)->Unit(benchmark::kMillisecond);

// With the table full only a thread's own mark is free: set it again (the whole command runs).
void BM_ChangeMark(benchmark::State& state) {
    BigChart& chart = Chart();
    chart.SelectThread(7);
    const int sequence = MarkSequenceNumber(chart.colours.Row(chart.colours.Selected()).mark);
    for (auto _ : state)
        if (!Done(state, chart.ops.ChangeMark(sequence))) break;
}
BENCHMARK(BM_ChangeMark)->Unit(benchmark::kMillisecond);

void BM_ChangeLinePattern(benchmark::State& state) {
    BigChart& chart = Chart();
    int entry = 1;
    for (auto _ : state) {
        if (!Done(state, chart.ops.ChangeLinePattern(entry, Colours()[size_t(kFirstShapeThread)]))) break;
        entry = 3 - entry;  // 1, 2, 1, ...
    }
}
BENCHMARK(BM_ChangeLinePattern)->Unit(benchmark::kMillisecond);

}  // namespace
