/*
 * Checks how ZChartPrintout, bound to a chart and its print extras, answers the driver's requests:
 * counting chart, table, comment and bead pages, placing the chart part on a page, and keeping the
 * texts it printed. Fixture builds a chart of the given cells, opens the fake printer and points
 * the request at the composer, so CountPrintPages runs the composer's count and fills Layout().
 * Most expectations are derived from the fake device's drawable area and the mesh size in
 * hundredths of a millimetre, and are traced in the comments beside them. SplitPrintSthComment is
 * tested on its own.
 */
#include "print/zprintsth.h"

#include <gtest/gtest.h>

#include "document/zcell.h"
#include "document/zchart.h"
#include "fake_printer_device.h"
#include "lib/zlanguage.h"
#include "print/zprinter.h"
#include "print/zprintrun.h"
#include "document/zplaneset.h"

namespace {

// The fake device's A4 at 600 dpi: drawable (423, 423)-(20101, 28804), so with no margins the
// usable area is 19679 by 26172 (75 by 100 cells of 2.6 mm).
struct Fixture {
    FakePrinterDevice device;
    ZPrinter printer{device, kLangEnglish};
    ZChart doc;
    ZPlaneSet& planes = doc.Planes();
    ZPrintExtras extras;
    ZChartPrintout composer;
    ZPrintRequest request;

    Fixture(int32_t cellsAcross, int32_t cellsDown) {
        EXPECT_TRUE(printer.Open(""));
        // Planes are twice the cell counts, so pixel values such as columnBounds are twice the
        // cell numbers (134 pixels = 67 cells).
        planes.Create(cellsAcross * 2, cellsDown * 2, 0xFFFFFF);
        extras.colourCount = 3;
        composer.Bind(&doc, &extras);
        request.body = &composer;
        request.printer = &printer;
    }
};

TEST(PrintSth, UnboundComposerCountsAndDrawsNothing) {
    FakePrinterDevice device;
    ZPrinter printer(device, kLangEnglish);
    ASSERT_TRUE(printer.Open(""));
    ZChartPrintout composer;
    // OptionsAndMeshSize shows that the mesh option belongs to this default set.
    EXPECT_EQ(composer.Options(), 0x300u);
    ZPrintRequest request;
    request.body = &composer;
    request.printer = &printer;
    // Unbound, counting fails and leaves totalPages at 0, and drawing fails, but beginning a page
    // still succeeds.
    EXPECT_FALSE(composer.Print(request));
    EXPECT_EQ(request.totalPages, 0);
    request.kind = kPrintDrawPrinter;
    EXPECT_FALSE(composer.Print(request));
    request.kind = kPrintBeginPage;
    EXPECT_TRUE(composer.Print(request));
}

TEST(PrintSth, ChartWithoutExtrasCountsNothing) {
    Fixture f(10, 10);
    f.composer.Bind(&f.doc, nullptr);
    EXPECT_FALSE(f.composer.HasChart());
    EXPECT_FALSE(f.composer.Print(f.request));
    f.composer.Bind(&f.doc, &f.extras);
    EXPECT_TRUE(f.composer.HasChart());
    EXPECT_TRUE(f.composer.Print(f.request));
    // Binding a null chart also drops the extras, and counting needs both the chart and the
    // extras.
    f.composer.Bind(nullptr, &f.extras);
    EXPECT_FALSE(f.composer.HasChart());
    EXPECT_EQ(f.composer.Extras(), nullptr);
    EXPECT_FALSE(f.composer.Print(f.request));
}

// Pages are drawn (on the preview's worker) from a copy of the composer: it keeps the chart's
// texts as they were counted, while the next count reads the chart afresh.
TEST(PrintSth, CountTakesTheChartsTextsAndCopiesKeepThem) {
    Fixture f(10, 10);
    f.doc.Info().title = "Roses";
    f.doc.Comment() = "one\r\ntwo";
    ASSERT_TRUE(CountPrintPages(f.request));
    // Copying after the count freezes the title and comment; only a later count on the original
    // reads the new ones.
    const ZChartPrintout drawing = f.composer;
    f.doc.Info().title = "Tulips";
    f.doc.Comment() = "three";
    EXPECT_EQ(drawing.Printed().title, "Roses");
    EXPECT_EQ(drawing.Printed().comment, "one\r\ntwo");
    // The planes are shared rather than copied: both refer to the document's planes.
    EXPECT_EQ(drawing.Printed().planes, &f.doc.Planes());
    ASSERT_TRUE(CountPrintPages(f.request));
    EXPECT_EQ(f.composer.Printed().title, "Tulips");
    EXPECT_EQ(f.composer.Printed().comment, "three");
}

struct CountRow {
    const char* what;
    int32_t cellsAcross, cellsDown;
    double meshMm;
    int across, down, total;
};

TEST(PrintSth, CountsPagesOfChartsOfSeveralSizes) {
    // At 2.6 mm a page takes 19679 / 260 = 75 cells across and 26172 / 260 = 100 down, and at 3 mm
    // 65 by 87; one cell more in a direction adds a second page column or row. A chart that fills
    // its page pushes the table onto another page, while the 2 x 1 and 2 x 2 cases need no extra
    // page for it and a 20 by 20 chart leaves room for it below.
    const CountRow rows[] = {
        {"fills one page, the table on a second", 75, 100, 2.6, 1, 1, 2},
        {"one cell too wide", 76, 100, 2.6, 2, 1, 2},
        {"one cell too wide and too tall", 76, 101, 2.6, 2, 2, 4},
        {"3 mm mesh: 65 by 87 cells a page", 66, 88, 3.0, 2, 2, 4},
        {"3 mm mesh: fills one page", 65, 87, 3.0, 1, 1, 2},
        {"small chart: table under it", 20, 20, 2.6, 1, 1, 1},
    };
    for (const CountRow& row : rows) {
        SCOPED_TRACE(row.what);
        Fixture f(row.cellsAcross, row.cellsDown);
        f.composer.SetMeshSize(row.meshMm);
        ASSERT_TRUE(CountPrintPages(f.request));
        EXPECT_EQ(f.request.pagesAcross, row.across);
        EXPECT_EQ(f.request.pagesDown, row.down);
        EXPECT_EQ(f.request.totalPages, row.total);
        // The margins default to zero, so the usable size is the whole drawable area for every
        // mesh.
        EXPECT_EQ(f.composer.Layout().usableWidth, 19679);
        EXPECT_EQ(f.composer.Layout().usableHeight, 26172 - 0);
    }
}

TEST(PrintSth, OptionsAndMeshSize) {
    Fixture f(10, 10);
    f.composer.SetMeshSize(2.0);
    // 2.0 mm is 200 hundredths, and half of that is 100.
    EXPECT_DOUBLE_EQ(f.composer.HalfPitch(), 100.0);
    f.composer.SetOption(kPrintOptSeparateTable | kPrintOptFill, true);
    f.composer.SetOption(kPrintOptMark, false);
    // A combined mask sets both bits at once; clearing mark leaves the default mesh bit.
    EXPECT_EQ(f.composer.Options(), unsigned(kPrintOptSeparateTable | kPrintOptFill | kPrintOptMesh));
    ASSERT_TRUE(CountPrintPages(f.request));
    EXPECT_EQ(f.request.totalPages, 2);  // the table gets its own page
    EXPECT_EQ(f.composer.Layout().tablePage, 2);
}

TEST(PrintSth, CommentOnItsOwnPagesSetsTheOptionBit) {
    Fixture f(10, 10);
    std::string comment;
    for (int i = 0; i < 70; ++i) comment += "line\r\n";
    f.doc.Comment() = comment;
    ASSERT_TRUE(CountPrintPages(f.request));
    EXPECT_TRUE(f.composer.Options() & kPrintOptCommentPages);
    // The usable height over 400 per line gives 26172 / 400 = 65 lines, so 70 lines need 2 pages
    // after the chart page.
    EXPECT_EQ(f.composer.Layout().commentLinesPerPage, 26172 / 400);
    EXPECT_EQ(f.request.totalPages, 1 + 2);
    f.doc.Comment() = "short";
    ASSERT_TRUE(CountPrintPages(f.request));
    // The option bit is recomputed on each count, so a short comment clears it and drops the extra
    // pages.
    EXPECT_FALSE(f.composer.Options() & kPrintOptCommentPages);
    EXPECT_EQ(f.request.totalPages, 1);
}

TEST(PrintSth, BeadPagesFollowWithTheBeadOption) {
    Fixture f(10, 200);  // 2 chart pages down, table under the second
    // Every bead line gets the mark text "A".
    f.extras.beadMarkText = [](int) { return std::string("A"); };
    ASSERT_TRUE(CountPrintPages(f.request));
    EXPECT_EQ(f.request.totalPages, 2);
    // Without kPrintOptBeadsTable no bead lines are built and no page is added.
    EXPECT_TRUE(f.composer.BeadLines().empty());
    f.composer.SetOption(kPrintOptBeadsTable, true);
    ASSERT_TRUE(CountPrintPages(f.request));
    // 200 one-field rows, (26172 - 400) / 330 = 78 lines a page: 3 bead pages after the chart.
    EXPECT_EQ(f.composer.BeadLines().size(), 200u);
    EXPECT_EQ(f.composer.Layout().beadLinesPerPage, 78);
    // Bead pages follow the two chart pages: pages 3 to 5 hold 78 + 78 + 44 lines.
    EXPECT_EQ(f.composer.Layout().firstBeadPage, 3);
    EXPECT_EQ(f.request.totalPages, 5);
}

TEST(PrintSth, ChartPartIsCentredAloneOrWithATableBeside) {
    Fixture f(10, 100);  // full height, narrow: the table goes beside the chart
    ASSERT_TRUE(CountPrintPages(f.request));
    ASSERT_EQ(f.composer.Layout().tablePlacement, kPrintSthTableBeside);
    const ZPrintGeometry& g = f.printer.Geometry();
    // x is the drawable left, 423, plus half of what the usable width leaves after the 10-cell
    // chart (2600) and the 4300 also subtracted here; y 2433 is 423 plus the 2010 above the chart
    // that the wide case spells out as 1810 + 200.
    EXPECT_EQ(f.composer.ChartPartOrigin(g, f.request.margins, 1), (ZPoint{423 + (19679 - 2600 - 4300) / 2, 2433}));
    f.composer.SetOption(kPrintOptSeparateTable, true);
    ASSERT_TRUE(CountPrintPages(f.request));
    // With the table on its own page, the 4300 is no longer subtracted and only the chart's 2600
    // is.
    EXPECT_EQ(f.composer.ChartPartOrigin(g, f.request.margins, 1), (ZPoint{423 + (19679 - 2600) / 2, 2433}));
    // Margins move the area; the second page column of a wide chart holds what remains.
    Fixture wide(80, 10);
    wide.request.margins = ZPrintMargins{1000, 500, 1000, 500};
    ASSERT_TRUE(CountPrintPages(wide.request));
    // Left and right margins of 1000 leave 17679, and 17679 / 260 gives 67 whole cells, so the
    // first page column ends at pixel 134.
    const int32_t usable = 19679 - 2000;  // 67 cells a page
    EXPECT_EQ(wide.composer.Layout().columnBounds[1], 134);
    EXPECT_EQ(wide.composer.ChartPartOrigin(g, wide.request.margins, 1),
              (ZPoint{423 + 1000 + (usable - 67 * 260) / 2, 423 + 500 + 1810 + 200}));
    // The second column holds the remaining 80 - 67 = 13 cells, centred the same way and at the
    // same height, which includes the 500 top margin.
    EXPECT_EQ(wide.composer.ChartPartOrigin(g, wide.request.margins, 2),
              (ZPoint{423 + 1000 + (usable - 13 * 260) / 2, 423 + 500 + 1810 + 200}));
}

TEST(PrintSth, RemembersTheFinishedWidthForTheRealSize) {
    Fixture f(10, 10);
    f.extras.cloth = ZPrintSthCloth{14, 0, true, 1, 140, 70};
    ASSERT_TRUE(CountPrintPages(f.request));
    // With the third field true, 140 cells / 14 = 10 and 10 x 2.54 = 25.4 cm, which fits the
    // expectation.
    EXPECT_NEAR(f.composer.FinishedWidthCm(), 25.4, 1e-9);
    EXPECT_EQ(f.composer.CellsAcross(), 140);
    f.extras.cloth = ZPrintSthCloth{10, 0, false, 1, 0, 0};  // cells taken from the chart
    ASSERT_TRUE(CountPrintPages(f.request));
    // With the third field false and no cell count, the chart's 10 cells over 10 give 1.0 cm, with
    // no inch factor.
    EXPECT_NEAR(f.composer.FinishedWidthCm(), 1.0, 1e-9);
    EXPECT_EQ(f.composer.CellsAcross(), 10);
}

TEST(PrintSth, SplitsCommentLines) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
    };
    // CR LF, LF and CR each end one line; a trailing break adds no empty line, an empty line
    // between breaks is kept, and empty text gives no lines.
    for (const auto& row : rows) EXPECT_EQ(SplitPrintSthComment(row.text), row.lines) << row.text;
}

}  // namespace

namespace {

TEST(PrintSth, TableRowsCountTheGroupLinesToo) {
    // Two colours in three stitch kinds: six rows with the group lines, kept in one column.
    Fixture f(30, 30);
    f.extras.colourCount = 2;
    // Each stitch kind starts with a Header row, so two colours in three kinds give 3 headers + 3
    // threads = 6 rows; the same colour under two kinds counts as two thread rows.
    f.extras.countTable = {
        ZCountTableRow::Header(0), ZCountTableRow::Thread(0, 0x0000FF, 3, ZMark{}, "321", ZLinePattern{}),
        ZCountTableRow::Header(1), ZCountTableRow::Thread(1, 0x0000FF, 1, ZMark{}, "321", ZLinePattern{}),
        ZCountTableRow::Header(2), ZCountTableRow::Thread(2, 0x00FF00, 1, ZMark{}, "700", ZLinePattern{})};
    ASSERT_TRUE(CountPrintPages(f.request));
    EXPECT_EQ(f.composer.Layout().tableColumns, 1);
    EXPECT_EQ(f.composer.Layout().rowsPerTableColumn, 6);
}

}  // namespace
