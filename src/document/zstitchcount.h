#pragma once
// The stitch recount: how many cells and shapes every thread of the thread table covers, the
// stitch count table that the status line and the printed colour table show, and the chart's
// totals. CountStitches only reads the chart; ApplyStitchCount writes the counts into the colour
// list's "Ct" column.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "palette/zthreadtable.h"

class ZPlaneSet;
class ZShapeSet;

// State bit of a colour list row whose thread covers at least one cell or shape.
inline constexpr uint32_t kColourRowUsed = 0x00010000;

// Stitch kinds of the count table: 0 the cells, 1 .. 10 the shape categories.
inline constexpr int32_t kStitchKindCells = 0;
inline constexpr int32_t kStitchKindLast = 10;
// Cut lines are listed but are no stitches: they never add to a thread or the total.
inline constexpr int32_t kStitchKindCutLine = 9;
// The cut-line row of the count table: colour 255, blank "Arial" mark, dash pattern (1, 3, 4).
inline constexpr ZColour kCutLineRowColour = 255;
inline constexpr ZLinePattern kCutLineRowPattern{kLineDash, 3, 4};

struct ZStitchCountRow {
    int32_t cells = 0;   // full crosses and partial stitches of the thread's colour
    int32_t shapes = 0;  // shapes of the thread's colour, every category but cut lines
    bool Used() const { return cells != 0 || shapes != 0; }
    bool operator==(const ZStitchCountRow&) const = default;
};

// One row of the stitch count table: a header row that opens the group of a stitch kind, or a
// thread with its count in that kind.
struct ZCountTableRow {
    int32_t stitchKind = 0;  // 0 cells, 1 .. 10 the back-stitch shape categories
    int32_t count = -1;      // the thread's cells or shapes of this kind; -1 in a header row
    // The thread as the thread table holds it, with this recount's totals as its counts (a
    // default thread in a header row; the cut-line row's thread has only its colour, mark and
    // line pattern).
    ZThread thread;

    bool IsHeader() const { return count < 0; }
    // The colour the thread's mark is written in on a cell of its colour.
    ZColour MarkTextColour() const;
    static ZCountTableRow Header(int32_t stitchKind);
    static ZCountTableRow ForThread(int32_t stitchKind, const ZThread& thread, int32_t count);
    // A row for a thread given by what the table shows of it (colour, mark, code, line pattern).
    static ZCountTableRow Thread(int32_t stitchKind, ZColour colour, int32_t count, const ZMark& mark,
                                 const std::string& threadCode, const ZLinePattern& pattern);
    bool operator==(const ZCountTableRow&) const = default;
};

struct ZStitchCount {
    // One entry per colour list row, in list order.
    std::vector<ZStitchCountRow> rows;
    // Grouped by stitch kind, each group led by a header row.
    std::vector<ZCountTableRow> table;
    int32_t usedColours = 0;  // rows with any cell or shape
    int32_t total = 0;        // every counted cell and shape, cut lines left out
    int32_t cutLines = 0;     // shapes of category 9, any colour
};

// Counts the chart. `cellUnit` is the number of plane pixels per cell side (2 in the chart view);
// rows of the cloth colour count no cells. An empty colour list or picture counts nothing but the
// cut lines.
ZStitchCount CountStitches(const ZPlaneSet& planes, int32_t cellUnit, const ZShapeSet& shapes,
                           const ZThreadTable& threads, ZColour clothColour);

// The "Ct" column text: the cell count, then "+" and the shape count when there are shapes
// ("10+3").
std::string StitchCountText(const ZStitchCountRow& row);

// The colour total label of the colour panel in the interface language (1 Japanese, else
// English): " Total 1 Color / 13 Count", " 全 1 色 / 13 Count" (UTF-8).
std::string ColourTotalText(int32_t usedColours, int32_t total, int language);

// Writes every row's "Ct" column and used bit (kColourRowUsed in the row state) and repaints the
// list. Rows beyond the counted ones (a list that grew since the count) are left alone.
void ApplyStitchCount(const ZStitchCount& count, ZColourList& colours);
