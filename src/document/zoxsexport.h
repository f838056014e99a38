#pragma once
// This editor's chart as OXS content: everything OXS can hold (size, information, cloth, the
// colour table as palette items with "DMC 310" style numbers, full and part stitches, back
// stitches, French knots, and the cells of bead charts as beads). What OXS cannot hold
// (specialty stitches, cut lines, odd quarter combinations) is left out or written in the
// nearest form, and listed in the notes; ListOxsLosses gives the same notes without writing.
#include <string>

#include "document/zchartfile.h"
#include "document/zoxs.h"
#include "document/zoxsnotes.h"

struct ZOxsExport {
    ZOxsChart chart;
    ZOxsNotes notes;
};

// `software` names the writing program in the file.
ZOxsExport ExportOxs(const ZChart& chart, const std::string& software = "Crossloom LE");

// The stitches per inch of the chart's cloth count (Aida counts stitches, linen cloth threads,
// `threadsPerStitch` to a stitch; counts per centimetre are turned into inches). 0 when unset.
double StitchesPerInch(double count, int16_t countUnit, int16_t clothKind, int16_t threadsPerStitch);
