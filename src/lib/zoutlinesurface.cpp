/*
 * Turns each drawing call into closed contours appended to contours_, applying the picture
 * surface's pixel rules. Filled shapes are boxes, pen bands (AddSegment), quadratic-curve discs
 * (AddDisc) or polygons grown by half a pixel, each wound clockwise so that overlapping pieces
 * fill their union. Pen width and brush, read through Pen() and Brush(), choose among a wide band,
 * a one-pixel outline and a fill.
 */
#include "lib/zoutlinesurface.h"

#include <algorithm>
#include <cmath>

// Shoelace sum over the on-curve points only; off-curve control points are skipped. With y
// downwards, a positive result means clockwise as seen on the picture.
double OutlineTwiceArea(const ZOutlineContour& contour) {
    double sum = 0;
    const ZOutlinePoint* prev = nullptr;
    const ZOutlinePoint* first = nullptr;
    for (const ZOutlinePoint& p : contour) {
        if (!p.onCurve) continue;
        if (prev != nullptr) sum += prev->x * p.y - p.x * prev->y;
        if (first == nullptr) first = &p;
        prev = &p;
    }
    // Closes the polygon with the edge from the last on-curve point back to the first.
    if (prev != nullptr && first != nullptr) sum += prev->x * first->y - first->x * prev->y;
    return sum;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

ZOutlineContour ContourOf(const std::vector<ZPointF>& points) {
    ZOutlineContour contour;
    contour.reserve(points.size());
    for (const ZPointF& p : points) contour.push_back(ZOutlinePoint{p.x, p.y, true});
    return contour;
}

// Turns the contour clockwise (filled) or anticlockwise (hole) as seen on the picture.
void Orient(ZOutlineContour& contour, bool hole) {
    // A negative area means anticlockwise, so the contour is reversed exactly when that disagrees
    // with the wanted winding.
    const double area = OutlineTwiceArea(contour);
    if ((area < 0) != hole) std::reverse(contour.begin(), contour.end());
}

ZRect Normalized(const ZRect& r) {
    return ZRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom)};
}

// The corners without repeats (a corner equal to the one before it adds no edge).
std::vector<ZPointF> DistinctCorners(const ZPoint* points, int32_t count, double offset) {
    std::vector<ZPointF> corners;
    corners.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const ZPointF p{points[i].x + offset, points[i].y + offset};
        if (!corners.empty() && corners.back().x == p.x && corners.back().y == p.y) continue;
        corners.push_back(p);
    }
    // Trailing corners equal to the first are dropped too: (0,0),(4,0),(4,4),(0,0) leaves three
    // corners. One corner always remains.
    while (corners.size() > 1 && corners.front().x == corners.back().x &&
           corners.front().y == corners.back().y)
        corners.pop_back();
    return corners;
}

double TwiceArea(const std::vector<ZPointF>& polygon) {
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const ZPointF& a = polygon[i];
        const ZPointF& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// The clockwise polygon grown outwards by h: each edge moves h along its outer normal; corners
// take the mitre point, or a bevel where the mitre would reach further than 2 h (sharp tips).
std::vector<ZPointF> GrowPolygon(std::vector<ZPointF> polygon, double h) {
    // Reversing makes the polygon clockwise, which is what keeps the normals below pointing
    // outwards.
    if (TwiceArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    const size_t n = polygon.size();
    std::vector<ZPointF> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const ZPointF& a = polygon[i];
        const ZPointF& b = polygon[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        // Needs consecutive corners to differ, as DistinctCorners ensures, because len is a
        // divisor.
        normals[i] = ZPointF{dy / len, -dx / len};  // outwards for a clockwise polygon (y down)
    }
    std::vector<ZPointF> grown;
    grown.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const ZPointF& v = polygon[i];
        const ZPointF& na = normals[(i + n - 1) % n];
        const ZPointF& nb = normals[i];
        // c is the cosine of the angle between the neighbouring edges' normals. The mitre point
        // lies h times sqrt(2 / (1 + c)) from the corner, which is 2 h at 1 + c = 0.5. A square
        // corner (c = 0) gives k = h and a point h times sqrt 2 out.
        const double c = na.x * nb.x + na.y * nb.y;
        if (1 + c >= 0.5) {
            const double k = h / (1 + c);
            grown.push_back(ZPointF{v.x + (na.x + nb.x) * k, v.y + (na.y + nb.y) * k});
        } else {
            // The bevel puts two points, one along each normal, in place of the far mitre point.
            grown.push_back(ZPointF{v.x + na.x * h, v.y + na.y * h});
            grown.push_back(ZPointF{v.x + nb.x * h, v.y + nb.y * h});
        }
    }
    return grown;
}

}  // namespace

// With width 3 the path runs through pixel centres, so the band spans x - 1 to x + 2. With width 2
// it runs on the edge, spanning x - 1 to x + 1; both cover whole pixels.
double ZOutlineSurface::PathOffset() const {
    return (Pen().width % 2) != 0 ? 0.5 : 0.0;
}

void ZOutlineSurface::AddBox(double left, double top, double right, double bottom) {
    // Corners in the order top-left, top-right, bottom-right, bottom-left are clockwise when left
    // < right and top < bottom, so no Orient is needed.
    contours_.push_back(ContourOf({{left, top}, {right, top}, {right, bottom}, {left, bottom}}));
}

void ZOutlineSurface::AddSegment(ZPointF from, ZPointF to, double width, bool squareEnds) {
    const double h = width / 2;
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    // A zero-length segment gives a width-by-width square with square ends and nothing otherwise;
    // round ends come from the stroke's discs.
    if (len == 0) {
        if (squareEnds) AddBox(from.x - h, from.y - h, from.x + h, from.y + h);
        return;
    }
    const double ux = dx / len, uy = dy / len;
    const double ext = squareEnds ? h : 0;
    const ZPointF a{from.x - ux * ext, from.y - uy * ext};
    const ZPointF b{to.x + ux * ext, to.y + uy * ext};
    // The four corners may wind either way depending on the direction of travel, so Orient fixes
    // the winding afterwards.
    const double nx = -uy * h, ny = ux * h;
    ZOutlineContour contour =
        ContourOf({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    Orient(contour, false);
    contours_.push_back(std::move(contour));
}

void ZOutlineSurface::AddDisc(double cx, double cy, double rx, double ry, bool hole) {
    // A radius of zero or less adds nothing, so a hole that would be empty is simply dropped.
    if (rx <= 0 || ry <= 0) return;
    // Sixteen quadratic arcs of 22.5 degrees; each control point lies where the tangents at its
    // two ends meet, 1 / cos(11.25 degrees) out from the centre, so the curve strays at most
    // 0.02 % of the radius outwards. The ellipse is the circle stretched, and stretching keeps the
    // curves exact.
    constexpr int kArcs = 16;
    const double step = 2 * kPi / kArcs;
    const double reach = 1.0 / std::cos(step / 2);
    ZOutlineContour contour;
    contour.reserve(2 * kArcs);
    for (int i = 0; i < kArcs; ++i) {
        // Each off-curve point sits at the mid-angle of its arc, scaled by reach so it lies where
        // the two end tangents meet.
        const double on = i * step, off = on + step / 2;
        contour.push_back(ZOutlinePoint{cx + rx * std::cos(on), cy + ry * std::sin(on), true});
        contour.push_back(
            ZOutlinePoint{cx + rx * reach * std::cos(off), cy + ry * reach * std::sin(off), false});
    }
    // Growing angles with y downwards run clockwise on the picture.
    if (hole) {
        std::reverse(contour.begin(), contour.end());
        // After the reversal the contour starts with a control point; rotating brings the on-curve
        // point at angle 0 back to the front.
        std::rotate(contour.begin(), contour.end() - 1, contour.end());  // start on a curve point
    }
    contours_.push_back(std::move(contour));
}

void ZOutlineSurface::AddWideStroke(const std::vector<ZPointF>& path, bool closed) {
    const double width = Pen().width;
    const size_t n = path.size();
    if (n == 0) return;
    for (size_t i = 0; i + 1 < n; ++i) AddSegment(path[i], path[i + 1], width, false);
    // A closed path needs three or more points, because with two the closing segment would repeat
    // the only one.
    if (closed && n > 2) AddSegment(path[n - 1], path[0], width, false);
    // A disc of half the width at every point makes the round ends and joins. Overlaps are
    // harmless because all the pieces wind clockwise.
    for (const ZPointF& p : path) AddDisc(p.x, p.y, width / 2, width / 2);
}

void ZOutlineSurface::FillRect(const ZRect& rect, ZColour) {
    const ZRect r = Normalized(rect);
    // Edges are inclusive, so +1 reaches the far pixel's edge: left 2, right 4 gives x from 2 to
    // 5, three pixels. The colour plays no part in the outline.
    AddBox(r.left, r.top, r.right + 1.0, r.bottom + 1.0);
}

void ZOutlineSurface::SetPixel(int32_t x, int32_t y, ZColour) {
    AddBox(x, y, x + 1.0, y + 1.0);
}

void ZOutlineSurface::Rectangle(const ZRect& rect) {
    const ZRect r = Normalized(rect);
    if (Brush().solid) AddBox(r.left, r.top, r.right + 1.0, r.bottom + 1.0);
    if (!HasPen()) return;
    if (WidePen()) {
        const double o = PathOffset();
        AddWideStroke({{r.left + o, r.top + o},
                       {r.right + o, r.top + o},
                       {r.right + o, r.bottom + o},
                       {r.left + o, r.bottom + o}},
                      true);
        return;
    }
    if (Brush().solid) return;  // the one-pixel outline lies on the filled pixels
    // Four one-pixel strips that overlap at the corners; the nonzero rule fills their union once.
    AddBox(r.left, r.top, r.right + 1.0, r.top + 1.0);
    AddBox(r.left, r.bottom, r.right + 1.0, r.bottom + 1.0);
    AddBox(r.left, r.top, r.left + 1.0, r.bottom + 1.0);
    AddBox(r.right, r.top, r.right + 1.0, r.bottom + 1.0);
}

void ZOutlineSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    LineF(ZPointF{double(x1), double(y1)}, ZPointF{double(x2), double(y2)});
}

void ZOutlineSurface::LineF(ZPointF from, ZPointF to) {
    if (!HasPen()) return;
    if (WidePen()) {
        const double o = PathOffset();
        AddWideStroke({{from.x + o, from.y + o}, {to.x + o, to.y + o}}, false);
        return;
    }
    // Moving both points to pixel centres and adding square ends of half a pixel covers every
    // pixel from the first to the last. Line(0,0,3,0) spans x 0 to 4 and y 0 to 1.
    AddSegment(ZPointF{from.x + 0.5, from.y + 0.5}, ZPointF{to.x + 0.5, to.y + 0.5}, 1, true);
}

void ZOutlineSurface::Polyline(const ZPoint* points, int32_t count) {
    if (points == nullptr || count < 1 || !HasPen()) return;
    if (WidePen()) {
        const double o = PathOffset();
        std::vector<ZPointF> path;
        for (int32_t i = 0; i < count; ++i) path.push_back(ZPointF{points[i].x + o, points[i].y + o});
        AddWideStroke(path, false);
        return;
    }
    if (count == 1) {
        SetPixel(points[0].x, points[0].y, 0);
        return;
    }
    for (int32_t i = 0; i + 1 < count; ++i)
        AddSegment(ZPointF{points[i].x + 0.5, points[i].y + 0.5},
                   ZPointF{points[i + 1].x + 0.5, points[i + 1].y + 0.5}, 1, true);
}

void ZOutlineSurface::Polygon(const ZPoint* points, int32_t count) {
    if (points == nullptr || count < 1) return;
    const bool wide = WidePen();
    // A one-pixel pen's polygon runs through corner pixel centres, hence the 0.5 offset.
    const double o = wide ? PathOffset() : 0.5;
    const std::vector<ZPointF> corners = DistinctCorners(points, count, o);
    // flat means the fill would enclose nothing: fewer than three distinct corners, or zero area
    // as when all corners lie on one line.
    const bool flat = corners.size() < 3 || std::abs(TwiceArea(corners)) < 1e-9;

    if (wide) {
        if (Brush().solid && !flat) {
            ZOutlineContour interior = ContourOf(corners);
            Orient(interior, false);
            contours_.push_back(std::move(interior));
        }
        AddWideStroke(corners, true);
        return;
    }
    // Draws only the outline when there is no fill, and also when the figure is flat, since a fill
    // would then add nothing.
    if (HasPen() && (flat || !Brush().solid)) {
        // The one-pixel outline alone: the pixels along every edge.
        if (corners.size() == 1) {
            AddBox(corners[0].x - 0.5, corners[0].y - 0.5, corners[0].x + 0.5, corners[0].y + 0.5);
            return;
        }
        for (size_t i = 0; i < corners.size(); ++i) {
            // Two corners need one segment, not the same one twice.
            if (corners.size() == 2 && i == 1) break;
            AddSegment(corners[i], corners[(i + 1) % corners.size()], 1, true);
        }
        return;
    }
    // Here HasPen is false, or the brush is solid on a figure that is not flat; without a solid
    // non-flat fill there is nothing left to draw.
    if (flat || !Brush().solid) return;
    // The interior through the corner pixels' centres, and the one-pixel pen's half pixel round it.
    ZOutlineContour filled = ContourOf(HasPen() ? GrowPolygon(corners, 0.5) : corners);
    Orient(filled, false);
    contours_.push_back(std::move(filled));
}

void ZOutlineSurface::Ellipse(const ZRect& rect) {
    const ZRect r = Normalized(rect);
    // The filled disc covers the rectangle's pixels, while the path ellipse runs through the edge
    // pixels' centres. Rect 0..3 gives cx = 2, fillRx = 2 (x 0 to 4) and pathRx = 1.5 (x 0.5 to
    // 3.5).
    const double cx = (r.left + r.right + 1) / 2.0, cy = (r.top + r.bottom + 1) / 2.0;
    const double fillRx = (r.right - r.left + 1) / 2.0, fillRy = (r.bottom - r.top + 1) / 2.0;
    const double pathRx = (r.right - r.left) / 2.0, pathRy = (r.bottom - r.top) / 2.0;
    if (WidePen()) {
        // A band of the pen's width centred on the ellipse through the edge pixels' centres.
        const double h = Pen().width / 2.0;
        if (Brush().solid) {
            // A solid brush fills the whole band's outer ellipse, so the inner part needs no
            // separate fill.
            AddDisc(cx, cy, pathRx + h, pathRy + h);
            return;
        }
        AddDisc(cx, cy, pathRx + h, pathRy + h);
        // When pathRx - h is zero or less, AddDisc drops the hole and the whole ellipse is filled.
        AddDisc(cx, cy, pathRx - h, pathRy - h, true);
        return;
    }
    if (Brush().solid) {
        AddDisc(cx, cy, fillRx, fillRy);
        return;
    }
    if (!HasPen()) return;
    // The one-pixel border of the filled ellipse.
    AddDisc(cx, cy, fillRx, fillRy);
    // The hole is one pixel inside. With fillRx or fillRy of 1 or less it vanishes, and the
    // outline becomes the full disc.
    AddDisc(cx, cy, fillRx - 1, fillRy - 1, true);
}
