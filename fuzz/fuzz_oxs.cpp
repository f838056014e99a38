// Feeds arbitrary bytes to the OXS reader. A file that opens as a chart must write as OXS again,
// and what is written must read back with the same number of stitches.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "document/zchartfile_shapes.h"
#include "document/zoxsexport.h"
#include "document/zoxsimport.h"
#include "document/zoxsparse.h"
#include "document/zoxswrite.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "document/zshapeset.h"

namespace {

struct Chart {
    Chart() = default;
    Chart(const Chart&) = delete;
    ZChart doc;
    // The chart's own parts, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZShapeSet* const shapes = &doc.Shapes();
};

// A small stand-in for the DMC palette: a few threads with real codes.
const ZPalette& SmallPalette() {
    static const ZPalette palette = [] {
        const ZColour colours[8] = {0x000000, 0x2020C0, 0x20C020, 0xC02020, 0x00FFFF, 0xF8FBFC, 0x808080, 0xFF00FF};
        ZDIB image;
        image.Create(4, 2, 24);
        for (int i = 0; i < 8; ++i) image.SetRaw(i / 2, i % 2, colours[i]);
        ZPalette p;
        p.SetColourImage(image);
        p.SetCodeText("310\n321\n702\n797\n307\nBLANC\n414\n917\n");
        return p;
    }();
    return palette;
}

ZOxsImportOptions Options() {
    ZOxsImportOptions options;
    options.palettes = [](int) { return &SmallPalette(); };
    options.fallbackTitle = "fuzz";
    // Large planes only make the runs slow; the size check itself is exercised all the same.
    options.maxSide = 300;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ZOxsParseResult parsed = ParseOxs(data, size);
    if (!parsed.Ok()) return 0;
    Chart chart;
    if (!ImportOxs(parsed.chart, chart.doc, Options()).Ok()) return 0;
    const ZOxsExport exported = ExportOxs(chart.doc);
    const std::string xml = WriteOxs(exported.chart);
    const ZOxsParseResult again = ParseOxs(reinterpret_cast<const uint8_t*>(xml.data()), xml.size());
    if (!again.Ok()) std::abort();
    Chart second;
    if (!ImportOxs(again.chart, second.doc, Options()).Ok()) std::abort();
    const ZOxsExport twice = ExportOxs(second.doc);
    if (twice.chart.fullStitches.size() != exported.chart.fullStitches.size() ||
        twice.chart.partStitches.size() != exported.chart.partStitches.size() ||
        twice.chart.lines.size() != exported.chart.lines.size() ||
        twice.chart.objects.size() != exported.chart.objects.size())
        std::abort();
    return 0;
}
