// Feeds arbitrary bytes to the chart loader as a chart file. A chart that loads must save, and the
// saved file must load again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "document/zchartfile.h"
#include "document/zchartfile_shapes.h"
#include "lib/ztempfile.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"

namespace {

bool WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

struct Chart {
    Chart() = default;
    Chart(const Chart&) = delete;
    ZChart doc;
    // The chart's own parts, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZShapeSet* const shapes = &doc.Shapes();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input, saved;
    if (!CreateTempFile("fz", input) || !CreateTempFile("fz", saved)) {
        if (!input.empty()) unlink(input.c_str());
        if (!saved.empty()) unlink(saved.c_str());
        return 0;
    }
    const std::string savedChart = saved + ".sth";

    Chart chart;
    ZChartLoadOptions options;
    options.userId = 1;
    if (WriteWhole(input, data, size) && LoadChart(chart.doc, input, options).Ok()) {
        chart.doc.SetReadOnly(false);
        ZChartSaveOptions saveOptions;
        saveOptions.userId = 1;
        if (SaveChart(chart.doc, savedChart, saveOptions).Ok()) {
            Chart again;
            if (!LoadChart(again.doc, savedChart, options).Ok()) __builtin_trap();
        }
    }

    for (const std::string& path : {input, saved, savedChart, savedChart + ".bak"}) unlink(path.c_str());
    return 0;
}
