#pragma once
// The figures of the specialty stitches (Kloster block, French knot, four-sided stitch, Algerian
// eyelet, dove's eye, woven bar, picot, buttonhole edging) as point lists in unit-cell
// coordinates (x to the right, y downwards, 0 .. 1 across the shape's box). The chart view's
// shapes and the printed chart build them here and map them into a shape's box, so both show the
// same stitch. Also the "Other Stitch" choices that select them.
#include <cstdint>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zdrawsurface.h"

// What a figure point does with the point before it.
enum ZFigureCode : int32_t {
    kFigureMoveTo = -1,      // starts a new stroke here
    kFigureLineTo = 0,       // straight line from the previous point
    kFigureRect = 1,         // rectangle outline, the previous point the opposite corner
    kFigureFillRect = 2,     // filled rectangle
    kFigureEllipse = 3,      // ellipse outline in the rectangle spanned with the previous point
    kFigureFillEllipse = 4,  // filled ellipse
};

struct ZFigurePoint {
    double x = 0, y = 0;
    int32_t code = kFigureMoveTo;
    int32_t reserved = 0;
    double widthFactor = 1.0;
    bool operator==(const ZFigurePoint&) const = default;
};

enum ZSpecialFigureKind : int {
    kFigureKloster = 1,
    kFigureFrenchKnot = 2,
    kFigureFourSided = 3,
    kFigureEyelet = 4,
    kFigureDovesEye = 5,
    kFigureWovenBar = 6,
    kFigurePicot = 7,
    kFigureButtonhole = 8,
};

// The points of a figure kind in a direction (see each kind). An unknown kind or direction gives
// an empty list. The list is cleared first.
void BuildSpecialFigure(int figureKind, int direction, std::vector<ZFigurePoint>& points);

// Where a figure's unit square lies on a surface: a point (u, v) lands on origin + u U + v V.
struct ZFigureFrame {
    ZPointF origin;
    ZPointF u{1, 0};
    ZPointF v{0, 1};
    ZPointF Map(double x, double y) const {
        return ZPointF{origin.x + x * u.x + y * v.x, origin.y + x * u.y + y * v.y};
    }
    // The frame of an axis-aligned box (inclusive pixel edges: the far edge is right + 1).
    static ZFigureFrame OfBox(const ZRect& box);
};

// How figure lines are drawn: plain lines of the pen, or strands (the real view's thread line).
struct ZFigureStyle {
    ZColour pen = 0;
    int32_t penWidth = 1;
    ZColour fill = 0xFFFFFF;
    bool threadLines = false;
};

// Draws the figure in the frame: strokes, rectangle and ellipse outlines in the pen (in thread
// mode as thread lines: a rectangle as four of them, an ellipse as 72 chords of 5 degrees), and
// the filled parts in the fill colour outlined with the pen.
void DrawSpecialFigure(ZDrawSurface& surface, const std::vector<ZFigurePoint>& points,
                       const ZFigureFrame& frame, const ZFigureStyle& style);

// One entry of the "Other Stitch" list, in its order.
struct ZOtherStitchItem {
    const char* text;    // list text; items with a direction end in an arrow (arrowAngle)
    int32_t category;    // stitch category of the shapes it draws (1 .. 10)
    int32_t shapeKind;   // 1 line segment, 4 figure
    int32_t figureKind;  // 0 for none
    int32_t direction;
    int32_t angle;     // degrees, shown to the user
    int32_t gridStep;  // point grid step in back-stitch units (200 a cell)
    bool hasArrow;
};
inline constexpr int kOtherStitchItemCount = 20;
// Item 1 .. 20; null for any other number.
const ZOtherStitchItem* OtherStitchItem(int item);
