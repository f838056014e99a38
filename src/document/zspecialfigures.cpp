/*
 * Builds the specialty stitch figures as point lists in a unit square and draws them through a
 * frame that places that square on a surface. BuildSpecialFigure clears and refills a vector of
 * ZFigurePoint, where each point's code says what to do with the point before it.
 * DrawSpecialFigure walks the list in order, mapping every point with ZFigureFrame::Map, and draws
 * a line, rectangle or ellipse spanned between consecutive mapped points, as plain pen lines or as
 * thread lines depending on the style. ZFigureFrame::OfBox gives the frame of an axis-aligned box.
 * OtherStitchItem hands out the fixed twenty-entry stitch list by one-based number.
 */
#include "document/zspecialfigures.h"

#include <algorithm>
#include <cmath>

#include "document/zthreadline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A move-to followed by a line-to, so each segment starts its own stroke and is never joined to
// whatever came before it.
void Stroke(std::vector<ZFigurePoint>& p, double x1, double y1, double x2, double y2) {
    p.push_back({x1, y1, kFigureMoveTo});
    p.push_back({x2, y2, kFigureLineTo});
}

// Five lines across the box at 0, 0.25 .. 1: horizontal ones, or vertical ones.
void FiveLines(std::vector<ZFigurePoint>& p, bool horizontal) {
    for (int i = 0; i <= 4; ++i) {
        const double t = i * 0.25;
        if (horizontal)
            Stroke(p, 0, t, 1, t);
        else
            Stroke(p, t, 0, t, 1);
    }
}

// A buttonhole fan: spokes from the corner to the points at 0, 22.5 .. 90 degrees, and the arc
// through their ends. (sx, sy) say which way the spokes run from the corner.
void Fan(std::vector<ZFigurePoint>& p, double cornerX, double cornerY, double sx, double sy) {
    for (int i = 0; i <= 4; ++i) {
        // Radians for a radius of 1: i = 0 ends at (cornerX + sx, cornerY) and i = 4 ends at
        // (cornerX, cornerY + sy), so every spoke stays inside the unit box.
        const double a = i * 22.5 * kPi / 180;
        Stroke(p, cornerX, cornerY, cornerX + sx * std::cos(a), cornerY + sy * std::sin(a));
    }
    // The arc in steps of 5.625 degrees: four chords between neighbouring spoke ends.
    for (int i = 0; i <= 16; ++i) {
        // i = 0 opens the arc with a move-to; every multiple of 4 lands on a spoke end, for
        // example i = 8 at 45 degrees, the end of the middle spoke.
        const double a = i * 5.625 * kPi / 180;
        p.push_back(
            {cornerX + sx * std::cos(a), cornerY + sy * std::sin(a), i == 0 ? kFigureMoveTo : kFigureLineTo});
    }
}

void Buttonhole(std::vector<ZFigurePoint>& p, int direction) {
    // Even directions give five parallel lines plus an edge across one side (10 right, 12 top, 14
    // left, 16 bottom). Odd directions give a fan from one corner (11 bottom-left, 13
    // bottom-right, 15 top-right, 17 top-left). Any other value adds nothing.
    switch (direction) {
        case 10:
            FiveLines(p, true);
            Stroke(p, 1, 0, 1, 1);
            break;
        case 11:
            Fan(p, 0, 1, 1, -1);
            break;
        case 12:
            FiveLines(p, false);
            Stroke(p, 0, 0, 1, 0);
            break;
        case 13:
            Fan(p, 1, 1, -1, -1);
            break;
        case 14:
            FiveLines(p, true);
            Stroke(p, 0, 0, 0, 1);
            break;
        case 15:
            Fan(p, 1, 0, -1, 1);
            break;
        case 16:
            FiveLines(p, false);
            Stroke(p, 0, 1, 1, 1);
            break;
        case 17:
            Fan(p, 0, 0, 1, 1);
            break;
        default:
            break;
    }
}

}  // namespace

void BuildSpecialFigure(int figureKind, int direction, std::vector<ZFigurePoint>& p) {
    // Because the list is cleared first, an unknown kind or direction leaves it empty rather than
    // holding an older figure.
    p.clear();
    switch (figureKind) {
        case kFigureKloster:
            // Directions 0 and 2 give horizontal lines and 1 and 3 give vertical ones; the stitch
            // list uses 0 and 1.
            if (direction >= 0 && direction <= 3) FiveLines(p, direction % 2 == 0);
            break;
        case kFigureFrenchKnot:
            // The move-to and the fill code span the middle third of the box, where the knot is
            // drawn as a filled ellipse.
            p.push_back({1.0 / 3, 1.0 / 3, kFigureMoveTo});
            p.push_back({2.0 / 3, 2.0 / 3, kFigureFillEllipse});
            break;
        case kFigureFourSided:
            p.push_back({0, 0, kFigureMoveTo});
            p.push_back({1, 1, kFigureRect});
            break;
        case kFigureEyelet: {
            // Sixteen border points, starting at the right middle and stepping a quarter side at a
            // time through the bottom, left and top. Point i joins the point at 22.5·i degrees on
            // a radius-0.2 circle: i = 0 runs from (1, 0.5) to (0.7, 0.5), and i = 4 from (0.5, 1)
            // to (0.5, 0.7).
            static constexpr double kBorder[16][2] = {
                {1, 0.5}, {1, 0.75}, {1, 1}, {0.75, 1}, {0.5, 1}, {0.25, 1}, {0, 1}, {0, 0.75},
                {0, 0.5}, {0, 0.25}, {0, 0}, {0.25, 0}, {0.5, 0}, {0.75, 0}, {1, 0}, {1, 0.25}};
            for (int i = 0; i < 16; ++i) {
                const double a = 22.5 * i * kPi / 180;
                Stroke(p, kBorder[i][0], kBorder[i][1], 0.5 + 0.2 * std::cos(a), 0.5 + 0.2 * std::sin(a));
            }
            break;
        }
        case kFigureDovesEye:
            // Four spokes run from the edge midpoints to the corners of a diamond 0.2 from the
            // centre. The diamond is then drawn as one stroke whose last point repeats the first,
            // closing it.
            Stroke(p, 0.5, 0, 0.5, 0.3);
            Stroke(p, 0, 0.5, 0.3, 0.5);
            Stroke(p, 0.5, 1, 0.5, 0.7);
            Stroke(p, 1, 0.5, 0.7, 0.5);
            p.push_back({0.5, 0.3, kFigureMoveTo});
            p.push_back({0.3, 0.5, kFigureLineTo});
            p.push_back({0.5, 0.7, kFigureLineTo});
            p.push_back({0.7, 0.5, kFigureLineTo});
            p.push_back({0.5, 0.3, kFigureLineTo});
            break;
        case kFigureWovenBar:
            if (direction < 0 || direction > 3) break;
            // Six lines at 0, 0.2 .. 1, each split into two segments with a gap from 0.45 to 0.55
            // across the middle. Even directions give vertical segments.
            for (int i = 0; i <= 5; ++i) {
                const double t = i * 0.2;
                for (const auto& [from, to] : {std::pair{0.0, 0.45}, std::pair{0.55, 1.0}}) {
                    if (direction % 2 == 0)
                        Stroke(p, t, from, t, to);
                    else
                        Stroke(p, from, t, to, t);
                }
            }
            break;
        case kFigurePicot:
            if (direction < 0 || direction > 3) break;
            // An ellipse outline 0.6 wide by 0.4 high for even directions, and 0.4 by 0.6 for odd
            // ones.
            if (direction % 2 == 0) {
                p.push_back({0.2, 0.3, kFigureMoveTo});
                p.push_back({0.8, 0.7, kFigureEllipse});
            } else {
                p.push_back({0.3, 0.2, kFigureMoveTo});
                p.push_back({0.7, 0.8, kFigureEllipse});
            }
            break;
        case kFigureButtonhole:
            Buttonhole(p, direction);
            break;
        default:
            break;
    }
}

ZFigureFrame ZFigureFrame::OfBox(const ZRect& box) {
    ZFigureFrame frame;
    // The origin is the box's top-left corner, and u and v span its width and height. For example,
    // box (10, 20, 30, 60) maps (1, 1) to (30, 60).
    frame.origin = ZPointF{double(box.left), double(box.top)};
    frame.u = ZPointF{double(box.right - box.left), 0};
    frame.v = ZPointF{0, double(box.bottom - box.top)};
    return frame;
}

namespace {

// Corners are rounded to the nearest pixel and ordered with min and max, so either corner may come
// first.
ZRect BoxOf(ZPointF a, ZPointF b) {
    return ZRect{int32_t(std::lround(std::min(a.x, b.x))), int32_t(std::lround(std::min(a.y, b.y))),
                 int32_t(std::lround(std::max(a.x, b.x))), int32_t(std::lround(std::max(a.y, b.y)))};
}

void FigureLine(ZDrawSurface& surface, ZPointF a, ZPointF b, const ZFigureStyle& style) {
    if (style.threadLines)
        DrawThreadLine(surface, style.pen, a, b);
    else
        surface.LineF(a, b);
}

}  // namespace

void DrawSpecialFigure(ZDrawSurface& surface, const std::vector<ZFigurePoint>& points,
                       const ZFigureFrame& frame, const ZFigureStyle& style) {
    ZPenBrushSaver saver(surface);
    // Widths of zero or below are raised to 1.
    const ZPen pen{style.pen, std::max(style.penWidth, 1), ZPenStyle::kSolid};
    surface.SetPen(pen);
    surface.SetBrush(ZBrush::None());
    ZPointF previous;
    for (const ZFigurePoint& point : points) {
        const ZPointF here = frame.Map(point.x, point.y);
        switch (point.code) {
            case kFigureLineTo:
                FigureLine(surface, previous, here, style);
                break;
            case kFigureRect:
            case kFigureFillRect: {
                const ZRect box = BoxOf(previous, here);
                // A filled shape gets a solid brush in the fill colour and is outlined with the
                // pen. The brush is then reset to none so that later outlines stay hollow.
                if (point.code == kFigureFillRect) {
                    surface.SetBrush(ZBrush::Solid(style.fill));
                    surface.Rectangle(box);
                    surface.SetBrush(ZBrush::None());
                } else if (style.threadLines) {
                    const ZPointF c[4] = {{double(box.left), double(box.top)},
                                          {double(box.right), double(box.top)},
                                          {double(box.right), double(box.bottom)},
                                          {double(box.left), double(box.bottom)}};
                    // Four thread lines around the corners; (i + 1) % 4 makes the last one close
                    // back to the top-left corner.
                    for (int i = 0; i < 4; ++i) DrawThreadLine(surface, style.pen, c[i], c[(i + 1) % 4]);
                } else {
                    surface.Rectangle(box);
                }
                break;
            }
            case kFigureEllipse:
            case kFigureFillEllipse: {
                const ZRect box = BoxOf(previous, here);
                if (point.code == kFigureFillEllipse) {
                    surface.SetBrush(ZBrush::Solid(style.fill));
                    surface.Ellipse(box);
                    surface.SetBrush(ZBrush::None());
                } else if (style.threadLines) {
                    // 72 chords of 5 degrees around the ellipse.
                    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
                    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
                    // The walk starts at angle 0, the ellipse's right end, and i = 72 reaches 360
                    // degrees, back at the start.
                    ZPointF last{cx + rx, cy};
                    for (int i = 1; i <= 72; ++i) {
                        const double a = i * 5.0 * kPi / 180;
                        const ZPointF next{cx + rx * std::cos(a), cy + ry * std::sin(a)};
                        DrawThreadLine(surface, style.pen, last, next);
                        last = next;
                    }
                } else {
                    surface.Ellipse(box);
                }
                break;
            }
            default:
                break;
        }
        // previous is updated after every point, move-to included, so each shape code spans from
        // the point just before it, while a move-to itself draws nothing.
        previous = here;
    }
}

namespace {

// Stitch categories of the "Other Stitch" list.
constexpr ZOtherStitchItem kItems[kOtherStitchItemCount] = {
    {"BackSth", 1, 1, 0, 0, 0, 100, false},
    {"FrnchKnt", 2, 4, kFigureFrenchKnot, 0, 0, 50, false},
    {"Klstr:", 3, 4, kFigureKloster, 1, 90, 100, true},
    {"Klstr:", 3, 4, kFigureKloster, 0, 0, 100, true},
    {"4-sided", 4, 4, kFigureFourSided, 0, 0, 100, false},
    {"A-EYElt", 5, 4, kFigureEyelet, 0, 0, 100, false},
    {"DovsEYE", 6, 4, kFigureDovesEye, 0, 0, 100, false},
    {"WvBar:", 7, 4, kFigureWovenBar, 1, 90, 100, true},
    {"WvBar:", 7, 4, kFigureWovenBar, 0, 0, 100, true},
    {"Picot:", 8, 4, kFigurePicot, 1, 90, 100, true},
    {"Picot:", 8, 4, kFigurePicot, 0, 0, 100, true},
    {"CutLine", 9, 1, 0, 0, 0, 20, false},
    {"BHE:", 10, 4, kFigureButtonhole, 13, 135, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 12, 90, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 11, 45, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 14, 180, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 10, 0, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 15, 225, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 16, 270, 100, true},
    {"BHE:", 10, 4, kFigureButtonhole, 17, 315, 100, true},
};

}  // namespace

const ZOtherStitchItem* OtherStitchItem(int item) {
    // Numbers are one-based: 1 gives kItems[0], 20 gives the last entry, and 0 or 21 give null.
    if (item < 1 || item > kOtherStitchItemCount) return nullptr;
    return &kItems[size_t(item - 1)];
}
