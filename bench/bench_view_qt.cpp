// Paint speed of the chart view. A 1600 x 1000 view shows a 500 x 500 cell chart with mesh, rulers
// (with their numbers) and centre mark at every magnification; the floor is filling the same back
// buffer with one colour and copying it out, and the same view over a 50 x 50 chart shows that
// the cost follows the visible cells, not the chart's size. Every paint is copied out as well.
#include <benchmark/benchmark.h>

#include "bench_view_support.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "view/qt/zviewrender.h"
#include "view/zchartview.h"

namespace {

using benchview::CopyOut;
using benchview::EnsureGuiApp;
using benchview::kHeight;
using benchview::kWidth;

// A chart view over a chart of its own.
struct ChartAndView {
    ZChart chart;
    ZChartView view{chart};
};

std::unique_ptr<ChartAndView> MakeView(int cells, int width = kWidth, int height = kHeight) {
    auto scene = std::make_unique<ChartAndView>();
    ZChartView* view = &scene->view;
    view->SetShowRulers(true);
    view->SetShowMesh(true);
    view->SetShowCentreMark(true);
    view->SetClientSize(width, height);
    view->CreatePlanes(cells * 2, cells * 2);
    ZDIB& image = view->Planes().Image();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetRaw(x, y, ZColour(((x / 2) * 37 + (y / 2) * 101) & 0xFFFFFF));
    return scene;
}

void BM_Floor(benchmark::State& state) {
    benchview::RunFloor(state);
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

// The window a 50 x 50 chart fills at a magnification (rulers included), at most the full view.
int FilledWidth(int magnification) {
    return std::min(kWidth, 20 + 50 * 2 * magnification);
}
int FilledHeight(int magnification) {
    return std::min(kHeight, 20 + 50 * 2 * magnification);
}

void PaintAt(benchmark::State& state, int cells, bool filledView = false) {
    EnsureGuiApp();
    const int magnification = int(state.range(0));
    std::unique_ptr<ChartAndView> scene =
        filledView ? MakeView(cells, FilledWidth(magnification), FilledHeight(magnification))
                   : MakeView(cells);
    ZChartView* view = &scene->view;
    view->SetMagnification(magnification, 0, 0);
    view->SetScroll(view->MaxScrollX() / 2, view->MaxScrollY() / 2);
    for (auto _ : state) {
        PaintView(*view);
        CopyOut(view->BackBuffer());
    }
    const ZRect visible = view->Geometry().VisibleCells();
    state.counters["cells"] = double(visible.Width()) * visible.Height();
}

// Runs a paint benchmark at each magnification step of the View menu.
void AtEveryMagnification(benchmark::internal::Benchmark* run) {
    for (const int magnification : kMagnifications) run->Arg(magnification);
    run->Unit(benchmark::kMicrosecond);
}

void BM_Paint500(benchmark::State& state) {
    PaintAt(state, 500);
}
void BM_Paint50(benchmark::State& state) {
    PaintAt(state, 50);
}
BENCHMARK(BM_Paint500)->Apply(AtEveryMagnification);
BENCHMARK(BM_Paint50)->Apply(AtEveryMagnification);

// A view as large as a 50 x 50 chart fills: the large chart must cost the same there.
void BM_Filled500(benchmark::State& state) {
    PaintAt(state, 500, true);
}
void BM_Filled50(benchmark::State& state) {
    PaintAt(state, 50, true);
}
BENCHMARK(BM_Filled500)->Apply(AtEveryMagnification);
BENCHMARK(BM_Filled50)->Apply(AtEveryMagnification);

}  // namespace
