// The outline surface: each figure becomes the contours that cover the pixels a picture surface
// paints for it, filled areas clockwise and holes anticlockwise.
#include "lib/zoutlinesurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Extent of a contour's points, off-curve control points included.
struct Bounds {
    double left, top, right, bottom;
};

Bounds BoundsOf(const ZOutlineContour& contour) {
    // The box starts inside out, so the first point sets all four sides.
    Bounds b{1e9, 1e9, -1e9, -1e9};
    for (const ZOutlinePoint& p : contour) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

void ExpectBounds(const ZOutlineContour& contour, Bounds expected, double tolerance = 1e-9) {
    const Bounds b = BoundsOf(contour);
    EXPECT_NEAR(b.left, expected.left, tolerance);
    EXPECT_NEAR(b.top, expected.top, tolerance);
    EXPECT_NEAR(b.right, expected.right, tolerance);
    EXPECT_NEAR(b.bottom, expected.bottom, tolerance);
}

// The area of a contour's curves: the on-curve polygon plus each quadratic arc's segment, which
// is two thirds of the triangle its control point makes with the chord.
double CurveArea(const ZOutlineContour& contour) {
    double twice = OutlineTwiceArea(contour);
    const size_t n = contour.size();
    for (size_t i = 0; i < n; ++i) {
        if (contour[i].onCurve) continue;
        // The neighbours wrap around; adding n before subtracting keeps i = 0 from going below
        // zero in unsigned arithmetic.
        const ZOutlinePoint& a = contour[(i + n - 1) % n];
        const ZOutlinePoint& c = contour[i];
        const ZOutlinePoint& b = contour[(i + 1) % n];
        // The cross product is twice the signed triangle a, c, b; two thirds of it is twice the
        // arc's segment, and its sign follows the contour's direction.
        const double triangle = (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
        twice += triangle * 2.0 / 3.0;
    }
    return twice / 2;
}

ZOutlineSurface FilledSurface() {
    ZOutlineSurface s;
    // A one-pixel solid pen and a solid brush, so a figure is drawn as a single filled area.
    s.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    s.SetBrush(ZBrush::Solid(0));
    return s;
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TEST(ZOutlineSurface, FilledRectangleCoversItsPixels) {
    ZOutlineSurface s = FilledSurface();
    // After normalising, the corners are 3..12 by 5..9 inclusive, so the outer pixel edges run
    // 3..13 and 5..10: 50 pixels, twice area 100, with a positive sign for clockwise.
    s.Rectangle(ZRect{12, 5, 3, 9});  // given the wrong way round: normalised
    ASSERT_EQ(s.Contours().size(), 1u);
    ExpectBounds(s.Contours()[0], {3, 5, 13, 10});
    EXPECT_DOUBLE_EQ(OutlineTwiceArea(s.Contours()[0]), 2 * 10 * 5);
}

TEST(ZOutlineSurface, OnePixelFrameIsFourEdgeRows) {
    ZOutlineSurface s;
    s.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
    s.SetBrush(ZBrush::None());
    // A 10 by 5 pixel frame gives two rows of 10 and two columns of 5.
    s.Rectangle(ZRect{0, 0, 9, 4});
    ASSERT_EQ(s.Contours().size(), 4u);
    double area = 0;
    for (const ZOutlineContour& c : s.Contours()) area += OutlineTwiceArea(c) / 2;
    EXPECT_DOUBLE_EQ(area, 10 + 10 + 5 + 5);  // corners counted twice; the union is 26 pixels
}

TEST(ZOutlineSurface, FilledPolygonGrowsHalfAPixelForItsPen) {
    struct Case {
        std::vector<ZPoint> corners;
        Bounds bounds;
        double area;
    };
    const Case cases[] = {
        // A square through pixel centres 0.5 .. 10.5, grown to the pixels' outer edges.
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 11, 11}, 121},
        // Anticlockwise corners give the same clockwise contour.
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, {0, 0, 11, 11}, 121},
        // Repeated corners add no edge.
        {{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {0, 0, 11, 11}, 121},
    };
    for (const Case& c : cases) {
        ZOutlineSurface s = FilledSurface();
        s.Polygon(c.corners.data(), int32_t(c.corners.size()));
        ASSERT_EQ(s.Contours().size(), 1u);
        ExpectBounds(s.Contours()[0], c.bounds);
        EXPECT_NEAR(OutlineTwiceArea(s.Contours()[0]) / 2, c.area, 1e-9);
    }
}

TEST(ZOutlineSurface, SharpPolygonTipsAreBevelledNotSpiked) {
    // A thin wedge: its mitre at the tip would reach far beyond the pixel the pen paints there.
    ZOutlineSurface s = FilledSurface();
    const ZPoint wedge[] = {{0, 0}, {100, 2}, {0, 4}};
    s.Polygon(wedge, 3);
    ASSERT_EQ(s.Contours().size(), 1u);
    const Bounds b = BoundsOf(s.Contours()[0]);
    EXPECT_LT(b.right, 101.5);
    EXPECT_GT(b.right, 100.5);
    EXPECT_GT(OutlineTwiceArea(s.Contours()[0]), 0);
}

TEST(ZOutlineSurface, FlatPolygonIsTheLineOfItsPen) {
    ZOutlineSurface s = FilledSurface();
    // Collinear corners enclose no area, so only the pen's line across pixels x 2..8 in row 3
    // remains, with outer edges 2..9 and 3..4.
    const ZPoint flat[] = {{2, 3}, {8, 3}, {5, 3}};
    s.Polygon(flat, 3);
    ASSERT_FALSE(s.Contours().empty());
    Bounds all{1e9, 1e9, -1e9, -1e9};
    for (const ZOutlineContour& c : s.Contours()) {
        const Bounds b = BoundsOf(c);
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
        EXPECT_GT(OutlineTwiceArea(c), 0);
    }
    EXPECT_DOUBLE_EQ(all.left, 2);
    EXPECT_DOUBLE_EQ(all.right, 9);
    EXPECT_DOUBLE_EQ(all.top, 3);
    EXPECT_DOUBLE_EQ(all.bottom, 4);
}

TEST(ZOutlineSurface, FilledEllipseIsInscribedInItsPixels) {
    ZOutlineSurface s = FilledSurface();
    // Inclusive corners 10..49 by 20..39 give semi-axes of 20 and 10, so the expected area is
    // π·200, within 0.2 percent for the curve fit.
    s.Ellipse(ZRect{10, 20, 49, 39});  // 40 x 20 pixels
    ASSERT_EQ(s.Contours().size(), 1u);
    const ZOutlineContour& c = s.Contours()[0];
    EXPECT_EQ(c.size(), 32u);
    ZOutlineContour onCurve;
    for (const ZOutlinePoint& p : c)
        if (p.onCurve) onCurve.push_back(p);
    // The on-curve points touch the pixel box on all four sides; off-curve control points may lie
    // outside it.
    ExpectBounds(onCurve, {10, 20, 50, 40}, 1e-9);
    EXPECT_NEAR(CurveArea(c), kPi * 20 * 10, 0.002 * kPi * 20 * 10);
    EXPECT_GT(OutlineTwiceArea(c), 0);
}

TEST(ZOutlineSurface, WidePenEllipseIsARingWithAHole) {
    ZOutlineSurface s;
    s.SetPen(ZPen{0, 4, ZPenStyle::kSolid});
    s.SetBrush(ZBrush::None());
    // The four-pixel pen grows the radius-20 path by 2 on each side, to an outer radius of 22 and
    // an inner radius of 18, so the ring is π·(484 − 324) = π·160. The hole runs anticlockwise, so
    // its area is negative.
    s.Ellipse(ZRect{0, 0, 40, 40});  // path radius 20 through the edge pixels' centres
    ASSERT_EQ(s.Contours().size(), 2u);
    EXPECT_GT(OutlineTwiceArea(s.Contours()[0]), 0);
    EXPECT_LT(OutlineTwiceArea(s.Contours()[1]), 0);
    EXPECT_TRUE(s.Contours()[1].front().onCurve);
    const double ring = CurveArea(s.Contours()[0]) + CurveArea(s.Contours()[1]);
    EXPECT_NEAR(ring, kPi * (22 * 22 - 18 * 18), 0.01 * kPi * (22 * 22 - 18 * 18));
}

TEST(ZOutlineSurface, WidePenPolygonOutlineHasBandsAndRoundJoins) {
    ZOutlineSurface s;
    s.SetPen(ZPen{0, 6, ZPenStyle::kSolid});
    s.SetBrush(ZBrush::None());
    const ZPoint triangle[] = {{0, 0}, {60, 0}, {30, 40}};
    s.Polygon(triangle, 3);
    EXPECT_EQ(s.Contours().size(), 6u);  // three bands, three discs
    // Every band and disc is a filled area, so each runs clockwise and has a positive area.
    for (const ZOutlineContour& c : s.Contours()) EXPECT_GT(OutlineTwiceArea(c), 0);
}

TEST(ZOutlineSurface, OnePixelLinesCoverTheirEndPixels) {
    struct Case {
        ZPoint from, to;
        Bounds bounds;
        double area;
    };
    // Both end pixels count: x 2..12 is 11 pixels, y 1..9 is 9 pixels even though it is drawn
    // upward, and a zero-length line still covers its one pixel.
    const Case cases[] = {
        {{2, 5}, {12, 5}, {2, 5, 13, 6}, 11},
        {{4, 9}, {4, 1}, {4, 1, 5, 10}, 9},
        {{7, 7}, {7, 7}, {7, 7, 8, 8}, 1},
    };
    for (const Case& c : cases) {
        ZOutlineSurface s;
        s.SetPen(ZPen{0, 1, ZPenStyle::kSolid});
        s.Line(c.from.x, c.from.y, c.to.x, c.to.y);
        ASSERT_EQ(s.Contours().size(), 1u);
        ExpectBounds(s.Contours()[0], c.bounds);
        EXPECT_NEAR(OutlineTwiceArea(s.Contours()[0]) / 2, c.area, 1e-9);
    }
}

TEST(ZOutlineSurface, NullPenAndNoBrushDrawNothing) {
    ZOutlineSurface s;
    s.SetPen(ZPen{0, 1, ZPenStyle::kNull});
    s.SetBrush(ZBrush::None());
    const ZPoint corners[] = {{0, 0}, {9, 0}, {9, 9}};
    s.Rectangle(ZRect{0, 0, 9, 9});
    s.Ellipse(ZRect{0, 0, 9, 9});
    s.Polygon(corners, 3);
    s.Polyline(corners, 3);
    s.Line(0, 0, 9, 9);
    EXPECT_TRUE(s.Contours().empty());
    // With no visible pen and no brush, no figure adds a contour, and DrawText returns 0.
    EXPECT_EQ(s.DrawText(0, 0, "abc", ZFont{}, kTextLeft), 0);
}
