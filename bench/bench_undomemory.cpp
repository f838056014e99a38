// Memory of the undo history on a big chart: 500 x 500 cells, 200 threads, 3000 back stitches
// (and 400 other shapes), then 25 steps of changes that reach across the whole chart, recorded as
// the main window records them. Each case runs in a child process of its own, so the peak
// resident memory it reports (VmHWM) is its own:
//   chart_MB    peak after the chart was built, before any change;
//   peak_MB     peak after the 25 steps (the histories full);
//   history_MB  what the image history's items hold (both lists), counted by the items, and of it
//   planes_MB   the plane items and
//   shapes_MB   the shape set copies;
//   rects_MB    what whole copies of the items' rectangles would hold (5 bytes a pixel: colour,
//               index, kind), i.e. the history before items kept only the tiles a change touched;
//   step_ms     time of one step.
// The time loop runs once: the figures are about memory.
//
// Figures (Release, the 2-core build machine under load, December 2026), 25 steps each:
//   replace a colour all over   chart 14.4  history 17.6 (planes 17.6)  peak 43.7   rects 235.0
//   combine two colours         chart 14.5  history 17.2 (planes 17.2)  peak 43.6   rects 235.3
//   change a line pattern       chart 14.4  history 50.0 (shapes 50.0)  peak 50.3
// rects_MB is what the history held before items kept only their changed tiles: two whole
// copies of the 1000 x 1000-pixel planes per step (peak about 250 MB). With 32-pixel tiles the
// history was 50 MB (peak 74 MB); 16-pixel tiles (8 x 8 cells) are kept. The line pattern case
// shows what is left: every shape change copies the whole shape set (3400 shapes, about 1 MB)
// before and after.
// Since a shape pair keeps only the shapes that differ (same count, at most half changed), the
// line pattern case holds history 0.18 MB (shapes 0.18) instead of 50.0 for its 25 steps (item
// bytes, counted in the sanitizer build; they do not depend on the build type).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "bench_bigchart.h"
#include "edit/zundo_image.h"
#include "edit/zplaneundoitem.h"

namespace {

using namespace bigchart;

constexpr int kThreadCount = 200;
constexpr int kSteps = 25;

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

// Calls f with every before and after item the history's steps hold.
template <class F>
void EachItem(const ZChartHistory& history, F f) {
    for (int i = 1; i <= history.Count(); ++i)
        for (const ZHistoryStep::Change& change : history.At(i)->Changes()) {
            f(*change.before);
            f(*change.after);
        }
}

double ItemBytes(const ZChartHistory& history, int type) {
    double bytes = 0;
    EachItem(history, [&](const ZVarItem& item) {
        if (item.Type() == type) bytes += double(item.ByteSize());
    });
    return bytes;
}

double RectBytes(const ZChartHistory& history) {
    double bytes = 0;
    EachItem(history, [&](const ZVarItem& item) {
        if (item.Type() != kVarItemPlanes) return;
        const ZRect& r = static_cast<const ZPlaneUndoItem&>(item).Rect();
        bytes += 5.0 * r.Width() * r.Height();
    });
    return bytes;
}

struct Figures {
    double chartMegabytes = 0, peakMegabytes = 0, historyMegabytes = 0, rectMegabytes = 0, planeMegabytes = 0,
           shapeMegabytes = 0, stepMilliseconds = 0;
    int steps = 0;
};

// Builds the chart in a child process, runs `step` kSteps times there and sends the figures back.
Figures RunInChild(const std::function<bool(BigChart&, int)>& step) {
    int channel[2];
    Figures figures;
    if (pipe(channel) != 0) return figures;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Figures out;
        {
            BigChart chart(kThreadCount);
            out.chartMegabytes = PeakResidentMegabytes();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kSteps && step(chart, i); ++i) ++out.steps;
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            out.stepMilliseconds = out.steps > 0 ? took.count() / out.steps : 0;
            out.peakMegabytes = PeakResidentMegabytes();
            const ZImageHistory& history = chart.view.History();
            out.historyMegabytes = double(history.ByteSize()) / (1024.0 * 1024.0);
            out.rectMegabytes = RectBytes(history.Steps()) / (1024.0 * 1024.0);
            out.planeMegabytes = ItemBytes(history.Steps(), kVarItemPlanes) / (1024.0 * 1024.0);
            out.shapeMegabytes = ItemBytes(history.Steps(), kVarItemShapes) / (1024.0 * 1024.0);
        }
        (void)!write(channel[1], &out, sizeof(out));
        _exit(0);
    }
    close(channel[1]);
    if (read(channel[0], &figures, sizeof(figures)) != ssize_t(sizeof(figures))) figures = Figures{};
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return figures;
}

void Report(benchmark::State& state, const std::function<bool(BigChart&, int)>& step) {
    Figures figures;
    for (auto _ : state) figures = RunInChild(step);
    if (figures.steps != kSteps) state.SkipWithError("a step was refused");
    state.counters["chart_MB"] = figures.chartMegabytes;
    state.counters["peak_MB"] = figures.peakMegabytes;
    state.counters["history_MB"] = figures.historyMegabytes;
    state.counters["rects_MB"] = figures.rectMegabytes;
    state.counters["planes_MB"] = figures.planeMegabytes;
    state.counters["shapes_MB"] = figures.shapeMegabytes;
    state.counters["step_ms"] = figures.stepMilliseconds;
}

// A thread whose cells lie all over the chart changes colour: the changed rectangle found is the
// whole chart, the cells changed are one in two hundred. Five threads take turns with a spare
// colour each, so every step is a real change.
void BM_UndoMemoryReplaceColourAllOver(benchmark::State& state) {
    Report(state, [](BigChart& chart, int i) {
        const int thread = i % 5;
        const ZColour own = Colours()[size_t(thread)], spare = Colours()[size_t(kThreads + thread)];
        const bool toSpare = chart.colours.FindRow(own) >= 0;
        chart.colours.Select(chart.colours.FindRow(toSpare ? own : spare));
        return chart.ops.ReplaceColour(toSpare ? spare : own, CodeOf(toSpare ? kThreads + thread : thread));
    });
}
BENCHMARK(BM_UndoMemoryReplaceColourAllOver)->Iterations(1)->Unit(benchmark::kMillisecond);

// The line pattern of a thread with back stitches changes: the shape set is copied before and
// after (3400 shapes).
void BM_UndoMemoryLinePattern(benchmark::State& state) {
    Report(state, [](BigChart& chart, int i) {
        return chart.ops.ChangeLinePattern(1 + i % 2, Colours()[size_t(kFirstShapeThread + i % 7)]);
    });
}
BENCHMARK(BM_UndoMemoryLinePattern)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two threads all over the chart are combined into one, 25 times with 25 pairs.
void BM_UndoMemoryCombineColours(benchmark::State& state) {
    Report(state, [](BigChart& chart, int i) {
        return chart.ops.CombineColours(chart.colours.FindRow(Colours()[size_t(20 + 2 * i)]),
                                        Colours()[size_t(21 + 2 * i)]);
    });
}
BENCHMARK(BM_UndoMemoryCombineColours)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
