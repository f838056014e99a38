/*
 * Prints test pages to PDF on several papers and checks the printer geometry and each page's
 * MediaBox; maps hundredths of a millimetre onto a painted image; lists the printers; refuses an
 * unknown printer; hands out a drawing surface only while a page is open; reads back page settings
 * made straight on the QPrinter; and reports error code 2 when the PDF cannot be written.
 * TestPageBody is the body the print runs drive. CountPrintPages asks it for the page count, and
 * RunPrintJob then calls it once per page with a surface. It draws a frame on each page and
 * records that frame so the tests can check the margins.
 */
#include "print/qt/zqtprinterdevice.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zdrawsurface.h"
#include "lib/zlanguage.h"
#include "print/zprinter.h"
#include "print/zprintrun.h"
#include "print/zprintunits.h"
#include "test_paths.h"

namespace {

// A test page: a frame at the margins inside the drawable rectangle and a line of text.
class TestPageBody : public ZPrintBody {
public:
    // Reported as the number of pages down, with one page across.
    int pages = 1;
    // One frame per drawn page, in drawing order.
    std::vector<ZRect> frames;

    bool Print(ZPrintRequest& request) override {
        // Counting only fills in the page grid; beginning a page needs no work.
        if (request.kind == kPrintCountPages) {
            request.pagesAcross = 1;
            request.pagesDown = pages;
            return true;
        }
        if (request.kind == kPrintBeginPage) return true;
        if (!request.surface || !request.printer) return false;
        ZDrawSurface& surface = *request.surface;
        // 2540 units per inch, which is hundredths of a millimetre.
        EXPECT_EQ(surface.UnitsPerInch(), 2540);
        const ZRect& drawable = request.printer->Geometry().drawable;
        const ZPrintMargins& m = request.margins;
        // The frame is the drawable area shrunk by the request's margins.
        const ZRect frame{drawable.left + m.left, drawable.top + m.top, drawable.right - m.right,
                          drawable.bottom - m.bottom};
        surface.SetPen(ZPen{0x000000, 30, ZPenStyle::kSolid});
        surface.SetBrush(ZBrush::None());
        surface.Rectangle(frame);
        ZFont font;
        font.height = -FontTenthsToHundredthsMm(120);
        surface.SetTextColour(0x0000FF);
        // The text starts 5 mm inside the frame's corner and names the page number.
        surface.DrawTextUtf8(frame.left + 500, frame.top + 500, "Test page " + std::to_string(request.page),
                             font);
        frames.push_back(frame);
        return true;
    }
};

// The numbers of every "/MediaBox [...]" of a PDF, in points.
std::vector<std::vector<double>> MediaBoxes(const std::string& pdf) {
    std::vector<std::vector<double>> boxes;
    // Visits each occurrence, including any outside page objects.
    for (size_t at = pdf.find("/MediaBox"); at != std::string::npos; at = pdf.find("/MediaBox", at + 1)) {
        const size_t open = pdf.find('[', at);
        const size_t close = pdf.find(']', open);
        // Stops at a MediaBox without a complete pair of brackets.
        if (open == std::string::npos || close == std::string::npos) break;
        std::vector<double> numbers;
        const std::string inner = pdf.substr(open + 1, close - open - 1);
        const char* p = inner.c_str();
        char* end = nullptr;
        // strtod reads numbers until it cannot advance: "0 0 595.28 841.89" gives four values.
        for (double value = std::strtod(p, &end); end != p; value = std::strtod(p, &end)) {
            numbers.push_back(value);
            p = end;
        }
        boxes.push_back(numbers);
    }
    return boxes;
}

// A paper and its orientation with the expected sheet size in points.
struct PdfRow {
    const char* paper;
    const char* orientation;
    double widthPt, heightPt;
};

TEST(QtPrinterDevice, PrintsATestPageToPdfOnTheChosenPaper) {
    const PdfRow rows[] = {
        {"A4", "P", 595.28, 841.89}, {"A4", "L", 841.89, 595.28},     {"LETTER", "P", 612, 792},
        {"2L", "P", 360.0, 504.57},  {"HAGAKI", "L", 419.53, 283.46},
    };
    testsupport::ScratchDir dir;
    for (const PdfRow& row : rows) {
        const std::string what = std::string(row.paper) + " " + row.orientation;
        // The first page is kept for a look.
        const std::string path = &row == &rows[0]
                                     ? testsupport::OutputPath("print_test_page_a4.pdf")
                                     : dir.file(std::string(row.paper) + row.orientation + ".pdf");
        ZQtPrinterDevice device;
        device.SetPdfOutputFile(path);
        ZPrinter printer(device, kLangEnglish);
        ASSERT_TRUE(printer.SetPaper(row.paper, row.orientation)) << what;
        ASSERT_TRUE(printer.Open(ZQtPrinterDevice::kPdfPrinterName)) << what;

        // The geometry of the PDF printer: the whole sheet is printable.
        const ZPrintGeometry& g = printer.Geometry();
        EXPECT_GT(g.dpiX, 0) << what;
        // Points to units: 595.28 x 2540 / 72 ≈ 21000 for A4 width.
        EXPECT_NEAR(g.paperSize.right, row.widthPt * 2540 / 72, 3) << what;
        EXPECT_NEAR(g.paperSize.bottom, row.heightPt * 2540 / 72, 3) << what;
        EXPECT_EQ(g.drawable, (ZRect{0, 0, g.paperSize.right - 50, g.paperSize.bottom - 50})) << what;
        EXPECT_EQ(g.unprintable, (ZPrintMargins{0, 0, 51, 51})) << what;

        TestPageBody body;
        body.pages = 2;
        ZPrintRequest request;
        request.body = &body;
        request.printer = &printer;
        request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
        ASSERT_TRUE(CountPrintPages(request));
        ASSERT_EQ(request.totalPages, 2);
        const ZPrintRunResult result = RunPrintJob(request);
        EXPECT_TRUE(result.complete) << what;
        EXPECT_EQ(result.pagesPrinted, 2) << what;
        EXPECT_EQ(request.errorCode, 0) << what;
        ASSERT_EQ(body.frames.size(), 2u);
        // The frame's left and bottom edges confirm that the margins are measured from the
        // drawable area.
        EXPECT_EQ(body.frames[0].left, g.drawable.left + 1500);
        EXPECT_EQ(body.frames[0].bottom, g.drawable.bottom - 2000);
        printer.Close();

        const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
        const std::string pdf(bytes.begin(), bytes.end());
        ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u) << what;
        const auto boxes = MediaBoxes(pdf);
        // Two pages were printed, so exactly two boxes must appear.
        ASSERT_EQ(boxes.size(), 2u) << what;  // one per page
        for (const auto& box : boxes) {
            ASSERT_EQ(box.size(), 4u) << what;
            // Width and height are the differences of the box's corners.
            EXPECT_NEAR(box[2] - box[0], row.widthPt, 0.6) << what;
            EXPECT_NEAR(box[3] - box[1], row.heightPt, 0.6) << what;
        }
    }
}

// A sheet of 2 x 1 inches at 600 dpi drawn as a picture: 0.01 mm units start at the printable
// area's corner (60 and 30 dots in) and one inch is 600 dots.
TEST(QtPrinterDevice, HundredthsOfAMillimetreOnTheSheet) {
    QImage sheet(1200, 600, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        // Maps units onto a 1200 x 600 image with the printable area offset 60 dots across and 30
        // down, at 600 dots per inch.
        ZQtPrinterDevice::MapHundredthsMm(painter, QRect(0, 0, 1200, 600), QMargins(60, 30, 0, 0), 600);
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        // 2539 units is just under one inch, so the fill covers dots 60 to 659 across and 30 to
        // 329 down. The colour 0x0000FF reads back as qRgb(255, 0, 0).
        surface.FillRect(ZRect{0, 0, 2539, 1269}, 0x0000FF);  // one inch by half an inch
    }
    const struct {
        int x, y;
        bool red;
    } probes[] = {
        {60, 30, true},    {659, 329, true},  {59, 30, false}, {60, 29, false},
        {660, 100, false}, {100, 330, false}, {0, 0, false},   {400, 200, true},
    };
    for (const auto& probe : probes) {
        EXPECT_EQ(sheet.pixel(probe.x, probe.y) == qRgb(255, 0, 0), probe.red) << probe.x << "," << probe.y;
    }
}

TEST(QtPrinterDevice, ThePdfPrinterIsAlwaysListed) {
    ZQtPrinterDevice device;
    const std::vector<ZPrinterListEntry> list = device.ListPrinters();
    ASSERT_FALSE(list.empty());
    // The PDF printer is the last entry, and exactly one entry is marked as the default.
    EXPECT_EQ(list.back().name, ZQtPrinterDevice::kPdfPrinterName);
    int defaults = 0;
    for (const ZPrinterListEntry& entry : list) defaults += entry.isDefault ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    EXPECT_FALSE(device.DefaultPrinterSetting().empty());
}

TEST(QtPrinterDevice, UnknownPrinterDoesNotOpen) {
    ZQtPrinterDevice device;
    ZPrinter printer(device, kLangEnglish);
    EXPECT_FALSE(printer.Open("No such printer 31337"));
    EXPECT_FALSE(printer.IsOpen());
    // A failed open leaves the geometry at its default value, and no document can start.
    EXPECT_EQ(printer.Geometry(), ZPrintGeometry{});
    EXPECT_FALSE(printer.StartDocument("ZTK_PRINT"));
}

TEST(QtPrinterDevice, PageSurfaceOnlyWhileAPageIsStarted) {
    testsupport::ScratchDir dir;
    ZQtPrinterDevice device;
    device.SetPdfOutputFile(dir.file("surface.pdf"));
    ZPrinter printer(device, kLangJapanese);
    // An empty name opens.
    ASSERT_TRUE(printer.Open(""));
    // No surface exists before a page has started, and none after EndPage either.
    EXPECT_EQ(printer.Surface(), nullptr);
    ASSERT_TRUE(printer.StartDocument("ZTK_PRINT"));
    EXPECT_EQ(printer.Surface(), nullptr);
    ASSERT_TRUE(printer.StartPage());
    ASSERT_NE(printer.Surface(), nullptr);
    EXPECT_EQ(printer.Surface()->UnitsPerInch(), 2540);
    EXPECT_TRUE(printer.EndPage());
    EXPECT_EQ(printer.Surface(), nullptr);
    EXPECT_TRUE(printer.EndDocument());
}

}  // namespace

namespace {

// Settings changed on the QPrinter (as the printer's own dialog does) are taken back by name.
TEST(QtPrinterDevice, TakesSettingsChangedOnThePrinter) {
    const struct {
        QPageSize size;
        QPageLayout::Orientation orientation;
        QPrinter::ColorMode colour;
        const char* name;
        ZPrinterSetup expected;
    } rows[] = {
        {QPageSize(QPageSize::A5), QPageLayout::Landscape, QPrinter::Color, "A5", {11, 0, 0, 2, 2}},
        {QPageSize(QPageSize::Legal), QPageLayout::Portrait, QPrinter::GrayScale, "LEGAL", {5, 0, 0, 1, 1}},
        {QPageSize(QSizeF(89, 127), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
         QPageLayout::Portrait,
         QPrinter::GrayScale,
         "L",
         {256, 890, 1270, 1, 1}},
        {QPageSize(QSizeF(100, 148), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
         QPageLayout::Portrait,
         QPrinter::GrayScale,
         "HAGAKI",
         {69, 0, 0, 1, 1}},
        {QPageSize(QPageSize::Tabloid),
         QPageLayout::Portrait,
         QPrinter::GrayScale,
         "CUSTOM",
         {256, 2794, 4318, 1, 1}},
    };
    testsupport::ScratchDir dir;
    for (const auto& row : rows) {
        ZQtPrinterDevice device;
        device.SetPdfOutputFile(dir.file("settings.pdf"));
        ZPrinter printer(device, kLangEnglish);
        ASSERT_TRUE(printer.Open(ZQtPrinterDevice::kPdfPrinterName));
        ASSERT_NE(device.Printer(), nullptr);
        // The changes are made directly on the QPrinter, bypassing ZPrinter.
        device.Printer()->setPageSize(row.size);
        device.Printer()->setPageOrientation(row.orientation);
        device.Printer()->setColorMode(row.colour);
        // Reads the QPrinter's paper, orientation and colour mode back into the printer's setup
        // and paper name.
        ASSERT_TRUE(printer.TakeDeviceSetup()) << row.name;
        EXPECT_EQ(printer.PaperName(), row.name);
        EXPECT_EQ(printer.Setup(), row.expected) << row.name;
        const double widthMm = row.size.size(QPageSize::Millimeter).width();
        const double heightMm = row.size.size(QPageSize::Millimeter).height();
        const bool landscape = row.orientation == QPageLayout::Landscape;
        // Width in hundredths of a millimetre, with sides swapped in landscape: A5 148 x 210 mm in
        // landscape gives 21000.
        EXPECT_NEAR(printer.Geometry().paperSize.right, (landscape ? heightMm : widthMm) * 100, 3)
            << row.name;
    }
}

}  // namespace

namespace {

// A PDF printer without a writable file cannot start its document: error code 2, nothing drawn.
TEST(QtPrinterDevice, DocumentThatCannotBeWritten) {
    testsupport::ScratchDir dir;
    // One empty path and one in a folder that does not exist.
    for (const std::string& path : {std::string(), dir.file("missing-folder/out.pdf")}) {
        ZQtPrinterDevice device;
        device.SetPdfOutputFile(path);
        ZPrinter printer(device, kLangEnglish);
        // Opening still succeeds; the failure appears only when the document starts.
        ASSERT_TRUE(printer.Open(ZQtPrinterDevice::kPdfPrinterName));
        TestPageBody body;
        ZPrintRequest request;
        request.body = &body;
        request.printer = &printer;
        ASSERT_TRUE(CountPrintPages(request));
        const ZPrintRunResult result = RunPrintJob(request);
        EXPECT_EQ(request.errorCode, 2) << path;
        EXPECT_EQ(result.pagesPrinted, 0) << path;
        EXPECT_TRUE(body.frames.empty()) << path;
        // The printer returns to the open state after the failed job.
        EXPECT_EQ(printer.State(), unsigned(ZPrinter::kStateOpen)) << path;
    }
}

}  // namespace
