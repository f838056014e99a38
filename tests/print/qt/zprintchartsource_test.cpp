// The printout's reading of the chart: its planes, marks, shapes, sheet colour and bead layout are
// the renderer's (RenderSourceFor), and the printed chart page is the one of the chart with its
// bead layout settled to that reading, for square and bead charts, settings in and out of range.
#include "print/zprintchartsource.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../fake_printer_device.h"
#include "document/zcell.h"
#include "document/zchart.h"
#include "document/zshape.h"
#include "lib/qt/zqtdrawsurface.h"
#include "lib/zlanguage.h"
#include "palette/zcolourlistrow.h"
#include "palette/zpaletteinfo.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zprinter.h"
#include "print/zprintrun.h"
#include "render/zchartrendersource.h"
#include "test_paths.h"

namespace {

// The A4 sheet is 21000 by 29700 hundredths of a millimetre. At 120 dpi that is 21000 * 120 / 2540
// = 992 by 1403 pixels.
constexpr int kDpi = 120;
constexpr ZColour kCloth = ZRgb(250, 240, 225);
constexpr ZColour kRed = ZRgb(210, 30, 30);
// The page is later scanned for exact red pixels, which shows that the chart was drawn.
constexpr ZColour kBlue = ZRgb(30, 50, 210);

// 8 x 6 cells: a diagonal of full crosses with text and glyph marks, a back stitch.
void MakeChart(ZChart& chart, int paletteId, int beadMode, int beadParity) {
    // The 8 by 6 cells are held as 16 by 12 planes, two per cell each way, one for each quarter.
    chart.NewChartInfo(2, 8, 6);
    ASSERT_TRUE(chart.NewEmptyChart(16, 12));
    chart.Planes().Image().Fill(kCloth);
    chart.SetClothColour(kCloth, "Cream");
    ZChartSettings& s = chart.Info().settings;
    s.paletteId = paletteId;
    s.beadOffsetMode = uint8_t(beadMode);
    s.beadOffsetParity = uint8_t(beadParity);
    s.horizontalCount = 14.0f;
    const ZColour colours[] = {kRed, kBlue};
    const ZMark marks[] = {{'X', kMarkKindText}, {0x2023, kMarkKindGlyph}};
    for (int i = 0; i < 2; ++i) {
        // Slot 1 gets a text mark and slot 2 a glyph mark, so both mark kinds get drawn.
        ASSERT_TRUE(chart.Threads().Slots().SetEntry(i + 1, colours[i], marks[i]));
        chart.Threads().List().AddRow(
            ZColourListRow::ForThread(colours[i], marks[i], i == 0 ? "321" : "820", i + 1), false);
    }
    // Cell c on row c % 6 gets all four quarters, with q & 1 across and q >> 1 down. Red and blue
    // alternate along the diagonal, and for c = 6 and 7 the rows wrap back to 0 and 1.
    for (int c = 0; c < 8; ++c)
        for (int q = 0; q < 4; ++q)
            WriteQuarter(chart.Planes(), c, c % 6, q & 1, q >> 1, ZQuarter{colours[c % 2], uint8_t(1 + c % 2), kPartialNone});
    ZShape line = ZShape::MakeLine(ZPointF{0, 400}, ZPointF{1400, 1000});
    line.penColour = kBlue;
    chart.Shapes().Append(line);
    // Clears the selection, so the chart and its settled copy start from the same shape state.
    chart.Shapes().SelectAll(false);
}

// Page 1 (the chart part) with fill, marks and mesh.
QImage PrintedChart(const ZChart& chart, const ZPrintExtras& extras) {
    FakePrinterDevice device;
    ZPrinter printer{device, kLangEnglish};
    EXPECT_TRUE(printer.Open(""));
    ZChartPrintout composer;
    composer.Bind(&chart, &extras);
    // All options are cleared first, so only fill, marks and mesh are drawn, whatever the
    // printout's defaults are.
    composer.SetOption(0xFFFF, false);
    composer.SetOption(kPrintOptFill | kPrintOptMark | kPrintOptMesh, true);
    ZPrintRequest request;
    request.body = &composer;
    request.printer = &printer;
    request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
    EXPECT_TRUE(CountPrintPages(request));
    const int width = 21000 * kDpi / 2540, height = 29700 * kDpi / 2540;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        // Maps hundredths of a millimetre onto sheet pixels at kDpi with no margins, so the sheet
        // stands for the whole paper.
        ZQtPrinterDevice::MapHundredthsMm(painter, QRect(0, 0, width, height), QMargins(0, 0, 0, 0), kDpi);
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        EXPECT_TRUE(DrawPrintPage(request, 1, surface, true));
    }
    // Parameterised test names contain a '/', which is turned into '_' to give a usable PNG file
    // name.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name) ch = ch == '/' ? '_' : ch;
    sheet.save(QString::fromStdString(testsupport::OutputPath("print_chart_source_" + name + ".png")));
    return sheet;
}

// Returns -1 for images of different sizes. Otherwise it returns the number of pixels whose RGB
// differs, with the alpha byte masked off.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return differing;
}

struct Case {
    const char* name;
    // The bead mode and parity are stored into the chart settings as bytes, unchecked, so values
    // out of range reach the printout as they are.
    int paletteId, beadMode, beadParity;
};

class PrintChartSource : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { SetLanguage(kLangEnglish); }
    void TearDown() override { ResetLanguageForTests(); }
};

// The printout's reading must point at the chart's own planes, shapes and slot table, and take its
// bead layout from RenderSourceFor.
TEST_P(PrintChartSource, DrawingPartsAreTheRenderersReading) {
    const Case& c = GetParam();
    ZChart chart;
    MakeChart(chart, c.paletteId, c.beadMode, c.beadParity);
    const ZPrintedChart input = PrintedChartOf(chart);
    const ZChartRenderSource drawn = RenderSourceFor(chart);
    EXPECT_EQ(input.planes, drawn.planes);
    EXPECT_EQ(input.planes, &chart.Planes());
    EXPECT_EQ(input.shapes, &chart.Shapes());
    EXPECT_EQ(input.cellStyle.marks, &chart.Threads().Slots());
    EXPECT_EQ(input.cellStyle.sheet, kCloth);
    EXPECT_EQ(input.beadOffsetMode, drawn.grid.mode);
    EXPECT_EQ(input.beadOffsetParity, drawn.grid.parity);
}

TEST_P(PrintChartSource, ChartPageIsTheOneTheSettingsGaveBefore) {
    const Case& c = GetParam();
    ZChart chart;
    MakeChart(chart, c.paletteId, c.beadMode, c.beadParity);
    const ZPrintExtras extras = PrintExtrasFromChart(chart, nullptr, false);
    // The same chart with its bead layout settled to the renderer's reading: settings out of
    // range print as what they are read as.
    ZChart settled;
    MakeChart(settled, c.paletteId, c.beadMode, c.beadParity);
    const ZChartRenderSource drawn = RenderSourceFor(chart);
    // The renderer's reading is written back as settings. In-range cases stay unchanged, while
    // parity 3 or mode 9 become what the renderer reads them as, and the two pages must still
    // match pixel for pixel.
    settled.Info().settings.beadOffsetMode = uint8_t(drawn.grid.mode);
    settled.Info().settings.beadOffsetParity = uint8_t(drawn.grid.parity);
    const QImage page = PrintedChart(chart, extras);
    EXPECT_EQ(DifferingPixels(page, PrintedChart(settled, extras)), 0) << c.name;
    // The page shows the chart: the threads' colours are on it.
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) red += (page.pixel(x, y) & 0xFFFFFF) == (qRgb(210, 30, 30) & 0xFFFFFF);
    EXPECT_GT(red, 100) << c.name;
}

// The cases cover a thread palette, each bead offset mode with even and odd parity, and then a
// parity of 3 and a mode of 9 that lie out of range.
INSTANTIATE_TEST_SUITE_P(Charts, PrintChartSource,
                         ::testing::Values(Case{"threads", kPaletteDmc, 0, 0},
                                           Case{"beads_columns", kPaletteDelica, 1, 0},
                                           Case{"beads_rows_odd", kPaletteTohoBest, 2, 1},
                                           Case{"beads_parity_out_of_range", kPaletteDelica, 1, 3},
                                           Case{"beads_unknown_layout", kPaletteDelica, 9, 0}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
