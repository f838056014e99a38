/*
 * Provides the conversion from picture to chart cells as free functions: the size proposed to the
 * dialog, scaling to one pixel per cell, colour reduction, mapping colours to thread codes, and
 * writing magnified cells with bead offsets. ReduceColours works in place on a 24-bit bitmap such
 * as the one ScalePictureToCells makes. Its list then gives the colours that ImportThreads looks
 * up in the palette. Progress reaches the status bar through the reduction's optional step
 * callback and the filters' owner.
 */
#include "import/zimportpipeline.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "imaging/zblockmagnify.h"
#include "imaging/zcolourcount.h"
#include "imaging/zimagefilter_colour.h"
#include "imaging/zcolourdivisionfilter.h"
#include "imaging/zimagefilter_resize.h"
#include "import/zperceptualreduction.h"
#include "palette/zpalette.h"

ZImportSize ProposedImportSize(int32_t pictureWidth, int32_t pictureHeight) {
    // Negative sizes become 0, and 64-bit values keep side * h from overflowing.
    const int64_t w = std::max<int32_t>(pictureWidth, 0), h = std::max<int32_t>(pictureHeight, 0);
    if (w <= kImportMaxProposedSide && h <= kImportMaxProposedSide) return {int32_t(w), int32_t(h)};
    // Integer arithmetic truncates the exact quotient; a thin picture keeps at least one pixel.
    const int64_t side = kImportMaxProposedSide;
    // For example, 2000 x 1000 gives 500 * 1000 / 2000 = 250, so 500 x 250. A 3000 x 2 strip gives
    // 0, which is clamped to 500 x 1.
    if (h < w) return {int32_t(side), int32_t(std::clamp<int64_t>(side * h / w, 1, side))};
    // Pictures as tall as they are wide also land here; for example, 800 x 800 gives 500 x 500.
    return {int32_t(std::clamp<int64_t>(side * w / h, 1, side)), int32_t(side)};
}

// For example, 32 colours raise levels from 1 until 2^5 = 32 is no longer below it, giving 5. A
// count of 100 stops at 7, and a count of 1 gives 1.
int ImportLevels(int colours) {
    if (colours < 1) colours = kImportDefaultColours;
    int levels = 1;
    while (levels < 7 && (1 << levels) < colours) ++levels;
    return levels;
}

bool ScalePictureToCells(const ZDIB& picture, int32_t cellsWidth, int32_t cellsHeight, ZDIB& work,
                         ZNotifyTarget* owner) {
    if (cellsWidth < 1 || cellsHeight < 1 || !picture.HasPixels()) return false;
    ZDIB scaled;
    if (!scaled.Create(cellsWidth, cellsHeight, 24)) return false;
    ZResizeFilter resize(owner);
    resize.FilterRect(picture, ZRect::FromSize(0, 0, picture.Width(), picture.Height()), scaled,
                      ZRect::FromSize(0, 0, cellsWidth, cellsHeight));
    // The work bitmap is replaced only after the new bitmap could be made; on every false return
    // it is untouched.
    work = std::move(scaled);
    return true;
}

namespace {

void Step(const ZColourReduction& reduction, ZImportStage stage, int percent) {
    if (reduction.step) reduction.step(stage, percent);
}

}  // namespace

bool ReduceColours(ZDIB& work, const ZColourReduction& reduction, ZColourItems& list) {
    list.clear();
    if (!work.HasPixels() || work.BitsPerPixel() != 24) return false;

    Step(reduction, ZImportStage::kReducing, 10);
    // An empty candidate list counts as none, so the perceptual method falls through to the
    // classic division.
    const bool palette = reduction.candidates != nullptr && !reduction.candidates->empty();
    if (reduction.method == ZImportMethod::kPerceptual && palette) {
        ZPerceptualOptions options;
        options.colours = reduction.colours < 1 ? kImportDefaultColours : reduction.colours;
        options.dithering = reduction.dithering;
        options.cleanup = reduction.cleanup;
        // When the thread colours are null or empty, the perceptual reduction chooses among all
        // candidates.
        const ZColourItems& threads =
            reduction.threads != nullptr && !reduction.threads->empty() ? *reduction.threads : *reduction.candidates;
        if (ReducePerceptual(work, threads, options, list)) {
            Step(reduction, ZImportStage::kReducing, 40);
            return true;
        }
        // A failed perceptual attempt must not leave colours behind, because the classic path
        // below appends to the same list.
        list.clear();
    }
    const int levels = ImportLevels(reduction.colours);
    ZColourDivisionFilter divide(reduction.owner);
    divide.Divide(work, levels, list, 0);

    Step(reduction, ZImportStage::kReducing, 20);
    ZPickColourFilter pick(reduction.owner);
    pick.Pick(work, list, kImportOutlierThreshold);

    Step(reduction, ZImportStage::kReducing, 30);
    // Without candidates, the division's own colours stay unmatched to any palette.
    if (reduction.candidates != nullptr) MapColourList(*reduction.candidates, list);
    // A distance of 0.0 removes only exact duplicates, such as two division colours mapped to the
    // same candidate.
    RemoveNearDuplicates(list, 0.0);
    if (reduction.exactCount) {
        FitColourCount(work, reduction.candidates,
                       reduction.colours < 1 ? kImportDefaultColours : reduction.colours, list);
    }

    Step(reduction, ZImportStage::kReducing, 40);
    // An empty list leaves every pixel as it is and still counts as success.
    if (list.empty()) return true;
    if (reduction.dithering) {
        ZDIB dithered;
        // Dithering writes into a copy, and work takes it only when Dither reports success;
        // otherwise work keeps its unreplaced pixels.
        if (dithered.CopyFrom(work)) {
            ZErrorDiffusionFilter dither(reduction.owner);
            if (dither.Dither(dithered, work, kImportDitherStrength, list)) work = std::move(dithered);
        }
    } else {
        ZReplaceColourFilter replace(reduction.owner);
        // Source and destination are the same bitmap, so each pixel is replaced in place.
        replace.ReplaceColours(work, work, list);
    }
    return true;
}

ZColourItems PaletteThreadColours(const ZColourItems& candidates, const ZPalette& palette) {
    // One pass over the cells in the order FindCellByColour searches them (column by column), so
    // the first cell of a colour decides here as it does there; each candidate is then a lookup
    // instead of a search of the whole palette.
    std::unordered_map<ZColour, bool> firstCellHasCode;
    firstCellHasCode.reserve(size_t(std::max<int64_t>(palette.CellCount(), 0)));
    for (int32_t x = 0; x < palette.Width(); ++x) {
        // emplace does nothing for a colour that is already a key, so only the first cell in this
        // column-major order decides whether the colour has a code.
        for (int32_t y = 0; y < palette.Height(); ++y)
            firstCellHasCode.emplace(palette.CellColour(x, y), !palette.CellCode(x, y).empty());
    }
    ZColourItems threads;
    for (const ZTaggedColour& item : candidates) {
        const auto found = firstCellHasCode.find(item.col);
        // Candidates whose colour no cell has, or whose first cell has no code, are dropped;
        // repeated candidates are kept each time.
        if (found != firstCellHasCode.end() && found->second) threads.push_back(item);
    }
    return threads;
}

std::vector<ZThread> ImportThreads(const ZColourItems& list, const ZPalette& palette) {
    std::vector<ZThread> threads;
    threads.reserve(list.size());
    for (const ZTaggedColour& item : list) {
        std::string code;
        if (!palette.FindCellByColour(item.col, nullptr, &code)) {
            code = kImportUnknownCode;
        } else if (code.empty()) {
            // Skipping here means the result can be shorter than the list, so its indices need not
            // match the list's.
            continue;
        }
        ZThread& thread = threads.emplace_back();
        thread.colour = item.col;
        thread.threadCode = std::move(code);
    }
    return threads;
}

bool WriteImportCells(const ZDIB& work, ZDIB& imagePlane, int32_t cellUnit, int32_t beadMode,
                      ZNotifyTarget* owner) {
    if (!BlockMagnify(imagePlane, 0, 0, work, ZRect::FromSize(0, 0, work.Width(), work.Height()), cellUnit,
                      owner)) {
        return false;
    }
    // The bead shift runs only on cells that BlockMagnify actually wrote.
    ShiftImportCellsForBeads(imagePlane, cellUnit, beadMode);
    return true;
}

namespace {

// Fills the unit x unit square at (x, y) with the colour; pixels outside the plane are dropped.
void FillSquare(ZDIB& plane, int32_t x, int32_t y, int32_t unit, ZColour colour) {
    // For example, with x = 95, unit 10 and width 100, right becomes 100 and only 5 columns are
    // filled.
    const int32_t right = std::min(x + unit, plane.Width()), bottom = std::min(y + unit, plane.Height());
    for (int32_t ty = y; ty < bottom; ++ty) {
        for (int32_t tx = x; tx < right; ++tx) plane.SetRaw(tx, ty, colour);
    }
}

}  // namespace

void ShiftImportCellsForBeads(ZDIB& imagePlane, int32_t cellUnit, int32_t beadMode) {
    // A unit of 1 would make half 0, so it is excluded along with any other mode.
    if ((beadMode != 1 && beadMode != 2) || cellUnit < 2 || !imagePlane.HasPixels()) return;
    // Half a cell; the square is read at its shifted corner and drawn whole from there, so the
    // strip it leaves at the top (left) of the first cell keeps that cell's colour.
    const int32_t half = cellUnit / 2;
    for (int32_t y = 0; y < imagePlane.Height(); y += cellUnit) {
        const bool oddRow = (y / cellUnit) % 2 == 1;
        for (int32_t x = 0; x < imagePlane.Width(); x += cellUnit) {
            const bool oddColumn = (x / cellUnit) % 2 == 1;
            // For example, in mode 1 with unit 8, the cell at x = 8 is read at (8, 4) and redrawn
            // over 8 to 15 by 4 to 11. Rows 0 to 3 keep the colour of the cell to its left, and
            // rows 8 to 11 of the cell below are covered.
            const int32_t dx = beadMode == 2 && oddRow ? half : 0;
            const int32_t dy = beadMode == 1 && oddColumn ? half : 0;
            if (dx == 0 && dy == 0) continue;
            // A shifted corner past the plane's edge is skipped, leaving that cell unshifted.
            if (x + dx >= imagePlane.Width() || y + dy >= imagePlane.Height()) continue;
            // The corner lies inside the cell itself, since half is below cellUnit. The square
            // drawn for the cell above ended just before it, so the corner still holds this cell's
            // colour.
            FillSquare(imagePlane, x + dx, y + dy, cellUnit, imagePlane.GetColour(x + dx, y + dy));
        }
    }
}
