#include "print/zprintsth.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "../fake_printer_device.h"
#include "document/zcell.h"
#include "document/zchart.h"
#include "lib/qt/zqtdrawsurface.h"
#include "lib/zdib.h"
#include "lib/zlanguage.h"
#include "palette/zmarktable.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zprinter.h"
#include "print/zprintrun.h"
#include "test_paths.h"
#include "document/zplaneset.h"
#include "document/zshapeset.h"

namespace {

constexpr int kDpi = 200;  // the test sheet's resolution
constexpr ZColour kRed = 0x0000FF, kBlue = 0xFF0000, kCloth = 0xFFFFFF;

int Px(double units) { return int(units * kDpi / 2540.0); }

// A 30 by 30 cell chart: cell (0, 0) red, cell (3, 2) blue, the rest bare cloth.
struct ChartFixture {
    ZChart doc;
    ZPlaneSet& planes = doc.Planes();
    ZPrintExtras extras;
    ChartFixture(int32_t cellsAcross = 30, int32_t cellsDown = 30) {
        planes.Create(cellsAcross * 2, cellsDown * 2, kCloth);
        WriteCell(planes, 0, 0, ZQuarter{kRed, 1, 0});
        WriteCell(planes, 3, 2, ZQuarter{kBlue, 2, 0});
        WriteQuarter(planes, 5, 3, 0, 0, ZQuarter{kRed, 1, kPartialPetite});
        WriteQuarter(planes, 5, 3, 1, 1, ZQuarter{kBlue, 2, kPartialPetite});
        ZChartInfo& info = doc.Info();
        info.title = "Roses";
        info.author = "Ann";
        info.created.year = 2009;
        info.updated.year = 2010;
        doc.Comment() = "First line\r\nSecond line";
        extras.colourCount = 2;
        extras.paletteName = "Delica";
        extras.cloth = ZPrintSthCloth{14, 0, true, 1, cellsAcross, cellsDown};
        extras.clothName = "Aida";
        extras.clothColourName = "White";
        extras.countTable = {ZStitch_ColTable_Item::Header(0),
                             ZStitch_ColTable_Item::Thread(0, kRed, 1, ZMark{}, "321", ZLinePattern{}),
                             ZStitch_ColTable_Item::Thread(0, kBlue, 1, ZMark{}, "797", ZLinePattern{})};
    }
};

// Draws page 1 of the chart on an A4 sheet at 200 dpi laid out for the fake A4 printer.
struct PagePicture {
    FakePrinterDevice device;
    ZPrinter printer{device, kLangEnglish};
    ZChartPrintout composer;
    ZPrintRequest request;
    QImage sheet{1654, 2339, QImage::Format_RGB32};
    ZPoint origin;

    PagePicture(const ChartFixture& chart, unsigned options, int pageNumber = 1) {
        EXPECT_TRUE(printer.Open(""));
        composer.Bind(&chart.doc, &chart.extras);
        composer.SetOption(0xFFFF, false);
        composer.SetOption(options, true);
        request.body = &composer;
        request.printer = &printer;
        request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
        EXPECT_TRUE(CountPrintPages(request));
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            ZQtPrinterDevice::MapHundredthsMm(painter, QRect(0, 0, 1654, 2339), QMargins(0, 0, 0, 0), kDpi);
            ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
            EXPECT_TRUE(DrawPrintPage(request, pageNumber, surface, true));
        }
        origin = composer.ChartPartOrigin(printer.Geometry(), request.margins, 1);
    }
    QRgb At(double x, double y) const { return sheet.pixel(Px(x), Px(y)); }
    // The centre of cell (c, r) in 0.01 mm.
    double CellX(int c) const { return origin.x + c * 260 + 130; }
    double CellY(int r) const { return origin.y + r * 260 + 130; }
    // Whether a pixel of exactly this colour lies within `reach` pixels across of (x, y).
    int Count(double left, double top, double right, double bottom, ZColour colour) const {
        const QRgb want = qRgb(int(ZRed(colour)), int(ZGreen(colour)), int(ZBlue(colour)));
        int count = 0;
        for (int y = Px(top); y <= Px(bottom); ++y)
            for (int x = Px(left); x <= Px(right); ++x)
                if (sheet.pixel(x, y) == want) ++count;
        return count;
    }
    bool ColourNear(double x, double y, ZColour colour, int reach) const {
        const QRgb want = qRgb(int(ZRed(colour)), int(ZGreen(colour)), int(ZBlue(colour)));
        for (int dx = -reach; dx <= reach; ++dx)
            if (sheet.pixel(Px(x) + dx, Px(y)) == want) return true;
        return false;
    }
    // Dark pixels in a rectangle given in 0.01 mm.
    int Ink(double left, double top, double right, double bottom) const {
        int count = 0;
        for (int y = Px(top); y <= Px(bottom); ++y)
            for (int x = Px(left); x <= Px(right); ++x)
                if (qGray(sheet.pixel(x, y)) < 128) ++count;
        return count;
    }
};

class PrintSthPage : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(kLangEnglish); }
    void TearDown() override { ResetLanguageForTests(); }
};

TEST_F(PrintSthPage, FillColoursAndMeshLines) {
    ChartFixture chart;
    const PagePicture page(chart, kPrintOptFill | kPrintOptMesh);
    page.sheet.save(QString::fromStdString(testsupport::OutputPath("chart_page.png")));  // for a look
    EXPECT_EQ(page.request.totalPages, 1);
    EXPECT_EQ(page.At(page.CellX(0), page.CellY(0)), qRgb(255, 0, 0));
    EXPECT_EQ(page.At(page.CellX(3), page.CellY(2)), qRgb(0, 0, 255));
    EXPECT_EQ(page.At(page.CellX(1), page.CellY(1)), qRgb(255, 255, 255));
    // Cell (5, 3) split: red top-left quarter, blue bottom-right, cloth in the other two.
    EXPECT_EQ(page.At(page.CellX(5) - 65, page.CellY(3) - 65), qRgb(255, 0, 0));
    EXPECT_EQ(page.At(page.CellX(5) + 65, page.CellY(3) + 65), qRgb(0, 0, 255));
    EXPECT_EQ(page.At(page.CellX(5) + 65, page.CellY(3) - 65), qRgb(255, 255, 255));
    // Thin lines at cells 1 to 4, thick ones at 0, 5, 10, ... (every tenth pixel).
    const double midY = page.CellY(7);
    for (int c : {1, 2, 3, 4, 6, 11, 29})
        EXPECT_TRUE(page.ColourNear(page.origin.x + c * 260, midY, kPrintSthThinMesh, 1)) << "cell line " << c;
    for (int c : {5, 10, 15, 20, 25})
        EXPECT_TRUE(page.ColourNear(page.origin.x + c * 260, midY, kPrintSthThickMesh, 2)) << "cell line " << c;
    EXPECT_FALSE(page.ColourNear(page.origin.x + 3 * 260, midY, kPrintSthThickMesh, 1));
    // The outline closes the part on the right.
    EXPECT_TRUE(page.ColourNear(page.origin.x + 30 * 260, midY, kPrintSthThickMesh, 2));
}

TEST_F(PrintSthPage, BackStitchesOverTheCells) {
    ChartFixture chart;
    ZShapeSet shapes;
    // From the corner of cell (2, 2) to that of cell (6, 6): pixel 4 to 12, in 0.01 pixel.
    ZShape line = ZShape::MakeLine(ZPointF{400, 400}, ZPointF{1200, 1200});
    line.penColour = 0x00FF00;
    shapes.Append(line);
    chart.doc.Shapes().CopyFrom(shapes);
    const PagePicture page(chart, kPrintOptMesh);
    const double x0 = page.origin.x + 2 * 260, y0 = page.origin.y + 2 * 260;
    for (int i = 1; i < 4; ++i)  // along the diagonal, in the middle of cells (2 + i, 2 + i)
        EXPECT_TRUE(page.ColourNear(x0 + i * 260 + 130, y0 + i * 260 + 130, 0x00FF00, 2)) << i;
    EXPECT_EQ(page.Count(x0 + 5 * 260, y0, x0 + 10 * 260, y0 + 10 * 260, 0x00FF00), 0);  // ends at cell 6
    EXPECT_EQ(page.Count(page.origin.x, page.origin.y, x0 - 60, y0 - 60, 0x00FF00), 0);  // starts at cell 2
}

TEST_F(PrintSthPage, FinishedPicturePageInFront) {
    ChartFixture chart;
    ZDIB picture;
    ASSERT_TRUE(picture.Create(40, 20, 24));
    picture.Fill(kRed);
    chart.extras.finishedPicture = &picture;
    const PagePicture page(chart, kPrintOptFinishedImage | kPrintOptMesh);
    EXPECT_EQ(page.request.totalPages, 2);
    EXPECT_EQ(page.composer.Layout().firstChartPage, 2);
    const ZRect& d = page.printer.Geometry().drawable;
    // Fitted to the usable width (16679) keeping 2:1, centred, 2 mm under the body top.
    const double left = d.left + 1500, width = 19679 - 3000, top = d.top + 1500 + kPrintSthBodyOffset + 200;
    const double height = width / 2;
    EXPECT_EQ(page.At(left + width / 2, top + height / 2), qRgb(255, 0, 0));
    EXPECT_EQ(page.At(left + 100, top + 100), qRgb(255, 0, 0));
    EXPECT_EQ(page.At(left + width - 100, top + height - 100), qRgb(255, 0, 0));
    EXPECT_EQ(page.At(left - 100, top + 100), qRgb(255, 255, 255));
    EXPECT_EQ(page.At(left + width / 2, top + height + 100), qRgb(255, 255, 255));
    EXPECT_EQ(page.At(left + width / 2, top - 100), qRgb(255, 255, 255));
}

TEST_F(PrintSthPage, OffsetBeadRowsGetShiftedCellOutlines) {
    ChartFixture chart;
    chart.extras.beads = true;
    chart.doc.Info().settings.beadOffsetMode = 2;  // odd rows shifted right by half a cell
    const PagePicture page(chart, kPrintOptMesh);
    const double row0 = page.CellY(0) + 40, row1 = page.CellY(1) + 40;
    EXPECT_TRUE(page.ColourNear(page.origin.x + 260, row0, kPrintSthThinMesh, 1));
    EXPECT_FALSE(page.ColourNear(page.origin.x + 130, row0, kPrintSthThinMesh, 1));
    EXPECT_TRUE(page.ColourNear(page.origin.x + 130 + 260, row1, kPrintSthThinMesh, 1));
    EXPECT_FALSE(page.ColourNear(page.origin.x + 260, row1, kPrintSthThinMesh, 1));
    // No thick lines on an offset grid.
    EXPECT_EQ(page.Count(page.origin.x, page.origin.y, page.origin.x + 30 * 260, page.origin.y + 30 * 260,
                         kPrintSthThickMesh),
              0);
}

TEST_F(PrintSthPage, MarksOnlyWithTheMarkOption) {
    ChartFixture chart;
    ZMarkTable marks;
    ASSERT_TRUE(marks.SetEntry(1, kRed, ZMark{'X', kMarkKindText}));
    chart.doc.Threads().Slots() = marks;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "Mark on" : "Mark off");
        const PagePicture page(chart, kPrintOptFill | (on ? kPrintOptMark : 0u));
        // Inside red cell (0, 0), away from its mesh lines: ink of another colour only with marks.
        const double x = page.origin.x, y = page.origin.y;
        const int red = page.Count(x + 40, y + 40, x + 220, y + 220, kRed);
        const int all = (Px(x + 220) - Px(x + 40) + 1) * (Px(y + 220) - Px(y + 40) + 1);
        EXPECT_GT(red, 0);
        EXPECT_EQ(red < all, on);
    }
}

TEST_F(PrintSthPage, WithoutFillMarksOfDarkThreadsAreBlackOnThePaper) {
    ChartFixture chart;
    ZMarkTable marks;
    ASSERT_TRUE(marks.SetEntry(2, kBlue, ZMark{'X', kMarkKindText}));  // a dark thread: white on its fill
    chart.doc.Threads().Slots() = marks;
    const PagePicture page(chart, kPrintOptMark);
    const double x = page.origin.x + 3 * 260, y = page.origin.y + 2 * 260;  // blue cell (3, 2)
    EXPECT_GT(page.Ink(x + 40, y + 40, x + 220, y + 220), 3);
    EXPECT_EQ(page.Count(x + 40, y + 40, x + 220, y + 220, kBlue), 0);
}

TEST_F(PrintSthPage, WithoutFillOrMeshTheCellsStayWhite) {
    ChartFixture chart;
    const PagePicture page(chart, 0);
    EXPECT_EQ(page.At(page.CellX(0), page.CellY(0)), qRgb(255, 255, 255));
    EXPECT_FALSE(page.ColourNear(page.origin.x + 260, page.CellY(7), kPrintSthThinMesh, 2));
}

TEST_F(PrintSthPage, CellNumbersAtOneTensAndTheEnds) {
    ChartFixture chart;
    const PagePicture page(chart, kPrintOptMesh);
    const double top = page.origin.y;
    // Column numbers above the grid: 1, 10, 20, 30 printed, 2..9 not.
    const struct {
        int cell;
        bool printed;
    } columns[] = {{0, true}, {1, false}, {4, false}, {8, false}, {9, true}, {19, true}, {29, true}};
    for (const auto& col : columns) {
        const double x = page.origin.x + col.cell * 260;
        EXPECT_EQ(page.Ink(x + 20, top - 240, x + 240, top - 60) > 0, col.printed) << "column " << col.cell + 1;
    }
    // Row numbers left of the grid.
    for (const auto& row : columns) {
        const double y = page.origin.y + row.cell * 260;
        EXPECT_EQ(page.Ink(page.origin.x - 700, y + 20, page.origin.x - 60, y + 240) > 0, row.printed)
            << "row " << row.cell + 1;
    }
    // The centre marks point at cell line 15 from above and from the left.
    EXPECT_TRUE(page.ColourNear(page.origin.x + 15 * 260, top - 260 - 60, kPrintSthThinMesh, 1));
    // The footer below the part.
    const double bottom = page.origin.y + 30 * 260;
    EXPECT_GT(page.Ink(page.origin.x, bottom + 500, page.origin.x + 3000, bottom + 800), 0);
    EXPECT_EQ(page.Ink(page.origin.x, bottom + 250, page.origin.x + 3000, bottom + 450), 0);
}

TEST_F(PrintSthPage, HeaderTitleAndCopyright) {
    ChartFixture chart;
    const PagePicture page(chart, kPrintOptMesh);
    const ZRect& d = page.printer.Geometry().drawable;
    const double y0 = d.top + 1500, centre = d.left + 1500 + page.composer.Layout().usableWidth / 2.0;
    EXPECT_GT(page.Ink(centre - 1000, y0 + 200, centre + 1000, y0 + 600), 0);    // title
    EXPECT_GT(page.Ink(centre - 2000, y0 + 900, centre + 2000, y0 + 1200), 0);   // copyright
    EXPECT_EQ(page.Ink(d.left + 1500, y0 - 300, d.left + 4000, y0 + 1300), 0);  // nothing at the left
}

struct TableRow {
    const char* what;
    unsigned options;
    int page, total;
    bool red;
    int32_t rowsEnd;  // the table's rows end above this distance from its top; the comment below
};

TEST_F(PrintSthPage, ColourTableUnderTheChartOrOnItsOwnPage) {
    const TableRow rows[] = {
        {"under the chart, filled", kPrintOptFill | kPrintOptMesh, 1, 1, true, 3000},
        {"under the chart, unfilled", kPrintOptMesh, 1, 1, false, 3000},
        {"its own page (key figures 13 mm apart), filled", kPrintOptFill | kPrintOptSeparateTable, 2, 2, true, 7500},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.what);
        ChartFixture chart;
        const PagePicture page(chart, row.options, row.page);
        EXPECT_EQ(page.request.totalPages, row.total);
        const ZPoint t = page.composer.TableOrigin();
        if (row.page == 1) {
            EXPECT_GT(t.y, page.origin.y + 30 * 260);  // under the chart part
        }
        // Key figures, title and rows: ink across the first 43 mm column, the red sample only
        // when filled, the blue one below it.
        EXPECT_GT(page.Ink(t.x, t.y, t.x + 4300, t.y + 300), 0);
        const int red = page.Count(t.x, t.y, t.x + 4300, t.y + row.rowsEnd, kRed);
        const int blue = page.Count(t.x, t.y, t.x + 4300, t.y + row.rowsEnd, kBlue);
        EXPECT_EQ(red > 0, row.red);
        EXPECT_EQ(blue > 0, row.red);
        EXPECT_EQ(page.Count(t.x + 4300, t.y, t.x + 9000, t.y + row.rowsEnd, kRed), 0);  // one column only
        // The comment follows the table.
        EXPECT_GT(page.Ink(t.x, t.y + row.rowsEnd, t.x + 4300, t.y + row.rowsEnd + 3000), 0);
        // The page number "2 / 2" only on the two-page printout, 4 mm over the bottom margin.
        const ZRect& d = page.printer.Geometry().drawable;
        const double centre = d.left + 1500 + page.composer.Layout().usableWidth / 2.0;
        const double numberBottom = d.bottom - 2000 - 400;
        EXPECT_EQ(page.Ink(centre - 800, numberBottom - 400, centre + 800, numberBottom) > 0, row.total > 1);
        EXPECT_EQ(page.Ink(centre - 800, numberBottom + 50, centre + 800, numberBottom + 1500), 0);
        if (row.page == 2) {
            page.sheet.save(QString::fromStdString(testsupport::OutputPath("chart_table_page.png")));
            EXPECT_EQ(page.Count(0, 0, 20000, 28000, kBlue), blue);  // no chart cells on this page
        }
    }
}

TEST_F(PrintSthPage, BeadPageShowsRowLabelsMarksAndShadedEmptyRuns) {
    ChartFixture chart(10, 3);  // row 1: red then empty; row 2 empty; row 3: empty, blue, empty
    chart.extras.beads = true;
    chart.extras.beadMarkText = [](int index) { return std::string(1, char('A' + index - 1)); };
    const PagePicture page(chart, kPrintOptBeadsTable, 2);
    EXPECT_EQ(page.request.totalPages, 2);
    ASSERT_EQ(page.composer.BeadLines().size(), 3u);
    page.sheet.save(QString::fromStdString(testsupport::OutputPath("chart_bead_page.png")));
    const ZRect& d = page.printer.Geometry().drawable;
    const int32_t left = d.left + 2000, top = d.top + 1500 + kPrintSthBodyOffset + 700;
    // Line 1: A 1, blank 9; line 2: blank 10; line 3: blank 3, B 1, blank 6.
    EXPECT_GT(page.Ink(left, top, left + 1600, top + 330), 0);  // row label
    const struct {
        int line, field;
        bool shaded;
    } cells[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {2, 0, true}, {2, 1, false}, {2, 2, true}};
    for (const auto& cell : cells) {
        const int32_t x = left + 1600 + cell.field * 800, y = top + cell.line * 330;
        EXPECT_EQ(page.Count(x, y + 40, x + 330, y + 320, 0xC8C8C8) > 0, cell.shaded) << cell.line << "," << cell.field;
        EXPECT_GT(page.Ink(x, y + 40, x + 800, y + 320), 0) << cell.line << "," << cell.field;
    }
    // No third field on line 1 and no second on line 2.
    EXPECT_EQ(page.Ink(left + 1600 + 2 * 800, top + 40, left + 1600 + 6 * 800, top + 320), 0);
    EXPECT_EQ(page.Ink(left + 1600 + 800, top + 370, left + 1600 + 6 * 800, top + 650), 0);
}

TEST_F(PrintSthPage, TableSamplesCarryTheThreadsMark) {
    int red[2] = {0, 0};
    for (int withMark = 0; withMark < 2; ++withMark) {
        ChartFixture chart;
        if (withMark) chart.extras.countTable[1].mark = ZMark{'X', kMarkKindText};
        const PagePicture page(chart, kPrintOptFill | kPrintOptSeparateTable, 2);
        const ZPoint t = page.composer.TableOrigin();
        red[withMark] = page.Count(t.x, t.y, t.x + 4300, t.y + 7500, kRed);
    }
    EXPECT_GT(red[0], 0);
    EXPECT_GT(red[1], 0);
    EXPECT_LT(red[1], red[0]);  // the mark covers part of the sample
}

// A chart of 100 by 40 cells on A4 portrait with 2.6 mm mesh: 2 pages across, the comment under
// the table. Printed to PDF through the printer device and kept for a look.
TEST_F(PrintSthPage, PrintsChartPagesToPdf) {
    ChartFixture chart(100, 40);
    for (int c = 0; c < 100; ++c)
        for (int r = 0; r < 40; ++r)
            if ((c / 10 + r / 10) % 2 == 0) WriteCell(chart.planes, c, r, ZQuarter{0x40A040, 3, 0});
    const std::string path = testsupport::OutputPath("chart_pages.pdf");
    ZQtPrinterDevice device;
    device.SetPdfOutputFile(path);
    ZPrinter printer(device, kLangEnglish);
    ASSERT_TRUE(printer.SetPaper("A4", "P"));
    ASSERT_TRUE(printer.Open(ZQtPrinterDevice::kPdfPrinterName));
    ZChartPrintout composer;
    composer.Bind(&chart.doc, &chart.extras);
    composer.SetOption(kPrintOptFill, true);
    ZPrintRequest request;
    request.body = &composer;
    request.printer = &printer;
    request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
    ASSERT_TRUE(CountPrintPages(request));
    EXPECT_EQ(request.pagesAcross, 2);
    EXPECT_EQ(request.pagesDown, 1);
    EXPECT_EQ(request.totalPages, 2);
    const ZPrintRunResult result = RunPrintJob(request);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.pagesPrinted, 2);
    printer.Close();
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    const std::string pdf(bytes.begin(), bytes.end());
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    size_t pages = 0;
    for (size_t at = pdf.find("/MediaBox"); at != std::string::npos; at = pdf.find("/MediaBox", at + 1)) ++pages;
    EXPECT_EQ(pages, 2u);
}

}  // namespace
