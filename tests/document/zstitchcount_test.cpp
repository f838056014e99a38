// The stitch recount: per-row counts, the stitch count table, the totals and their texts.
#include "document/zstitchcount.h"

#include <gtest/gtest.h>

#include "view/zcolourtable_fixture.h"

namespace {

using namespace coltable;

// Runs the recount on the fixture view's planes, cell unit and shapes with the document's threads
// and cloth colour, so each test counts exactly what it drew.
ZStitchCount Count(const ColourChart& chart) {
    return CountStitches(chart.view.Planes(), chart.view.CellUnit(), chart.view.Shapes(), chart.doc.Threads(),
                         chart.doc.ClothColour());
}

// A header is known by its count of -1 and an empty mark of kind 32; a thread row keeps the count
// it was built with, and on a blue colour its mark text comes out white.
TEST(ZCountTableRow, HeaderAndThreadRows) {
    const ZCountTableRow header = ZCountTableRow::Header(3);
    EXPECT_TRUE(header.IsHeader());
    EXPECT_EQ(header.count, -1);
    EXPECT_EQ(header.thread.mark, (ZMark{0, 32}));
    const ZCountTableRow row =
        ZCountTableRow::Thread(0, ZRgb(0, 0, 255), 42, ZMark{'a', 32}, "820", ZLinePattern{1, 3, 4});
    EXPECT_FALSE(row.IsHeader());
    EXPECT_EQ(row.MarkTextColour(), 0xFFFFFFu);
    EXPECT_EQ(row.count, 42);
}

TEST(ZStitchCount, TenCellsAndThreeBackStitchesMakeThirteen) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    // i % 6 and i / 6 lay the ten cells out as six on row 0 and four on row 1, so no two cells
    // coincide.
    for (int i = 0; i < 10; ++i) chart.Cell(i % 6, i / 6, kRed);
    for (int i = 0; i < 3; ++i) chart.Shape(i, 4, kRed);
    chart.marks.SetLinePatternOf(kRed, ZLinePattern{kLineDecorated, 5, 0});

    const ZStitchCount count = Count(chart);
    ASSERT_EQ(count.rows.size(), 1u);
    EXPECT_EQ(count.rows[0], (ZStitchCountRow{10, 3}));
    EXPECT_EQ(count.usedColours, 1);
    EXPECT_EQ(count.total, 13);
    const ZMark mark = MarkSequenceMark(1);
    // Each stitch kind present gets a header followed by its thread rows: kind 0 lists the ten
    // cells, kind 1 the three shapes, and both rows reuse one mark and the decorated pattern set
    // above.
    const std::vector<ZCountTableRow> table = {
        ZCountTableRow::Header(0),
        ZCountTableRow::Thread(0, kRed, 10, mark, "321", ZLinePattern{kLineDecorated, 5, 0}),
        ZCountTableRow::Header(1),
        ZCountTableRow::Thread(1, kRed, 3, mark, "321", ZLinePattern{kLineDecorated, 5, 0}),
    };
    ASSERT_EQ(count.table.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(count.table[i].stitchKind, table[i].stitchKind);
        EXPECT_EQ(count.table[i].count, table[i].count);
        EXPECT_EQ(count.table[i].thread.colour, table[i].thread.colour);
        EXPECT_EQ(count.table[i].thread.mark, table[i].thread.mark);
        EXPECT_EQ(count.table[i].thread.threadCode, table[i].thread.threadCode);
        EXPECT_EQ(count.table[i].thread.pattern, table[i].thread.pattern);
    }
    EXPECT_EQ(count.table[1].MarkTextColour(), 0xFFFFFFu);  // white on red
    EXPECT_EQ(count.table[0].count, -1);
    // The thread rows carry the table's whole record of the thread, with this count's totals.
    ZThread red = chart.doc.Threads().Thread(0);
    // The thread at list position 0 carries colourIndex 1; with cells and shapes set to this
    // count's 10 and 3 it is what both thread rows hold, while each row's count stays that of its
    // own kind.
    EXPECT_EQ(red.colourIndex, 1);
    red.cells = 10;
    red.shapes = 3;
    EXPECT_EQ(count.table[1], ZCountTableRow::ForThread(0, red, 10));
    EXPECT_EQ(count.table[3], ZCountTableRow::ForThread(1, red, 3));

    // Recount fills the colour list, whose count column joins cells and shapes with a plus.
    chart.ops.Recount();
    EXPECT_EQ(chart.Column(0, kColumnCount), "10+3");
    // Language 2 gives the English text and language 1 the other form; both open with a space and
    // put the colours before the stitches.
    EXPECT_EQ(ColourTotalText(count.usedColours, count.total, 2), " Total 1 Color / 13 Count");
    EXPECT_EQ(ColourTotalText(count.usedColours, count.total, 1), " 全 1 色 / 13 Count");
}

// Every partial stitch counts one in its own colour wherever it lies in the cell; a half cross
// counts one for its diagonal. Quarters are (dx, dy) of cell (0, 0).
TEST(ZStitchCount, EveryPartialStitchCountsOneWhereverItLies) {
    // Q is one partial stitch: its quarter offset in cell (0, 0), its colour and its kind, which
    // the case names read as 1 petite, 2 quarter, 3 three-quarter and 4 half cross.
    struct Q {
        int dx, dy;
        ZColour colour;
        int kind;
    };
    struct Case {
        const char* name;
        std::vector<Q> quarters;
        int red, green;
    };
    // A half cross counts one whether it fills one or both quarters of its diagonal, and two when
    // both diagonals are filled; other partials count one each in their own colour, so three red
    // petites and one green petite give 3 and 1.
    const Case cases[] = {
        {"quarter top-left", {{0, 0, kRed, 2}}, 1, 0},
        {"quarter top-right", {{1, 0, kRed, 2}}, 1, 0},
        {"quarter bottom-left", {{0, 1, kRed, 2}}, 1, 0},
        {"quarter bottom-right", {{1, 1, kRed, 2}}, 1, 0},
        {"petite bottom-right", {{1, 1, kRed, 1}}, 1, 0},
        {"three-quarter bottom-left", {{0, 1, kRed, 3}}, 1, 0},
        {"half cross / in both quarters", {{1, 0, kRed, 4}, {0, 1, kRed, 4}}, 1, 0},
        {"half cross \\ in both quarters", {{0, 0, kRed, 4}, {1, 1, kRed, 4}}, 1, 0},
        {"half cross of an older chart, one quarter", {{1, 1, kRed, 4}}, 1, 0},
        {"two quarters of two colours", {{0, 0, kRed, 2}, {1, 1, kGreen, 2}}, 1, 1},
        {"four petites", {{0, 0, kRed, 1}, {1, 0, kRed, 1}, {0, 1, kGreen, 1}, {1, 1, kRed, 1}}, 3, 1},
        {"three-quarter and a quarter", {{0, 0, kGreen, 3}, {1, 1, kRed, 2}}, 1, 1},
        {"half cross of two colours", {{1, 0, kRed, 4}, {0, 1, kGreen, 4}}, 1, 1},
        {"both diagonals half crosses", {{0, 0, kRed, 4}, {1, 1, kRed, 4}, {1, 0, kRed, 4}, {0, 1, kRed, 4}}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourChart chart;
        chart.Thread(kRed, "321");
        chart.Thread(kGreen, "700");
        for (const Q& q : c.quarters) chart.Quarter(q.dx, q.dy, q.colour, chart.marks.Find(q.colour), q.kind);
        chart.Cell(3, 3, kGreen);  // a full cross beside
        const ZStitchCount count = Count(chart);
        EXPECT_EQ(count.rows[0].cells, c.red);
        // Green always gets one more cell than the case lists, from the full cross at (3, 3).
        EXPECT_EQ(count.rows[1].cells, c.green + 1);
        EXPECT_EQ(count.total, c.red + c.green + 1);
    }
}

// Twelve partial stitches of one colour spread over every quarter position count twelve.
TEST(ZStitchCount, TwelvePartialStitchesCountTwelve) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    const int index = chart.marks.Find(kRed);
    for (int i = 0; i < 12; ++i) {
        // q runs over the four quarter offsets, low bit for x and high bit for y, added to twice
        // the cell (i % 6, i / 6); i = 7 writes (3, 3), the bottom-right quarter of cell (1, 1),
        // with kind 1 + 7 % 3 = 2.
        const int q = i % 4;
        chart.Quarter(2 * (i % 6) + (q & 1), 2 * (i / 6) + (q >> 1), kRed, index, 1 + i % 3);
    }
    const ZStitchCount count = Count(chart);
    EXPECT_EQ(count.rows[0].cells, 12);
    EXPECT_EQ(count.total, 12);
    chart.ops.Recount();
    EXPECT_EQ(chart.Column(0, kColumnCount), "12");
}

TEST(ZStitchCount, CutLinesAreListedButNotCounted) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Cell(0, 0, kRed);
    chart.Shape(0, 0, kRed, kCategoryCutLine);
    chart.Shape(1, 0, 0x0000FF, kCategoryCutLine);
    chart.Shape(2, 0, kGreen, kCategoryCutLine);  // a colour without a row still counts as a cut line

    const ZStitchCount count = Count(chart);
    // The total is only the red cell, yet cutLines takes all three cut lines whatever their pen
    // colour.
    EXPECT_EQ(count.total, 1);
    EXPECT_EQ(count.cutLines, 3);
    EXPECT_EQ(count.rows[0], (ZStitchCountRow{1, 0}));
    ASSERT_EQ(count.table.size(), 4u);
    // Cut lines get their own kind 9 section after the cells: a header at index 2 and one summary
    // row at index 3.
    EXPECT_EQ(count.table[2], ZCountTableRow::Header(9));
    const ZCountTableRow& cut = count.table[3];
    EXPECT_EQ(cut.stitchKind, 9);
    // That row comes from no thread: colour 255 (0x0000FF), a text mark, no thread code and the
    // 1/3/4 pattern, with the count of all three cut lines.
    EXPECT_EQ(cut.thread.colour, 255u);
    EXPECT_EQ(cut.count, 3);
    EXPECT_EQ(cut.thread.mark, (ZMark{0, kMarkKindText}));
    EXPECT_EQ(cut.thread.threadCode, "");
    EXPECT_EQ(cut.thread.pattern, (ZLinePattern{1, 3, 4}));
}

TEST(ZStitchCount, KindsAreGroupedInOrderWithRowsInListOrder) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Thread(kBlue, "820");
    chart.Cell(0, 0, kGreen);
    chart.Shape(0, 1, kBlue, kCategoryFrenchKnot);
    chart.Shape(1, 1, kRed, kCategoryFrenchKnot);
    chart.Shape(2, 1, kRed, kCategoryFrenchKnot);
    chart.Shape(3, 1, kBlue, kCategoryButtonhole);
    chart.Shape(4, 1, kStray, kCategoryBackStitch);  // no row: not counted

    const ZStitchCount count = Count(chart);
    struct Row {
        int32_t kind;
        ZColour colour;
        int32_t count;
    };
    // Kinds come in ascending order 0, 2, 10, each behind a header; within kind 2 red precedes
    // blue because rows follow the thread list, though blue's knot was drawn first.
    const Row expected[] = {
        {0, 0, -1}, {0, kGreen, 1}, {2, 0, -1}, {2, kRed, 2}, {2, kBlue, 1}, {10, 0, -1}, {10, kBlue, 1},
    };
    ASSERT_EQ(count.table.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(count.table[i].stitchKind, expected[i].kind);
        EXPECT_EQ(count.table[i].thread.colour, expected[i].colour);
        EXPECT_EQ(count.table[i].count, expected[i].count);
    }
    // Blue's 2 shapes are its knot and its buttonhole; the stray back stitch adds to no row, so
    // the total is 1 cell plus 4 shapes.
    EXPECT_EQ(count.rows[0], (ZStitchCountRow{0, 2}));
    EXPECT_EQ(count.rows[1], (ZStitchCountRow{1, 0}));
    EXPECT_EQ(count.rows[2], (ZStitchCountRow{0, 2}));
    EXPECT_EQ(count.usedColours, 3);
    EXPECT_EQ(count.total, 5);
}

TEST(ZStitchCount, ARowOfTheClothColourCountsNoCells) {
    ColourChart chart;
    chart.Thread(kCloth, "B5200");
    chart.Thread(kRed, "321");
    chart.Cell(0, 0, kRed);
    chart.Shape(0, 0, kCloth);
    const ZStitchCount count = Count(chart);
    // The cloth thread's row takes the shape drawn in cloth colour but no cell; the total of 2 is
    // that shape and the red cell.
    EXPECT_EQ(count.rows[0], (ZStitchCountRow{0, 1}));
    EXPECT_EQ(count.rows[1], (ZStitchCountRow{1, 0}));
    EXPECT_EQ(count.total, 2);
}

TEST(ZStitchCount, UnusedRowsAndEmptyCharts) {
    ColourChart chart;
    EXPECT_TRUE(Count(chart).table.empty());
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Cell(0, 0, kRed);
    const ZStitchCount count = Count(chart);
    EXPECT_EQ(count.usedColours, 1);
    EXPECT_FALSE(count.rows[1].Used());

    // With the planes released the count still keeps one row per thread, but its total is 0 and
    // its table is empty.
    chart.view.ReleasePlanes();
    const ZStitchCount none = Count(chart);
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(none.rows.size(), 2u);
    EXPECT_TRUE(none.table.empty());
}

TEST(ZStitchCount, CountTexts) {
    const std::pair<ZStitchCountRow, const char*> cases[] = {
        {{10, 3}, "10+3"}, {{10, 0}, "10"}, {{0, 0}, "0"}, {{0, 2}, "0+2"}, {{250000, 12}, "250000+12"},
    };
    for (const auto& [row, text] : cases) EXPECT_EQ(StitchCountText(row), text);

    struct Total {
        int32_t used, total;
        int language;
        const char* text;
    };
    const Total totals[] = {
        {1, 13, 2, " Total 1 Color / 13 Count"},
        {0, 0, 2, " Total 0 Color / 0 Count"},
        {12, 4500, 1, " 全 12 色 / 4500 Count"},
    };
    for (const Total& t : totals) EXPECT_EQ(ColourTotalText(t.used, t.total, t.language), t.text);
}

TEST(ZStitchCount, ApplyFillsTheCountColumnAndUsedBitAndKeepsTheSelection) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 0, kRed);
    chart.colours.Select(1);
    ApplyStitchCount(Count(chart), chart.colours);
    EXPECT_EQ(chart.Column(0, kColumnCount), "2");
    EXPECT_EQ(chart.Column(1, kColumnCount), "0");
    EXPECT_EQ(chart.Column(0, kColumnCode), "321");
    // Row 0 has two cells and gets the used bit; row 1 has none.
    EXPECT_NE(chart.colours.Row(0).state & kColourRowUsed, 0u);
    EXPECT_EQ(chart.colours.Row(1).state & kColourRowUsed, 0u);
    EXPECT_EQ(chart.colours.Selected(), 1);

    // A later count that finds the row unused clears the bit again.
    chart.Cell(0, 0, kCloth);
    chart.Cell(1, 0, kCloth);
    ApplyStitchCount(Count(chart), chart.colours);
    EXPECT_EQ(chart.colours.Row(0).state & kColourRowUsed, 0u);
    EXPECT_EQ(chart.Column(0, kColumnCount), "0");
}

TEST(ZStitchCount, RecountTellsTheListenerAndKeepsTheResult) {
    struct Listener : ZColourTableListener {
        void ColourTableRecounted(const ZStitchCount& count) override { total = count.total; }
        // Starts at -1 so the test can tell that the callback ran.
        int32_t total = -1;
    } listener;
    ColourChart chart;
    chart.ops.SetListener(&listener);
    chart.Thread(kRed, "321");
    chart.Cell(2, 2, kRed);
    // Recount returns the count and passes it to the listener, and LastCount keeps it afterwards.
    EXPECT_EQ(chart.ops.Recount().total, 1);
    EXPECT_EQ(listener.total, 1);
    EXPECT_EQ(chart.ops.LastCount().usedColours, 1);
}

}  // namespace
