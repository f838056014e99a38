// Decoding a 6000 x 4000 photograph: the codec (into a bitmap, rows in the bitmap's own order)
// against a bare libjpeg decode of the same bytes into a plain buffer. The codec should cost at
// most 1.1 times the bare decode.
#include <benchmark/benchmark.h>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <memory>

#include "codecs/zcodec.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Smooth gradients with some noise, like a photo, encoded once at quality 90.
const zcodec::Bytes& Photo() {
    static const zcodec::Bytes bytes = [] {
        ZDIB dib;
        dib.Create(kWidth, kHeight, 24);
        uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = dib.Row(y);
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = int(seed >> 27) - 16;
                auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
                row[3 * x] = clamp(x * 255 / kWidth + noise);
                row[3 * x + 1] = clamp(y * 255 / kHeight + noise / 2);
                row[3 * x + 2] = clamp(((x + y) / 40) % 256 + noise);
            }
        }
        zcodec::Bytes out;
        zcodec::EncodeJpeg(dib, out, 90);
        return out;
    }();
    return bytes;
}

void BM_CodecDecode(benchmark::State& state) {
    const zcodec::Bytes& bytes = Photo();
    for (auto _ : state) {
        ZDIB dib;
        if (zcodec::DecodeJpeg(bytes.data(), bytes.size(), dib) != kPicOk)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(dib.Pixels());
    }
    state.counters["MPixel/s"] = benchmark::Counter(
        double(kWidth) * kHeight * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_BareLibjpegDecode(benchmark::State& state) {
    const zcodec::Bytes& bytes = Photo();
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        const size_t stride = size_t(cinfo.output_width) * size_t(cinfo.output_components);
        std::unique_ptr<uint8_t[]> pixels(new uint8_t[stride * cinfo.output_height]);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.get() + stride * cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.get());
    }
    state.counters["MPixel/s"] = benchmark::Counter(
        double(kWidth) * kHeight * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BareLibjpegDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
