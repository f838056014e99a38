#pragma once
// ZOutlineSurface: a drawing surface that paints nothing but turns every figure drawn on it into
// filled outlines: closed contours of straight lines and quadratic curves that cover the same
// area as the pixels the figure would paint on a picture without antialiasing.
//
// It lets routines written for a drawing surface (the built-in mark glyphs) give their figures as
// shapes, for example to build a font from them. Coordinates are continuous and y grows
// downwards: pixel (x, y) of a picture is the unit square from (x, y) to (x + 1, y + 1).
//
// The rules follow the picture surface: a filled rectangle covers its pixels; a filled polygon
// runs through the centres of its corner pixels and its one-pixel pen adds half a pixel all round;
// a filled ellipse is the ellipse inscribed in its rectangle's pixels; a wide pen is a band of its
// width centred on the figure's path with round ends and joins; a one-pixel line covers the pixels
// from its first to its last point. Filled areas wind clockwise as seen on the picture, holes
// anticlockwise, so that overlapping contours fill their union under the nonzero rule.
// Text and bitmaps are not turned into outlines: they are measured as empty and draw nothing.
#include <vector>

#include "lib/zdrawsurface.h"

struct ZOutlinePoint {
    double x = 0, y = 0;
    bool onCurve = true;  // false: the control point of a quadratic curve between two on-curve points
};

// A closed contour: the last point joins the first. Every off-curve point lies between two
// on-curve points.
using ZOutlineContour = std::vector<ZOutlinePoint>;

// Twice the signed area enclosed by the contour's on-curve polygon: positive for clockwise as seen
// on a picture (y downwards).
double OutlineTwiceArea(const ZOutlineContour& contour);

class ZOutlineSurface : public ZDrawSurface {
public:
    // The contours of every figure drawn so far, in drawing order.
    const std::vector<ZOutlineContour>& Contours() const { return contours_; }
    void Clear() { contours_.clear(); }

    int32_t UnitsPerInch() const override { return 96; }
    void SetAntialiasing(bool) override {}
    bool Antialiasing() const override { return false; }
    void SetClip(const ZRect&) override {}
    void ClearClip() override {}

    void FillRect(const ZRect& rect, ZColour colour) override;
    void SetPixel(int32_t x, int32_t y, ZColour colour) override;
    void Rectangle(const ZRect& rect) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void LineF(ZPointF from, ZPointF to) override;
    void Polyline(const ZPoint* points, int32_t count) override;
    void Polygon(const ZPoint* points, int32_t count) override;
    void Ellipse(const ZRect& rect) override;

    int32_t DrawText(int32_t, int32_t, std::string_view, const ZFont&, int) override { return 0; }
    int32_t DrawTextUtf8(int32_t, int32_t, std::string_view, const ZFont&, int) override { return 0; }
    int32_t DrawTextUtf16(int32_t, int32_t, std::u16string_view, const ZFont&, int) override { return 0; }
    ZSize MeasureText(std::string_view, const ZFont&) override { return {}; }
    ZSize MeasureTextUtf8(std::string_view, const ZFont&) override { return {}; }
    ZSize MeasureTextUtf16(std::u16string_view, const ZFont&) override { return {}; }
    ZFontMetrics FontMetrics(const ZFont&) override { return {}; }
    void DrawDIB(const ZDIB&, const ZRect&, const ZRect&) override {}

private:
    bool HasPen() const { return Pen().style != ZPenStyle::kNull; }
    bool WidePen() const { return HasPen() && Pen().width > 1; }
    // Where a wide pen's path lies relative to the integer positions: through pixel centres for
    // odd widths, on the pixel edges for even ones (so the band covers whole pixels).
    double PathOffset() const;

    void AddBox(double left, double top, double right, double bottom);
    // The band of a pen of the width along the segment; square ends reach half the width past
    // both points, round ends are left to the joins.
    void AddSegment(ZPointF from, ZPointF to, double width, bool squareEnds);
    void AddDisc(double cx, double cy, double rx, double ry, bool hole = false);
    // The outlines of a wide pen along a path: one band per segment and a disc at every joint.
    void AddWideStroke(const std::vector<ZPointF>& path, bool closed);

    std::vector<ZOutlineContour> contours_;
};
