/*
 * Geometry and style helpers for ZShape, all working on its frame of an origin plus two axes. The
 * constructors build the frame from points, MapPoint and Bounds read it, and MoveBy shifts it for
 * a shape and, recursively, for every shape nested in its subset.
 */
#include "document/zshape.h"

#include <algorithm>
#include <cmath>

void ZBoxF::Unite(const ZBoxF& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

ZShape ZShape::MakeLine(ZPointF start, ZPointF end) {
    ZShape shape;
    shape.kind = kShapeLine;
    // U runs from start to end and V stays zero, so MapPoint(1, y) is the end point for any y.
    shape.frame = ZShapeFrame{start.x, start.y, end.x - start.x, end.y - start.y, 0, 0};
    return shape;
}

ZShape ZShape::MakeBox(int32_t kind, ZPointF a, ZPointF b) {
    ZShape shape;
    shape.kind = kind;
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    // Example: corners (300, 100) and (100, 400) give origin (100, 100), U (200, 0) and V (0,
    // 300).
    shape.frame = ZShapeFrame{left, top, std::fabs(b.x - a.x), 0, 0, std::fabs(b.y - a.y)};
    return shape;
}

ZPointF ZShape::MapPoint(double x, double y) const {
    return ZPointF{frame.ox + x * frame.ux + y * frame.vx, frame.oy + x * frame.uy + y * frame.vy};
}

ZBoxF ZShape::Bounds() const {
    // All four corners are mapped because a line's U can point up or left, so the origin is not
    // always the top-left corner.
    const ZPointF corners[4] = {MapPoint(0, 0), MapPoint(1, 0), MapPoint(0, 1), MapPoint(1, 1)};
    ZBoxF box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const ZPointF& p : corners) box.Unite(ZBoxF{p.x, p.y, p.x, p.y});
    return box;
}

void ZShape::MoveBy(double dx, double dy) {
    frame.ox += dx;
    frame.oy += dy;
    for (ZShape& child : subSet) child.MoveBy(dx, dy);
}

void ZShape::CopyStyleFrom(const ZShape& style) {
    category = style.category;
    // Only the low four style bits are taken from the style; the higher bits stay the shape's own.
    styleBits = (styleBits & ~0x0F) | (style.styleBits & 0x0F);
    penColour = style.penColour;
    lineStyle = style.lineStyle;
    patternA = style.patternA;
    patternB = style.patternB;
    lineWidth = style.lineWidth;
    fillColour = style.fillColour;
}

int32_t ZShape::EffectivePartFlags() const {
    // Bits are only added, never cleared: a flag already set for a part that is now empty stays
    // set.
    int32_t flags = partFlags;
    if (!text1.empty()) flags |= kPartText1;
    if (!text2.empty()) flags |= kPartText2;
    if (!raw.empty()) flags |= kPartRaw;
    if (!subSet.empty()) flags |= kPartSubSet;
    if (!points.empty()) flags |= kPartPoints;
    if (!points2.empty()) flags |= kPartPoints2;
    return flags;
}

bool ZShape::Finite() const {
    const double values[] = {frame.ox, frame.oy, frame.ux, frame.uy, frame.vx, frame.vy, lineWidth};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    for (const auto* list : {&points, &points2})
        for (const ZFigurePoint& p : *list)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.widthFactor)) return false;
    // Nested shapes are checked recursively.
    for (const ZShape& child : subSet)
        if (!child.Finite()) return false;
    return true;
}
