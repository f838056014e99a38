/*
 * Measures how far a window point lies from what each shape draws, and uses that to pick shapes
 * and their grab handles. Every position goes through the shape's MapPoint (frame units to
 * back-stitch units) and then the transform's ToWindow, so all distances and tolerances are in
 * window pixels. ShapeDistance chooses a segment, ellipse, box or figure measure by kind, and
 * HitTestShapes screens each shape with its widened window box before measuring. SelectionHandles
 * stores handle positions in back-stitch units and HitHandle maps them with the transform only
 * when testing, so a handle list holds the shape positions of the moment it was built.
 */
#include "document/zshapehit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Starting value of every search: any real distance is smaller, so the first candidate always
// replaces it.
constexpr double kFar = std::numeric_limits<double>::max();
// The ellipse outline is measured as a 36-sided polygon, 10 degrees a side, so distances between
// its vertices are slightly off from the true curve.
constexpr int kEllipseChords = 36;

// Projects p onto the line through a and b and clamps the parameter to the segment, so points past
// an end measure to that end. Example: a=(0,0), b=(10,0), p=(15,3) gives t=1.5, clamped to 1, and
// a distance of hypot(5,3), about 5.83.
double SegmentDistance(ZPointF p, ZPointF a, ZPointF b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // A zero-length segment would divide by zero; t=0 then measures to a.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance to the outline of the parallelogram a, b, c, d (in drawing order), 0 inside when filled.
double QuadDistance(ZPointF p, const ZPointF (&q)[4], bool filled) {
    double best = kFar;
    // The (i + 1) % 4 wraps the last corner back to the first, closing the outline.
    for (int i = 0; i < 4; ++i) best = std::min(best, SegmentDistance(p, q[i], q[(i + 1) % 4]));
    if (filled) {
        // Inside when the point is on the same side of all four edges.
        int sign = 0;
        bool inside = true;
        // The first non-zero cross product fixes the side; a zero one (p on an edge's line) never
        // breaks the test, so either winding works. Example: square (0,0),(10,0),(10,10),(0,10)
        // and p=(5,5) give four positive products, so inside.
        for (int i = 0; i < 4 && inside; ++i) {
            const ZPointF a = q[i], b = q[(i + 1) % 4];
            const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            if (s != 0 && sign != 0 && s != sign) inside = false;
            if (s != 0) sign = s;
        }
        if (inside) return 0;
    }
    return best;
}

// Distance to the ellipse inscribed in the frame box spanned by unit points (x0, y0)-(x1, y1).
double EllipseDistance(const ZShape& shape, const ZShapeTransform& t, ZPointF p, double x0, double y0,
                       double x1, double y1, bool filled) {
    // Centre and radii in frame units; the whole-shape ellipse passes the unit box 0..1, so
    // cx=cy=0.5 and rx=ry=0.5.
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    double best = kFar;
    // The walk starts at angle 0 and the loop runs up to i = kEllipseChords, whose angle 2π comes
    // back to the start and closes the outline.
    ZPointF previous = t.ToWindow(shape.MapPoint(cx + rx, cy));
    for (int i = 1; i <= kEllipseChords; ++i) {
        const double a = 2 * M_PI * i / kEllipseChords;
        const ZPointF next = t.ToWindow(shape.MapPoint(cx + rx * std::cos(a), cy + ry * std::sin(a)));
        best = std::min(best, SegmentDistance(p, previous, next));
        previous = next;
    }
    // A zero radius would divide by zero below; a flat ellipse then counts only by its outline.
    if (filled && rx != 0 && ry != 0) {
        const ZPointF u = t.ToUnits(p);
        // Back into the frame's unit coordinates (the chart's frames are axis-aligned boxes).
        const double fx = shape.frame.ux != 0 ? (u.x - shape.frame.ox) / shape.frame.ux : 0;
        const double fy = shape.frame.vy != 0 ? (u.y - shape.frame.oy) / shape.frame.vy : 0;
        // Normalised so that the ellipse becomes the unit circle. Example: cx=0.5, rx=0.5 and
        // fx=0.75 give nx=0.5; with ny=0 that is inside, so the distance is 0.
        const double nx = (fx - cx) / rx, ny = (fy - cy) / ry;
        if (nx * nx + ny * ny <= 1) return 0;
    }
    return best;
}

double BoxDistance(const ZShape& shape, const ZShapeTransform& t, ZPointF p, double x0, double y0, double x1,
                   double y1, bool filled) {
    // Corners in order around the box, so QuadDistance's edges follow its perimeter even when the
    // frame is sheared into a parallelogram.
    const ZPointF q[4] = {t.ToWindow(shape.MapPoint(x0, y0)), t.ToWindow(shape.MapPoint(x1, y0)),
                          t.ToWindow(shape.MapPoint(x1, y1)), t.ToWindow(shape.MapPoint(x0, y1))};
    return QuadDistance(p, q, filled);
}

double FigureDistance(const ZShape& shape, const ZShapeTransform& t, ZPointF p) {
    double best = kFar;
    const ZFigurePoint* previous = nullptr;
    // Each point after the first pairs with the one before it, and the later point's code decides
    // what the pair draws; codes not listed add nothing.
    for (const ZFigurePoint& fp : shape.points) {
        if (previous != nullptr) {
            switch (fp.code) {
                case kFigureLineTo:
                    best = std::min(best,
                                    SegmentDistance(p, t.ToWindow(shape.MapPoint(previous->x, previous->y)),
                                                    t.ToWindow(shape.MapPoint(fp.x, fp.y))));
                    break;
                case kFigureRect:
                case kFigureFillRect:
                    best = std::min(best, BoxDistance(shape, t, p, previous->x, previous->y, fp.x, fp.y,
                                                      fp.code == kFigureFillRect));
                    break;
                case kFigureEllipse:
                case kFigureFillEllipse:
                    best = std::min(
                        best, EllipseDistance(shape, t, p, std::min(previous->x, fp.x),
                                              std::min(previous->y, fp.y), std::max(previous->x, fp.x),
                                              std::max(previous->y, fp.y), fp.code == kFigureFillEllipse));
                    break;
                default:
                    break;
            }
        }
        // Updated for every point, whatever its code, so each part starts at the point just before
        // it.
        previous = &fp;
    }
    // A figure without points is grabbed by its box.
    if (shape.points.empty()) best = BoxDistance(shape, t, p, 0, 0, 1, 1, false);
    // A figure whose points draw nothing (a single point, or only unlisted codes) stays at kFar,
    // so HitTestShapes never picks it.
    return best;
}

}  // namespace

// Maps two opposite corners of the bounds; min and max reorder them, which a negative scale would
// swap.
ZBoxF WindowBox(const ZShape& shape, const ZShapeTransform& transform) {
    const ZBoxF box = shape.Bounds();
    const ZPointF a = transform.ToWindow(ZPointF{box.left, box.top});
    const ZPointF b = transform.ToWindow(ZPointF{box.right, box.bottom});
    return ZBoxF{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double ShapeDistance(const ZShape& shape, const ZShapeTransform& transform, ZPointF window) {
    switch (shape.kind) {
        case kShapeLine:
            return SegmentDistance(window, transform.ToWindow(shape.Start()),
                                   transform.ToWindow(shape.End()));
        case kShapeMarker: {
            const ZPointF at = transform.ToWindow(shape.Start());
            return std::hypot(window.x - at.x, window.y - at.y);
        }
        case kShapeFigure:
            return FigureDistance(shape, transform, window);
        case kShapeEllipse:
            // The ellipse kind counts only its outline, while the box kind below is filled and
            // gives 0 anywhere inside.
            return EllipseDistance(shape, transform, window, 0, 0, 1, 1, false);
        case kShapeBox:
            return BoxDistance(shape, transform, window, 0, 0, 1, 1, true);
        default:
            return BoxDistance(shape, transform, window, 0, 0, 1, 1, false);
    }
}

// Shapes are tried in set order and the comparison is strict, so of two shapes at the same
// distance the earlier one wins.
int32_t HitTestShapes(const ZShapeSet& set, const ZShapeTransform& transform, ZPointF window,
                      double tolerance, double* distance) {
    int32_t best = -1;
    double bestDistance = kFar;
    for (size_t i = 0; i < set.Count(); ++i) {
        const ZShape& shape = set.At(i);
        ZBoxF box = WindowBox(shape, transform);
        // The screening box grows by at least kHitBoxMargin even when the tolerance is smaller.
        // Example: tolerance 4 makes a margin of 4, so a point 3 pixels outside the box is still
        // measured.
        const double margin = std::max(kHitBoxMargin, tolerance);
        box = ZBoxF{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
        if (!box.Contains(window.x, window.y)) continue;
        const double d = ShapeDistance(shape, transform, window);
        if (d < bestDistance) {
            bestDistance = d;
            best = int32_t(i);
        }
    }
    // Only the nearest screened shape is checked against the tolerance, and `distance` is written
    // only on a hit.
    if (best < 0 || bestDistance > tolerance) return -1;
    if (distance != nullptr) *distance = bestDistance;
    return best;
}

std::vector<ZShapeHandle> SelectionHandles(const ZShapeSet& set) {
    std::vector<ZShapeHandle> handles;
    for (size_t i = 0; i < set.Count(); ++i) {
        const ZShape& shape = set.At(i);
        if (shape.selected == 0) continue;
        // A line gets two handles, hx 0 for its start and 1 for its end; every other kind gets
        // eight on its frame.
        if (shape.kind == kShapeLine) {
            handles.push_back(ZShapeHandle{int32_t(i), ZHandleKind::kLineStart, 0, 0, shape.Start()});
            handles.push_back(ZShapeHandle{int32_t(i), ZHandleKind::kLineEnd, 1, 0, shape.End()});
            continue;
        }
        // Corners and edge middles in order around the unit frame from (0,0); MapPoint places
        // them, so they follow a sheared frame.
        static constexpr double kPlaces[8][2] = {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5},
                                                 {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}};
        for (const auto& place : kPlaces)
            handles.push_back(ZShapeHandle{int32_t(i), ZHandleKind::kBox, place[0], place[1],
                                           shape.MapPoint(place[0], place[1])});
    }
    return handles;
}

int32_t HitHandle(const std::vector<ZShapeHandle>& handles, const ZShapeTransform& transform, ZPointF window,
                  double tolerance) {
    int32_t best = -1;
    double bestDistance = tolerance;
    for (size_t i = 0; i < handles.size(); ++i) {
        const ZPointF at = transform.ToWindow(handles[i].at);
        // Largest axis offset, so the grab area is a square rather than a circle. Example: offsets
        // 3 and 1 give 3, a hit with tolerance 4.
        const double d = std::max(std::fabs(window.x - at.x), std::fabs(window.y - at.y));
        // Starting the bound at the tolerance rejects every handle beyond it; with <= a later
        // handle at an equal distance replaces an earlier one.
        if (d <= bestDistance) {
            bestDistance = d;
            best = int32_t(i);
        }
    }
    return best;
}

int32_t ShapeEndingAt(const ZShapeSet& set, ZPointF point, int32_t skipPosition) {
    // Ends are compared in back-stitch units, so this margin only absorbs rounding and does not
    // depend on zoom.
    constexpr double kSame = 1e-6;
    for (size_t i = 0; i < set.Count(); ++i) {
        // Lets a line being edited ignore itself when looking for a line joined at its own end.
        if (int32_t(i) == skipPosition) continue;
        const ZShape& shape = set.At(i);
        if (shape.kind != kShapeLine) continue;
        for (const ZPointF end : {shape.Start(), shape.End()})
            if (std::fabs(end.x - point.x) < kSame && std::fabs(end.y - point.y) < kSame) return shape.key;
    }
    // 0 stands for no line, which does not clash with keys that Append gives out, since the
    // counter starts at 1.
    return 0;
}
