// The built-in glyph painter drawn on pictures: codes, box quantities, figures to the pixel,
// the pen rules, and a contact sheet of every glyph for a human look.
#include "lib/zglyph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/qt/zqt_test_canvas.h"
#include "lib/zstrdraw.h"
#include "lib/zstrunicode.h"
#include "support/test_paths.h"

using testsupport::CountInk;
using testsupport::InkBounds;
using testsupport::InkRows;
using testsupport::TestCanvas;

namespace {

constexpr int kSheetSizes[] = {9, 12, 17, 24, 48};

// The glyph drawn into a square box of the given side, placed `margin` pixels into the picture.
QImage DrawOne(int glyph, int side, int margin = 8) {
    TestCanvas canvas(side + 2 * margin, side + 2 * margin);
    DrawGlyph(canvas.surface(), ZRect::FromSize(margin, margin, side, side), GlyphCode(glyph));
    return canvas.image();
}

// Rows of a picture w x h built from rectangles of ink (inclusive corners).
std::vector<std::string> Figure(int w, int h, std::initializer_list<ZRect> rects) {
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
    for (const ZRect& r : rects)
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) rows[size_t(y)][size_t(x)] = '#';
    return rows;
}

}  // namespace

TEST(ZGlyph, CodesOutsideTheGlyphRangeNameNoGlyphAndDrawNothing) {
    struct Case {
        uint16_t code;
        int glyph;
    };
    const Case cases[] = {{0x2020, 0}, {0x2021, 1}, {0x2044, 36}, {0x207B, 91}, {0x207C, 0},
                          {0x20FF, 0}, {0x2121, 0}, {0x0021, 0},  {0x1F21, 0},  {0x2000, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphNumber(c.code), c.glyph) << std::hex << c.code;
        TestCanvas canvas(30, 30);
        DrawGlyph(canvas.surface(), ZRect{2, 2, 27, 27}, c.code);
        EXPECT_EQ(CountInk(canvas.image()) > 0, c.glyph != 0) << std::hex << c.code;
    }
}

TEST(ZGlyph, BoxQuantities) {
    struct Case {
        ZRect box;
        int glyph;
        ZGlyphMetrics expected;
    };
    const Case cases[] = {
        // Shrunk by one pixel: 14 wide, stroke units 0, stroke widths raised to 1.
        {ZRect{0, 0, 15, 15}, 1, {1, 1, 14, 14, 14, 14, 8, 8, 0, 0, 1, 1}},
        // 32 wide after the shrink: units 2, widths 4; centre at L + 16.
        {ZRect{10, 20, 43, 53}, 4, {11, 21, 42, 52, 32, 32, 27, 37, 2, 2, 4, 4}},
        // Glyphs 7 and 8 keep the box as given.
        {ZRect{0, 0, 15, 15}, 7, {0, 0, 15, 15, 16, 16, 8, 8, 1, 1, 2, 2}},
        {ZRect{0, 0, 31, 16}, 8, {0, 0, 31, 16, 32, 17, 16, 8, 2, 1, 4, 2}},
    };
    for (const Case& c : cases) {
        const ZGlyphMetrics m = ComputeGlyphMetrics(c.box, c.glyph);
        const ZGlyphMetrics& e = c.expected;
        EXPECT_EQ(std::vector<int>({m.L, m.T, m.R, m.B, m.W, m.H, m.cx, m.cy, m.ux, m.uy, m.px, m.py}),
                  std::vector<int>({e.L, e.T, e.R, e.B, e.W, e.H, e.cx, e.cy, e.ux, e.uy, e.px, e.py}))
            << "glyph " << c.glyph;
    }
}

TEST(ZGlyph, FiguresStayInsideTheirBox) {
    for (int side : kSheetSizes) {
        for (int g = 1; g <= kGlyphCount; ++g) {
            if (g == 25 || g == 87) continue;  // their strokes are meant to reach past the sides
            // The circle of glyph 78 is W + 1 across, with its thick pen centred on it: from a
            // pen of 4 pixels on it touches one pixel past the box, as its figure says.
            if (g == 78 && side >= 34) continue;
            const QImage image = DrawOne(g, side);
            const QRect ink = InkBounds(image);
            ASSERT_FALSE(ink.isEmpty()) << "glyph " << g << " at " << side;
            EXPECT_TRUE(QRect(8, 8, side, side).contains(ink))
                << "glyph " << g << " at " << side << ": ink " << ink.left() << "," << ink.top() << " - "
                << ink.right() << "," << ink.bottom();
        }
    }
}

TEST(ZGlyph, DoubleStrokesReachBeyondTheSides) {
    for (int g : {25, 87}) {
        const QRect ink = InkBounds(DrawOne(g, 24));
        EXPECT_LT(ink.left(), 8) << g;
        EXPECT_GT(ink.right(), 8 + 23) << g;
        // Vertically they keep to the shrunk box.
        EXPECT_EQ(ink.top(), 9) << g;
        EXPECT_EQ(ink.bottom(), 8 + 22) << g;
    }
}

TEST(ZGlyph, DiamondsUseTheWholeBox) {
    for (int g : {7, 8}) {
        for (int side : {9, 17, 24}) {
            EXPECT_EQ(InkBounds(DrawOne(g, side, 2)), QRect(2, 2, side, side)) << g << " at " << side;
        }
    }
    // Every other glyph that fills its box keeps a one-pixel margin.
    EXPECT_EQ(InkBounds(DrawOne(4, 17, 2)), QRect(3, 3, 15, 15));
}

TEST(ZGlyph, SmallBoxesDrawOnePixelBarsAndTwoPixelFrames) {
    // Box 0..13: L = T = 1, R = B = 12, W = 12, cx = 7, ux = 0, px = 1.
    TestCanvas bar(14, 14);
    DrawGlyph(bar.surface(), ZRect{0, 0, 13, 13}, GlyphCode(2));
    EXPECT_EQ(InkRows(bar.image()), Figure(14, 14, {ZRect{7, 1, 7, 12}}));

    // rect(L, T, R, T + px) covers two rows.
    TestCanvas frame(14, 14);
    DrawGlyph(frame.surface(), ZRect{0, 0, 13, 13}, GlyphCode(5));
    EXPECT_EQ(
        InkRows(frame.image()),
        Figure(14, 14, {ZRect{1, 1, 12, 2}, ZRect{1, 1, 2, 12}, ZRect{11, 1, 12, 12}, ZRect{1, 11, 12, 12}}));
}

TEST(ZGlyph, FiguresMatchHandComputedPixels) {
    // Plus in box 0..20: L = 1, R = 19, W = 19, cx = 10, ux = 1.
    TestCanvas plus(21, 21);
    DrawGlyph(plus.surface(), ZRect{0, 0, 20, 20}, GlyphCode(3));
    EXPECT_EQ(InkRows(plus.image()), Figure(21, 21, {ZRect{1, 9, 19, 11}, ZRect{9, 1, 11, 19}}));

    // Filled diamond on the unshrunk box 0..8: quad(4, 0, 0, 4, 4, 8, 8, 4).
    TestCanvas diamond(9, 9);
    DrawGlyph(diamond.surface(), ZRect{0, 0, 8, 8}, GlyphCode(7));
    std::vector<std::string> expected(9, std::string(9, '.'));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (std::abs(x - 4) + std::abs(y - 4) <= 4) expected[size_t(y)][size_t(x)] = '#';
    EXPECT_EQ(InkRows(diamond.image()), expected);

    // Filled half square top-left in box 0..9: tri(1, 1, 8, 1, 1, 8).
    TestCanvas half(10, 10);
    DrawGlyph(half.surface(), ZRect{0, 0, 9, 9}, GlyphCode(42));
    expected.assign(10, std::string(10, '.'));
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 9 - y; ++x) expected[size_t(y)][size_t(x)] = '#';
    EXPECT_EQ(InkRows(half.image()), expected);

    // Thin square with both diagonals in box 0..9: frame(1, 1, 8, 8) and the two diagonals.
    TestCanvas crossed(10, 10);
    DrawGlyph(crossed.surface(), ZRect{0, 0, 9, 9}, GlyphCode(84));
    expected.assign(10, std::string(10, '.'));
    for (int i = 1; i <= 8; ++i) {
        expected[1][size_t(i)] = expected[8][size_t(i)] = expected[size_t(i)][1] = expected[size_t(i)][8] =
            '#';
        expected[size_t(i)][size_t(i)] = expected[size_t(i)][size_t(9 - i)] = '#';
    }
    EXPECT_EQ(InkRows(crossed.image()), expected);

    // Small dot in box 0..19: W = 18, ux = 1, cx = 10: ellipse(6, 6, 14, 14), a symmetric disc.
    const QImage dot = DrawOne(12, 20, 0);
    EXPECT_EQ(InkBounds(dot), QRect(QPoint(6, 6), QPoint(14, 14)));
    EXPECT_EQ(dot.copy(6, 6, 9, 9), dot.copy(6, 6, 9, 9).mirrored(true, true));
}

TEST(ZGlyph, BoldRingIsThickerThanRing) {
    for (int side : {12, 17, 24, 48}) {
        const int ring = CountInk(DrawOne(76, side));
        const int bold = CountInk(DrawOne(80, side));
        EXPECT_GT(bold, ring + side / 2) << side;
        // Both are rings: the centre stays empty.
        const int centre = 8 + side / 2;
        EXPECT_FALSE(testsupport::IsInk(DrawOne(76, side).pixel(centre, centre))) << side;
        EXPECT_FALSE(testsupport::IsInk(DrawOne(80, side).pixel(centre, centre))) << side;
    }
    // The ring's pen grows with the box: px = 4 at 34 pixels and more.
    EXPECT_GT(CountInk(DrawOne(76, 48)), 2 * CountInk(DrawOne(81, 48)));
}

TEST(ZGlyph, DrawsInTheTextColourAndLeavesPenAndBrushAlone) {
    TestCanvas canvas(30, 30);
    ZDrawSurface& surface = canvas.surface();
    const ZPen pen{0x00FF00, 3, ZPenStyle::kDot};
    const ZBrush brush = ZBrush::Solid(0x00FF00);
    surface.SetPen(pen);
    surface.SetBrush(brush);
    surface.SetTextColour(0x0000FF);  // red
    DrawGlyph(surface, ZRect{2, 2, 27, 27}, GlyphCode(10));
    DrawGlyph(surface, ZRect{2, 2, 27, 27}, GlyphCode(77));
    EXPECT_EQ(surface.Pen(), pen);
    EXPECT_EQ(surface.Brush(), brush);
    const QImage& image = canvas.image();
    int red = 0, other = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(255, 0, 0)) {
                ++red;
            } else if (c != QColor(255, 255, 255)) {
                ++other;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST(ZGlyph, ThinCrossKeepsItsWidthAtEverySize) {
    // Glyph 79 uses fixed offsets of two pixels: the ink grows with the box side, not its square.
    const int small = CountInk(DrawOne(79, 24));
    const int large = CountInk(DrawOne(79, 48));
    EXPECT_LT(large, small * 5 / 2);
    EXPECT_GT(large, small * 3 / 2);
}

namespace {

// A line of styled text mixing Arial, Symbol, Japanese, glyphs and formatting, at a font height.
ZStr SampleLine(int height) {
    char size[8];
    std::snprintf(size, sizeof size, "0H%03d", height);
    ZStr text;
    text.AppendCommand(std::string(size) + "FA");
    text.AppendText("Arial ");
    text.AppendText(kZStrKindSymbol, "abgdW \xB4\xA5 ");
    text.AppendCommand("F<MS Gothic>");
    text += ZStrFromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ");
    text.AppendCommand("FA");
    for (int g : {3, 13, 34, 66, 76, 80, 84, 91}) {
        const uint16_t code = GlyphCode(g);
        text.AppendChar(kZStrKindGlyph, code);
    }
    text.AppendCommand("C09b");
    text.AppendText(" bold red");
    text.AppendCommand("b-C00u");
    text.AppendText(" underlined");
    text.AppendCommand("u-e");
    text.AppendText(" engraved");
    return text;
}

}  // namespace

// Every glyph at every sheet size with its number, and lines of styled text, for a human look.
TEST(ZGlyph, ContactSheet) {
    constexpr int kColumns = 5;
    constexpr int kCellWidth = 190, kCellHeight = 58;
    const int rows = (kGlyphCount + kColumns - 1) / kColumns;
    const int textTop = 4 + rows * kCellHeight + 8;
    QImage sheet(kColumns * kCellWidth + 8, textTop + 110, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        ZQtDrawSurface surface(painter);
        for (int g = 1; g <= kGlyphCount; ++g) {
            const int x0 = 4 + ((g - 1) % kColumns) * kCellWidth;
            const int y0 = 4 + ((g - 1) / kColumns) * kCellHeight;
            surface.SetTextColour(0x000000);
            surface.DrawText(x0, y0 + 2, std::to_string(g), ZFont{"Arial", 14});
            int x = x0 + 24;
            for (int side : kSheetSizes) {
                const ZRect box = ZRect::FromSize(x, y0 + 2, side, side);
                surface.FillRect(box, 0xC0F0FF);  // pale yellow shows the box
                surface.SetTextColour(0x000000);
                DrawGlyph(surface, box, GlyphCode(g));
                x += side + 8;
            }
        }
        // Styled text over a pale blue extent, at three heights.
        int y = textTop;
        for (int height : {12, 17, 28}) {
            const ZStr line = SampleLine(height);
            const ZStrExtent extent = MeasureZStr(surface, 8, y, line, "Arial", 12);
            ASSERT_FALSE(extent.empty);
            surface.FillRect(extent.rect, 0xFFE8D0);
            surface.SetTextColour(0x000000);
            const ZStrExtent drawn = DrawZStr(surface, 8, y, line, "Arial", 12);
            EXPECT_EQ(drawn.rect, extent.rect);
            y += extent.Height() + 8;
        }
    }
    const std::string path = testsupport::OutputPath("glyph_sheet.png");
    EXPECT_TRUE(sheet.save(QString::fromStdString(path)));
}

TEST(ZGlyph, DrawsOnPaperInHundredthsOfAMillimetre) {
    // A 4 mm colour-table sample box on a page shown at 96 dpi: 400 units are 15 pixels.
    for (int g : {4, 13, 76, 80, 81, 84}) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setViewport(0, 0, 96, 96);
            painter.setWindow(0, 0, 2540, 2540);
            ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
            DrawGlyph(surface, ZRect{265, 265, 664, 664}, GlyphCode(g));  // pixels 10 .. 25
        }
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << g;
        EXPECT_TRUE(QRect(9, 9, 18, 18).contains(ink)) << g;
        EXPECT_GE(ink.width(), 12) << g;
    }
}
