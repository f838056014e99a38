#pragma once
// The big chart of the colour-table and undo benchmarks: 500 x 500 cells (1000 x 1000 plane
// pixels), the mark table full (227 threads) in runs of cells, some bare cloth and partial
// stitches, 3000 back stitches and 400 other shapes, with the histories the main window keeps.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/zchart.h"
#include "lib/zdib.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "view/zcolourtableops.h"
#include "document/zshapeset.h"
#include "view/zchartview.h"

namespace bigchart {

constexpr int kCells = 500;
constexpr int kQuarters = 2 * kCells;
// As many threads as get a mark: the mark sequence holds one mark twice, so 227 of the 228
// entries can be in use.
constexpr int kThreads = ZMarkTable::kSize - 1;
constexpr int kSpareColours = 12;  // palette colours no thread has
constexpr ZColour kCloth = 0xFFFFFF;
constexpr int kBackStitches = 3000;
constexpr int kOtherShapes = 400;
constexpr int kFirstShapeThread = 10;

struct Random {
    uint32_t state = 20240611u;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int Below(int n) { return int(Next() % uint32_t(n)); }
};

// Distinct colours, none of them the cloth: the threads first, then the spare ones.
inline const std::vector<ZColour>& Colours() {
    static const std::vector<ZColour> colours = [] {
        std::vector<ZColour> out;
        std::unordered_set<ZColour> seen{kCloth};
        Random random;
        while (out.size() < size_t(kThreads + kSpareColours)) {
            const ZColour c = ZColour(random.Next() & 0xFFFFFF);
            if (seen.insert(c).second) out.push_back(c);
        }
        return out;
    }();
    return colours;
}

inline std::string CodeOf(int i) {
    return std::to_string(100 + i);
}

// One palette cell per colour, codes "100", "101", ... in cell order (column by column).
inline void MakePalette(ZPalette& palette) {
    constexpr int kRows = 10;
    const int count = kThreads + kSpareColours;
    ZDIB image;
    image.Create((count + kRows - 1) / kRows, kRows, 24);
    std::string codes;
    for (int i = 0; i < count; ++i) {
        image.SetRaw(i / kRows, i % kRows, Colours()[size_t(i)]);
        codes += CodeOf(i) + "\n";
    }
    palette.SetColourImage(image);
    palette.SetCodeText(codes);
}

struct BigChart {
    explicit BigChart(int threads = kThreads) : ops(doc, view) {
        view.CreatePlanes(kQuarters, kQuarters, kCloth);
        MakePalette(palette);
        ops.SetPalette(&palette);
        ops.SetRecording(false);
        for (int i = 0; i < threads; ++i) ops.AddThread(Colours()[size_t(i)], CodeOf(i), false, false);
        ops.SetRecording(true);
        FillCells(threads);
        AddShapes(threads);
        // The chart as loaded: histories start from here.
        ops.Recount();
        view.ClearAndEnableUndo();
        view.History().UpdateSnapshot();
    }

    // Runs of 1 .. 16 cells of one thread along each row, about one cell in six bare cloth, and
    // one cell in twenty a half stitch with a second thread in its lower quarters.
    void FillCells(int threads) {
        ZPlaneSet& planes = view.Planes();
        Random random;
        for (int r = 0; r < kCells; ++r) {
            int c = 0;
            while (c < kCells) {
                const int run = 1 + random.Below(16);
                const bool cloth = random.Below(6) == 0;
                const int thread = random.Below(threads);
                for (int end = std::min(kCells, c + run); c < end; ++c) {
                    if (cloth) continue;
                    const bool half = random.Below(20) == 0;
                    const int lower = half ? random.Below(threads) : thread;
                    for (int q = 0; q < 4; ++q) {
                        const int t = q < 2 ? thread : lower;
                        const int x = 2 * c + q % 2, y = 2 * r + q / 2;
                        planes.Image().SetRaw(x, y, Colours()[size_t(t)]);
                        planes.Attr1().SetRaw(x, y, uint32_t(t + 1));
                        planes.Attr2().SetRaw(x, y, half ? 1u : 0u);
                    }
                }
            }
        }
    }

    void AddShapes(int threads) {
        Random random;
        random.state = 777;
        for (int i = 0; i < kBackStitches + kOtherShapes; ++i) {
            const double c = random.Below(kCells - 1), r = random.Below(kCells - 1);
            ZShape shape =
                ZShape::MakeLine(ZPointF{200.0 * c, 200.0 * r}, ZPointF{200.0 * (c + 1), 200.0 * (r + 1)});
            shape.category = i < kBackStitches ? kCategoryBackStitch : 2 + random.Below(9);
            // Threads below kFirstShapeThread have cells only, so that changing one of them is
            // not followed by adding its old colour back for the shapes.
            shape.penColour =
                Colours()[size_t(kFirstShapeThread + random.Below(threads - kFirstShapeThread))];
            view.Shapes().Append(shape);
        }
    }

    // The row of thread i (rows are in the order the threads were added).
    void SelectThread(int i) { colours.Select(colours.FindRow(Colours()[size_t(i)])); }

    ZChart doc;
    ZChartView view{doc};
    // The chart's thread table, under the names the benchmarks use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZPalette palette;
    ZColourTableOps ops;
};

}  // namespace bigchart
