// Pixel tests of the drawing surface over QPainter: figures given to the pixel hit exactly the
// pixels they name, text goes through the right fonts, bitmaps arrive unchanged.
#include "lib/qt/zqtdrawsurface.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "lib/qt/zqt_test_canvas.h"
#include "lib/zdib.h"
#include "lib/zlanguage.h"
#include "support/test_paths.h"

using testsupport::CountDifferent;
using testsupport::CountInk;
using testsupport::InkBounds;
using testsupport::InkRows;
using testsupport::IsInk;
using testsupport::TestCanvas;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Collects the coordinates of every dark pixel, so a drawing can be compared with an expected set
// pixel by pixel.
PixelSet InkPixels(const QImage& image) {
    PixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) pixels.insert({x, y});
    return pixels;
}

// Includes both edges: RectPixels(2, 3, 5, 7) gives 4 columns by 5 rows, 20 pixels.
PixelSet RectPixels(int l, int t, int r, int b) {
    PixelSet pixels;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) pixels.insert({x, y});
    return pixels;
}

// A solid black pen one pixel wide, so outlines in these tests are single-pixel lines.
const ZPen kBlackPen{0x000000, 1, ZPenStyle::kSolid};

}  // namespace

// FillRect counts the right and bottom edges as inside and accepts the edges in either order.
TEST(ZQtDrawSurface, FillRectCoversBothEdges) {
    struct Case {
        ZRect rect;
        PixelSet expected;
    };
    const Case cases[] = {
        {ZRect{2, 3, 5, 7}, RectPixels(2, 3, 5, 7)},
        {ZRect{5, 7, 2, 3}, RectPixels(2, 3, 5, 7)},  // edges given the other way round
        {ZRect{4, 4, 4, 4}, RectPixels(4, 4, 4, 4)},
        {ZRect{0, 0, 11, 0}, RectPixels(0, 0, 11, 0)},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(12, 12);
        canvas.surface().FillRect(c.rect, 0x000000);
        // image() ends the painting, so it is read only after all drawing on that canvas.
        EXPECT_EQ(InkPixels(canvas.image()), c.expected) << c.rect.left << "," << c.rect.top;
    }
}

// With no brush, Rectangle draws only the edge pixels, the same pixels FrameRect gives; with a
// solid brush it also covers the inside.
TEST(ZQtDrawSurface, RectangleOutlineLiesOnTheEdgePixels) {
    TestCanvas outline(12, 12);
    outline.surface().SetPen(kBlackPen);
    outline.surface().Rectangle(ZRect{2, 3, 8, 9});
    PixelSet expected = RectPixels(2, 3, 8, 9);
    // The 7 by 7 block minus its inner 5 by 5 block (columns 3 to 7, rows 4 to 8) leaves the 24
    // edge pixels.
    for (const auto& inner : RectPixels(3, 4, 7, 8)) expected.erase(inner);
    EXPECT_EQ(InkPixels(outline.image()), expected);

    TestCanvas filled(12, 12);
    filled.surface().SetPen(kBlackPen);
    filled.surface().SetBrush(ZBrush::Solid(0x000000));
    filled.surface().Rectangle(ZRect{2, 3, 8, 9});
    EXPECT_EQ(InkPixels(filled.image()), RectPixels(2, 3, 8, 9));

    TestCanvas framed(12, 12);
    framed.surface().FrameRect(ZRect{2, 3, 8, 9}, 0x000000);
    EXPECT_EQ(InkPixels(framed.image()), expected);
}

// Line sets both end points and the same pixels in either direction; a line of zero length still
// sets its one pixel.
TEST(ZQtDrawSurface, OnePixelLineHitsExactlyTheExpectedPixels) {
    struct Case {
        int x1, y1, x2, y2;
        PixelSet expected;
    };
    // From (1,1) to (8,4) x steps once per pixel and y rises every second column: 8 pixels for 8
    // columns.
    const PixelSet shallow = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}};
    const Case cases[] = {
        {1, 5, 9, 5, RectPixels(1, 5, 9, 5)},
        {4, 9, 4, 2, RectPixels(4, 2, 4, 9)},
        {1, 1, 8, 8, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {8, 1, 1, 8, {{8, 1}, {7, 2}, {6, 3}, {5, 4}, {4, 5}, {3, 6}, {2, 7}, {1, 8}}},
        {1, 1, 8, 4, shallow},
        {8, 4, 1, 1, shallow},  // the same line drawn backwards
        {6, 6, 6, 6, {{6, 6}}},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(12, 12);
        canvas.surface().SetPen(kBlackPen);
        canvas.surface().Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(InkPixels(canvas.image()), c.expected)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

// Row y of the triangle covers columns 1 to 11 - y, so row 1 has 10 pixels and row 10 one, the
// slanted edge included.
TEST(ZQtDrawSurface, FilledPolygonCoversItsCornersAndInterior) {
    TestCanvas canvas(12, 12);
    canvas.surface().SetPen(kBlackPen);
    canvas.surface().SetBrush(ZBrush::Solid(0x000000));
    const ZPoint corners[3] = {{1, 1}, {10, 1}, {1, 10}};
    canvas.surface().Polygon(corners, 3);
    PixelSet expected;
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 11 - y; ++x) expected.insert({x, y});
    EXPECT_EQ(InkPixels(canvas.image()), expected);
}

// The ink spans the bounding rectangle with both edges included, and the centre pixel (8, 7) is
// dark only when the ellipse is filled.
TEST(ZQtDrawSurface, EllipseTouchesEverySideOfItsRectangleAndNoMore) {
    for (bool filled : {false, true}) {
        TestCanvas canvas(20, 16);
        canvas.surface().SetPen(kBlackPen);
        canvas.surface().SetBrush(filled ? ZBrush::Solid(0x000000) : ZBrush::None());
        canvas.surface().Ellipse(ZRect{2, 3, 14, 11});
        const QImage& image = canvas.image();
        EXPECT_EQ(InkBounds(image), QRect(QPoint(2, 3), QPoint(14, 11))) << filled;
        EXPECT_EQ(IsInk(image.pixel(8, 7)), filled);
        // Left-right and top-bottom mirror images of each other.
        EXPECT_EQ(CountDifferent(image.copy(2, 3, 13, 9), image.copy(2, 3, 13, 9).mirrored(true, true)), 0);
    }
}

// Around the line at x = 5, width 2 covers columns 4 and 5, width 3 covers 4 to 6 and width 4
// covers 3 to 6, so an even width puts its extra column on the left.
TEST(ZQtDrawSurface, WidePensAreCentredOnTheLine) {
    struct Case {
        int width;
        int firstColumn, lastColumn;
    };
    for (const Case& c : {Case{2, 4, 5}, Case{3, 4, 6}, Case{4, 3, 6}}) {
        TestCanvas canvas(12, 20);
        canvas.surface().SetPen(ZPen{0x000000, c.width, ZPenStyle::kSolid});
        canvas.surface().Line(5, 6, 5, 12);
        const QRect bounds = InkBounds(canvas.image());
        EXPECT_EQ(bounds.left(), c.firstColumn) << c.width;
        EXPECT_EQ(bounds.right(), c.lastColumn) << c.width;
    }
}

// The fill over the whole canvas lands only inside the clip; after ClearClip the pixel at (10,
// 10), outside the old clip, is drawn.
TEST(ZQtDrawSurface, ClipLimitsDrawingUntilCleared) {
    TestCanvas canvas(12, 12);
    canvas.surface().SetClip(ZRect{3, 3, 6, 6});
    canvas.surface().FillRect(ZRect{0, 0, 11, 11}, 0x000000);
    canvas.surface().ClearClip();
    canvas.surface().SetPixel(10, 10, 0x000000);
    PixelSet expected = RectPixels(3, 3, 6, 6);
    expected.insert({10, 10});
    EXPECT_EQ(InkPixels(canvas.image()), expected);
}

// ZPenBrushSaver puts back, as it goes out of scope, the pen and brush set when it was made: here
// the dashed 3-pixel pen and the solid brush.
TEST(ZQtDrawSurface, PenAndBrushStateIsRestoredBySaver) {
    TestCanvas canvas(4, 4);
    ZDrawSurface& surface = canvas.surface();
    surface.SetPen(ZPen{0x123456, 3, ZPenStyle::kDash});
    surface.SetBrush(ZBrush::Solid(0x654321));
    {
        ZPenBrushSaver saver(surface);
        surface.SetPen(kBlackPen);
        surface.SetBrush(ZBrush::None());
    }
    EXPECT_EQ(surface.Pen(), (ZPen{0x123456, 3, ZPenStyle::kDash}));
    EXPECT_EQ(surface.Brush(), ZBrush::Solid(0x654321));
}

// The same letter drawn in Symbol and in Arial must differ by more than 40 pixels, showing that
// Symbol text is drawn with that font's own glyphs.
TEST(ZQtDrawSurface, SymbolTextDrawsTheSymbolGlyphNotTheLatinLetter) {
    auto draw = [](const char* face) {
        TestCanvas canvas(40, 40);
        canvas.surface().DrawText(4, 4, "a", ZFont{face, 30});
        return canvas.image();
    };
    const QImage symbol = draw("Symbol");
    const QImage arial = draw("Arial");
    EXPECT_GT(CountInk(symbol), 20);
    EXPECT_GT(CountInk(arial), 20);
    EXPECT_GT(CountDifferent(symbol, arial), 40);
    // Code 0xB4 of the Symbol font is the multiplication sign, not the Latin-1 acute accent.
    TestCanvas times(40, 40);
    times.surface().DrawText(4, 4, "\xB4", ZFont{"Symbol", 30});
    const QRect bounds = InkBounds(times.image());
    EXPECT_GT(bounds.height(), 6);
    // The cross is taller than 6 pixels and about as wide as it is tall, within 3 pixels.
    EXPECT_NEAR(bounds.width(), bounds.height(), 3);
}

// For each face, an advance over 40 pixels shows that the text was laid out, not just that some
// ink appeared.
TEST(ZQtDrawSurface, JapaneseTextDrawsInk) {
    for (const char* face :
         {"MS Gothic", "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"}) {
        TestCanvas canvas(80, 40);
        // The face name arrives in the system code page; the UTF-8 Japanese name only matters
        // as a name the surface does not know, falling back to a font that has the characters.
        const int advance = canvas.surface().DrawTextUtf8(2, 2, "日本語", ZFont{face, 24});
        EXPECT_GT(advance, 40) << face;
        EXPECT_GT(CountInk(canvas.image()), 60) << face;
    }
    TestCanvas utf16(80, 40);
    // DrawTextUtf16 takes UTF-16 text directly; two characters at size 24 must give more than 30
    // dark pixels.
    utf16.surface().DrawTextUtf16(2, 2, u"\u3042\u3044", ZFont{"MS Gothic", 24});
    EXPECT_GT(CountInk(utf16.image()), 30);
}

// FromCodePage turns bytes in the system code page into a QString; the exact text is checked only
// when that code page is 1252.
TEST(ZQtDrawSurface, CodePageTextBecomesTheRightCharacters) {
    // Outside a Japanese locale the system code page is 1252.
    if (SystemCodePage() == 1252) {
        EXPECT_EQ(ZQtDrawSurface::FromCodePage("caf\xE9 \x80"), QString::fromUtf8("café €"));
    }
    // A cut-off character never takes the text down with it.
    EXPECT_FALSE(ZQtDrawSurface::FromCodePage(std::string_view("\x93", 1)).isEmpty());
    // Empty input gives an empty string.
    EXPECT_TRUE(ZQtDrawSurface::FromCodePage("").isEmpty());
}

// The alignment flags choose which edge of the text sits at the point (50, 30); the checks only
// require the ink to lie on the expected side of it.
TEST(ZQtDrawSurface, TextAlignmentPlacesTheReferencePoint) {
    const ZFont font{"Arial", 20};
    struct Case {
        int align;
        bool inkRightOfX, inkLeftOfX, inkBelowY, inkAboveY;
    };
    const Case cases[] = {
        {kTextLeft | kTextTop, true, false, true, false},
        {kTextRight | kTextBottom, false, true, false, true},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(100, 60);
        canvas.surface().DrawText(50, 30, "Hg", font, c.align);
        const QRect ink = InkBounds(canvas.image());
        ASSERT_FALSE(ink.isEmpty());
        if (c.inkRightOfX) {
            EXPECT_GE(ink.left(), 50);
        }
        if (c.inkLeftOfX) {
            EXPECT_LE(ink.right(), 50);
        }
        if (c.inkBelowY) {
            EXPECT_GE(ink.top(), 30);
        }
        if (c.inkAboveY) {
            EXPECT_LE(ink.bottom(), 30);
        }
    }
    TestCanvas centred(100, 60);
    centred.surface().DrawText(50, 30, "HHHH", font, kTextCenter | kTextBaseline);
    const QRect ink = InkBounds(centred.image());
    // With centred alignment the left and right ink edges add up to 100 within 3, putting their
    // midpoint at x = 50 within a pixel and a half.
    EXPECT_NEAR(ink.left() + ink.right(), 100, 3);
    EXPECT_LE(ink.bottom(), 30);  // H sits on the baseline
    EXPECT_GE(ink.bottom(), 28);
}

// A positive font height is the cell height and a negative one the em height; MeasureText must
// agree with FontMetrics on height and with DrawText's returned advance on width.
TEST(ZQtDrawSurface, FontHeightsFollowThePlatformConvention) {
    TestCanvas canvas(10, 10);
    // Positive: the character cell height.
    EXPECT_NEAR(canvas.surface().FontMetrics(ZFont{"Arial", 20}).height, 20, 1);
    // Negative: the em height; the cell of Arial is about 1.15 em.
    EXPECT_NEAR(canvas.surface().FontMetrics(ZFont{"Arial", -20}).height, 23, 1);
    const ZSize size = canvas.surface().MeasureText("Hello", ZFont{"Arial", 20});
    EXPECT_EQ(size.cy, canvas.surface().FontMetrics(ZFont{"Arial", 20}).height);
    EXPECT_EQ(size.cx, canvas.surface().DrawText(0, 0, "Hello", ZFont{"Arial", 20}));
    EXPECT_GT(size.cx, 30);
    // Absurd sizes from stored text are clamped rather than handed to the font engine.
    EXPECT_LE(canvas.surface().FontMetrics(ZFont{"Arial", 2000000000}).height, 12000);
}

// In opaque mode the text cell is filled with the back colour from the start point to the advance;
// 0x0000FF is expected to show as red, so the low byte of a ZColour is red.
TEST(ZQtDrawSurface, OpaqueBackgroundFillsTheTextCell) {
    TestCanvas canvas(60, 30);
    canvas.surface().SetBackMode(ZBackMode::kOpaque);
    canvas.surface().SetBackColour(0x0000FF);
    const int advance = canvas.surface().DrawText(5, 5, "ab", ZFont{"Arial", 16});
    const QImage& image = canvas.image();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5 + advance - 1, 20), QColor(255, 0, 0));
    // Two pixels past the advance the canvas is still white, so the fill stops at the text's
    // width.
    EXPECT_EQ(image.pixelColor(5 + advance + 2, 10), QColor(255, 255, 255));
}

// A window of 2540 units over 96 pixels makes one inch 2540 units, and TenthsOfPointToUnits(720),
// 72 points, is that inch.
TEST(ZQtDrawSurface, PrinterUnitsScaleFiguresAndText) {
    // One inch of paper in 0.01 mm shown on 96 pixels, the way the printer surface is set up.
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setViewport(0, 0, 96, 96);
    painter.setWindow(0, 0, 2540, 2540);
    {
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        EXPECT_TRUE(surface.IsPrinter());
        EXPECT_EQ(surface.TenthsOfPointToUnits(720), 2540);
        // Both edges are included, so 0 to 1269 covers 1270 units, half an inch, which is pixels 0
        // to 47.
        surface.FillRect(ZRect{0, 0, 1269, 1269}, 0x000000);  // half an inch: 48 pixels
        surface.DrawText(1300, 1300, "H", ZFont{"Arial", -surface.TenthsOfPointToUnits(180)});
    }
    painter.end();
    // Ink bounded by exactly 48 by 48 and a white pixel at (48, 10) show that the fill ends at
    // half an inch.
    EXPECT_EQ(InkBounds(image.copy(0, 0, 49, 49)), QRect(0, 0, 48, 48));
    EXPECT_EQ(image.pixelColor(48, 10), QColor(Qt::white));
    // An 18-point em is a quarter inch (24 pixels) here; the cap height of H is 0.72 em.
    const int inkHeight = InkBounds(image.copy(48, 48, 48, 48)).height();
    // 18 points is a quarter inch, 24 pixels, and 0.72 of that is about 17 pixels of cap height,
    // with 3 allowed either way.
    EXPECT_NEAR(inkHeight, 17, 3);
}

namespace {

// A bitmap of the depth whose pixels are all different from their neighbours.
ZDIB PatternDIB(int bits, int width, int height) {
    ZDIB dib;
    EXPECT_TRUE(dib.Create(width, height, bits));
    // Depths of 8 bits or fewer store table indices, so the colour table is filled first.
    if (bits <= 8) {
        for (uint32_t i = 0; i < (1u << bits); ++i) dib.SetTableColour(i, ZRgb(i * 37, 255 - i * 11, i * 5));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Mixing x, y and x*y makes neighbouring pixels differ, so an offset or flipped copy
            // would not match.
            const uint32_t v = uint32_t(x * 7 + y * 13 + x * y);
            if (bits <= 8) {
                dib.SetRaw(x, y, v % (1u << bits));
            } else if (bits == 16) {
                // The multiply scatters the values and the mask keeps 15 bits for the 16-bit
                // pixels.
                dib.SetRaw(x, y, (v * 2654435761u) & 0x7FFF);
            } else {
                dib.SetRaw(x, y, ZRgb(v * 3, v * 5, v * 11));
            }
        }
    }
    return dib;
}

// Builds the QColor from the red, green and blue parts so it can be compared with the drawn image.
QColor ColourOf(ZColour c) {
    return QColor(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c)));
}

}  // namespace

// At every depth the whole 13 by 9 bitmap is drawn 1:1 at (3, 2), since both rectangles include
// their right and bottom edges; each pixel must match GetColour, and the pixels just outside stay
// white.
TEST(ZQtDrawSurface, DIBBlitGivesTheBitmapsOwnPixels) {
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const ZDIB dib = PatternDIB(bits, 13, 9);
        // 1:1 of the whole bitmap, offset on the target.
        TestCanvas whole(20, 12);
        whole.surface().DrawDIB(dib, ZRect{0, 0, 12, 8}, ZRect{3, 2, 15, 10});
        const QImage& image = whole.image();
        int wrong = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                wrong += image.pixelColor(x + 3, y + 2) != ColourOf(dib.GetColour(x, y));
        EXPECT_EQ(wrong, 0) << bits << " bits";
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << bits;
        EXPECT_EQ(image.pixelColor(16, 11), QColor(Qt::white)) << bits;
    }
}

// Source columns 2 to 5 (4 wide) go to target 1 to 12 (12 wide), a factor of 3, so target x + 1
// shows source column 2 + x / 3: x = 7 shows column 4.
TEST(ZQtDrawSurface, DIBBlitStretchesAPartByNearestPixel) {
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const ZDIB dib = PatternDIB(bits, 13, 9);
        // Columns 2..5 and rows 3..6 stretched three times.
        TestCanvas canvas(20, 20);
        canvas.surface().DrawDIB(dib, ZRect{2, 3, 5, 6}, ZRect{1, 1, 12, 12});
        const QImage& image = canvas.image();
        int wrong = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                wrong += image.pixelColor(x + 1, y + 1) != ColourOf(dib.GetColour(2 + x / 3, 3 + y / 3));
        EXPECT_EQ(wrong, 0) << bits << " bits";
        EXPECT_EQ(image.pixelColor(13, 13), QColor(Qt::white));
    }
}

// Source 2 to 5 maps onto target 0 to 7, a factor of 2. Only source columns 2 and 3 exist, so
// target 0 to 3 are drawn, and target 4, which would show column 4, stays white.
TEST(ZQtDrawSurface, DIBBlitIgnoresWhatLiesOutsideTheBitmap) {
    const ZDIB dib = PatternDIB(24, 4, 4);
    TestCanvas canvas(12, 12);
    // The source reaches two pixels past the right and bottom: only the bitmap's part is drawn,
    // at the place it would have had.
    canvas.surface().DrawDIB(dib, ZRect{2, 2, 5, 5}, ZRect{0, 0, 7, 7});
    const QImage& image = canvas.image();
    EXPECT_EQ(image.pixelColor(0, 0), ColourOf(dib.GetColour(2, 2)));
    EXPECT_EQ(image.pixelColor(3, 3), ColourOf(dib.GetColour(3, 3)));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));
    TestCanvas outside(12, 12);
    // A source lying wholly outside the bitmap and an empty bitmap both draw nothing.
    outside.surface().DrawDIB(dib, ZRect{10, 10, 20, 20}, ZRect{0, 0, 11, 11});
    ZDIB empty;
    outside.surface().DrawDIB(empty, ZRect{0, 0, 3, 3}, ZRect{0, 0, 11, 11});
    EXPECT_EQ(CountInk(outside.image()), 0);
}

// The QImage's rows come out in GetColour's order, with row 0 at the top and no flip.
TEST(ZQtDrawSurface, DIBToQImageIsTopDown) {
    const ZDIB dib = PatternDIB(24, 5, 3);
    const QImage image = ZDIBToQImage(dib);
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.pixelColor(0, 0), ColourOf(dib.GetColour(0, 0)));
    EXPECT_EQ(image.pixelColor(4, 2), ColourOf(dib.GetColour(4, 2)));
}

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the earlier value, if there was one, before overwriting it, so the destructor can
    // restore it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        setenv(name, value, 1);
    }
    // Restores the earlier value, or removes the variable if there was none, so later tests see
    // the environment unchanged.
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace

// SystemCodePage follows LC_ALL, so this Japanese locale makes FromCodePage decode code page 932,
// for this test only.
TEST(ZQtDrawSurface, JapaneseCodePageTextOnAJapaneseSystem) {
    ScopedEnv locale("LC_ALL", "ja_JP.UTF-8");
    ASSERT_EQ(SystemCodePage(), 932);
    // "日本" in code page 932; the wave dash and the circled digit are code page 932's own.
    EXPECT_EQ(ZQtDrawSurface::FromCodePage("\x93\xFA\x96\x7B"), QString::fromUtf8("日本"));
    EXPECT_EQ(ZQtDrawSurface::FromCodePage("\x81\x60\x87\x40"),
              QString::fromUtf8("\xEF\xBD\x9E\xE2\x91\xA0"));
    // A lead byte cut off at the end becomes one replacement character after the whole ones.
    EXPECT_EQ(ZQtDrawSurface::FromCodePage("a\x93"), QString::fromUtf8("a\xEF\xBF\xBD"));
    TestCanvas canvas(80, 40);
    // The face name is also given in code page 932 bytes and goes through the same conversion as
    // the text.
    canvas.surface().DrawText(2, 2, "\x93\xFA\x96\x7B",
                              ZFont{"\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", 24});
    EXPECT_GT(CountInk(canvas.image()), 60);
}

// The surface draws in printer units onto a PDF writer; the file is then searched for an embedded
// TrueType font.
TEST(ZQtDrawSurface, PrintedTextStaysTextInAPdf) {
    testsupport::ScratchDir dir;
    const QString path = QString::fromStdString(dir.file("page.pdf"));
    {
        // The writer, painter and surface live only in this block, so the PDF is complete when it
        // closes, before the file is read.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // The printer set-up: window in 0.01 mm over the whole page.
        painter.setViewport(0, 0, writer.width(), writer.height());
        // 21000 by 29700 units of 0.01 mm is the 210 by 297 mm A4 page.
        painter.setWindow(0, 0, 21000, 29700);
        ZQtDrawSurface surface(painter, ZQtDrawSurface::kPrinterUnitsPerInch);
        surface.DrawText(2000, 2000, "Colour table", ZFont{"Arial", -surface.TenthsOfPointToUnits(140)});
        surface.SetPen(ZPen{0x000000, 20, ZPenStyle::kSolid});
        surface.Line(2000, 3000, 12000, 3000);
    }
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path.toStdString());
    const std::string pdf(bytes.begin(), bytes.end());
    // The font is embedded under its own name: the text was written as text, not as outlines.
    EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);
    EXPECT_NE(pdf.find("LiberationSans"), std::string::npos);
}

// A new surface starts with antialiasing off, and a sloped line then leaves only pure black or
// white pixels; with it switched on, more than five pixels are grey.
TEST(ZQtDrawSurface, AntialiasingIsOffUntilSwitchedOn) {
    auto greys = [](bool antialiased) {
        TestCanvas canvas(20, 20);
        EXPECT_FALSE(canvas.surface().Antialiasing());
        canvas.surface().SetAntialiasing(antialiased);
        EXPECT_EQ(canvas.surface().Antialiasing(), antialiased);
        canvas.surface().SetPen(ZPen{0x000000, 1, ZPenStyle::kSolid});
        canvas.surface().Line(1, 2, 18, 9);
        const QImage& image = canvas.image();
        int partial = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int grey = qGray(image.pixel(x, y));
                partial += (grey > 0 && grey < 255) ? 1 : 0;
            }
        return partial;
    };
    EXPECT_EQ(greys(false), 0);
    EXPECT_GT(greys(true), 5);
}
