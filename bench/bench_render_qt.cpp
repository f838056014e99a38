// Paint speed of the chart view with its cell decorations: marks (built-in glyphs and letters)
// and the real view's textures, on the 1600 x 1000 view over a 500 x 500 cell chart of the view
// benchmark. The floor is the same: filling the back buffer with one colour and copying it out.
#include <benchmark/benchmark.h>

#include "bench_view_support.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "palette/zmarktable.h"
#include "palette/ztexturegen.h"
#include "view/qt/zviewrender.h"
#include "view/zchartview.h"

namespace {

using benchview::CopyOut;
using benchview::EnsureGuiApp;
using benchview::kHeight;
using benchview::kWidth;
constexpr int kCells = 500;
constexpr int kThreads = 100;

struct Scene {
    ZDIB textures;
    ZChart chart;
    ZChartView view{chart};
};

// Full crosses of 100 threads (the first 84 show built-in glyphs, the rest letters), a cell in
// eleven left bare.
std::unique_ptr<Scene> MakeScene() {
    auto scene = std::make_unique<Scene>();
    MakeTextureImage(scene->textures);
    ZColour colours[kThreads];
    for (int i = 0; i < kThreads; ++i) {
        colours[i] = ZRgb(uint32_t(i * 53 % 256), uint32_t(i * 97 % 256), uint32_t(i * 151 % 256));
        scene->chart.Threads().Slots().Assign(colours[i]);
    }
    ZChartView& view = scene->view;
    view.SetShowRulers(true);
    view.SetShowMesh(true);
    view.SetClientSize(kWidth, kHeight);
    view.CreatePlanes(kCells * 2, kCells * 2);
    ZPlaneSet& planes = view.Planes();
    for (int y = 0; y < kCells * 2; ++y) {
        for (int x = 0; x < kCells * 2; ++x) {
            const int cell = (x / 2) * 7 + (y / 2) * 13;
            const int thread = cell % kThreads;
            const bool bare = cell % 11 == 0;
            planes.Image().SetRaw(x, y, bare ? 0xFFFFFF : colours[thread]);
            planes.Attr1().SetRaw(x, y, bare ? 0 : uint32_t(thread + 1));
        }
    }
    view.SetTextures(&scene->textures);
    return scene;
}

void BM_Floor(benchmark::State& state) {
    benchview::RunFloor(state);
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

void PaintWith(benchmark::State& state, bool marks, bool real) {
    EnsureGuiApp();
    std::unique_ptr<Scene> scene = MakeScene();
    ZChartView& view = scene->view;
    view.SetMagnification(int(state.range(0)), 0, 0);
    view.SetShowMarks(marks);
    view.SetRealView(real);
    view.SetScroll(view.MaxScrollX() / 2, view.MaxScrollY() / 2);
    for (auto _ : state) {
        PaintView(view);
        CopyOut(view.BackBuffer());
    }
    const ZRect visible = view.Geometry().VisibleCells();
    state.counters["cells"] = double(visible.Width()) * visible.Height();
}

void BM_PaintPlain(benchmark::State& state) {
    PaintWith(state, false, false);
}
void BM_PaintMarks(benchmark::State& state) {
    PaintWith(state, true, false);
}
void BM_PaintRealView(benchmark::State& state) {
    PaintWith(state, false, true);
}
BENCHMARK(BM_PaintPlain)->Arg(4)->Arg(8)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintMarks)->Arg(4)->Arg(8)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRealView)->Arg(2)->Arg(6)->Arg(14)->Unit(benchmark::kMicrosecond);

}  // namespace
