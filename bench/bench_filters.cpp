// Filter speed. The resize from a large photograph is measured against the memory-bandwidth
// floor of the same picture (a pass that only sums its bytes); the colour chain of the picture
// import runs on a chart-sized picture with 32 colours.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "imaging/zcolouritems.h"
#include "imaging/zimagefilter_colour.h"
#include "imaging/zcolourdivisionfilter.h"
#include "imaging/zimagefilter_resize.h"
#include "bench_photo.h"
#include "lib/zdib.h"

namespace {

// The fixed seed makes every run work on the same picture; the import benchmarks pass 777 instead.
ZDIB MakePhoto(int32_t w, int32_t h) { return benchphoto::MakePhoto(w, h, 12345u); }

// The function-local static is built on the first call, which each benchmark makes before its
// timed loop, so the 6000 x 4000 picture is not part of any measurement.
const ZDIB& BigPhoto() {
    static const ZDIB photo = MakePhoto(6000, 4000);
    return photo;
}

void BM_SumSourceBytes(benchmark::State& state) {
    const ZDIB& photo = BigPhoto();
    // Stride is the row length in bytes, including any row padding, so this is the whole pixel
    // buffer the loop reads.
    const size_t bytes = size_t(photo.Stride()) * size_t(photo.Height());
    for (auto _ : state) {
        // Narrow sums per row (which the compiler vectorises), widened once a row.
        uint64_t sum = 0;
        for (int32_t y = 0; y < photo.Height(); ++y) {
            const uint8_t* p = photo.Row(y);
            // A 32-bit row sum is wide enough: a 6000-pixel row of 24 bits is 18000 bytes, and
            // 18000 x 255 = 4,590,000.
            uint32_t rowSum = 0;
            for (int32_t i = 0; i < photo.Stride(); ++i) rowSum += p[i];
            sum += rowSum;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_SumSourceBytes)->Unit(benchmark::kMillisecond);

void BM_Resize6000x4000To300x200(benchmark::State& state) {
    const ZDIB& photo = BigPhoto();
    ZDIB target;
    target.Create(300, 200, 24);
    ZResizeFilter resize;
    for (auto _ : state) {
        // Each rectangle names its last pixel, (5999, 3999) and (299, 199), so both cover the
        // whole picture.
        resize.FilterRect(photo, ZRect{0, 0, 5999, 3999}, target, ZRect{0, 0, 299, 199});
        benchmark::DoNotOptimize(target.Pixels());
    }
    // The rate counts source bytes, as BM_SumSourceBytes does, so the two rates compare directly
    // with the bandwidth floor.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(photo.Stride()) * photo.Height());
}
BENCHMARK(BM_Resize6000x4000To300x200)->Unit(benchmark::kMillisecond);

const ZDIB& ChartPhoto() {
    static const ZDIB photo = MakePhoto(300, 300);
    return photo;
}

// Divides with the same arguments as the timed division, so the mapping benchmarks get a list like
// the one the chain produces.
ZColourItems ChartColours() {
    ZColourItems list;
    ZColourDivisionFilter().Divide(ChartPhoto(), 5, list);
    return list;
}

void BM_DivC300x300L5(benchmark::State& state) {
    ZColourItems list;
    for (auto _ : state) {
        ZColourDivisionFilter().Divide(ChartPhoto(), 5, list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_DivC300x300L5)->Unit(benchmark::kMillisecond);

void BM_PickCol300x300(benchmark::State& state) {
    const ZColourItems base = ChartColours();
    for (auto _ : state) {
        // Pick takes the list by non-const reference, so each round copies the untouched division
        // result and every round starts from the same input.
        ZColourItems list = base;
        ZPickColourFilter().Pick(ChartPhoto(), list, 80.0);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_PickCol300x300)->Unit(benchmark::kMillisecond);

void BM_ReplaceC300x300With32(benchmark::State& state) {
    const ZColourItems list = ChartColours();
    // The target is made once; each round overwrites it with the mapped colours.
    ZDIB target;
    target.Create(300, 300, 24);
    for (auto _ : state) {
        ZReplaceColourFilter().ReplaceColours(target, ChartPhoto(), list);
        benchmark::DoNotOptimize(target.Pixels());
    }
}
BENCHMARK(BM_ReplaceC300x300With32)->Unit(benchmark::kMillisecond);

void BM_RndDither300x300With32(benchmark::State& state) {
    const ZColourItems list = ChartColours();
    ZDIB target;
    target.Create(300, 300, 24);
    for (auto _ : state) {
        ZErrorDiffusionFilter().Dither(target, ChartPhoto(), 0.4, list);
        benchmark::DoNotOptimize(target.Pixels());
    }
}
BENCHMARK(BM_RndDither300x300With32)->Unit(benchmark::kMillisecond);

// The import's colour work in one go: division, outliers, then both mappings.
void BM_ColourChain300x300(benchmark::State& state) {
    ZDIB replaced, dithered;
    replaced.Create(300, 300, 24);
    dithered.Create(300, 300, 24);
    // Holds the list size from the last round, reported as a counter after the loop.
    int64_t colours = 0;
    for (auto _ : state) {
        // A new list each round, so the division never starts from the previous round's colours.
        ZColourItems list;
        ZColourDivisionFilter().Divide(ChartPhoto(), 5, list);
        // Pick runs before both mappings, so the replace and the dither both use the list as Pick
        // leaves it.
        ZPickColourFilter().Pick(ChartPhoto(), list, 80.0);
        ZReplaceColourFilter().ReplaceColours(replaced, ChartPhoto(), list);
        ZErrorDiffusionFilter().Dither(dithered, ChartPhoto(), 0.4, list);
        colours = int64_t(list.size());
        benchmark::DoNotOptimize(dithered.Pixels());
    }
    state.counters["colours"] = double(colours);
}
BENCHMARK(BM_ColourChain300x300)->Unit(benchmark::kMillisecond);

}  // namespace
