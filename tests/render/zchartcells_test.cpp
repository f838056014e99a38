// Stitch rendering arithmetic: display mode choice, texture sets, cell and quarter geometry,
// mark placement, shading, thread pens, the cell values read from the planes (with the bead
// shift) and the specialty stitch figures.
#include "render/zchartcells.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/zcell.h"
#include "render/zcellpainter.h"
#include "document/zspecialfigures.h"
#include "document/zthreadline.h"

// Marks need both scales above 2, so a y scale of exactly 2.0 falls back to plain while 2.5 shows
// marks; real view already works at 2 and takes precedence when both flags are set.
TEST(ChooseDisplayMode, FlagsMagnificationAndScales) {
    struct Case {
        bool real, marks;
        int magnification;
        double sx, sy;
        ZCellDisplayMode mode;
    };
    const Case cases[] = {
        {true, true, 1, 1, 1, kDisplayPlain},      // magnification 1: nothing whatever the flags
        {true, false, 2, 2, 2, kDisplayRealView},  // real view works at 2
        {false, true, 2, 2, 2, kDisplayPlain},     // marks need scales above 2
        {false, true, 4, 4, 4, kDisplayMarks},
        {false, true, 4, 4, 2.0, kDisplayPlain},  // a flat cloth count can take y to 2
        {false, true, 4, 4, 2.5, kDisplayMarks},
        {true, true, 6, 6, 6, kDisplayRealView},  // real view wins over marks
        {false, false, 8, 8, 8, kDisplayPlain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDisplayMode(c.real, c.marks, c.magnification, c.sx, c.sy), c.mode)
            << c.real << c.marks << " m" << c.magnification << " " << c.sy;
}

// The first argument picks beads regardless of the cloth kind; otherwise kind 0 is linen and 1 is
// aida.
TEST(TextureSetFor, BeadsWinThenClothKind) {
    EXPECT_EQ(TextureSetFor(false, 0), kTextureSetLinen);
    EXPECT_EQ(TextureSetFor(false, 1), kTextureSetAida);
    EXPECT_EQ(TextureSetFor(true, 0), kTextureSetBeads);
    EXPECT_EQ(TextureSetFor(true, 1), kTextureSetBeads);
}

// Cells are inclusive rects, so FromSize(0, 0, 8, 8) spans 0..7 and its box 2..7 is 6 pixels; text
// starts 3 pixels in from the left edge, as at x 13 for the cell at 10.
TEST(PlaceMark, BoxAndTextPerCellSize) {
    struct Case {
        ZRect cell;
        ZRect box;
        int32_t textX, textBottom, font;
    };
    // The cases mix even and odd sizes, an offset cell and a non-square cell; the 2-pixel cell
    // shows the font height never dropping below 1.
    const Case cases[] = {
        {ZRect::FromSize(0, 0, 8, 8), ZRect{2, 2, 7, 7}, 3, 5, 4},            // 8 px: box 6
        {ZRect::FromSize(10, 20, 10, 10), ZRect{12, 22, 19, 29}, 13, 27, 6},  // 10 px: box 8
        {ZRect::FromSize(0, 0, 11, 11), ZRect{2, 2, 8, 8}, 3, 6, 5},          // 11 px: box 7
        {ZRect::FromSize(0, 0, 28, 20), ZRect{2, 2, 25, 17}, 3, 15, 14},
        {ZRect::FromSize(0, 0, 2, 2), ZRect{2, 2, 2, 2}, 3, 0, 1},  // at least 1
    };
    for (const Case& c : cases) {
        const ZMarkPlacement p = PlaceMark(c.cell);
        EXPECT_EQ(p.glyphBox, c.box);
        EXPECT_EQ(p.textX, c.textX);
        EXPECT_EQ(p.textBottom, c.textBottom);
        EXPECT_EQ(p.fontHeight, c.font);
    }
}

// Quarter q is right when q & 1 and bottom when q >> 1, so the order is top-left, top-right,
// bottom-left, bottom-right, and each corner is the cell corner on that quarter's outer side.
TEST(QuarterGeometry, RectanglesCornersAndCentre) {
    // The centre is the left and top plus half the 16-pixel size: 10 + 8 and 20 + 8.
    const ZRect cell{10, 20, 25, 35};  // 16 x 16: centre (18, 28)
    // The top-left quarter ends one pixel before the centre column and row, the others start on
    // them.
    const ZRect rects[4] = {{10, 20, 17, 27}, {18, 20, 25, 27}, {10, 28, 17, 35}, {18, 28, 25, 35}};
    const ZPoint corners[4] = {{10, 20}, {25, 20}, {10, 35}, {25, 35}};
    for (int q = 0; q < 4; ++q) {
        const ZQuarterGeometry g = QuarterGeometry(cell, q);
        EXPECT_EQ(g.rect, rects[q]) << q;
        EXPECT_EQ(g.corner, corners[q]) << q;
        EXPECT_EQ(g.centre, (ZPoint{18, 28}));
    }
    // Odd sizes halve toward zero: a 9 x 7 cell has its centre at (L + 4, T + 3).
    EXPECT_EQ(QuarterGeometry(ZRect{0, 0, 8, 6}, 0).centre, (ZPoint{4, 3}));
}

// Each channel is scaled by (texel + 30) / 256 with integer truncation: texel 100 gives 200 * 130
// / 256 = 101 for red.
TEST(ShadeColour, TexelScalesEachChannel) {
    EXPECT_EQ(ShadeColour(ZRgb(200, 100, 50), 0), ZRgb(200 * 30 / 256, 100 * 30 / 256, 50 * 30 / 256));
    EXPECT_EQ(ShadeColour(ZRgb(200, 100, 50), 100), ZRgb(200 * 130 / 256, 100 * 130 / 256, 50 * 130 / 256));
    EXPECT_EQ(ShadeColour(ZRgb(200, 100, 50), 225), ZRgb(200 * 255 / 256, 100 * 255 / 256, 50 * 255 / 256));
    // Texels above 225 act as 225: 255 * 255 / 256 truncates to 254, so white never stays fully
    // white.
    EXPECT_EQ(ShadeColour(ZRgb(255, 255, 255), 226), ZRgb(254, 254, 254));
    EXPECT_EQ(ShadeColour(ZRgb(255, 255, 255), 255), ZRgb(254, 254, 254));
}

TEST(ThreadPens, LighterAndDarkerKeepTheHue) {
    const ZThreadPens pens = MakeThreadPens(ZRgb(100, 50, 20));
    EXPECT_EQ(pens.base, ZRgb(100, 50, 20));
    // The light and dark pens scale the HSV value and leave hue and saturation alone, which is why
    // each channel keeps its ratio.
    EXPECT_EQ(pens.light, ZRgb(250, 125, 50));                              // value x 2.5
    EXPECT_EQ(pens.dark, ZRgb(70, 35, 14));                                 // value x 0.7
    // The value would reach 200 * 2.5 = 500, so it is capped at 255; the factor becomes 255 / 200
    // = 1.275 and green goes from 80 to 102.
    EXPECT_EQ(ScaleColourValue(ZRgb(200, 80, 0), 2.5), ZRgb(255, 102, 0));  // value capped at 1
    // Black has value 0, so any factor keeps it black.
    EXPECT_EQ(ScaleColourValue(0, 2.5), 0u);
}

// A full cross needs a nonzero colour index and kind 0 in all four quarters, while the mark also
// needs the quarters to share one colour.
TEST(ZCellValues, FullCrossAndMark) {
    ZCellValues v;
    for (ZQuarter& q : v.quarters) q = ZQuarter{0x0000FF, 3, 0};
    EXPECT_TRUE(v.IsFullCross());
    EXPECT_TRUE(v.ShowsMark());
    v.quarters[3].colour = 0x00FF00;  // two colours: still a full cross, no mark
    EXPECT_TRUE(v.IsFullCross());
    EXPECT_FALSE(v.ShowsMark());
    v.quarters[3] = ZQuarter{0x0000FF, 3, kPartialHalf};  // a partial quarter ends the full cross
    EXPECT_FALSE(v.IsFullCross());
    EXPECT_TRUE(v.ShowsMark());  // the mark looks at the top-left quarter's kind only
    // Clearing only the top-left index is enough to remove both the full cross and the mark.
    v.quarters[0].colourIndex = 0;
    EXPECT_FALSE(v.IsFullCross());
    EXPECT_FALSE(v.ShowsMark());
}

// An 8 x 8 pixel plane holds 4 x 4 cells of 2 x 2 pixels, one pixel for each quarter; each pixel
// gets a distinct colour, index and kind so a wrong pixel shows in the result.
TEST(ReadCellValues, QuartersAndTheBeadShift) {
    ZPlaneSet planes;
    ASSERT_TRUE(planes.Create(8, 8, 0xFFFFFF));
    planes.Attr1().Create(8, 8, 8);
    planes.Attr2().Create(8, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            planes.Image().SetRaw(x, y, ZColour(y * 16 + x));
            planes.Attr1().SetRaw(x, y, uint32_t(y * 8 + x + 1));
            planes.Attr2().SetRaw(x, y, uint32_t(x & 3));
        }
    // Cell (1, 2) covers pixels x 2..3, y 4..5.
    const ZCellValues v = ReadCellValues(planes, 1, 2);
    EXPECT_EQ(v.column, 1);
    EXPECT_EQ(v.row, 2);
    // The top-left pixel (2, 4) gives colour 4 * 16 + 2, index 4 * 8 + 2 + 1 = 35 and kind 2 & 3 =
    // 2.
    EXPECT_EQ(v.quarters[kQuarterTL], (ZQuarter{ZColour(4 * 16 + 2), uint8_t(4 * 8 + 3), 2}));
    // The bottom-right pixel (3, 5) gives colour 5 * 16 + 3, index 44 and kind 3.
    EXPECT_EQ(v.quarters[kQuarterBR], (ZQuarter{ZColour(5 * 16 + 3), uint8_t(5 * 8 + 4), 3}));
    // One bitmap pixel lower: the top-left quarter is the grid cell's bottom-left.
    const ZCellValues shifted = ReadCellValues(planes, 1, 2, 0, 1);
    EXPECT_EQ(shifted.quarters[kQuarterTL], v.quarters[kQuarterBL]);
    // Beyond the planes the reading clamps to the edge.
    const ZCellValues last = ReadCellValues(planes, 3, 3, 0, 1);
    // Cell (3, 3) one pixel lower reads rows 7 and 8; row 8 clamps to 7, so its bottom-left comes
    // from pixel (6, 7).
    EXPECT_EQ(last.quarters[kQuarterBL].colour, ZColour(7 * 16 + 6));
}

namespace {

struct Segment {
    double x1, y1, x2, y2;
};

// The line segments of a figure in order (strokes only).
std::vector<Segment> Segments(const std::vector<ZFigurePoint>& points) {
    // Only line-to points yield a segment, joined to the point before; move-to, ellipse and rect
    // points start or close figures without producing one.
    std::vector<Segment> out;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].code == kFigureLineTo)
            out.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y});
    return out;
}

}  // namespace

TEST(SpecialFigures, SimpleKinds) {
    std::vector<ZFigurePoint> p;
    // The knot is a move to (1/3, 1/3) followed by a filled ellipse ending at (2/3, 2/3), in
    // cell-relative units.
    BuildSpecialFigure(kFigureFrenchKnot, 0, p);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (ZFigurePoint{1.0 / 3, 1.0 / 3, kFigureMoveTo, 0, 1.0}));
    EXPECT_EQ(p[1], (ZFigurePoint{2.0 / 3, 2.0 / 3, kFigureFillEllipse, 0, 1.0}));
    BuildSpecialFigure(kFigureFourSided, 0, p);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].code, kFigureRect);
    EXPECT_EQ(p[1].x, 1.0);
    BuildSpecialFigure(kFigurePicot, 0, p);
    EXPECT_EQ(p[0].x, 0.2);
    EXPECT_EQ(p[1].y, 0.7);
    EXPECT_EQ(p[1].code, kFigureEllipse);
    // Direction 3 moves the picot by 0.1 on both axes: 0.2 becomes 0.3 and 0.7 becomes 0.8.
    BuildSpecialFigure(kFigurePicot, 3, p);
    EXPECT_EQ(p[0].x, 0.3);
    EXPECT_EQ(p[1].y, 0.8);
}

TEST(SpecialFigures, LinesOfKlosterWovenBarDoveAndEyelet) {
    std::vector<ZFigurePoint> p;
    // Direction 2 gives five horizontal lines at y 0, 0.25, 0.5, 0.75 and 1, each ending at x 1.
    BuildSpecialFigure(kFigureKloster, 2, p);
    std::vector<Segment> s = Segments(p);
    ASSERT_EQ(s.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s[size_t(i)].y1, i * 0.25);
        EXPECT_EQ(s[size_t(i)].y2, i * 0.25);
        EXPECT_EQ(s[size_t(i)].x2, 1.0);
    }
    // Direction 1 runs the last line from the right edge instead.
    BuildSpecialFigure(kFigureKloster, 1, p);
    EXPECT_EQ(Segments(p)[4].x1, 1.0);

    // The woven bar leaves a gap from y 0.45 to 0.55 between the first segment's end and the
    // second's start.
    BuildSpecialFigure(kFigureWovenBar, 0, p);
    s = Segments(p);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].x1, 0.0);
    EXPECT_EQ(s[0].y2, 0.45);
    EXPECT_EQ(s[1].y1, 0.55);
    EXPECT_DOUBLE_EQ(s[11].x1, 1.0);

    // The dove's eye's last four segments form a closed loop that starts and ends at (0.5, 0.3).
    BuildSpecialFigure(kFigureDovesEye, 0, p);
    s = Segments(p);
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[4].x1, 0.5);
    EXPECT_EQ(s[4].y1, 0.3);
    EXPECT_EQ(s[7].x2, 0.5);
    EXPECT_EQ(s[7].y2, 0.3);

    // Spokes run from the outer edge to an inner ring at 0.7 from the centre; the first starts at
    // x 1 and the fifth at y 1.
    BuildSpecialFigure(kFigureEyelet, 0, p);
    s = Segments(p);
    ASSERT_EQ(s.size(), 16u);
    EXPECT_EQ(s[0].x1, 1.0);
    EXPECT_NEAR(s[0].x2, 0.7, 1e-12);
    EXPECT_EQ(s[4].y1, 1.0);
    EXPECT_NEAR(s[4].y2, 0.7, 1e-12);  // 90 degrees: straight down to the inner ring
    EXPECT_EQ(s[10].x1, 0.0);
    EXPECT_EQ(s[10].y1, 0.0);
}

TEST(SpecialFigures, ButtonholeEdgesAndFans) {
    std::vector<ZFigurePoint> p;
    struct Edge {
        int direction;
        Segment edge;
    };
    // Directions 10, 12, 14 and 16 put the sixth segment, the edge, on the right, top, left and
    // bottom side.
    const Edge edges[] = {{10, {1, 0, 1, 1}}, {12, {0, 0, 1, 0}}, {14, {0, 0, 0, 1}}, {16, {0, 1, 1, 1}}};
    for (const Edge& e : edges) {
        BuildSpecialFigure(kFigureButtonhole, e.direction, p);
        const std::vector<Segment> s = Segments(p);
        ASSERT_EQ(s.size(), 6u) << e.direction;
        EXPECT_EQ(s[5].x1, e.edge.x1);
        EXPECT_EQ(s[5].y1, e.edge.y1);
        EXPECT_EQ(s[5].x2, e.edge.x2);
        EXPECT_EQ(s[5].y2, e.edge.y2);
    }
    struct Fan {
        int direction;
        double cornerX, cornerY;
        double endX, endY;  // spoke at 45 degrees
    };
    // A spoke of length 1 from a corner at 45 degrees moves sqrt(0.5), about 0.7071, along each
    // axis.
    const double h = std::sqrt(0.5);
    const Fan fans[] = {
        {11, 0, 1, h, 1 - h}, {13, 1, 1, 1 - h, 1 - h}, {15, 1, 0, 1 - h, h}, {17, 0, 0, h, h}};
    for (const Fan& f : fans) {
        BuildSpecialFigure(kFigureButtonhole, f.direction, p);
        const std::vector<Segment> s = Segments(p);
        // Fan directions draw five spokes from one corner and a 16-segment arc through their ends;
        // the third spoke is the 45-degree one.
        ASSERT_EQ(s.size(), 5u + 16u) << f.direction;
        EXPECT_EQ(s[2].x1, f.cornerX);
        EXPECT_EQ(s[2].y1, f.cornerY);
        EXPECT_NEAR(s[2].x2, f.endX, 1e-12);
        EXPECT_NEAR(s[2].y2, f.endY, 1e-12);
        // The arc passes through every spoke's end: its 9th point is the 45-degree end.
        EXPECT_NEAR(s[5 + 7].x2, f.endX, 1e-12);
    }
}

// The vector starts non-empty so that the test sees it cleared, not left as it was.
TEST(SpecialFigures, UnknownKindsAndDirectionsAreEmpty) {
    std::vector<ZFigurePoint> p{{0, 0, 0}};
    const int cases[][2] = {{0, 0}, {9, 0}, {8, 9}, {8, 18}, {1, 4}, {6, -1}, {7, 5}};
    for (const auto& c : cases) {
        BuildSpecialFigure(c[0], c[1], p);
        EXPECT_TRUE(p.empty()) << c[0] << "," << c[1];
    }
}

// Items run from 1 to 20; 0 and 21 fall outside and give null.
TEST(OtherStitchItems, ListOrderAndSettings) {
    EXPECT_EQ(OtherStitchItem(0), nullptr);
    EXPECT_EQ(OtherStitchItem(21), nullptr);
    EXPECT_STREQ(OtherStitchItem(1)->text, "BackSth");
    EXPECT_EQ(OtherStitchItem(2)->gridStep, 50);
    EXPECT_EQ(OtherStitchItem(3)->direction, 1);
    EXPECT_EQ(OtherStitchItem(3)->angle, 90);
    EXPECT_EQ(OtherStitchItem(12)->category, 9);
    EXPECT_EQ(OtherStitchItem(12)->gridStep, 20);
    // Items 13..20 are buttonhole entries whose angle is (direction - 10) * 45: direction 13 gives
    // 135 and 17 gives 315.
    const int bheDirections[] = {13, 12, 11, 14, 10, 15, 16, 17};
    const int bheAngles[] = {135, 90, 45, 180, 0, 225, 270, 315};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(OtherStitchItem(13 + i)->direction, bheDirections[i]);
        EXPECT_EQ(OtherStitchItem(13 + i)->angle, bheAngles[i]);
        EXPECT_EQ(OtherStitchItem(13 + i)->figureKind, kFigureButtonhole);
    }
}
