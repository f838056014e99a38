// Decoding and encoding speed of the project's own codecs on a 1024 x 1024 photograph-like
// picture (smooth gradients with noise, so run-length coding finds short runs only).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "codecs/zcodec.h"

namespace {

constexpr int kSide = 1024;

// Keeps two cached pictures: slot 0 for 8 bits and slot 1 for any other depth. Each is built on
// its first request; Decode requests it before its timed loop.
const ZDIB& Picture(int bits) {
    static ZDIB pictures[2];
    ZDIB& dib = pictures[bits == 8 ? 0 : 1];
    if (!dib.HasPixels()) {
        dib.Create(kSide, kSide, bits);
        uint32_t noise = 12345;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                noise = noise * 1103515245u + 12345u;
                // Three bits of the generator state, so the noise n ranges from 0 to 7.
                const uint32_t n = (noise >> 16) & 7;
                // At 8 bits the value is x / 8 + n, masked to a byte; for x = 100 and n = 3 that
                // gives 15. At 24 bits each channel is a separate gradient.
                dib.SetRaw(x, y,
                           bits == 8 ? (x / 8 + n) & 0xFF
                                     : ZRgb((x / 4 + n) & 0xFF, (y / 4) & 0xFF, (x + y) / 8 & 0xFF));
            }
    }
    return dib;
}

using Encoder = int (*)(const ZDIB&, zcodec::Bytes&);
using Decoder = int (*)(const uint8_t*, size_t, ZDIB&);

// Encodes once before the timed loop, so only decoding is measured, and each round decodes into a
// fresh bitmap.
void Decode(benchmark::State& state, Encoder encode, Decoder decode, int bits) {
    zcodec::Bytes bytes;
    encode(Picture(bits), bytes);
    for (auto _ : state) {
        ZDIB out;
        benchmark::DoNotOptimize(decode(bytes.data(), bytes.size(), out));
    }
    // Counts pixels: 1,048,576 per round.
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
    // The size of the encoded data in KiB, which shows how well each coder handles the short runs.
    state.counters["file_kb"] = double(bytes.size()) / 1024.0;
}

void Encode(benchmark::State& state, Encoder encode, int bits) {
    for (auto _ : state) {
        zcodec::Bytes bytes;
        benchmark::DoNotOptimize(encode(Picture(bits), bytes));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

// BENCHMARK_CAPTURE names each case after the label, as Decode/bmp24, and passes the codec
// functions and the bit depth.
BENCHMARK_CAPTURE(Decode, bmp24, zcodec::EncodeBmp, zcodec::DecodeBmp, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, bmp8, zcodec::EncodeBmp, zcodec::DecodeBmp, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, tga24, zcodec::EncodeTga, zcodec::DecodeTga, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, pcx24, zcodec::EncodePcx, zcodec::DecodePcx, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, pcx8, zcodec::EncodePcx, zcodec::DecodePcx, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, bmp24, zcodec::EncodeBmp, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, tga24, zcodec::EncodeTga, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, pcx24, zcodec::EncodePcx, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, pcx8, zcodec::EncodePcx, 8)->Unit(benchmark::kMillisecond);

}  // namespace
