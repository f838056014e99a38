#pragma once
// What the chart view benchmarks share: the 1600 x 1000 view, a Qt application for the fonts of
// the rulers and marks, and the copy of every painted frame out to a separate screen buffer.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/zbackbuffer.h"

namespace benchview {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// The application lives until the process ends: destroying it among the static objects after
// main has returned would tear Qt down under objects that still need it.
inline void EnsureGuiApp() {
    static QGuiApplication* app = nullptr;
    if (app != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "bench_view";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

// The copy to the screen: one row after the other into a separate frame.
inline std::vector<uint32_t>& Frame() {
    static std::vector<uint32_t> frame(size_t(kWidth) * kHeight);
    return frame;
}

inline void CopyOut(ZBackBuffer& buffer) {
    uint32_t* out = Frame().data();
    for (int y = 0; y < buffer.Height(); ++y) {
        std::memcpy(out + size_t(y) * kWidth, buffer.Row(y), size_t(buffer.Width()) * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(out);
}

// The floor of every paint: filling the back buffer with one colour and copying it out.
inline void RunFloor(benchmark::State& state) {
    ZBackBuffer buffer;
    buffer.Resize(kWidth, kHeight);
    for (auto _ : state) {
        buffer.Fill(0xF0F0F0);
        CopyOut(buffer);
    }
}

}  // namespace benchview
