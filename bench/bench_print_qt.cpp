// The chart printout of a 500 x 500 cell chart of 100 threads with marks and fill on A4 (2.6 mm
// cells, 1 inch margins): every page printed to PDF against the same pages drawn into pictures
// at 300 dpi, the PDF's bytes per printed cell, and the preview's next page at 100 % on a 96 dpi
// screen.
#include <benchmark/benchmark.h>

#include "bench_view_support.h"

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/zcell.h"
#include "lib/qt/zqtdrawsurface.h"
#include "palette/zmarktable.h"
#include "print/qt/zqtpreviewpage.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zpaper.h"
#include "print/zprinter.h"
#include "print/zprintoptions.h"
#include "print/zprintrun.h"
#include "print/zprintsth.h"
#include "document/zchart.h"
#include "document/zplaneset.h"

namespace {

constexpr int kCells = 500;
constexpr int kThreads = 100;

struct Scene {
    ZChart doc;
    ZPlaneSet& planes = doc.Planes();
    ZMarkTable& marks = doc.Threads().Slots();
    ZPrintExtras extras;
    ZChartPrintout composer;
    ZQtPrinterDevice device;
    std::unique_ptr<ZPrinter> printer;
    ZPrintRequest request;
    std::string pdf;
};

// Full crosses of 100 threads (built-in glyph marks for the first 84, letters after), a cell in
// eleven left bare.
Scene& GetScene() {
    static std::unique_ptr<Scene> scene;
    if (scene) return *scene;
    benchview::EnsureGuiApp();
    scene = std::make_unique<Scene>();
    Scene& s = *scene;
    ZColour colours[kThreads];
    for (int i = 0; i < kThreads; ++i) {
        colours[i] = ZRgb(uint32_t(i * 53 % 256), uint32_t(i * 97 % 256), uint32_t(i * 151 % 256));
        s.marks.Assign(colours[i]);
    }
    s.planes.Create(kCells * 2, kCells * 2, 0xFFFFFF);
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const int cell = x * 7 + y * 13;
            if (cell % 11 == 0) continue;
            WriteCell(s.planes, x, y, ZQuarter{colours[cell % kThreads], uint32_t(cell % kThreads + 1), 0});
        }
    }
    s.doc.Info().title = "Bench";
    s.extras.colourCount = kThreads;
    s.extras.countTable.push_back(ZStitch_ColTable_Item::Header(0));
    for (int i = 0; i < kThreads; ++i)
        s.extras.countTable.push_back(ZStitch_ColTable_Item::Thread(0, colours[i], 2000, s.marks.MarkOf(i + 1),
                                                                   std::to_string(100 + i), ZLinePattern{}));
    s.composer.Bind(&s.doc, &s.extras);
    s.composer.SetOption(kPrintOptFill | kPrintOptMark | kPrintOptMesh, true);
    s.pdf = "/tmp/bench_print_" + std::to_string(getpid()) + ".pdf";
    s.device.SetPdfOutputFile(s.pdf);
    s.printer = std::make_unique<ZPrinter>(s.device, 2);
    s.printer->SetColourMode(kColourColour);
    s.printer->SetPaper("A4", "P");
    s.printer->Open(ZQtPrinterDevice::kPdfPrinterName);
    s.request.body = &s.composer;
    s.request.printer = s.printer.get();
    s.request.margins = ZPrintMargins{2540, 2540, 2540, 2540};
    CountPrintPages(s.request);
    return s;
}

void BM_PrintToPdf(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state) {
        const ZPrintRunResult run = RunPrintJob(s.request);
        benchmark::DoNotOptimize(run.pagesPrinted);
    }
    const double bytes = double(std::filesystem::file_size(s.pdf));
    state.counters["pages"] = s.request.totalPages;
    state.counters["pdf_bytes"] = bytes;
    state.counters["bytes_per_cell"] = bytes / (double(kCells) * kCells);
    state.counters["ms_per_page"] =
        benchmark::Counter(double(s.request.totalPages) * state.iterations() / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same pages drawn into pictures of the sheet at 300 dpi.
void BM_PagesToPictures(benchmark::State& state) {
    Scene& s = GetScene();
    const ZPrintGeometry geometry = s.printer->Geometry();
    for (auto _ : state) {
        for (int page = 1; page <= s.request.totalPages; ++page) {
            ZPreviewPageJob job{s.composer, geometry, s.request.margins, page, 100, 300};
            const QImage image = RenderPreviewPage(job);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["pages"] = s.request.totalPages;
}
BENCHMARK(BM_PagesToPictures)->Unit(benchmark::kMillisecond)->Iterations(2);

// One preview page (a middle chart page) at 100 % on a 96 dpi screen.
void BM_PreviewNextPage(benchmark::State& state) {
    Scene& s = GetScene();
    const ZPrintGeometry geometry = s.printer->Geometry();
    int page = 1;
    for (auto _ : state) {
        ZPreviewPageJob job{s.composer, geometry, s.request.margins, page, 100, 96};
        const QImage image = RenderPreviewPage(job);
        benchmark::DoNotOptimize(image.constBits());
        page = page % (s.request.totalPages - 1) + 1;
    }
}
BENCHMARK(BM_PreviewNextPage)->Unit(benchmark::kMillisecond);

}  // namespace
