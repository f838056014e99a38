#pragma once
// The page layout of the chart printout: how the chart is cut into pages, where the colour
// table, the comment and the bead procedure table go, and which page number holds what. Plain
// arithmetic on lengths in 0.01 mm and chart pixels (2 by 2 pixels per cell).
#include <array>
#include <cstdint>
#include <functional>

#include "lib/zrect.h"
#include "print/zprintgeometry.h"

// The boundary tables hold 20 positions, so at most 19 page columns and 19 page rows.
inline constexpr int kPrintSthMaxPageParts = 19;
// Paper height reserved for the header, the footer and the page number.
inline constexpr int32_t kPrintSthReservedHeight = 2210;

// Where the colour table goes.
enum ZPrintSthTablePlacement : int {
    kPrintSthTableBelow = 0,   // under the chart on the last chart page
    kPrintSthTableBeside = 1,  // beside the chart on the last chart page
    kPrintSthTableOwnPage = 2,
};

// What one page of the printout shows.
enum class ZPrintSthPageKind { None, FinishedPicture, Chart, Table, Comment, Beads };

// What the layout is computed from.
struct ZPrintSthInput {
    ZRect drawable;              // the printer's drawable rectangle (inclusive edges)
    ZPrintMargins margins;       // the request's margins
    double halfPitch = 130.0;    // paper width of one pixel
    double aspect = 1.0;         // vertical / horizontal scale
    unsigned options = 0;        // kPrintOpt* bits
    int32_t chartWidth = 0;      // in pixels (cells x 2)
    int32_t chartHeight = 0;     // in pixels
    int colourCount = 0;          // colours of the chart's colour table
    int commentLines = 0;        // lines of the chart comment
    bool hasFinishedPicture = false;
    // Given the bead columns per procedure line, the number of procedure lines; unset: none.
    std::function<int(int beadColumns)> beadLines;
};

struct ZPrintSthLayout {
    double cellWidth = 0, cellHeight = 0;  // g and k, 0.01 mm
    int32_t usableWidth = 0, usableHeight = 0;
    int32_t pixelsAcross = 0, pixelsDown = 0;  // chart pixels per page (even)
    int pagesAcross = 1, pagesDown = 1;
    // With page overlap: chart pixels every page part after the first in its row (column)
    // repeats from the part before it. Boundary c is where the new pixels of part c begin.
    int32_t overlapPixels = 0;
    std::array<int32_t, kPrintSthMaxPageParts + 1> columnBounds{};
    std::array<int32_t, kPrintSthMaxPageParts + 1> rowBounds{};
    double spaceUnder = 0, widthBeside = 0;  // left under / beside the last page part
    int tablePlacement = kPrintSthTableBelow;
    int tableColumns = 1, rowsPerTableColumn = 1;
    bool commentOwnPages = false;
    int commentLinesPerPage = 0;
    int beadColumns = 1, beadLineCount = 0, beadLinesPerPage = 0;
    bool finishedPicturePage = false;
    int firstChartPage = 1, lastChartPage = 1;
    int tablePage = 1;
    int firstCommentPage = 0, lastCommentPage = -1;  // empty range when none
    int firstBeadPage = 0, lastBeadPage = -1;
    int totalPages = 1;
};

// Computes the layout. The caller turns `commentOwnPages` into the kPrintOptCommentPages bit.
ZPrintSthLayout ComputePrintSthLayout(const ZPrintSthInput& input);

// The kind of page `page` (1-based); None outside 1..total.
ZPrintSthPageKind PrintSthPageKind(const ZPrintSthLayout& layout, int page);

// The chart pixels a chart page shows (inclusive), clipped to the chart; an empty rectangle
// (right < left) when `page` is no chart page or the part is empty. With page overlap the part
// starts with the pixels it repeats from its neighbours on the left and above.
ZRect PrintSthChartPart(const ZPrintSthLayout& layout, int page, int32_t chartWidth, int32_t chartHeight);

// How many pixel columns at the left and pixel rows at the top of a chart page's part repeat the
// neighbouring pages (0 without page overlap and on the first page column or row).
struct ZPrintSthRepeats {
    int32_t columns = 0, rows = 0;
};
ZPrintSthRepeats PrintSthChartPartRepeats(const ZPrintSthLayout& layout, int page);

// Two cells, when the page overlap option is on.
inline constexpr int32_t kPrintSthOverlapPixels = 4;
