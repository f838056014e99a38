/*
 * Checks ComputePrintSthLayout, which takes the drawable area, margins, mesh pitch, chart size,
 * colour and comment counts and options. It returns how a printed chart is cut into page parts and
 * on which pages the colour table, comment, finished picture and bead procedure fall.
 * PrintSthPageKind and PrintSthChartPart then read that layout for one page number. PageInput
 * builds an input whose usable area is known, so each expected value below is a small division
 * that can be traced by hand.
 */
#include "print/zprintsthlayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "print/zprintoptions.h"

namespace {

// A page whose usable area is 18000 by 25000 (0.01 mm) with no margins, mesh 2.6 mm.
ZPrintSthInput PageInput(int32_t cellsAcross, int32_t cellsDown, int colours = 5) {
    ZPrintSthInput in;
    // Adding kPrintSthReservedHeight leaves exactly 25000 usable when there are no margins. Edges
    // are inclusive, so 0 to 17999 is 18000 wide.
    in.drawable = ZRect{0, 0, 17999, 25000 + kPrintSthReservedHeight - 1};
    in.halfPitch = 130;
    // Chart sizes are in pixels, two per cell each way, and halfPitch is one pixel, so a cell is
    // 260 across: 18000 / 260 fits 69 cells and 25000 / 260 fits 96.
    in.chartWidth = cellsAcross * 2;
    in.chartHeight = cellsDown * 2;
    in.colourCount = colours;
    in.options = kPrintOptionsInitial;
    return in;
}

TEST(PrintSthLayout, UsableAreaAndPixelsPerPage) {
    ZPrintSthInput in = PageInput(10, 10);
    // By the expected sums, the first and third margins come off the width (20000 - 1000 - 1200 =
    // 17800) and the other two off the height, with a further 2210 held back (30000 - 5710 =
    // 24290). That gives 68 cells, 136 pixels, across and 93 cells, 186 pixels, down.
    in.margins = {1000, 1500, 1200, 2000};
    in.drawable = ZRect{100, 200, 20099, 30199};  // 20000 by 30000
    const ZPrintSthLayout l = ComputePrintSthLayout(in);
    EXPECT_EQ(l.usableWidth, 20000 - 1000 - 1200);
    EXPECT_EQ(l.usableHeight, 30000 - (2000 + 1500 + 2210));
    EXPECT_EQ(l.pixelsAcross, (17800 / 260) * 2);
    EXPECT_EQ(l.pixelsDown, (24290 / 260) * 2);
}

struct CutRow {
    const char* what;
    int32_t cellsAcross, cellsDown;
    double aspect;
    int pagesAcross, pagesDown;
    std::vector<int32_t> columns, rows;  // the used boundaries
};

TEST(PrintSthLayout, CutsTheChartIntoPageParts) {
    // Boundaries are in pixels. 70 cells are 140, two past the 138 a page takes. Aspect 2 allows
    // 48 cells, 96 pixels, down a page, so 200 pixels need three pages. 3000 cells stop at 19 page
    // columns of 138 each, and the last runs from 18 × 138 = 2484 to 6000.
    const CutRow rows[] = {
        {"69 cells fit one page column", 69, 10, 1.0, 1, 1, {0, 138}, {0, 20}},
        {"70 cells need a second column of one cell", 70, 10, 1.0, 2, 1, {0, 138, 140}, {0, 20}},
        {"96 cells down fit, 97 do not", 10, 97, 1.0, 1, 2, {0, 20}, {0, 192, 194}},
        {"aspect 2 halves the cells per page down", 10, 100, 2.0, 1, 3, {0, 20}, {0, 96, 192, 200}},
        {"more than 19 columns: the last takes the rest", 3000, 10, 1.0, 19, 1,
         {0, 138, 276, 414, 552, 690, 828, 966, 1104, 1242, 1380, 1518, 1656, 1794, 1932, 2070, 2208, 2346,
          2484, 6000},
         {0, 20}},
        {"an empty chart still has one page", 0, 0, 1.0, 1, 1, {0, 0}, {0, 0}},
    };
    for (const CutRow& row : rows) {
        SCOPED_TRACE(row.what);
        ZPrintSthInput in = PageInput(row.cellsAcross, row.cellsDown);
        in.aspect = row.aspect;
        const ZPrintSthLayout l = ComputePrintSthLayout(in);
        EXPECT_EQ(l.pagesAcross, row.pagesAcross);
        EXPECT_EQ(l.pagesDown, row.pagesDown);
        // Only the first pagesAcross + 1 and pagesDown + 1 bounds belong to this layout, so only
        // those are compared.
        EXPECT_EQ(std::vector<int32_t>(l.columnBounds.begin(), l.columnBounds.begin() + l.pagesAcross + 1),
                  row.columns);
        EXPECT_EQ(std::vector<int32_t>(l.rowBounds.begin(), l.rowBounds.begin() + l.pagesDown + 1), row.rows);
        // Chart pages are numbered in one consecutive run, one for each part.
        EXPECT_EQ(l.lastChartPage - l.firstChartPage + 1, row.pagesAcross * row.pagesDown);
    }
}

TEST(PrintSthLayout, PageNarrowerThanOneCellStillTakesOneCell) {
    ZPrintSthInput in = PageInput(3, 1);
    in.drawable = ZRect{0, 0, 99, 25000 + kPrintSthReservedHeight - 1};
    const ZPrintSthLayout l = ComputePrintSthLayout(in);
    // A page 100 wide fits no 260 cell, yet each page still takes one cell, 2 pixels, so 3 cells
    // need 3 page columns.
    EXPECT_EQ(l.pixelsAcross, 2);
    EXPECT_EQ(l.pagesAcross, 3);
}

struct TableRow {
    const char* what;
    int32_t cellsAcross, cellsDown;
    int colours;
    unsigned extraOptions;
    int placement, tableColumns, rowsPerColumn, tablePage, total;
};

TEST(PrintSthLayout, PlacesTheColourTable) {
    // The table has one row more than the colours. 45 colours give 46 rows, split into two columns
    // of 23, while 48 give 49 rows, and two columns of 25 keep the odd one. Under the chart, a
    // table of 45 rows stays in one column.
    const TableRow rows[] = {
        {"small chart: under the chart", 10, 10, 5, 0, kPrintSthTableBelow, 1, 6, 1, 1},
        {"Separate Table forces its own page", 10, 10, 5, kPrintOptSeparateTable, kPrintSthTableOwnPage, 1, 6, 2,
         2},
        {"full height, narrow: beside the chart", 10, 96, 5, 0, kPrintSthTableBeside, 1, 6, 1, 1},
        {"full page: its own page", 69, 96, 5, 0, kPrintSthTableOwnPage, 1, 6, 2, 2},
        {"too long beside: split on its own page", 10, 96, 45, 0, kPrintSthTableOwnPage, 2, 23, 2, 2},
        {"split keeps every row (49 rows in 2 columns)", 10, 96, 48, 0, kPrintSthTableOwnPage, 2, 25, 2, 2},
        {"a long table under the chart is not split", 10, 1, 44, 0, kPrintSthTableBelow, 1, 45, 1, 1},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.what);
        ZPrintSthInput in = PageInput(row.cellsAcross, row.cellsDown, row.colours);
        in.options |= row.extraOptions;
        const ZPrintSthLayout l = ComputePrintSthLayout(in);
        EXPECT_EQ(l.tablePlacement, row.placement);
        EXPECT_EQ(l.tableColumns, row.tableColumns);
        EXPECT_EQ(l.rowsPerTableColumn, row.rowsPerColumn);
        // However the table is split, its columns must hold colours + 1 rows.
        EXPECT_GE(l.tableColumns * l.rowsPerTableColumn, row.colours + 1);
        EXPECT_EQ(l.tablePage, row.tablePage);
        EXPECT_EQ(l.totalPages, row.total);
    }
}

TEST(PrintSthLayout, SpaceUnderAndBesideTheLastPart) {
    const ZPrintSthLayout l = ComputePrintSthLayout(PageInput(10, 96));
    // A 10 by 96 cell chart is 20 by 192 pixels. The expected values take 191 and 19 half pitches
    // off the page height and width.
    EXPECT_DOUBLE_EQ(l.spaceUnder, 25000 - 191 * 130.0);
    EXPECT_DOUBLE_EQ(l.widthBeside, 18000 - 19 * 130.0);
}

struct CommentRow {
    const char* what;
    int32_t cellsDown;
    int lines;
    bool ownPages;
    int first, last, total;
};

TEST(PrintSthLayout, PlacesTheComment) {
    const CommentRow rows[] = {
        {"no comment", 10, 0, false, 0, -1, 1},
        {"short comment follows the table", 10, 10, false, 0, -1, 1},
        {"comment longer than the space under the table", 10, 50, true, 2, 2, 2},
        {"62 lines per page: 100 lines take two pages", 10, 100, true, 2, 3, 3},
        {"beside a side table the comment has its own page", 96, 1, true, 2, 2, 2},
    };
    for (const CommentRow& row : rows) {
        SCOPED_TRACE(row.what);
        ZPrintSthInput in = PageInput(10, row.cellsDown);
        in.commentLines = row.lines;
        const ZPrintSthLayout l = ComputePrintSthLayout(in);
        EXPECT_EQ(l.commentOwnPages, row.ownPages);
        EXPECT_EQ(l.firstCommentPage, row.first);
        EXPECT_EQ(l.lastCommentPage, row.last);
        EXPECT_EQ(l.totalPages, row.total);
        if (row.lines > 0) {
            EXPECT_EQ(l.commentLinesPerPage, 62);
        }
    }
}

TEST(PrintSthLayout, FinishedPictureAndBeadPagesInOrder) {
    // 70 by 97 cells need 2 page columns and 2 page rows, so 4 chart pages.
    ZPrintSthInput in = PageInput(70, 97);  // 2 by 2 chart pages, table on its own page
    in.options |= kPrintOptFinishedImage | kPrintOptBeadsTable | kPrintOptSeparateTable;
    in.hasFinishedPicture = true;
    in.commentLines = 100;
    int askedColumns = 0;
    in.beadLines = [&](int columns) {
        askedColumns = columns;
        return 150;
    };
    const ZPrintSthLayout l = ComputePrintSthLayout(in);
    // The callback is asked for (18000 - 2600) / 850 = 18 fields a line, and (25000 - 400) / 330 =
    // 74 lines fit a page, so the 150 lines returned need three pages.
    EXPECT_EQ(askedColumns, (18000 - 2600) / 850);
    EXPECT_EQ(l.beadLinesPerPage, (25000 - 400) / 330);
    EXPECT_EQ(l.tablePlacement, kPrintSthTableOwnPage);
    // Page 1 is the finished picture, 2 to 5 the chart, 6 the table, 7 and 8 the 100 comment
    // lines, and 9 to 11 the beads. Page 0 and any page past the last are None.
    const ZPrintSthPageKind K[] = {ZPrintSthPageKind::None,    ZPrintSthPageKind::FinishedPicture,
                                   ZPrintSthPageKind::Chart,   ZPrintSthPageKind::Chart,
                                   ZPrintSthPageKind::Chart,   ZPrintSthPageKind::Chart,
                                   ZPrintSthPageKind::Table,   ZPrintSthPageKind::Comment,
                                   ZPrintSthPageKind::Comment, ZPrintSthPageKind::Beads,
                                   ZPrintSthPageKind::Beads,   ZPrintSthPageKind::Beads,
                                   ZPrintSthPageKind::None};
    EXPECT_EQ(l.totalPages, 11);
    for (int page = 0; page <= 12; ++page) EXPECT_EQ(PrintSthPageKind(l, page), K[page]) << "page " << page;

    in.hasFinishedPicture = false;  // the option alone adds no page
    in.beadLines = [](int) { return 0; };
    const ZPrintSthLayout plain = ComputePrintSthLayout(in);
    EXPECT_EQ(plain.firstChartPage, 1);
    // Without the picture and with no bead lines, chart pages start at 1: four chart pages, the
    // table page and two comment pages.
    EXPECT_EQ(plain.totalPages, 4 + 1 + 2);
}

TEST(PrintSthLayout, ChartPartOfEachPage) {
    const ZPrintSthInput in = PageInput(70, 100);
    const ZPrintSthLayout l = ComputePrintSthLayout(in);
    // The 140 by 200 pixel chart splits at 138 across and 192 down. Parts are inclusive pixel
    // rectangles, and pages run across a page row before going down.
    const ZRect parts[] = {{0, 0, 137, 191}, {138, 0, 139, 191}, {0, 192, 137, 199}, {138, 192, 139, 199}};
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(PrintSthChartPart(l, page, in.chartWidth, in.chartHeight), parts[page - 1]) << page;
    // A page that holds no chart part gives a rectangle with a negative right edge.
    EXPECT_LT(PrintSthChartPart(l, 5, in.chartWidth, in.chartHeight).right, 0);
    EXPECT_LT(PrintSthChartPart(l, 0, in.chartWidth, in.chartHeight).right, 0);
}

}  // namespace
