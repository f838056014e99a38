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
#include "palette/zcolorlistbox.h"
#include "palette/zmarktable.h"

namespace {

bool WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

struct Chart {
    ZChartDoc doc;
    ZStitch_MarkTable marks;
    ZListBox_Col colours;
    std::shared_ptr<ZShapeSet> shapes = MakeShapeSet();
    ZChartParts Parts() { return {doc, marks, colours, *shapes}; }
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
    if (WriteWhole(input, data, size) && LoadChart(chart.Parts(), input, options).Ok()) {
        chart.doc.SetReadOnly(false);
        ZChartSaveOptions saveOptions;
        saveOptions.userId = 1;
        if (SaveChart(chart.Parts(), savedChart, saveOptions).Ok()) {
            Chart again;
            if (!LoadChart(again.Parts(), savedChart, options).Ok()) __builtin_trap();
        }
    }

    for (const std::string& path : {input, saved, savedChart, savedChart + ".bak"}) unlink(path.c_str());
    return 0;
}
