/*
 * Paints shapes onto a draw surface, turning shape coordinates into window pixels through a
 * transform, rounded and clamped. DrawShapeSet skips shapes whose widened window box misses the
 * area and passes the rest to DrawShape. DrawShape picks colour and pen width, then draws by shape
 * kind, saving and restoring the surface's pen and brush. Lines and figure strokes follow the
 * shape's line style: thread lines in thread mode, dash patterns, decorated lines or a plain pen.
 * Handles, the rubber band and the selection band are drawn as small squares and dotted frames.
 */
#include "render/zshapepaint.h"

#include <algorithm>
#include <cmath>

#include "document/zspecialfigures.h"
#include "document/zthreadline.h"

namespace {

constexpr ZColour kHighlightRed = 0x0000FF;
constexpr double kFarPixel = 1e7;  // far beyond any window; keeps conversions to int defined

// Used before every rounding or int32_t cast, so a huge transformed coordinate becomes ±1e7 rather
// than an undefined conversion.
double Clamp(double v) {
    return std::clamp(v, -kFarPixel, kFarPixel);
}

// Window points come out as whole pixels, so the casts in RectOf and the marker and handle code
// lose nothing.
ZPointF ToWindow(const ZShapeTransform& t, ZPointF p) {
    const ZPointF w = t.ToWindow(p);
    return ZPointF{std::round(Clamp(w.x)), std::round(Clamp(w.y))};
}

ZPointF Lerp(ZPointF a, ZPointF b, double t) {
    return ZPointF{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
ZPointF Add(ZPointF a, ZPointF b) {
    return ZPointF{a.x + b.x, a.y + b.y};
}
ZPointF Sub(ZPointF a, ZPointF b) {
    return ZPointF{a.x - b.x, a.y - b.y};
}

// A zero or negative width still draws a one-pixel line.
void PenLine(ZDrawSurface& surface, ZColour colour, int32_t width, ZPointF a, ZPointF b) {
    surface.SetPen(ZPen{colour, std::max(1, width), ZPenStyle::kSolid});
    surface.LineF(a, b);
}

// Accepts the two corners in either order.
ZRect RectOf(ZPointF a, ZPointF b) {
    return ZRect{int32_t(std::min(a.x, b.x)), int32_t(std::min(a.y, b.y)), int32_t(std::max(a.x, b.x)),
                 int32_t(std::max(a.y, b.y))};
}

void DrawLineShape(ZDrawSurface& surface, const ZShape& shape, ZPointF from, ZPointF to, ZColour colour,
                   int32_t width, const ZShapePaintOptions& options) {
    // Thread mode swaps the line style for a thread line, but shapes marked plain and highlighted
    // shapes keep their pen drawing.
    if (options.threadMode && (shape.styleBits & kStylePlain) == 0 && shape.highlighted == 0) {
        DrawThreadLine(surface, colour, from, to);
        return;
    }
    switch (shape.lineStyle) {
        case kShapeLineDash:
            surface.SetPen(ZPen{colour, width, ZPenStyle::kSolid});
            // The pen is set first because the dash runs are drawn with the surface's current pen;
            // patternA gives the bits and patternB the last bit of the period.
            DrawDashPatternLine(surface, from, to, width, uint32_t(shape.patternA), shape.patternB);
            break;
        case kShapeLineDecorated:
            DrawDecoratedLine(surface, from, to, colour, width,
                              int32_t(std::clamp(shape.lineWidth, 0.0, 64.0)), shape.patternA);
            break;
        default:
            PenLine(surface, colour, width, from, to);
            break;
    }
}

// The origin goes through the full transform, but the u and v axes are only scaled, since they are
// directions and take no offset.
void DrawFigureShape(ZDrawSurface& surface, const ZShape& shape, const ZShapeTransform& t, ZColour colour,
                     int32_t width, const ZShapePaintOptions& options) {
    ZFigureFrame frame;
    frame.origin = ToWindow(t, ZPointF{shape.frame.ox, shape.frame.oy});
    frame.u = ZPointF{Clamp(shape.frame.ux * t.scaleX), Clamp(shape.frame.uy * t.scaleY)};
    frame.v = ZPointF{Clamp(shape.frame.vx * t.scaleX), Clamp(shape.frame.vy * t.scaleY)};
    ZFigureStyle style;
    style.pen = colour;
    style.penWidth = width;
    style.fill = shape.highlighted != 0 ? colour : shape.fillColour;
    style.threadLines = options.threadMode && (shape.styleBits & kStylePlain) == 0 && shape.highlighted == 0;
    // One call draws the whole figure when no line style needs applying per stroke.
    if (style.threadLines || shape.highlighted != 0 || shape.lineStyle == kShapeLineSolid) {
        DrawSpecialFigure(surface, shape.points, frame, style);
        return;
    }
    // Straight strokes follow the shape's line style as a back stitch does; rectangles and
    // ellipses are drawn by the figure drawing one by one.
    const ZFigurePoint* previous = nullptr;
    // A MoveTo only sets the previous point; any code other than LineTo or MoveTo is drawn as a
    // two-point figure that starts with a MoveTo at the previous point.
    for (const ZFigurePoint& point : shape.points) {
        if (previous != nullptr && point.code == kFigureLineTo) {
            DrawLineShape(surface, shape, frame.Map(previous->x, previous->y), frame.Map(point.x, point.y),
                          colour, width, options);
        } else if (previous != nullptr && point.code != kFigureMoveTo) {
            const std::vector<ZFigurePoint> part = {
                ZFigurePoint{previous->x, previous->y, kFigureMoveTo, 0, 1.0}, point};
            DrawSpecialFigure(surface, part, frame, style);
        }
        previous = &point;
    }
}

}  // namespace

int32_t ShapePenWidth(const ZShape& shape, const ZShapePaintOptions& options) {
    // A set width is rounded and kept in 1..64: 0.4 rounds to 0 and becomes 1, 100 becomes 64.
    // Zero or negative means the automatic pen.
    if (shape.lineWidth > 0) return int32_t(std::clamp(std::lround(shape.lineWidth), 1L, 64L));
    return options.wideAutoPen ? 2 : 1;
}

void DrawShape(ZDrawSurface& surface, const ZShape& shape, const ZShapeTransform& transform,
               const ZShapePaintOptions& options) {
    ZPenBrushSaver saver(surface);
    const bool highlighted = shape.highlighted != 0;
    const ZColour colour = highlighted ? kHighlightRed : shape.penColour;
    // Highlighted shapes ignore their own width and colour: one-pixel red.
    const int32_t width = highlighted ? 1 : ShapePenWidth(shape, options);
    switch (shape.kind) {
        case kShapeLine:
            DrawLineShape(surface, shape, ToWindow(transform, shape.Start()),
                          ToWindow(transform, shape.End()), colour, width, options);
            break;
        case kShapeFigure:
            DrawFigureShape(surface, shape, transform, colour, width, options);
            break;
        case kShapeMarker: {
            const ZPointF at = ToWindow(transform, shape.Start());
            surface.SetPen(ZPen{colour, 1, ZPenStyle::kSolid});
            surface.SetBrush(ZBrush::None());
            // A fixed box from 5 pixels before the point to 4 after: a marker at (100, 50) gives
            // (95, 45, 104, 54), whatever the scale.
            surface.Rectangle(
                ZRect{int32_t(at.x) - 5, int32_t(at.y) - 5, int32_t(at.x) + 4, int32_t(at.y) + 4});
            break;
        }
        case kShapeBoxPlain:
        case kShapeBox:
        case kShapeEllipse: {
            // The box spans the corners the shape maps from unit points (0, 0) and (1, 1);
            // ellipses stay unfilled, both box kinds are filled with the fill colour.
            const ZRect box =
                RectOf(ToWindow(transform, shape.MapPoint(0, 0)), ToWindow(transform, shape.MapPoint(1, 1)));
            surface.SetPen(ZPen{colour, width, ZPenStyle::kSolid});
            if (shape.kind == kShapeEllipse) {
                surface.SetBrush(ZBrush::None());
                surface.Ellipse(box);
            } else {
                surface.SetBrush(ZBrush::Solid(shape.fillColour));
                surface.Rectangle(box);
            }
            break;
        }
        default: {
            // Groups and polylines are not made by the chart's tools; their box shows where they are.
            const ZRect box =
                RectOf(ToWindow(transform, shape.MapPoint(0, 0)), ToWindow(transform, shape.MapPoint(1, 1)));
            surface.FrameRect(box, colour);
            break;
        }
    }
}

void DrawShapeSet(ZDrawSurface& surface, const ZShapeSet& set, const ZShapeTransform& transform,
                  const ZShapePaintOptions& options, const ZRect& area) {
    for (const ZShape& shape : set.Shapes()) {
        const ZBoxF box = WindowBox(shape, transform);
        // The test is done in window pixels, so the margin is the same at every magnification.
        const double margin = 8;  // pen widths and handles reach a little beyond the frame
        if (box.right + margin < area.left || box.left - margin > area.right ||
            box.bottom + margin < area.top || box.top - margin > area.bottom)
            continue;
        DrawShape(surface, shape, transform, options);
    }
}

void DrawShapeHandles(ZDrawSurface& surface, const std::vector<ZShapeHandle>& handles,
                      const ZShapeTransform& transform) {
    ZPenBrushSaver saver(surface);
    surface.SetPen(ZPen{0xFFFFFF, 1, ZPenStyle::kSolid});
    surface.SetBrush(ZBrush::Solid(0x000000));
    for (const ZShapeHandle& handle : handles) {
        const ZPointF at = ToWindow(transform, handle.at);
        const int32_t x = int32_t(at.x), y = int32_t(at.y);
        // A 7-pixel square centred on the handle, white pen over black fill.
        surface.Rectangle(ZRect{x - 3, y - 3, x + 3, y + 3});
    }
}

void DrawRubberBandShape(ZDrawSurface& surface, const ZShape& shape, const ZShapeTransform& transform,
                         const ZShapePaintOptions& options) {
    DrawShape(surface, shape, transform, options);
    ZPenBrushSaver saver(surface);
    // The frame is drawn after the shape, 2 pixels outside its window box.
    const ZBoxF box = WindowBox(shape, transform);
    surface.SetPen(ZPen{0x000000, 1, ZPenStyle::kDot});
    surface.SetBrush(ZBrush::None());
    surface.Rectangle(ZRect{int32_t(Clamp(box.left)) - 2, int32_t(Clamp(box.top)) - 2,
                            int32_t(Clamp(box.right)) + 2, int32_t(Clamp(box.bottom)) + 2});
}

void DrawSelectionBand(ZDrawSurface& surface, const ZBoxF& band) {
    ZPenBrushSaver saver(surface);
    surface.SetPen(ZPen{0x000000, 1, ZPenStyle::kDot});
    surface.SetBrush(ZBrush::None());
    surface.Rectangle(ZRect{int32_t(Clamp(band.left)), int32_t(Clamp(band.top)), int32_t(Clamp(band.right)),
                            int32_t(Clamp(band.bottom))});
}

void DrawDashPatternLine(ZDrawSurface& surface, ZPointF from, ZPointF to, int32_t penWidth, uint32_t bits,
                         int32_t lastBit) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // With no bits or no length the line is drawn solid with the pen the caller set.
    if (bits == 0 || length == 0) {
        surface.LineF(from, to);
        return;
    }
    // The pattern repeats every lastBit + 1 steps; step i is drawn when bit (i mod period) is set.
    const int32_t period = std::clamp(lastBit, 0, 31) + 1;
    const double step = std::max(1, penWidth);
    // Step i covers the pixels from i x step on; the remainder after the last whole step counts as
    // one more step.
    const int64_t whole = std::min<int64_t>(int64_t(length / step), int64_t(1) << 20);
    // The whole steps are capped at 2^20 to bound the loop. Length 10, pen 3: step 3, whole 3, and
    // the remaining pixel makes count 4.
    const int64_t count = whole + (length > double(whole) * step ? 1 : 0);
    auto on = [&](int64_t i) { return ((bits >> (i % period)) & 1u) != 0; };
    auto point = [&](double d) { return Lerp(from, to, std::clamp(d, 0.0, length) / length); };
    // Runs of drawn steps become one line each, ending on the run's last pixel.
    for (int64_t i = 0; i < count;) {
        if (!on(i)) {
            ++i;
            continue;
        }
        // Consecutive drawn steps merge into one line: with bits 0b0011 and period 4, steps 0 and
        // 1 become one line from 0 to 5.
        int64_t j = i;
        while (j + 1 < count && on(j + 1)) ++j;
        const double start = double(i) * step;
        // Ends one pixel before the next step starts. With bits 0b0101, length 10 and pen 3, the
        // lines are 0 to 2 and 6 to 8; point clamps the ends to the line.
        const double end = std::max(start, double(j + 1) * step - 1);
        surface.LineF(point(start), point(end));
        i = j + 1;
    }
}

void DrawDecoratedLine(ZDrawSurface& surface, ZPointF s, ZPointF e, ZColour colour, int32_t penWidth,
                       int32_t shapeWidth, int32_t style) {
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    const double g = 2.0 * std::max(1, penWidth);
    // Segments are about twice the pen width long, kept within 1..65536. A zero-length line still
    // gives one segment, with zero step and offset.
    const int64_t n = std::clamp<int64_t>(int64_t(length / g), 1, 1 << 16);
    const ZPointF step{(e.x - s.x) / double(n), (e.y - s.y) / double(n)};
    // h is half a step turned a quarter turn. From (0, 0) to (20, 0) with pen 1: n is 10, step is
    // (2, 0) and h is (0, -1).
    const ZPointF h{step.y / 2, -step.x / 2};
    const ZPointF mh{-h.x, -h.y};
    // Decorations are one pixel wide unless a width is given: only styles 7 to 9 and the default
    // pass one.
    auto line = [&](ZPointF a, ZPointF b, int32_t width = 1) { PenLine(surface, colour, width, a, b); };
    auto at = [&](int64_t i) { return ZPointF{s.x + step.x * double(i), s.y + step.y * double(i)}; };
    switch (style) {
        // A zigzag with a peak offset by h at each segment's middle; style 2 adds the mirrored
        // zigzag on the other side.
        case 1:
        case 2:
            for (int64_t i = 0; i < n; ++i) {
                const ZPointF p = at(i), q = at(i + 1);
                const ZPointF mid = Add(Lerp(p, q, 0.5), h);
                line(p, mid);
                line(mid, q);
                if (style == 2) {
                    const ZPointF mirror = Add(Lerp(p, q, 0.5), mh);
                    line(p, mirror);
                    line(mirror, q);
                }
            }
            break;
        // The line with a cross tick through each segment's middle.
        case 3:
            line(s, e);
            for (int64_t i = 0; i < n; ++i) {
                const ZPointF m = Lerp(at(i), at(i + 1), 0.5);
                line(Add(m, h), Sub(m, h));
            }
            break;
        // Slanted strokes, one per segment, from one side of its start to the other side of its
        // end.
        case 4:
            for (int64_t i = 0; i < n; ++i) line(Add(at(i), h), Sub(at(i + 1), h));
            break;
        // Two parallels offset by h on either side; style 6 adds the centre line.
        case 5:
        case 6:
            if (style == 6) line(s, e);
            line(Add(s, h), Add(e, h));
            line(Sub(s, h), Sub(e, h));
            break;
        case 7:
        // Parallels a quarter and half the shape width thick: width 12 gives 3 and 6. Style 7 puts
        // the thin one on the +h side, style 8 the thick one.
        case 8: {
            const int32_t thin = std::max(1, int32_t(0.25 * shapeWidth)),
                          thick = std::max(2, int32_t(0.5 * shapeWidth));
            line(Add(s, h), Add(e, h), style == 7 ? thin : thick);
            line(Sub(s, h), Sub(e, h), style == 7 ? thick : thin);
            break;
        }
        // A centre line about a third of the shape width with sides about a sixth: width 12 gives
        // 4 and 2.
        case 9:
            line(s, e, std::max(2, int32_t(0.34 * shapeWidth)));
            line(Add(s, h), Add(e, h), std::max(1, int32_t(0.17 * shapeWidth)));
            line(Sub(s, h), Sub(e, h), std::max(1, int32_t(0.17 * shapeWidth)));
            break;
        // Chevrons: each segment's end joins both sides of its start.
        case 10:
            for (int64_t i = 0; i < n; ++i) {
                const ZPointF p = at(i), q = at(i + 1);
                line(q, Add(p, h));
                line(q, Sub(p, h));
            }
            break;
        // The line with an X over each segment.
        case 11:
            line(s, e);
            for (int64_t i = 0; i < n; ++i) {
                const ZPointF p = at(i), q = at(i + 1);
                line(Add(p, h), Sub(q, h));
                line(Sub(p, h), Add(q, h));
            }
            break;
        // Cross ticks at both ends of each segment.
        case 12:
            for (int64_t i = 0; i < n; ++i) {
                const ZPointF p = at(i), q = at(i + 1);
                line(Add(p, h), Sub(p, h));
                line(Sub(q, h), Add(q, h));
            }
            break;
        // Any other style draws a plain line at the pen width.
        default:
            line(s, e, penWidth);
            break;
    }
}
