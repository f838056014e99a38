#pragma once
// Where the chart printout gets what it needs beyond the chart: the one function that works out
// the colour table with its stitch counts, the names and the bead marks of the open chart. The
// main window and batch printing both go through it, so the preview, its Print to PDF and
// `--batch print` compose the same pages.
#include <string>

#include "document/zchartfile.h"
#include "print/zprintsth.h"

class ZDIB;

// The printout's extras for the chart the main window (or a batch run) holds: the stitch count
// table and colour count (taken afresh here, so the printed table always matches the chart), the
// palette and cloth names, the bead table's marks and `finishedPicture` (null: none; it must
// outlive the extras, as must the chart's mark table). `beadsBottomUp` is the
// "BeadsProcedureDirection" switch. The composer binds it together with the chart.
ZPrintExtras PrintExtrasFromChart(const ZChart& source, const ZDIB* finishedPicture, bool beadsBottomUp);

// The character a mark prints as in the bead procedure table (UTF-8); a blank for built-in
// glyphs and for codes that are no printable character.
std::string PrintMarkText(const ZMark& mark);

// The magnification the finished picture is drawn at: 10, or 8 when the larger chart side exceeds
// 100 cells, 6 above 150, 4 above 200.
int FinishedPictureMagnification(int cellsAcross, int cellsDown);

class ZChartView;
// Sets up a view of its own over its chart for drawing the finished picture: the real view at
// the magnification with the chart's shapes, cloth and bead layout, the whole picture without
// rulers or centre mark. `textures` is the "RIMG" picture (null draws plain colours).
void PrepareFinishedPictureView(ZChartView& view, int magnification, const ZDIB* textures, bool realBeads);
