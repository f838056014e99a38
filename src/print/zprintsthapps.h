#pragma once
// The chart pages of a PDF for stitching apps (option "ForApps"): apps recognise a chart when
// every mark is one character of an embedded font, centred in its cell on a plain grid, and the
// key lists the same characters beside the thread codes. These are the parts of the page drawing
// that differ from the paper printout; partial stitches keep their figures and back stitches stay
// lines, drawn as on paper. Lengths in 0.01 mm.
#include <string>
#include <vector>

#include "document/zstitchcount.h"
#include "lib/zdrawsurface.h"
#include "print/zprintsthlayout.h"

class ZPlaneSet;
class ZMarkTable;

// The cells of one page part on paper: xs[i] is the left of pixel part.left + i, xs.back() the
// right end (ys the same downwards); two pixels make a cell.
struct ZAppsPageCells {
    const std::vector<int32_t>& xs;
    const std::vector<int32_t>& ys;
    ZRect part;  // chart pixels, inclusive
};

inline constexpr ZColour kAppsGridColour = 0x000000;
inline constexpr int32_t kAppsThickGridWidth = 20;  // every tenth cell line and the outline
inline constexpr ZColour kAppsRepeatedShade = 0xE8E8E8;
inline constexpr ZColour kAppsRepeatedEdge = 0x9A9A9A;

// One character per cell that shows a mark (a full cross of one colour), centred in the cell, in
// the mark's text colour on a filled cell and in black otherwise.
void DrawAppsMarks(ZDrawSurface& surface, const ZPlaneSet& planes, const ZMarkTable& marks,
                   const ZAppsPageCells& cells, bool fill);

// The grid: a thin black line at every cell edge, a thick one at every tenth cell counted from
// the chart's first cell, and the part's outline thick.
void DrawAppsGrid(ZDrawSurface& surface, const ZAppsPageCells& cells);

// The cells a page repeats from its neighbours: shaded lightly before the cells are drawn (only
// without fill colours, which the shade would hide), or, over fill colours, a dashed grey line
// drawn over the grid where the new cells begin.
void DrawAppsRepeatedShade(ZDrawSurface& surface, const ZAppsPageCells& cells,
                           const ZPrintSthRepeats& repeats);
void DrawAppsRepeatedEdge(ZDrawSurface& surface, const ZAppsPageCells& cells,
                          const ZPrintSthRepeats& repeats);

// The key's sample of a cross-stitch thread: a cell of the thread's colour (white without fill)
// with the mark as the same character the chart pages use.
void DrawAppsKeySample(ZDrawSurface& surface, const ZRect& sample, const ZCountTableRow& item, bool fill);

// The thread's name in the key from x, cut with an ellipsis so that it ends before `right`.
void DrawAppsKeyName(ZDrawSurface& surface, int32_t x, int32_t top, int32_t right, const std::string& name,
                     const ZFont& font);
