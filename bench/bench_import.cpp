// Picture import of a 24-megapixel photograph (6000 x 4000) into a 300 x 200 chart: the
// conversion alone (scale, reduce to 32 colours on a palette of 450 threads, threads, cells), with
// and without dithering, and the whole command from a bitmap file through the chart dialog to the
// filled colour table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "codecs/zpicture.h"
#include "dialogs/zchartsettingsdialog.h"
#include "document/zchart.h"
#include "import/zimport.h"
#include "import/zimportpipeline.h"
#include "lib/zapppath.h"
#include "bench_photo.h"
#include "lib/zdib.h"
#include "lib/zlanguage.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"
#include "view/zcolourtableops.h"
#include "view/zchartview.h"

namespace {

// 6000 x 4000 and 300 x 200 have the same 3:2 shape, so the scale keeps the picture's proportions.
constexpr int32_t kPhotoW = 6000, kPhotoH = 4000, kCellsW = 300, kCellsH = 200;

ZDIB MakePhoto(int32_t w, int32_t h) { return benchphoto::MakePhoto(w, h, 777u); }

const ZDIB& Photo() {
    static const ZDIB photo = MakePhoto(kPhotoW, kPhotoH);
    return photo;
}

// About the size of a maker's thread range: 450 colours spread over the cube.
ZPalette MakePalette() {
    ZDIB image;
    // 30 columns of 15 rows give 450 cells, one per colour; colour i goes to column i / 15, row i
    // % 15, so i = 100 lands in column 6, row 10.
    image.Create(30, 15, 24);
    std::string codes;
    for (int i = 0; i < 450; ++i) {
        // The three multipliers walk each channel at a different pace; i = 7 gives (3, 125, 115).
        const uint32_t r = uint32_t(i * 37 % 256), g = uint32_t(i * 91 % 256), b = uint32_t(i * 53 % 256);
        image.SetRaw(i / 15, i % 15, ZRgb(r, g, b));
        // Codes run "100" to "549", one per line, in the same column-by-column order as the cells.
        codes += std::to_string(100 + i) + "\n";
    }
    ZPalette palette;
    palette.SetColourImage(image);
    palette.SetCodeText(codes);
    return palette;
}

void BM_ConvertPipeline(benchmark::State& state) {
    const bool dithering = state.range(0) != 0;
    const ZPalette palette = MakePalette();
    ZColourItems candidates;
    // The candidate list depends only on the palette, so it is filled once, outside the timed
    // loop.
    palette.FillCandidateList(candidates);
    ZDIB plane;
    // The plane has two pixels per cell each way: 600 x 400 for 300 x 200 cells.
    plane.Create(2 * kCellsW, 2 * kCellsH, 24);
    for (auto _ : state) {
        ZDIB work;
        ScalePictureToCells(Photo(), kCellsW, kCellsH, work);
        ZColourItems list;
        ZColourReduction reduction;
        reduction.colours = 32;
        reduction.dithering = dithering;
        reduction.candidates = &candidates;
        ReduceColours(work, reduction, list);
        // Passing the thread list to DoNotOptimize keeps the compiler from dropping a call whose
        // result is otherwise unused.
        benchmark::DoNotOptimize(ImportThreads(list, palette));
        WriteImportCells(work, plane, 2, 0);
        // Makes the writes into the plane count as observed, so the cell writing stays in the
        // measurement.
        benchmark::ClobberMemory();
    }
    // The rate counts source pixels, 24,000,000 per round.
    state.SetItemsProcessed(int64_t(state.iterations()) * kPhotoW * kPhotoH);
}
BENCHMARK(BM_ConvertPipeline)->Arg(0)->Arg(1)->ArgName("dither")->Unit(benchmark::kMillisecond);

void BM_ScaleOnly(benchmark::State& state) {
    for (auto _ : state) {
        ZDIB work;
        ScalePictureToCells(Photo(), kCellsW, kCellsH, work);
        benchmark::DoNotOptimize(work.Pixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Photo().Stride()) * kPhotoH);
}
BENCHMARK(BM_ScaleOnly)->Unit(benchmark::kMillisecond);

class ChartDialog : public ZDialogRunner {
public:
    // The cast holds only when the import opens the chart settings dialog. The runner enters 300
    // cells of width and 32 colours, presses OK and returns whatever result the dialog then holds.
    int RunModal(ZDialogBox& dialog) override {
        auto& dlg = static_cast<ZChartSettingsDialog&>(dialog);
        dlg.UserSetText(kNiWidth, std::to_string(kCellsW));
        dlg.UserSetText(kNiColours, "32");
        dlg.UserPressRowButton(kMsgResultOk);
        return dialog.Result();
    }
    ZUiTextMeasure* TextMeasure() override { return &measure_; }

private:
    ZUiFixedTextMeasure measure_{7, 16};
};

class Host : public ZImportHost {
public:
    Host(ZChartView& view, const ZPalette& palette, ZColourItems& candidates)
        : view_(view), palette_(palette), candidates_(candidates) {}
    // Answers every question with no user involved: no file is asked for, every message is
    // answered OK, and each progress report only increments reports.
    bool AskPictureFile(const std::string&, const std::string&, const std::string&, int&,
                        std::string&) override {
        return false;
    }
    int ShowMessage(const std::string&, const std::string&, int) override { return kMsgResultOk; }
    ZDialogRunner& Dialogs() override { return dialog_; }
    void SetWaitCursor(bool) override {}
    void SetProgress(const std::string&, int) override { ++reports; }
    void ImportChartMade(int) override {
        // Refills the candidates from the palette and then tells the view that its picture has
        // changed.
        palette_.FillCandidateList(candidates_);
        view_.PictureChanged();
    }
    void ImportChartConverted() override {}
    int reports = 0;

private:
    ChartDialog dialog_;
    ZChartView& view_;
    const ZPalette& palette_;
    ZColourItems& candidates_;
};

void BM_ImportCommandFromBitmapFile(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "crossloom_bench_import";
    std::filesystem::create_directories(folder);
    // The application paths point into the temporary folder, and FreeAppPaths releases them after
    // the loop.
    InitAppPaths("Threadhall/Crossloom LE Bench",
                 ZAppPathEnvironment{(folder / "bin/crossloom").string(), (folder / "cfg").string(), ""});
    SetLanguage(kLangEnglish);
    const std::string path = (folder / "photo.bmp").string();
    // The bitmap is written once before the loop, so each timed round includes reading and
    // decoding the file.
    if (SavePicture(Photo(), path, 0) != kPicOk) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    const ZPalette palette = MakePalette();
    for (auto _ : state) {
        // Each round builds a new chart, view and colour-table ops, so every import starts from an
        // empty document.
        ZChart doc;
        ZChartView view(doc);
        const ZColourList& colours = doc.Threads().List();
        ZColourTableOps ops(doc, view);
        ops.SetPalette(&palette);
        ZColourItems candidates;
        Host host(view, palette, candidates);
        int paletteId = 0;
        const ZImportThreadChoice threads{palette, candidates, false};
        // A round counts only when the import reports done and the chart has the 300-cell width
        // the dialog entered.
        if (ImportPictureFile(host, doc, ops, threads, path, 0, paletteId) != kImportDone || doc.Width() != kCellsW) {
            state.SkipWithError("the import failed");
            break;
        }
        benchmark::DoNotOptimize(colours.Count());
    }
    std::filesystem::remove_all(folder);
    FreeAppPaths();
}
// Runs exactly three rounds.
BENCHMARK(BM_ImportCommandFromBitmapFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
