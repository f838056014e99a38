// The mark font against the glyph painter: the outlines the font is made from cover the pixels the
// painter paints, and the font file the build wrote maps every glyph to a character whose shape is
// the painter's figure.
#include "palette/zglyphfont.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cstdio>
#include <string>

#include "lib/qt/zqt_test_canvas.h"
#include "lib/zglyph.h"
#include "palette/zmarktable.h"
#include "support/test_paths.h"

using testsupport::CountInk;
using testsupport::IsInk;
using testsupport::TestCanvas;

namespace {

constexpr int kBox = kGlyphFontBoxPixels;
// Glyphs 25 and 87 reach a quarter of the box beyond its sides.
constexpr int kMargin = kBox / 4 + 16;
constexpr int kPicture = kBox + 2 * kMargin;

std::string FontPath() {
    return std::string(CROSSLOOM_BINARY_DIR) + "/" + kGlyphFontFileName;
}

QPainterPath PathOf(const std::vector<ZOutlineContour>& contours) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);  // the rule of TrueType outlines
    for (const ZOutlineContour& contour : contours) {
        if (contour.empty()) continue;
        path.moveTo(contour[0].x, contour[0].y);
        const ZOutlinePoint* control = nullptr;
        for (size_t i = 1; i <= contour.size(); ++i) {
            const ZOutlinePoint& p = contour[i % contour.size()];
            if (!p.onCurve) {
                control = &p;
            } else if (control != nullptr) {
                path.quadTo(control->x, control->y, p.x, p.y);
                control = nullptr;
            } else {
                path.lineTo(p.x, p.y);
            }
        }
        path.closeSubpath();
    }
    return path;
}

QImage PainterGlyph(int glyph) {
    TestCanvas canvas(kPicture, kPicture);
    DrawGlyph(canvas.surface(), ZRect::FromSize(kMargin, kMargin, kBox, kBox), GlyphCode(glyph));
    return canvas.image();
}

QImage FilledPath(const QPainterPath& path) {
    QImage image(kPicture, kPicture, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);  // pixels by their centres' coverage
    painter.fillPath(path, Qt::black);
    painter.end();
    return image;
}

struct Comparison {
    int painterInk = 0;
    int otherInk = 0;
    int different = 0;
};

Comparison Compare(const QImage& painter, const QImage& other) {
    Comparison c;
    for (int y = 0; y < painter.height(); ++y) {
        for (int x = 0; x < painter.width(); ++x) {
            const bool a = IsInk(painter.pixel(x, y)), b = IsInk(other.pixel(x, y));
            c.painterInk += a;
            c.otherInk += b;
            c.different += a != b;
        }
    }
    return c;
}

// The pixel size at which one font unit is a third of a pixel, so that the font's glyph box is
// the painter's box of kBox pixels.
constexpr double kPixelSize = double(kGlyphFontUnitsPerEm) / kGlyphFontUnitsPerPixel;

}  // namespace

TEST(ZGlyphFont, CodePointsAreThePrivateUseAreaAndMapBack) {
    EXPECT_EQ(GlyphFontCodePoint(GlyphCode(1)), U'\uE021');
    EXPECT_EQ(GlyphFontCodePoint(GlyphCode(91)), U'\uE07B');
    for (int g = 1; g <= kGlyphCount; ++g)
        EXPECT_EQ(GlyphCodeOfFontCodePoint(GlyphFontCodePoint(GlyphCode(g))), GlyphCode(g));
    for (char32_t cp : {U'\uE020', U'\uE07C', U'\uE0FF', U'\uE121', U'\uF021', U'A', char32_t(0x2021)})
        EXPECT_EQ(GlyphCodeOfFontCodePoint(cp), 0) << std::hex << uint32_t(cp);
    EXPECT_TRUE(GlyphFontOutline(0).empty());
    EXPECT_TRUE(GlyphFontOutline(92).empty());
}

TEST(ZGlyphFont, OutlinesCoverThePixelsThePainterPaints) {
    for (int g = 1; g <= kGlyphCount; ++g) {
        ZOutlineSurface outline;
        DrawGlyph(outline, ZRect::FromSize(kMargin, kMargin, kBox, kBox), GlyphCode(g));
        ASSERT_FALSE(outline.Contours().empty()) << "glyph " << g;
        const Comparison c = Compare(PainterGlyph(g), FilledPath(PathOf(outline.Contours())));
        ASSERT_GT(c.painterInk, 0) << "glyph " << g;
        // Slanted edges and curves may fall either side of a pixel centre: a pixel's width along
        // the edges at most, which is under 2 % of a figure this size.
        EXPECT_LT(c.different, c.painterInk * 2 / 100 + 8)
            << "glyph " << g << ": painter " << c.painterInk << ", outline " << c.otherInk;
    }
}

TEST(ZGlyphFont, FontUnitsPlaceTheBoxCentredOnTheAdvance) {
    // Glyph 4 is the filled box shrunk by one pixel on every side.
    const std::vector<ZOutlineContour> square = GlyphFontOutline(4);
    ASSERT_EQ(square.size(), 1u);
    double left = 1e9, right = -1e9, top = -1e9, bottom = 1e9;
    for (const ZOutlinePoint& p : square[0]) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    const int u = kGlyphFontUnitsPerPixel;
    EXPECT_DOUBLE_EQ(left, kGlyphFontBoxLeft + u);
    EXPECT_DOUBLE_EQ(right, kGlyphFontBoxLeft + kGlyphFontBoxUnits - u);
    EXPECT_DOUBLE_EQ(top, kGlyphFontBoxTop - u);
    EXPECT_DOUBLE_EQ(bottom, kGlyphFontBoxTop - kGlyphFontBoxUnits + u);
    EXPECT_EQ((left + right) / 2, kGlyphFontAdvance / 2);
    EXPECT_EQ((top + bottom) / 2, kGlyphFontBoxCentreY);
}

TEST(ZGlyphFont, BuiltFontHasEveryGlyphAndAllowsEmbedding) {
    QRawFont font(QString::fromStdString(FontPath()), kPixelSize);
    ASSERT_TRUE(font.isValid()) << FontPath();
    EXPECT_EQ(font.familyName(), QString::fromLatin1(kGlyphFontFamily));
    EXPECT_EQ(font.unitsPerEm(), kGlyphFontUnitsPerEm);

    const QByteArray os2 = font.fontTable("OS/2");
    ASSERT_GE(os2.size(), 10);
    EXPECT_EQ((uint8_t(os2[8]) << 8) | uint8_t(os2[9]), 0) << "fsType: installable embedding";

    for (int g = 1; g <= kGlyphCount; ++g) {
        const char32_t cp = GlyphFontCodePoint(GlyphCode(g));
        ASSERT_TRUE(font.supportsCharacter(uint(cp))) << "glyph " << g;
        const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&cp, 1));
        ASSERT_EQ(indexes.size(), 1);
        EXPECT_NE(indexes[0], 0u) << "glyph " << g;
        EXPECT_FALSE(font.pathForGlyph(indexes[0]).isEmpty()) << "glyph " << g;
        const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
        EXPECT_NEAR(advances[0].x(), kPixelSize * kGlyphFontAdvance / kGlyphFontUnitsPerEm,
                    1.0 / 32);  // 26.6 fixed point
    }
    // Every built-in glyph a mark can be has its character, and no text character is taken.
    for (int mark = 1; mark <= kMarkSequenceLength; ++mark) {
        const ZMark m = MarkSequenceMark(mark);
        if (m.kind != kMarkKindGlyph) continue;
        EXPECT_TRUE(font.supportsCharacter(uint(GlyphFontCodePoint(uint16_t(m.code))))) << "mark " << mark;
    }
    for (uint c = 0x21; c < 0x7F; ++c) EXPECT_FALSE(font.supportsCharacter(c)) << c;
}

TEST(ZGlyphFont, FontGlyphsMatchThePainterAtALargeBox) {
    QRawFont font(QString::fromStdString(FontPath()), kPixelSize);
    ASSERT_TRUE(font.isValid()) << FontPath();
    // Where the glyph origin goes so that the font's box lands on the painter's box.
    const double originX = kMargin - double(kGlyphFontBoxLeft) / kGlyphFontUnitsPerPixel;
    const double baseline = kMargin + double(kGlyphFontBoxTop) / kGlyphFontUnitsPerPixel;

    QImage sheet(13 * 2 * 120, 7 * 120, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    for (int g = 1; g <= kGlyphCount; ++g) {
        const char32_t cp = GlyphFontCodePoint(GlyphCode(g));
        const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&cp, 1));
        ASSERT_EQ(indexes.size(), 1);
        const QImage painted = PainterGlyph(g);

        // The outline the font holds, placed exactly.
        QPainterPath path = font.pathForGlyph(indexes[0]);
        path.setFillRule(Qt::WindingFill);
        path.translate(originX, baseline);
        const Comparison exact = Compare(painted, FilledPath(path));
        EXPECT_LT(exact.different, exact.painterInk * 25 / 1000 + 8)
            << "glyph " << g << ": painter " << exact.painterInk << ", font " << exact.otherInk;

        // The font engine's own rasterizer, with its own fill rule, placed to the whole pixel: the
        // ink it lays down must match in amount (overlapping contours must not cancel out).
        QImage rendered(kPicture, kPicture, QImage::Format_RGB32);
        rendered.fill(Qt::white);
        {
            QPainter p(&rendered);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes(indexes);
            run.setPositions({QPointF(0, 0)});
            p.setPen(Qt::black);
            p.drawGlyphRun(QPointF(originX, baseline), run);
        }
        const int renderedInk = CountInk(rendered);
        EXPECT_NEAR(renderedInk, exact.painterInk, exact.painterInk * 3 / 100 + 16) << "glyph " << g;

        // A contact sheet: the painter's glyph beside the font's.
        const int col = (g - 1) % 13, row = (g - 1) / 13;
        const QRect left(col * 240 + 4, row * 120 + 4, 112, 112),
            right(col * 240 + 120, row * 120 + 4, 112, 112);
        sheetPainter.drawImage(left, painted);
        sheetPainter.drawImage(right, rendered);
    }
    sheetPainter.end();
    sheet.save(QString::fromStdString(testsupport::OutputPath("glyph_font_sheet.png")));
}
