/*
 * Checks how shapes turn into strokes on a drawing surface. LineRecorder stands in for the
 * surface: it records every line with the pen that was current when it was drawn, along with every
 * rectangle and ellipse, and ignores the other calls. Shapes are given in shape units, and
 * EightPixelsACell maps the 200 units of a cell to 8 pixels, so a 400-unit line ends at x 16. The
 * cases cover dash patterns, pen width and colour, decorated line styles, skipping shapes outside
 * the drawn area together with handle boxes, and figures whose strokes follow the shape's line
 * style.
 */
#include "render/zshapepaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/zspecialfigures.h"

namespace {

// Records the lines drawn and the pen they were drawn with.
class LineRecorder : public ZDrawSurface {
public:
    struct Stroke {
        ZPointF a, b;
        ZPen pen;
    };
    int32_t UnitsPerInch() const override { return 96; }
    void SetAntialiasing(bool) override {}
    bool Antialiasing() const override { return false; }
    void SetClip(const ZRect&) override {}
    void ClearClip() override {}
    void FillRect(const ZRect&, ZColour) override {}
    void SetPixel(int32_t, int32_t, ZColour) override {}
    void Rectangle(const ZRect& r) override { rects.push_back(r); }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        LineF(ZPointF{double(x1), double(y1)}, ZPointF{double(x2), double(y2)});
    }
    // Pen() is read as each stroke is recorded, so a test sees the pen in use at that moment, not
    // the last one set.
    void LineF(ZPointF from, ZPointF to) override { strokes.push_back(Stroke{from, to, Pen()}); }
    void Polyline(const ZPoint*, int32_t) override {}
    void Polygon(const ZPoint*, int32_t) override {}
    void Ellipse(const ZRect& r) override { ellipses.push_back(r); }
    int32_t DrawText(int32_t, int32_t, std::string_view, const ZFont&, int) override { return 0; }
    int32_t DrawTextUtf8(int32_t, int32_t, std::string_view, const ZFont&, int) override { return 0; }
    int32_t DrawTextUtf16(int32_t, int32_t, std::u16string_view, const ZFont&, int) override { return 0; }
    ZSize MeasureText(std::string_view, const ZFont&) override { return {}; }
    ZSize MeasureTextUtf8(std::string_view, const ZFont&) override { return {}; }
    ZSize MeasureTextUtf16(std::u16string_view, const ZFont&) override { return {}; }
    ZFontMetrics FontMetrics(const ZFont&) override { return {}; }
    void DrawDIB(const ZDIB&, const ZRect&, const ZRect&) override {}

    std::vector<Stroke> strokes;
    std::vector<ZRect> rects;
    std::vector<ZRect> ellipses;
};

ZShapeTransform EightPixelsACell() {
    ZShapeTransform t;
    // That is 0.04 pixels a unit.
    t.scaleX = t.scaleY = 8.0 / 200.0;
    return t;
}

}  // namespace

TEST(ZShapePaint, CutLineDashIsTwoOnThreeOff) {
    LineRecorder surface;
    // The dashes cover pixels 0-1, 5-6 and 10-11: two on, three off, a period of 5, so a 12-pixel
    // line gets three dashes.
    DrawDashPatternLine(surface, ZPointF{0, 0}, ZPointF{12, 0}, 1, 3, 4);
    ASSERT_EQ(surface.strokes.size(), 3u);
    const double expected[3][2] = {{0, 1}, {5, 6}, {10, 11}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(surface.strokes[i].a.x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(surface.strokes[i].b.x, expected[i][1]) << i;
    }
    LineRecorder solid;
    // With 0 in place of 3 no dashing happens and the line is one stroke.
    DrawDashPatternLine(solid, ZPointF{0, 0}, ZPointF{12, 0}, 1, 0, 4);
    EXPECT_EQ(solid.strokes.size(), 1u);
}

TEST(ZShapePaint, PenWidthsColoursAndTheHighlight) {
    ZShape line = ZShape::MakeLine(ZPointF{0, 0}, ZPointF{400, 0});
    line.penColour = 0x00FF00;
    // With the shape's default width, the second option chooses between 1 and 2; the explicit
    // lineWidth 3 below overrides either.
    EXPECT_EQ(ShapePenWidth(line, ZShapePaintOptions{false, false}), 1);
    EXPECT_EQ(ShapePenWidth(line, ZShapePaintOptions{false, true}), 2);
    line.lineWidth = 3;
    EXPECT_EQ(ShapePenWidth(line, ZShapePaintOptions{false, true}), 3);

    LineRecorder surface;
    DrawShape(surface, line, EightPixelsACell(), ZShapePaintOptions{});
    ASSERT_EQ(surface.strokes.size(), 1u);
    EXPECT_EQ(surface.strokes[0].pen, (ZPen{0x00FF00, 3, ZPenStyle::kSolid}));
    // The end point 400 units times 0.04 gives x 16.
    EXPECT_DOUBLE_EQ(surface.strokes[0].b.x, 16);

    // A highlighted shape is drawn with the colour 0x0000FF at width 1, ignoring its own colour
    // and its lineWidth of 3.
    line.highlighted = 1;
    LineRecorder red;
    DrawShape(red, line, EightPixelsACell(), ZShapePaintOptions{});
    ASSERT_EQ(red.strokes.size(), 1u);
    EXPECT_EQ(red.strokes[0].pen, (ZPen{0x0000FF, 1, ZPenStyle::kSolid}));
}

TEST(ZShapePaint, DecoratedStylesDrawTheirParts) {
    struct Case {
        int32_t style;
        size_t strokes;  // for a 16-pixel line with a 2-pixel pen: 4 steps
    };
    // Styles 0 and 13 fall back to one plain stroke; the others add parts along the 16-pixel line,
    // whose steps of 4 pixels are twice the pen width.
    const Case cases[] = {{1, 8}, {2, 16}, {3, 5},  {4, 4},  {5, 2},  {6, 3}, {7, 2},
                          {8, 2}, {9, 3},  {10, 8}, {11, 9}, {12, 8}, {0, 1}, {13, 1}};
    for (const Case& c : cases) {
        LineRecorder surface;
        DrawDecoratedLine(surface, ZPointF{0, 0}, ZPointF{16, 0}, 0x123456, 2, 0, c.style);
        EXPECT_EQ(surface.strokes.size(), c.strokes) << c.style;
        // Every part, of any style, takes the line's colour.
        for (const auto& s : surface.strokes) EXPECT_EQ(s.pen.colour, 0x123456u) << c.style;
    }
    // Style 5: the two parallels lie half a step (2 pixels) either side of the line.
    LineRecorder parallels;
    DrawDecoratedLine(parallels, ZPointF{0, 0}, ZPointF{16, 0}, 0, 2, 0, 5);
    // The parallels sit at y +2 and -2.
    EXPECT_DOUBLE_EQ(std::fabs(parallels.strokes[0].a.y), 2);
    EXPECT_DOUBLE_EQ(parallels.strokes[0].a.y, -parallels.strokes[1].a.y);
}

TEST(ZShapePaint, SetSkipsShapesOutsideTheArea) {
    ZShapeSet set;
    set.Append(ZShape::MakeLine(ZPointF{0, 0}, ZPointF{400, 0}));
    // This line starts at 20000 units, which is 800 pixels and lies outside the 0..99 area, so
    // only the first line is drawn.
    set.Append(ZShape::MakeLine(ZPointF{20000, 0}, ZPointF{20400, 0}));
    LineRecorder surface;
    DrawShapeSet(surface, set, EightPixelsACell(), ZShapePaintOptions{}, ZRect{0, 0, 99, 99});
    EXPECT_EQ(surface.strokes.size(), 1u);
    // The handle at (200, 200) units lands on pixel (8, 8), and its box reaches 3 pixels on each
    // side: 5..11.
    std::vector<ZShapeHandle> handles = {ZShapeHandle{0, ZHandleKind::kLineStart, 0, 0, ZPointF{200, 200}}};
    DrawShapeHandles(surface, handles, EightPixelsACell());
    ASSERT_EQ(surface.rects.size(), 1u);
    EXPECT_EQ(surface.rects[0], (ZRect{5, 5, 11, 11}));
}

TEST(ZShapePaint, FigureStrokesFollowTheShapesLineStyle) {
    // A two-cell Kloster block (five horizontal lines) with a dash pattern: every stroke dashed.
    ZShape block = ZShape::MakeBox(kShapeFigure, ZPointF{0, 0}, ZPointF{400, 400});
    // The figure points are written straight into the shape's points, inside a 400-unit (16-pixel)
    // box.
    BuildSpecialFigure(kFigureKloster, 0, block.points);
    block.penColour = 0x0000FF;
    LineRecorder solid;
    DrawShape(solid, block, EightPixelsACell(), ZShapePaintOptions{});
    EXPECT_EQ(solid.strokes.size(), 5u);
    block.lineStyle = kShapeLineDash;
    block.patternA = 1;  // one pixel on, one off
    block.patternB = 1;
    LineRecorder dashed;
    DrawShape(dashed, block, EightPixelsACell(), ZShapePaintOptions{});
    // A 16-pixel line at one on, one off gives 8 dashes, so 5 lines give 40 strokes.
    EXPECT_EQ(dashed.strokes.size(), 5u * 8);  // 16 pixels a line: 8 dashes each
}
