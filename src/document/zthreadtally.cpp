/*
 * Turns a chart into per-thread stitch counts and then into thread use. Cells of the planes and
 * the shapes of the shape set are tallied into one ZThreadTally per colour list row, found by the
 * colour's row. ChartThreadUse picks bead counting or thread measuring from the palette, then runs
 * each tally through ComputeThreadUse and sums the rows. ThreadTotalText formats those sums for
 * the information dialog.
 */
#include "document/zthreadtally.h"

#include <cmath>
#include <map>

#include "document/zcell.h"
#include "document/zchart.h"
#include "palette/zcolourlist.h"
#include "document/zshapeset.h"

namespace {

// Shape units in one cell; lengths in shape units divided by this give lengths in cells.
constexpr double kUnitsPerCell = 200.0;

// The drawn length of a figure's strokes, in the shape's units.
double FigureLength(const ZShape& shape) {
    // Each point's code says what the segment from the previous point to it adds. The first point
    // and codes not listed add nothing, but they still become the start of the next segment.
    double length = 0;
    ZPointF previous{};
    bool have = false;
    for (const ZFigurePoint& p : shape.points) {
        const ZPointF point = shape.MapPoint(p.x, p.y);
        if (have) {
            const double dx = point.x - previous.x, dy = point.y - previous.y;
            switch (p.code) {
                case kFigureLineTo:
                    length += std::hypot(dx, dy);
                    break;
                // The previous and current points are opposite corners, so the full perimeter
                // counts. Example: (0,0) to (200,100) adds 600 units, which is 3 cells.
                case kFigureRect:
                case kFigureFillRect:
                    length += 2 * (std::fabs(dx) + std::fabs(dy));
                    break;
                case kFigureEllipse:
                case kFigureFillEllipse: {
                    // Ramanujan's approximation of the ellipse's circumference.
                    const double a = std::fabs(dx) / 2, b = std::fabs(dy) / 2;
                    length += M_PI * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
                    break;
                }
                default:
                    break;
            }
        }
        previous = point;
        have = true;
    }
    return length;
}

}  // namespace

std::vector<ZThreadTally> TallyThreads(const ZPlaneSet& planes, int32_t cellUnit, const ZShapeSet& shapes,
                                       const ZColourList& colours) {
    // Rows start at zero, so a list row with nothing stitched still gets a tally, and the result
    // keeps list order.
    std::vector<ZThreadTally> tallies(size_t(colours.Count()));
    std::map<ZColour, size_t> rowOf;
    // Filling from the last row to the first lets the lowest row win when a colour appears twice,
    // so each colour feeds only one tally.
    for (int i = colours.Count() - 1; i >= 0; --i) rowOf[colours.Row(i).colour] = size_t(i);
    auto tallyOf = [&](ZColour colour) -> ZThreadTally* {
        const auto found = rowOf.find(colour);
        // A colour missing from the list gives nullptr, and its stitches are dropped.
        return found == rowOf.end() ? nullptr : &tallies[found->second];
    };
    // Cells are read only at the standard cell unit. Integer division drops a partial cell at the
    // right or bottom edge.
    if (planes.HasPixels() && cellUnit == kCellUnit) {
        const int32_t columns = planes.Width() / cellUnit, rows = planes.Height() / cellUnit;
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                if (IsEmptyCell(planes, c, r)) continue;
                const bool full = IsFullCross(planes, c, r);
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const ZQuarter q = ReadQuarter(planes, c, r, dx, dy);
                        // Quarters with colour index 0 add nothing.
                        if (q.colourIndex == 0) continue;
                        ZThreadTally* t = tallyOf(q.colour);
                        if (t == nullptr) continue;
                        if (full) {
                            // Each quarter of a full cross gives a quarter to its own colour. A
                            // one-colour cross therefore adds 1, and a cross of two colours split
                            // half and half adds 0.5 to each.
                            t->fullCrosses += 0.25;
                            continue;
                        }
                        switch (q.kind) {
                            case kPartialPetite: ++t->petites; break;
                            case kPartialQuarter: ++t->quarters; break;
                            case kPartialThreeQuarter: ++t->threeQuarters; break;
                            case kPartialHalf: ++t->halfLegs; break;
                            case kPartialNone: ++t->petites; break;  // a quarter of a cross
                            default: break;
                        }
                    }
            }
    }
    // The tiny relative margin keeps a line that is exactly one cell's diagonal (about 282.84
    // units) a back stitch despite rounding. Such a line adds about 1.414 cells.
    const double diagonal = std::sqrt(2.0) * kUnitsPerCell * (1 + 1e-9);
    for (const ZShape& shape : shapes.Shapes()) {
        if (shape.category == kCategoryCutLine) continue;
        ZThreadTally* t = tallyOf(shape.penColour);
        if (t == nullptr || !shape.Finite()) continue;
        // A French knot counts once, whatever its shape or size.
        if (shape.category == kCategoryFrenchKnot) {
            ++t->knots;
        } else if (shape.kind == kShapeLine) {
            // A line's length is its frame vector; its origin does not matter.
            const double length = std::hypot(shape.frame.ux, shape.frame.uy);
            (length <= diagonal ? t->backStitchCells : t->longStitchCells) += length / kUnitsPerCell;
        } else {
            t->specialtyCells += FigureLength(shape) / kUnitsPerCell;
        }
    }
    return tallies;
}

std::vector<int64_t> CountBeadCells(const ZPlaneSet& planes, int32_t cellUnit, const ZColourList& colours) {
    std::vector<int64_t> counts(size_t(colours.Count()), 0);
    // An empty or other-unit chart gives every row 0.
    if (!planes.HasPixels() || cellUnit != kCellUnit) return counts;
    std::map<ZColour, size_t> rowOf;
    for (int i = colours.Count() - 1; i >= 0; --i) rowOf[colours.Row(i).colour] = size_t(i);
    const int32_t columns = planes.Width() / cellUnit, rows = planes.Height() / cellUnit;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            // One bead per cell, by the colour of its first quarter only.
            const ZQuarter q = ReadQuarter(planes, c, r, 0, 0);
            if (q.colourIndex == 0) continue;
            if (const auto found = rowOf.find(q.colour); found != rowOf.end()) ++counts[found->second];
        }
    return counts;
}

ZChartThreadUse ChartThreadUse(const ZChart& doc, double allowancePercent) {
    const ZColourList& colours = doc.Threads().List();
    ZChartThreadUse result;
    const int paletteId = doc.Info().settings.paletteId;
    // Palette ids 20 and 21 select bead counting; every other palette measures thread.
    result.beadChart = paletteId == 20 || paletteId == 21;
    if (result.beadChart) {
        for (const int64_t beads : CountBeadCells(doc.Planes(), doc.CellUnit(), colours)) {
            result.rows.push_back(BeadUse(beads));
            result.beads += beads;
        }
        // Bead charts leave metres and skeinsToBuy at 0.
        return result;
    }
    const ZClothCell cell = ClothCellOf(doc.Info());
    const ZThreadUseSettings settings{StrandsOfChart(doc.Info()), allowancePercent};
    for (const ZThreadTally& tally : TallyThreads(doc.Planes(), doc.CellUnit(), doc.Shapes(), colours)) {
        const ZThreadUse use = ComputeThreadUse(tally, cell, settings);
        result.metres += use.metres;
        // The total is the sum of each row's rounded-up skeins, so it can exceed the rounded-up
        // total of the metres.
        result.skeinsToBuy += use.skeinsToBuy;
        result.rows.push_back(use);
    }
    return result;
}

std::string ThreadTotalText(const ZChartThreadUse& use, int language) {
    ZThreadUse total;
    if (use.beadChart) {
        // Zero or fewer beads yields an empty text.
        if (use.beads <= 0) return std::string();
        return ThreadUseText(BeadUse(use.beads), language);
    }
    // Thread charts show an empty text when no row needed a skein.
    if (use.skeinsToBuy <= 0) return std::string();
    total.metres = use.metres;
    total.skeinsToBuy = use.skeinsToBuy;
    return ThreadUseText(total, language);
}
