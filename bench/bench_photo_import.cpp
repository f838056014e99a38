// Photographs to charts, on real photographs (scripts/bench_photos.sh fetches them from Debian
// packages and sets CROSSLOOM_BENCH_PHOTOS to their folder; JPEGs of 4 to 24 megapixels are
// taken). For every photo, 300 cells on the longer side, DMC:
//   BareDecode      reading the file and a plain full-size libjpeg decode into a bitmap;
//   Import/...      reading the picture for import (header first, DCT-scaled, rows averaged) and
//                   the conversion (scale to cells, reduce colours), per method and count;
//   Before/...      the conversion as it was: full decode, classic colours without the count fit.
// Counters: dE_mean and dE_p95, the CIEDE2000 difference per cell between the chart and the photo
// averaged down to the cells (from its full decode); threads; isolated (share of single stitches
// no neighbour shares the thread with) before and after the clean-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zpicture.h"
#include "codecs/zpicturerows.h"
#include "imaging/zcolourlab.h"
#include "imaging/zimagefilter_resize.h"
#include "import/zimportpicture.h"
#include "import/zimportpipeline.h"
#include "import/zperceptualreduction.h"
#include "palette/zpalette.h"
#include "palette/zpaletteinfo.h"
#include "palette/zpaletteload.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
    ZColourItems candidates;
    ZColourItems threads;
};

const Setup& Palette() {
    static const Setup setup = [] {
        Setup s;
        const char* env = std::getenv("CROSSLOOM_DATA_FILE");
        const std::string dataFile = env ? env : "ZTK7301.DAT";
        ZPalette palette;
        if (LoadPalette(kPaletteDmc, dataFile, &palette, &s.candidates) == kPaletteLoadOk)
            s.threads = PaletteThreadColours(s.candidates, palette);
        return s;
    }();
    return setup;
}

void CellsFor(int32_t w, int32_t h, int32_t& cw, int32_t& ch) {
    if (w >= h) {
        cw = 300;
        ch = std::max<int32_t>(1, int32_t(int64_t(300) * h / w));
    } else {
        ch = 300;
        cw = std::max<int32_t>(1, int32_t(int64_t(300) * w / h));
    }
}

// The photo averaged down to the cells from its full decode: what every chart is measured against.
bool Reference(const std::string& path, int32_t& cw, int32_t& ch, ZDIB& reference) {
    ZDIB full;
    if (LoadPicture(path, 0, full) != kPicOk) return false;
    CellsFor(full.Width(), full.Height(), cw, ch);
    return ScalePictureToCells(full, cw, ch, reference);
}

void Quality(benchmark::State& state, const ZDIB& chart, const ZDIB& reference) {
    std::vector<float> d;
    d.reserve(size_t(chart.Width()) * size_t(chart.Height()));
    for (int32_t y = 0; y < chart.Height(); ++y)
        for (int32_t x = 0; x < chart.Width(); ++x)
            d.push_back(DeltaE2000(LabOf(chart.GetColour(x, y)), LabOf(reference.GetColour(x, y))));
    double sum = 0;
    for (float v : d) sum += v;
    std::sort(d.begin(), d.end());
    state.counters["dE_mean"] = sum / double(d.size());
    state.counters["dE_p95"] = d[std::min(d.size() - 1, size_t(0.95 * double(d.size())))];
}

void BM_BareDecode(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        zcodec::Bytes bytes;
        ZDIB full;
        if (ReadPictureFile(path, bytes) != kPicOk || zcodec::DecodeJpeg(bytes.data(), bytes.size(), full) != kPicOk) {
            state.SkipWithError("not decoded");
            return;
        }
        benchmark::DoNotOptimize(full.Pixels());
    }
}

// Decoding alone at a DCT scale, the rows handed to a sink that drops them.
class DroppingSink : public ZPictureRowSink {
public:
    bool Begin(int32_t, int32_t) override { return true; }
    void Row(const uint8_t* bgr) override { benchmark::DoNotOptimize(bgr[0]); }
};

void BM_ScaledDecode(benchmark::State& state, const std::string& path) {
    const int eighths = int(state.range(0));
    zcodec::Bytes bytes;
    if (ReadPictureFile(path, bytes) != kPicOk) {
        state.SkipWithError("not read");
        return;
    }
    for (auto _ : state) {
        DroppingSink sink;
        if (zcodec::DecodeJpegRows(bytes.data(), bytes.size(), eighths, sink) != kPicOk) {
            state.SkipWithError("not decoded");
            return;
        }
    }
}

// Reading the picture for the editor's dialog: header, DCT-scaled decode, rows averaged into the
// 500-pixel preview.
void BM_LoadForImport(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        ZImportPicture picture;
        if (LoadImportPicture(path, 0, picture) != kPicOk) {
            state.SkipWithError("not read");
            return;
        }
        benchmark::DoNotOptimize(picture.preview.Pixels());
    }
}

struct Variant {
    const char* name;
    ZImportMethod method;
    int colours;
    bool dithering;
    bool cleanup;
};

void BM_Import(benchmark::State& state, const std::string& path, Variant v) {
    int32_t cw = 0, ch = 0;
    ZDIB reference;
    if (!Reference(path, cw, ch, reference)) {
        state.SkipWithError("no reference");
        return;
    }
    ZDIB chart;
    ZColourItems list;
    int scale = 0;
    for (auto _ : state) {
        // As the batch import reads: the header, then the picture straight into the cells.
        ZImportPicture picture;
        if (LoadImportPicture(path, 0, picture, false) != kPicOk ||
            ScaleImportPicture(picture, cw, ch, chart) != kPicOk) {
            state.SkipWithError("not read");
            return;
        }
        scale = picture.jpegScaleEighths;
        ZColourReduction reduction;
        reduction.colours = v.colours;
        reduction.method = v.method;
        reduction.dithering = v.dithering;
        reduction.cleanup = v.cleanup;
        reduction.candidates = &Palette().candidates;
        reduction.threads = &Palette().threads;
        ReduceColours(chart, reduction, list);
    }
    Quality(state, chart, reference);
    state.counters["threads"] = double(list.size());
    state.counters["scale8"] = scale;
    if (v.method == ZImportMethod::kPerceptual) {
        // The share of single stitches, from the same cells before and after the clean-up.
        ZDIB cells;
        ZImportPicture picture;
        LoadImportPicture(path, 0, picture, false);
        ScaleImportPicture(picture, cw, ch, cells);
        ZPerceptualReport report;
        ZColourItems chosen;
        ReducePerceptual(cells, Palette().threads, {v.colours, v.dithering, true}, chosen, &report);
        state.counters["isolated"] = report.isolatedBefore;
        state.counters["isolated_clean"] = report.isolatedAfter;
    }
}

// The conversion as it was before: full decode, scaled straight to the cells, the division's count.
void BM_Before(benchmark::State& state, const std::string& path, int colours) {
    int32_t cw = 0, ch = 0;
    ZDIB reference;
    if (!Reference(path, cw, ch, reference)) {
        state.SkipWithError("no reference");
        return;
    }
    ZDIB chart;
    ZColourItems list;
    for (auto _ : state) {
        ZDIB full;
        LoadPicture(path, 0, full);
        ScalePictureToCells(full, cw, ch, chart);
        ZColourReduction reduction;
        reduction.colours = colours;
        reduction.exactCount = false;
        reduction.candidates = &Palette().candidates;
        ReduceColours(chart, reduction, list);
    }
    Quality(state, chart, reference);
    state.counters["threads"] = double(list.size());
}

std::vector<std::string> Photos() {
    std::vector<std::string> photos;
    const char* folder = std::getenv("CROSSLOOM_BENCH_PHOTOS");
    if (folder == nullptr) return photos;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        for (char& c : ext) c = char(std::tolower(uint8_t(c)));
        if (ext != ".jpg" && ext != ".jpeg") continue;
        zcodec::Bytes bytes;
        ZPictureHeader header;
        if (ReadPictureFile(entry.path().string(), bytes) != kPicOk ||
            zcodec::ReadJpegHeader(bytes.data(), bytes.size(), header) != kPicOk)
            continue;
        const double megapixels = double(header.width) * header.height / 1e6;
        if (megapixels >= 4.0 && megapixels <= 24.5) photos.push_back(entry.path().string());
    }
    std::sort(photos.begin(), photos.end());
    return photos;
}

const int kRegistered = [] {
    const Variant variants[] = {
        {"classic16", ZImportMethod::kClassic, 16, false, false},
        {"classic32", ZImportMethod::kClassic, 32, false, false},
        {"classic16_dither", ZImportMethod::kClassic, 16, true, false},
        {"perceptual16", ZImportMethod::kPerceptual, 16, false, false},
        {"perceptual32", ZImportMethod::kPerceptual, 32, false, false},
        {"perceptual16_dither", ZImportMethod::kPerceptual, 16, true, false},
        {"perceptual16_cleanup", ZImportMethod::kPerceptual, 16, false, true},
    };
    for (const std::string& path : Photos()) {
        const std::string name = fs::path(path).stem().string();
        benchmark::RegisterBenchmark(("BareDecode/" + name).c_str(), BM_BareDecode, path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadForImport/" + name).c_str(), BM_LoadForImport, path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScaledDecode/" + name).c_str(), BM_ScaledDecode, path)
            ->Arg(1)->Arg(2)->Arg(4)->Arg(8)
            ->Unit(benchmark::kMillisecond);
        for (const int colours : {16, 32})
            benchmark::RegisterBenchmark(("Before/" + name + "/classic" + std::to_string(colours)).c_str(), BM_Before,
                                         path, colours)
                ->Unit(benchmark::kMillisecond);
        for (const Variant& v : variants)
            benchmark::RegisterBenchmark(("Import/" + name + "/" + v.name).c_str(), BM_Import, path, v)
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
