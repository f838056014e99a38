// The chart as drawn by every output that draws it (the batch picture, the chart view's back
// buffer with its rulers, the printed chart page) on fixture charts of every stitch kind, compared
// pixel for pixel with the pictures kept in tests/render/golden. Any change to how a chart is drawn
// shows here. CROSSLOOM_UPDATE_GOLDENS=1 writes the pictures afresh instead of comparing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../print/fake_printer_device.h"
#include "app/qt/zbatchrender.h"
#include "document/zcell.h"
#include "document/zshapeset.h"
#include "document/zspecialfigures.h"
#include "lib/qt/zqtdrawsurface.h"
#include "lib/zlanguage.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/ztexturegen.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/zprinter.h"
#include "print/zprintrun.h"
#include "print/zprintsth.h"
#include "test_paths.h"
#include "view/qt/zviewrender.h"
#include "view/zchartview.h"

namespace {

constexpr ZColour kCloth = ZRgb(250, 245, 230);
constexpr ZColour kRed = ZRgb(200, 20, 30);
constexpr ZColour kBlue = ZRgb(20, 40, 200);
constexpr ZColour kYellow = ZRgb(240, 220, 0);
constexpr ZColour kGreen = ZRgb(20, 150, 60);
constexpr ZColour kBrown = ZRgb(110, 60, 20);

// One thread of the fixture: its colour, the mark shown in its cells and the code written in the
// colour list.
struct Thread {
    ZColour colour;
    ZMark mark;
    const char* code;
};
// Entries are addressed by thread number minus one, and thread numbers 1 to 5 are also the slot
// indexes MakeChart sets.
const Thread kThreads[] = {{kRed, {'X', kMarkKindText}, "321"},
                           {kBlue, {'O', kMarkKindText}, "820"},
                           {kYellow, {0x2023, kMarkKindGlyph}, "307"},
                           {kGreen, {'#', kMarkKindText}, "909"},
                           {kBrown, {0x2030, kMarkKindGlyph}, "801"}};

// Quarter q picks its half cell with q & 1 across and q >> 1 down: 0 is top left, 1 top right, 2
// bottom left and 3 bottom right. The thread number is stored as the quarter's index and picks its
// colour from kThreads.
void Quarter(ZBatchChart& c, int column, int row, int q, int thread, uint8_t kind) {
    WriteQuarter(c.doc.Planes(), column, row, q & 1, q >> 1,
                 ZQuarter{kThreads[thread - 1].colour, uint8_t(thread), kind});
}
// A full cross is all four quarters of one thread, with no partial kind.
void Full(ZBatchChart& c, int column, int row, int thread) {
    for (int q = 0; q < 4; ++q) Quarter(c, column, row, q, thread, kPartialNone);
}

// Line steps are 100 units against Figure's 200 per cell, so Line takes half-cell steps. For
// example, Line(12, 2, 19, 2) runs from column 6 to column 9.5 along the top edge of row 1.
ZShape Line(int x0, int y0, int x1, int y1, ZColour colour) {
    ZShape s = ZShape::MakeLine(ZPointF{x0 * 100.0, y0 * 100.0}, ZPointF{x1 * 100.0, y1 * 100.0});
    s.penColour = colour;
    return s;
}
ZShape Figure(int figureKind, int direction, int category, int c0, int r0, int c1, int r1, ZColour colour) {
    ZShape s = ZShape::MakeBox(kShapeFigure, ZPointF{c0 * 200.0, r0 * 200.0}, ZPointF{c1 * 200.0, r1 * 200.0});
    s.category = category;
    s.penColour = colour;
    BuildSpecialFigure(figureKind, direction, s.points);
    return s;
}

// 10 x 8 cells: full crosses with text and glyph marks, every partial stitch, half crosses both
// ways, a mixed cell; back stitches solid, dashed and decorated, a cut line, French knots and
// specialty stitches. `beadMode` makes it a bead chart with shifted columns (1) or rows (2).
void MakeChart(ZBatchChart& c, int beadMode = 0, float horizontalCount = 14.0f, float verticalCount = 0.0f) {
    // The planes are 20 by 16, two pixels per cell each way, for the 10 by 8 cell chart.
    c.doc.NewChartInfo(2, 10, 8);
    ASSERT_TRUE(c.doc.NewEmptyChart(20, 16));
    c.doc.Planes().Image().Fill(kCloth);
    c.doc.SetClothColour(kCloth, "Cream");
    ZChartSettings& s = c.doc.Info().settings;
    s.horizontalCount = horizontalCount;
    s.verticalCount = verticalCount;
    s.beadOffsetMode = beadMode;
    s.beadOffsetParity = 0;
    // Slot 0 is left unset, so the threads sit at slots 1 to 5, the indexes the quarters store.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(c.doc.Threads().Slots().SetEntry(i + 1, kThreads[i].colour, kThreads[i].mark));
        c.doc.Threads().List().AddRow(
            ZColourListRow::ForThread(kThreads[i].colour, kThreads[i].mark, kThreads[i].code, i + 1), false);
    }
    c.doc.Threads().List().Renumber();
    // Row 0 and 1: full crosses of every thread, a block of four.
    for (int i = 0; i < 5; ++i) Full(c, i, 0, i + 1);
    // Cell (7, 1) gets thread 2, so the block of four holds two threads.
    Full(c, 6, 0, 1), Full(c, 7, 0, 1), Full(c, 6, 1, 1), Full(c, 7, 1, 2);
    // Row 2: petites, quarters, three-quarters in each corner.
    for (int q = 0; q < 4; ++q) Quarter(c, q, 2, q, 1 + q % 5, kPartialPetite);
    for (int q = 0; q < 4; ++q) Quarter(c, 4 + q, 2, q, 2, kPartialQuarter);
    for (int q = 0; q < 4; ++q) Quarter(c, q, 3, q, 4, kPartialThreeQuarter);
    // Half crosses "/" and "\", and a cell of two threads.
    Quarter(c, 4, 3, 1, 3, kPartialHalf), Quarter(c, 4, 3, 2, 3, kPartialHalf);
    Quarter(c, 5, 3, 0, 5, kPartialHalf), Quarter(c, 5, 3, 3, 5, kPartialHalf);
    Quarter(c, 6, 3, 0, 1, kPartialThreeQuarter), Quarter(c, 6, 3, 3, 2, kPartialQuarter);
    // A diagonal of full crosses over the lower half.
    for (int i = 0; i < 4; ++i) Full(c, 1 + i, 4 + i, 1 + (i % 5));
    Full(c, 9, 7, 4);

    ZShapeSet& shapes = c.doc.Shapes();
    shapes.Append(Line(0, 10, 8, 10, kBrown));
    ZShape dashed = Line(0, 12, 8, 16, kBlue);
    dashed.lineStyle = kShapeLineDash, dashed.patternA = 0x0B, dashed.patternB = 4;
    shapes.Append(dashed);
    for (int style = 1; style <= 3; ++style) {
        // Styles 1 to 3 take the colours of threads 2 to 4 and lie at half-cell heights 10, 12 and
        // 14.
        ZShape decorated = Line(10, 8 + 2 * style, 18, 8 + 2 * style, kThreads[style].colour);
        decorated.lineStyle = kShapeLineDecorated, decorated.patternA = style * 4, decorated.lineWidth = 3;
        shapes.Append(decorated);
    }
    ZShape cut = Line(12, 2, 19, 2, 0x0000FF);
    cut.category = kCategoryCutLine, cut.lineStyle = kShapeLineDash, cut.patternA = 3, cut.patternB = 4;
    cut.lineWidth = 1.0, cut.styleBits |= kStylePlain;
    shapes.Append(cut);
    ZShape knot = Figure(kFigureFrenchKnot, 0, kCategoryFrenchKnot, 8, 3, 9, 4, kRed);
    shapes.Append(knot);
    shapes.Append(Figure(kFigureFrenchKnot, 0, kCategoryFrenchKnot, 9, 3, 10, 4, kBlue));
    shapes.Append(Figure(kFigureKloster, 1, kCategoryKloster, 6, 5, 8, 7, kGreen));
    shapes.Append(Figure(kFigureEyelet, 0, kCategoryEyelet, 8, 5, 10, 7, kBlue));
    shapes.Append(Figure(kFigureButtonhole, 12, kCategoryButtonhole, 0, 7, 1, 8, kBrown));
    // Nothing is left selected, so no selection drawing enters the pictures.
    shapes.SelectAll(false);
}

QImage ToImage(const ZDIB& picture) {
    // Every pixel is copied through GetColour so the picture can be compared in Qt's RGB32 format.
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const ZColour c = picture.GetColour(x, y);
            image.setPixel(x, y, qRgb(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))));
        }
    return image;
}

std::string GoldenPath(const std::string& name) {
    return std::string(CROSSLOOM_SOURCE_DIR) + "/tests/render/golden/" + name + ".png";
}

// Compares with the golden picture (or writes it); reports the first differing pixel.
void ExpectGolden(const QImage& drawn, const std::string& name) {
    ASSERT_FALSE(drawn.isNull()) << name;
    const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
    // Each drawn picture is also saved under the test output path, whether it matches or not.
    image.save(QString::fromStdString(testsupport::OutputPath("golden_" + name + ".png")));
    const char* update = std::getenv("CROSSLOOM_UPDATE_GOLDENS");
    // Only the exact value "1" rewrites the golden, and then nothing is compared.
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(image.save(QString::fromStdString(GoldenPath(name)), "PNG", 9)) << name;
        return;
    }
    QImage golden(QString::fromStdString(GoldenPath(name)));
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << GoldenPath(name);
    // Both pictures are converted to RGB32, and the comparison masks off the top byte, so only
    // red, green and blue count.
    golden = golden.convertToFormat(QImage::Format_RGB32);
    // A size mismatch stops here, before the pixel loop could read outside the smaller picture.
    ASSERT_EQ(golden.size(), image.size()) << name;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (golden.pixel(x, y) & 0xFFFFFF)) {
                // The post-increment test is true only for the first difference, whose place is
                // kept for the failure message.
                if (differing++ == 0) firstX = x, firstY = y;
            }
    EXPECT_EQ(differing, 0) << name << ": first difference at (" << firstX << ", " << firstY << ")";
}

const ZDIB& Textures() {
    // The texture image is built on first use and kept for the whole run, so every real-view case
    // shares one texture image.
    static ZDIB textures;
    if (!textures.HasPixels()) MakeTextureImage(textures);
    return textures;
}

// One batch case: bead layout, real beads, magnification, real view and vertical count. name
// serves as the test name and, after "batch_", as the golden file name.
struct BatchCase {
    const char* name;
    int beadMode;
    bool realBeads;
    int magnification;
    bool realView;
    float verticalCount;
};

class ChartPictures : public ::testing::TestWithParam<BatchCase> {};

TEST_P(ChartPictures, BatchPictureMatchesGolden) {
    const BatchCase& c = GetParam();
    ZBatchChart chart;
    MakeChart(chart, c.beadMode, 14.0f, c.verticalCount);
    chart.load.realBeads = c.realBeads;
    ZDIB picture;
    std::string error;
    // Textures are passed only for real view.
    ASSERT_TRUE(RenderChartPicture(chart, c.magnification, c.realView, c.realView ? &Textures() : nullptr, picture,
                                   error))
        << error;
    ExpectGolden(ToImage(picture), std::string("batch_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStitchKind, ChartPictures,
    ::testing::Values(BatchCase{"mag2", 0, false, 2, false, 0}, BatchCase{"mag4", 0, false, 4, false, 0},
                      BatchCase{"mag9", 0, false, 9, false, 0}, BatchCase{"mag4_real", 0, false, 4, true, 0},
                      BatchCase{"mag8_real", 0, false, 8, true, 0},
                      BatchCase{"mag6_uneven_counts", 0, false, 6, false, 18.0f},
                      BatchCase{"beads_columns_mag6", 1, false, 6, false, 0},
                      BatchCase{"beads_rows_mag6", 2, false, 6, false, 0},
                      BatchCase{"beads_columns_real_beads", 1, true, 6, true, 0},
                      BatchCase{"beads_rows_real_beads", 2, true, 8, true, 0}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// The chart view with rulers, centre mark and guides, scrolled into the chart.
QImage ViewPicture(ZBatchChart& chart, int magnification, bool realView, ZPoint scroll) {
    const ZChartSettings& settings = chart.doc.Info().settings;
    // The view takes the chart's own cloth, bead layout and counts, with rulers, centre mark, mesh
    // and marks on, on a 260 by 200 client area.
    ZChartView view(chart.doc);
    view.Shapes().SelectAll(false);
    view.SetBackgroundColour(chart.doc.ClothColour());
    view.SetBeadOffset(settings.beadOffsetMode, settings.beadOffsetParity);
    view.SetMagnification(magnification, settings.horizontalCount, settings.verticalCount);
    view.SetShowRulers(true);
    view.SetCentrePicture(false);
    view.SetShowCentreMark(true);
    view.SetShowMesh(true);
    view.SetShowMarks(true);
    view.SetRealView(realView);
    view.SetTextures(realView ? &Textures() : nullptr);
    view.SetBeadTextures(chart.load.realBeads);
    view.SetClientSize(260, 200);
    view.SetScroll(scroll.x, scroll.y);
    // copy() takes a deep copy of the painted picture before the view is destroyed on return.
    return PaintView(view).copy();
}

TEST(ChartPicturesView, BackBufferMatchesGolden) {
    // English is set for these pictures and reset at the end, so later tests start from the reset
    // language.
    SetLanguage(kLangEnglish);
    struct Case {
        const char* name;
        int beadMode, magnification;
        bool realView;
        ZPoint scroll;
    } cases[] = {{"view_mag8", 0, 8, false, {1, 1}},
                 {"view_mag12_real", 0, 12, true, {2, 0}},
                 {"view_beads_rows_mag10", 2, 10, false, {0, 2}},
                 {"view_mag3", 0, 3, false, {0, 0}}};
    for (const Case& c : cases) {
        ZBatchChart chart;
        MakeChart(chart, c.beadMode);
        ExpectGolden(ViewPicture(chart, c.magnification, c.realView, c.scroll), c.name);
    }
    ResetLanguageForTests();
}

// Page 1 of the printed chart at 150 dpi, cut to the chart part and its numbers.
QImage PrintedChart(ZBatchChart& chart, unsigned options) {
    constexpr int kDpi = 150;
    // The chart's planes, marks, shapes, cloth colour and bead layout; what printing adds.
    ZPrintExtras extras;
    // The printout is a bead chart whenever the chart has a nonzero bead offset mode.
    extras.beads = chart.doc.Info().settings.beadOffsetMode != 0;
    extras.colourCount = 5;
    // The cloth values follow the order used in the text tests: 14 per inch and a size of 10 by 8
    // stitches, the chart's cells.
    extras.cloth = ZPrintSthCloth{14, 0, true, 1, 10, 8};
    FakePrinterDevice device;
    ZPrinter printer{device, kLangEnglish};
    EXPECT_TRUE(printer.Open(""));
    ZChartPrintout composer;
    composer.Bind(&chart.doc, &extras);
    // All options are cleared first, so only the ones asked for are on.
    composer.SetOption(0xFFFF, false);
    composer.SetOption(options, true);
    ZPrintRequest request;
    request.body = &composer;
    request.printer = &printer;
    request.margins = ZPrintMargins{1500, 1500, 1500, 2000};
    EXPECT_TRUE(CountPrintPages(request));
    // A 21000 by 29700 sheet in hundredths of a millimetre is 1240 by 1753 pixels at 150 dpi, with
    // integer division truncating.
    const int width = 21000 * kDpi / 2540, height = 29700 * kDpi / 2540;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The painter lives in its own block, so painting has ended before the sheet is cut.
        QPainter painter(&sheet);
        // The painter is mapped so that drawing in hundredths of a millimetre lands on 150 dpi
        // pixels.
        ZQtPrinterDevice::MapHundredthsMm(painter, QRect(0, 0, width, height), QMargins(0, 0, 0, 0), kDpi);
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        EXPECT_TRUE(DrawPrintPage(request, 1, surface, true));
    }
    // ChartPartOrigin gives where page 1's chart part starts, in the same units as the margins.
    const ZPoint origin = composer.ChartPartOrigin(printer.Geometry(), request.margins, 1);
    auto px = [](double units) { return int(units * kDpi / 2540.0); };
    // The crop keeps the 10 by 8 cell part, sized 10 * 260 by 8 * 260 units, plus 900 units on
    // every side for the numbers. px truncates, so 900 units become 53 pixels.
    return sheet.copy(QRect(px(origin.x - 900), px(origin.y - 900), px(10 * 260 + 1800), px(8 * 260 + 1800)));
}

TEST(ChartPicturesPrint, ChartPageMatchesGolden) {
    SetLanguage(kLangEnglish);
    ZBatchChart chart;
    MakeChart(chart);
    // The same chart is printed with and without fill, then a bead chart with shifted columns.
    ExpectGolden(PrintedChart(chart, kPrintOptFill | kPrintOptMark | kPrintOptMesh), "print_fill_marks");
    ExpectGolden(PrintedChart(chart, kPrintOptMark | kPrintOptMesh), "print_marks");
    ZBatchChart beads;
    MakeChart(beads, 1);
    ExpectGolden(PrintedChart(beads, kPrintOptFill | kPrintOptMesh), "print_beads_columns");
    ResetLanguageForTests();
}

}  // namespace
