/*
 * Paints the toolbar pictures as vector drawings and bakes them into sheets in the layout
 * ZQtPictureStore reads. DrawToolIcon draws one ZToolIcon from a shared palette and small shape
 * helpers. kPlaces says on which sheet, column and row each icon goes. MakeToolSheet draws every
 * icon of one sheet into its cell and derives a black-and-white mask from the picture's alpha,
 * which it puts in the cell one pitch to the right. The two store makers package these sheets.
 */
#include "uilang/qt/ztoolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>

#include "uilang/ztoolbar.h"

namespace {

// One palette for every picture, so the set reads as a family.
const QColor kInk(43, 47, 58);
const QColor kPaper(255, 255, 255);
const QColor kBlue(61, 111, 208);
const QColor kLightBlue(170, 200, 245);
const QColor kYellow(242, 194, 48);
const QColor kWood(232, 192, 138);
const QColor kMetal(154, 163, 173);
const QColor kRed(208, 64, 64);
const QColor kGreen(58, 154, 74);
const QColor kPink(240, 150, 170);
const QColor kThread(196, 40, 72);
const QColor kGrid(150, 160, 176);

// Entries read as icon, sheet, column and row, as MakeToolSheet uses them. Sheet 1 holds 2 columns
// by 26 rows and sheet 2 holds 4 columns by 17. Pictures use only odd columns, because each even
// column holds the masks of the column before it.
const ZToolIconPlace kPlaces[] = {
    {ZToolIcon::kNew, 1, 1, 1},
    {ZToolIcon::kOpen, 1, 1, 4},
    {ZToolIcon::kSave, 1, 1, 7},
    {ZToolIcon::kSelect, 1, 1, 8},
    {ZToolIcon::kPencil, 1, 1, 9},
    {ZToolIcon::kLine, 1, 1, 10},
    {ZToolIcon::kBoxFill, 1, 1, 11},
    {ZToolIcon::kBackStitchSelect, 1, 1, 14},
    {ZToolIcon::kBackStitchLine, 1, 1, 15},
    {ZToolIcon::kPick, 1, 1, 18},
    {ZToolIcon::kBrush, 1, 1, 19},
    {ZToolIcon::kEraser, 1, 1, 20},
    {ZToolIcon::kFill, 1, 1, 21},
    {ZToolIcon::kFrame, 1, 1, 22},
    {ZToolIcon::kEllipse, 1, 1, 23},
    {ZToolIcon::kEllipseFill, 1, 1, 24},
    {ZToolIcon::kDrag, 1, 1, 25},
    {ZToolIcon::kStamp, 1, 1, 26},
    {ZToolIcon::kMark, 2, 1, 1},
    {ZToolIcon::kMesh, 2, 1, 2},
    {ZToolIcon::kRealView, 2, 1, 3},
    {ZToolIcon::kZoom1, 2, 1, 8},
    {ZToolIcon::kZoom2, 2, 1, 9},
    {ZToolIcon::kZoom3, 2, 1, 10},
    {ZToolIcon::kZoom4, 2, 1, 11},
    {ZToolIcon::kUndo, 2, 1, 13},
    {ZToolIcon::kRedo, 2, 1, 14},
    {ZToolIcon::kCut, 2, 1, 15},
    {ZToolIcon::kCopy, 2, 1, 16},
    {ZToolIcon::kPaste, 2, 1, 17},
    {ZToolIcon::kCrossStitch, 2, 3, 1},
    {ZToolIcon::kThreeQuarterStitch, 2, 3, 2},
    {ZToolIcon::kHalfCross, 2, 3, 3},
    {ZToolIcon::kQuarterStitch, 2, 3, 4},
    {ZToolIcon::kPetiteStitch, 2, 3, 5},
};

// Round caps and joins soften the ends and corners of the outlined shapes.
QPen InkPen(double width = 1.5) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet of paper with its top right corner folded 5 units in: the outline is filled white,
// then the crease is traced. For QRectF(4.5, 2.5, 13, 18) the right edge is 17.5, so the fold cuts
// from (12.5, 2.5) to (17.5, 7.5).
void Page(QPainter& p, QRectF r) {
    const double fold = 5;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(InkPen(1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

// A thread stitch: a thick coloured line with a darker edge, like a strand on cloth.
void Stitch(QPainter& p, QPointF a, QPointF b, double width = 3.2) {
    // The darker line is 1.2 wider and drawn first, so 0.6 of it shows on each side of the thread
    // line laid over it.
    p.setPen(QPen(kThread.darker(150), width + 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(kThread, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Draws a cream square with a grid-coloured outline, then clears the brush so the marks drawn on
// it are not filled.
void Cell(QPainter& p, QRectF r) {
    p.setPen(QPen(kGrid, 1));
    p.setBrush(QColor(250, 246, 236));
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

// Draws a magnifying glass with its lens centred at (9.5, 9.5), and the four zoom pictures differ
// only in radius. The handle is drawn first so the filled lens hides its inner end.
void Magnifier(QPainter& p, double radius) {
    const QPointF c(9.5, 9.5);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    // The factor 0.72 is close to 1/√2, which starts the handle near the lens rim on the diagonal.
    // Radius 5 gives d 3.6 and a handle from (13.1, 13.1) to (22, 22).
    const double d = radius * 0.72;
    p.drawLine(QPointF(c.x() + d, c.y() + d), QPointF(22, 22));
    p.setPen(InkPen(1.6));
    p.setBrush(kLightBlue);
    p.drawEllipse(c, radius, radius);
    p.setBrush(Qt::NoBrush);
}

// Draws a curved blue arrow whose head points left for undo and right for redo. The right-hand
// curve mirrors the left one about x 12.
void Arrow(QPainter& p, bool toLeft) {
    QPainterPath path;
    if (toLeft) {
        path.moveTo(19, 18);
        path.cubicTo(21, 9, 13, 5, 6, 9);
    } else {
        path.moveTo(5, 18);
        path.cubicTo(3, 9, 11, 5, 18, 9);
    }
    p.setPen(QPen(kBlue, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    const QPointF tip = toLeft ? QPointF(5, 9.5) : QPointF(19, 9.5);
    // s flips the head. For the left arrow the tip is (5, 9.5) and the back corners are (11, 4.5)
    // and (10, 14.5); for the right arrow the corners sit 6 and 5 units to the left of the tip
    // instead.
    const double s = toLeft ? 1 : -1;
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(
        QPolygonF({tip, QPointF(tip.x() + 6 * s, tip.y() - 5), QPointF(tip.x() + 5 * s, tip.y() + 5)}));
    p.setBrush(Qt::NoBrush);
}

void DashedBox(QPainter& p, QRectF r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.2, Qt::DashLine));
    p.drawRect(r);
}

}  // namespace

// count may be null when only the table is wanted. The table is static, so the returned pointer
// stays valid.
const ZToolIconPlace* ZToolIconPlaces(int* count) {
    if (count) *count = int(std::size(kPlaces));
    return kPlaces;
}

void DrawToolIcon(QPainter& p, ZToolIcon icon) {
    // save and restore keep the antialiasing, pens, brushes and the translate and rotate used by
    // some cases from reaching the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (icon) {
        case ZToolIcon::kNew:
            Page(p, QRectF(4.5, 2.5, 13, 18));
            p.setPen(QPen(kGreen, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(18, 14), QPointF(18, 22));
            p.drawLine(QPointF(14, 18), QPointF(22, 18));
            break;
        case ZToolIcon::kOpen:
            p.setPen(InkPen(1.2));
            p.setBrush(kYellow.darker(115));
            // The darker back of the folder is drawn first, and the lighter slanted front goes
            // over it.
            p.drawPolygon(QPolygonF({QPointF(2.5, 6.5), QPointF(9, 6.5), QPointF(11, 8.5), QPointF(19.5, 8.5),
                                     QPointF(19.5, 19.5), QPointF(2.5, 19.5)}));
            p.setBrush(kYellow);
            p.drawPolygon(QPolygonF(
                {QPointF(5.5, 11.5), QPointF(22.5, 11.5), QPointF(19.5, 19.5), QPointF(2.5, 19.5)}));
            break;
        case ZToolIcon::kSave:
            p.setPen(InkPen(1.2));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
            p.setBrush(kPaper);
            p.drawRect(QRectF(7.5, 3.5, 9, 6));
            p.setBrush(kMetal);
            p.drawRect(QRectF(6.5, 13.5, 11, 7));
            p.fillRect(QRectF(13, 4.5, 2, 4), kInk);
            break;
        case ZToolIcon::kSelect:
            p.setPen(QPen(kGrid, 0.8));
            // Grid lines at 8, 13 and 18 both ways sit under a dashed selection box.
            for (int i = 8; i < 20; i += 5) {
                p.drawLine(QPointF(i, 3), QPointF(i, 21));
                p.drawLine(QPointF(3, i), QPointF(21, i));
            }
            DashedBox(p, QRectF(4.5, 4.5, 15, 15));
            break;
        case ZToolIcon::kPencil: {
            // Each rotated picture is drawn upright about the origin after moving it to the centre
            // (12, 12). Rotating 45 degrees clockwise takes the tip at (0, 10) to about (4.9,
            // 19.1), the lower left.
            p.translate(12, 12);
            p.rotate(45);
            p.setPen(InkPen(1.1));
            p.setBrush(kYellow);
            p.drawRect(QRectF(-3, -10, 6, 14));
            p.setBrush(kPink);
            p.drawRect(QRectF(-3, -12, 6, 2.5));
            p.setBrush(kWood);
            p.drawPolygon(QPolygonF({QPointF(-3, 4), QPointF(3, 4), QPointF(0, 10)}));
            p.setBrush(kInk);
            p.drawPolygon(QPolygonF({QPointF(-1, 8), QPointF(1, 8), QPointF(0, 10)}));
            break;
        }
        case ZToolIcon::kLine:
            Stitch(p, QPointF(4, 20), QPointF(20, 4), 2.6);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(4, 20), 2, 2);
            p.drawEllipse(QPointF(20, 4), 2, 2);
            break;
        case ZToolIcon::kBoxFill:
            p.setPen(InkPen(1.4));
            p.setBrush(kBlue);
            // The filled and outlined boxes share one rectangle, as do the two ellipses, so each
            // pair lines up.
            p.drawRect(QRectF(4.5, 5.5, 15, 13));
            break;
        case ZToolIcon::kFrame:
            p.setPen(QPen(kBlue, 2.6));
            p.drawRect(QRectF(4.5, 5.5, 15, 13));
            break;
        case ZToolIcon::kEllipse:
            p.setPen(QPen(kBlue, 2.6));
            p.drawEllipse(QRectF(3.5, 5.5, 17, 13));
            break;
        case ZToolIcon::kEllipseFill:
            p.setPen(InkPen(1.4));
            p.setBrush(kBlue);
            p.drawEllipse(QRectF(3.5, 5.5, 17, 13));
            break;
        case ZToolIcon::kBackStitchSelect:
        case ZToolIcon::kBackStitchLine: {
            // The braces scope pts to these two cases.
            const QPointF pts[] = {QPointF(4, 18), QPointF(9, 8), QPointF(15, 16), QPointF(20, 6)};
            p.setPen(Qt::NoPen);
            p.setBrush(kGrid);
            // A 5 by 5 dot grid sits at 4, 8, 12, 16 and 20 each way.
            for (int x = 4; x <= 20; x += 4) {
                for (int y = 4; y <= 20; y += 4) p.drawEllipse(QPointF(x, y), 0.7, 0.7);
            }
            p.setPen(QPen(QColor(30, 60, 140), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(pts, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            for (const QPointF& pt : pts) p.drawEllipse(pt, 1.6, 1.6);
            // Only the select variant adds a dashed box around the line.
            if (icon == ZToolIcon::kBackStitchSelect) DashedBox(p, QRectF(1.5, 2.5, 21, 19));
            break;
        }
        case ZToolIcon::kPick:
            // This uses the same centre-and-rotate as the pencil, which puts the point of the
            // shape at the lower left.
            p.translate(12, 12);
            p.rotate(45);
            p.setPen(InkPen(1.1));
            p.setBrush(kMetal);
            p.drawRoundedRect(QRectF(-3.5, -11, 7, 6), 2, 2);
            p.setBrush(kLightBlue);
            p.drawRect(QRectF(-2, -5, 4, 12));
            p.setBrush(kThread);
            p.drawPolygon(QPolygonF({QPointF(-2, 7), QPointF(2, 7), QPointF(0, 11)}));
            break;
        case ZToolIcon::kBrush:
            p.translate(12, 12);
            p.rotate(45);
            p.setPen(InkPen(1.1));
            p.setBrush(kWood);
            p.drawRoundedRect(QRectF(-2, -12, 4, 12), 1.5, 1.5);
            p.setBrush(kMetal);
            p.drawRect(QRectF(-3, 0, 6, 3));
            p.setBrush(kThread);
            // The lambda builds the rounded tip path in place so it can be passed straight to
            // drawPath.
            p.drawPath([] {
                QPainterPath path;
                path.moveTo(-3, 3);
                path.lineTo(3, 3);
                path.quadTo(3, 9, 0, 11);
                path.quadTo(-3, 9, -3, 3);
                return path;
            }());
            break;
        case ZToolIcon::kEraser:
            p.translate(12, 12);
            // A negative angle turns counter-clockwise, tilting the eraser the other way from the
            // 45 degree pictures.
            p.rotate(-40);
            p.setPen(InkPen(1.2));
            p.setBrush(kPink);
            p.drawRoundedRect(QRectF(-9, -5, 11, 10), 1.5, 1.5);
            p.setBrush(kPaper);
            p.drawRoundedRect(QRectF(2, -5, 7, 10), 1.5, 1.5);
            break;
        case ZToolIcon::kFill:
            p.setPen(InkPen(1.2));
            p.setBrush(kMetal);
            p.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(11, 3), QPointF(18, 10), QPointF(11, 17)}));
            p.setBrush(kThread);
            p.drawPath([] {
                QPainterPath path;
                path.moveTo(18, 10);
                path.quadTo(22, 15, 20.5, 20);
                path.quadTo(18, 22, 17.5, 17);
                path.closeSubpath();
                return path;
            }());
            break;
        case ZToolIcon::kDrag: {
            p.setPen(InkPen(1.8));
            p.drawLine(QPointF(12, 4), QPointF(12, 20));
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(8, 6), QPointF(16, 6)}));
            p.drawPolygon(QPolygonF({QPointF(12, 22.5), QPointF(8, 18), QPointF(16, 18)}));
            p.drawPolygon(QPolygonF({QPointF(1.5, 12), QPointF(6, 8), QPointF(6, 16)}));
            p.drawPolygon(QPolygonF({QPointF(22.5, 12), QPointF(18, 8), QPointF(18, 16)}));
            break;
        }
        case ZToolIcon::kStamp:
            p.setPen(InkPen(1.2));
            p.setBrush(kWood);
            p.drawEllipse(QRectF(8.5, 2.5, 7, 6));
            p.drawRect(QRectF(10.5, 8, 3, 6));
            p.setBrush(kRed);
            p.drawRoundedRect(QRectF(4.5, 13.5, 15, 5), 1, 1);
            p.setPen(QPen(kRed, 1.5));
            p.drawLine(QPointF(5, 21.5), QPointF(19, 21.5));
            break;
        case ZToolIcon::kMark: {
            // Four cells, 2 by 2, each get their own mark: a triangle at top left, a cross at top
            // right, an open square at bottom left and a dot at bottom right.
            Cell(p, QRectF(2.5, 2.5, 9.5, 9.5));
            Cell(p, QRectF(12, 2.5, 9.5, 9.5));
            Cell(p, QRectF(2.5, 12, 9.5, 9.5));
            Cell(p, QRectF(12, 12, 9.5, 9.5));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawPolygon(QPolygonF({QPointF(7.2, 4.5), QPointF(10.3, 10), QPointF(4.2, 10)}));
            p.drawEllipse(QPointF(16.8, 16.8), 3, 3);
            p.setPen(QPen(kInk, 1.6));
            p.drawLine(QPointF(14, 5), QPointF(19.5, 10));
            p.drawLine(QPointF(19.5, 5), QPointF(14, 10));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(4.8, 14.3, 5, 5));
            break;
        }
        case ZToolIcon::kMesh:
            p.fillRect(QRectF(2, 2, 20, 20), QColor(250, 246, 236));
            p.setPen(QPen(kGrid, 1));
            // Thin lines run every 4 units from 2 to 22, six each way. Heavier centre lines at 12
            // and a border follow.
            for (int i = 2; i <= 22; i += 4) {
                p.drawLine(QPointF(i, 2), QPointF(i, 22));
                p.drawLine(QPointF(2, i), QPointF(22, i));
            }
            p.setPen(QPen(kInk, 1.6));
            p.drawLine(QPointF(12, 2), QPointF(12, 22));
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            p.drawRect(QRectF(2, 2, 20, 20));
            break;
        case ZToolIcon::kRealView:
            p.fillRect(QRectF(2, 2, 20, 20), QColor(238, 230, 210));
            for (int cy = 0; cy < 2; ++cy) {
                for (int cx = 0; cx < 2; ++cx) {
                    // Four small crosses are drawn, one per 10-unit quarter, starting at 3 and 13.
                    const double x = 3 + cx * 10, y = 3 + cy * 10;
                    Stitch(p, QPointF(x + 1, y + 7), QPointF(x + 7, y + 1), 2.4);
                    Stitch(p, QPointF(x + 1, y + 1), QPointF(x + 7, y + 7), 2.4);
                }
            }
            break;
        case ZToolIcon::kZoom1:
            Magnifier(p, 3.5);
            break;
        case ZToolIcon::kZoom2:
            Magnifier(p, 5);
            break;
        case ZToolIcon::kZoom3:
            Magnifier(p, 6.5);
            break;
        case ZToolIcon::kZoom4:
            Magnifier(p, 8);
            break;
        case ZToolIcon::kUndo:
            Arrow(p, true);
            break;
        case ZToolIcon::kRedo:
            Arrow(p, false);
            break;
        case ZToolIcon::kCut:
            // The blades are drawn first, then red rings for the handles at the bottom.
            p.setPen(QPen(kMetal.darker(130), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 2), QPointF(15, 15));
            p.drawLine(QPointF(16, 2), QPointF(9, 15));
            p.setPen(QPen(kRed, 2));
            p.drawEllipse(QPointF(7, 18), 3.3, 3.3);
            p.drawEllipse(QPointF(17, 18), 3.3, 3.3);
            break;
        case ZToolIcon::kCopy:
            Page(p, QRectF(3.5, 2.5, 11, 14));
            // The second page is drawn later, so it overlaps the first.
            Page(p, QRectF(9.5, 7.5, 11, 14));
            break;
        case ZToolIcon::kPaste:
            p.setPen(InkPen(1.2));
            p.setBrush(kWood);
            p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 1.5, 1.5);
            p.setBrush(kMetal);
            p.drawRect(QRectF(7.5, 2.5, 6, 4));
            Page(p, QRectF(10.5, 9.5, 10, 12));
            break;
        case ZToolIcon::kCrossStitch:
            Cell(p, QRectF(2.5, 2.5, 19, 19));
            // The stitch pictures share one cell. The full cross has both diagonals, three-quarter
            // has one full and one half diagonal, half cross has one diagonal and quarter has half
            // of one.
            Stitch(p, QPointF(5, 19), QPointF(19, 5));
            Stitch(p, QPointF(5, 5), QPointF(19, 19));
            break;
        case ZToolIcon::kThreeQuarterStitch:
            Cell(p, QRectF(2.5, 2.5, 19, 19));
            Stitch(p, QPointF(5, 19), QPointF(19, 5));
            Stitch(p, QPointF(5, 5), QPointF(12, 12));
            break;
        case ZToolIcon::kHalfCross:
            Cell(p, QRectF(2.5, 2.5, 19, 19));
            Stitch(p, QPointF(5, 19), QPointF(19, 5));
            break;
        case ZToolIcon::kQuarterStitch:
            Cell(p, QRectF(2.5, 2.5, 19, 19));
            Stitch(p, QPointF(5, 19), QPointF(12, 12));
            break;
        case ZToolIcon::kPetiteStitch:
            Cell(p, QRectF(2.5, 2.5, 19, 19));
            // Dotted centre lines split the cell into quarters, and the petite cross fills only
            // the top left one.
            p.setPen(QPen(kGrid, 0.8, Qt::DotLine));
            p.drawLine(QPointF(12, 3), QPointF(12, 21));
            p.drawLine(QPointF(3, 12), QPointF(21, 12));
            Stitch(p, QPointF(5, 12), QPointF(12, 5), 2.4);
            Stitch(p, QPointF(5, 5), QPointF(12, 12), 2.4);
            break;
    }
    p.restore();
}

QImage MakeToolSheet(int number) {
    // Only sheets 1 and 2 exist. Any other number gives a null image, which the store treats as
    // missing.
    if (number != 1 && number != 2) return QImage();
    const int columns = number == 1 ? 2 : 4;
    const int rows = number == 1 ? 26 : 17;
    // Sheet 1 is the margin plus 2 pitches wide and the margin plus 26 pitches tall; sheet 2 is
    // the margin plus 4 and 17 pitches.
    QImage sheet(kToolPictureMargin + columns * kToolPicturePitch,
                 kToolPictureMargin + rows * kToolPicturePitch, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    // Every mask starts white (all transparent); drawn pictures punch their shape into it.
    for (int row = 1; row <= rows; ++row) {
        // Mask columns are the even ones from 2 up to the column count, with one cell per row.
        for (int column = 2; column <= columns; column += 2) {
            const ZRect cell = ZToolPictureCell(column, row);
            QPainter(&sheet).fillRect(QRect(cell.left, cell.top, kToolPictureSize, kToolPictureSize),
                                      Qt::white);
        }
    }
    int count = 0;
    const ZToolIconPlace* places = ZToolIconPlaces(&count);
    for (int i = 0; i < count; ++i) {
        if (places[i].sheet != number) continue;
        // The picture is painted premultiplied and converted to plain ARGB32 before its alpha is
        // read.
        QImage picture(kToolPictureSize, kToolPictureSize, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            DrawToolIcon(painter, places[i].icon);
        }
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        QImage mask(kToolPictureSize, kToolPictureSize, QImage::Format_ARGB32);
        for (int y = 0; y < kToolPictureSize; ++y) {
            for (int x = 0; x < kToolPictureSize; ++x) {
                // Pixels with alpha 64 or more mark the shape in black. Fainter antialiased edges
                // stay white, and Picture reads grey 128 and above as clear.
                mask.setPixel(x, y, qAlpha(picture.pixel(x, y)) >= 64 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
        const ZRect cell = ZToolPictureCell(places[i].column, places[i].row);
        // The painter blends the picture onto its transparent cell. It also covers the white mask
        // cell one pitch to the right, where Picture looks for the mask, and ends with each loop
        // pass.
        QPainter painter(&sheet);
        painter.drawImage(cell.left, cell.top, picture);
        painter.drawImage(cell.left + kToolPicturePitch, cell.top, mask);
    }
    return sheet;
}

ZQtPictureStore MakeMainPictureStore() {
    ZQtPictureStore store;
    store.SetSheet(1, MakeToolSheet(1));
    store.SetSheet(2, MakeToolSheet(2));
    return store;
}

ZQtPictureStore MakeStitchKindPictureStore() {
    ZQtPictureStore store;
    // Sheet 2 is stored as number 1, so a toolbar asking this store for sheet 1 gets the
    // stitch-kind pictures.
    store.SetSheet(1, MakeToolSheet(2));
    return store;
}
