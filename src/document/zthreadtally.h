#pragma once
// The thread use of every thread of a chart: its stitches tallied by kind from the planes and the
// shapes, and the length and skeins the formula of document/zthreaduse.h gives for them.
#include <cstdint>
#include <string>
#include <vector>

#include "document/zthreaduse.h"
#include "lib/zcolour.h"

class ZChart;
class ZPlaneSet;
class ZShapeSet;
class ZColourList;

// One tally per colour list row, in list order. A full cross counts for its thread (a cell of
// differently coloured quarters a quarter for each); part stitches count by kind; lines up to a
// cell's diagonal are back stitches, longer ones long stitches; French knots are counted; the
// other specialty stitches by the length of their figure. Cut lines are no thread.
std::vector<ZThreadTally> TallyThreads(const ZPlaneSet& planes, int32_t cellUnit, const ZShapeSet& shapes,
                                       const ZColourList& colours);

// Whole cells by thread (the bead count of bead charts), one per colour list row.
std::vector<int64_t> CountBeadCells(const ZPlaneSet& planes, int32_t cellUnit, const ZColourList& colours);

struct ZChartThreadUse {
    std::vector<ZThreadUse> rows;  // one per colour list row
    double metres = 0;             // threads: all of them
    int64_t skeinsToBuy = 0;       // threads: the sum of every row's whole skeins
    int64_t beads = 0;             // bead charts: all beads
    bool beadChart = false;
};

// The chart's thread use: bead charts (palettes Delica and Toho Best) count beads, other charts
// measure thread with the chart's cloth and strands and the allowance given.
// The chart's total for the information dialog: "118.3 m, 15 skeins" or "1200 beads" (the sum
// of every thread's whole skeins); empty when nothing is stitched.
std::string ThreadTotalText(const ZChartThreadUse& use, int language);

ZChartThreadUse ChartThreadUse(const ZChart& chart, double allowancePercent);
