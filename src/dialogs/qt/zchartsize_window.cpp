#include "dialogs/qt/zchartsize_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zdrawsurface.h"
#include "lib/zlanguage.h"

namespace {

constexpr ZColour kGround = 0x808080;
constexpr ZColour kWhite = 0xFFFFFF;
constexpr ZColour kBlack = 0x000000;
constexpr ZColour kDataFill = 0xFFE0C8;  // light blue
constexpr ZColour kDataLine = 0xC00000;  // dark blue
constexpr ZColour kNewLine = 0x0000E0;   // red
constexpr ZColour kHandleFill = 0x0000E0;
constexpr ZColour kLegendBack = 0xD8D8D8;

constexpr int32_t kArrowLength = 7;  // arrow heads: 7 pixels long, 3 to each side
constexpr int32_t kArrowHalf = 3;
constexpr int32_t kDimensionGap = 8;  // dimension lines lie this far outside their rectangle

const ZFont kFont{"Arial", 10};

const char* Pick(int language, const char* japanese, const char* english) {
    return language == kLangJapanese ? japanese : english;
}

// A filled arrow head whose tip is at (x, y), pointing in the direction (dx, dy) (one of them 0).
void ArrowHead(ZDrawSurface& s, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    const ZPoint points[3] = {
        {x, y},
        {x - dx * kArrowLength - dy * kArrowHalf, y - dy * kArrowLength - dx * kArrowHalf},
        {x - dx * kArrowLength + dy * kArrowHalf, y - dy * kArrowLength + dx * kArrowHalf},
    };
    s.Polygon(points, 3);
}

void SetColour(ZDrawSurface& s, ZColour colour) {
    s.SetPen(ZPen{colour, 1, ZPenStyle::kSolid});
    s.SetBrush(ZBrush::Solid(colour));
}

// A horizontal dimension line from x1 to x2 with arrow heads at both ends pointing outwards.
void DimensionH(ZDrawSurface& s, int32_t x1, int32_t x2, int32_t y, ZColour colour) {
    if (x2 < x1) std::swap(x1, x2);
    if (x1 == x2) return;
    SetColour(s, colour);
    s.Line(x1, y, x2, y);
    ArrowHead(s, x1, y, -1, 0);
    ArrowHead(s, x2, y, 1, 0);
}

void DimensionV(ZDrawSurface& s, int32_t x, int32_t y1, int32_t y2, ZColour colour) {
    if (y2 < y1) std::swap(y1, y2);
    if (y1 == y2) return;
    SetColour(s, colour);
    s.Line(x, y1, x, y2);
    ArrowHead(s, x, y1, 0, -1);
    ArrowHead(s, x, y2, 0, 1);
}

// An arrow from an edge of the old chart to the edge it moved to (a difference), pointing to
// the new edge.
void DistanceH(ZDrawSurface& s, int32_t from, int32_t to, int32_t y, ZColour colour) {
    if (from == to) return;
    SetColour(s, colour);
    s.Line(from, y, to, y);
    ArrowHead(s, to, y, to > from ? 1 : -1, 0);
}

void DistanceV(ZDrawSurface& s, int32_t x, int32_t from, int32_t to, ZColour colour) {
    if (from == to) return;
    SetColour(s, colour);
    s.Line(x, from, x, to);
    ArrowHead(s, x, to, 0, to > from ? 1 : -1);
}

// A number beside a dimension line, on the grey ground.
void Label(ZDrawSurface& s, int32_t x, int32_t y, const std::string& text, ZColour colour, int align) {
    s.SetTextColour(colour);
    s.SetBackMode(ZBackMode::kTransparent);
    s.DrawTextUtf8(x, y, text, kFont, align);
}

std::string Sides(int language, int32_t top, int32_t bottom, int32_t left, int32_t right) {
    char text[160];
    std::snprintf(text, sizeof text,
                  Pick(language, "上 %d  下 %d  左 %d  右 %d", "Top %d  Bottom %d  Left %d  Right %d"),
                  int(top), int(bottom), int(left), int(right));
    return text;
}

std::string SizeText(int32_t width, int32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The legend in the bottom-left corner: the four captions and their values, each in the colour
// of its lines, on an opaque band so that an outline running under it does not hide the words.
void Legend(ZDrawSurface& s, const ZChartSizeDialog& dialog, int language) {
    const ZResizeRect& r = dialog.Rect();
    struct Line {
        std::string text;
        ZColour colour;
    };
    std::vector<Line> lines;
    lines.push_back(
        {std::string(Pick(language, "現図案サイズ", "Org. Size")) + ": " + SizeText(r.oldWidth, r.oldHeight),
         kBlack});
    const ZDataMargins& m = dialog.Margins();
    lines.push_back({std::string(Pick(language, "データサイズと差", "Diff. with data")) + ": " +
                         (m.any ? Sides(language, m.top, m.bottom, m.left, m.right)
                                : std::string(Pick(language, "データなし", "No data"))),
                     kDataLine});
    lines.push_back({std::string(Pick(language, "現図案との差指定", "Specify Diff.")) + ": " +
                         Sides(language, r.TopDifference(), r.BottomDifference(), r.LeftDifference(),
                               r.RightDifference()),
                     kNewLine});
    lines.push_back({std::string(Pick(language, "新図案サイズ指定", "Specify New Size")) + ": " +
                         SizeText(r.NewWidth(), r.NewHeight()),
                     kNewLine});

    const int32_t lineHeight = s.FontMetrics(kFont).height + 2;
    int32_t width = 0;
    for (const Line& line : lines) width = std::max(width, s.MeasureTextUtf8(line.text, kFont).cx);
    const int32_t height = lineHeight * int32_t(lines.size());
    const ZRect band = ZRect::FromSize(4, ZResizeDiagram::kHeight - height - 8, width + 8, height + 4);
    s.FillRect(band, kLegendBack);
    s.FrameRect(band, kBlack);
    int32_t y = band.top + 2;
    for (const Line& line : lines) {
        Label(s, band.left + 4, y, line.text, line.colour, kTextLeft | kTextTop);
        y += lineHeight;
    }
}

Qt::CursorShape QtCursor(ZResizeCursor cursor) {
    switch (cursor) {
        case ZResizeCursor::kNorthWestSouthEast:
            return Qt::SizeFDiagCursor;
        case ZResizeCursor::kNorthEastSouthWest:
            return Qt::SizeBDiagCursor;
        case ZResizeCursor::kNorthSouth:
            return Qt::SizeVerCursor;
        case ZResizeCursor::kWestEast:
            return Qt::SizeHorCursor;
        case ZResizeCursor::kArrow:
            break;
    }
    return Qt::ArrowCursor;
}

ZPoint PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return ZPoint{p.x(), p.y()};
}

}  // namespace

void PaintResizeDiagram(ZDrawSurface& s, const ZChartSizeDialog& dialog, int language) {
    ZPenBrushSaver saver(s);
    const ZResizeDiagram& d = dialog.Diagram();
    s.FillRect(ZRect::FromSize(0, 0, ZResizeDiagram::kWidth, ZResizeDiagram::kHeight), kGround);

    // The old chart, and its data area inside it.
    const ZRect old = d.OldChartRect();
    s.FillRect(old, kWhite);
    s.FrameRect(old, kBlack);
    if (d.HasData()) {
        const ZRect data = d.DataRect();
        s.FillRect(data, kDataFill);
        s.FrameRect(data, kDataLine);
        // The empty rows and columns at each side, across the middle of the data area.
        const int32_t midX = (data.left + data.right) / 2, midY = (data.top + data.bottom) / 2;
        DistanceH(s, old.left, data.left, midY, kDataLine);
        DistanceH(s, old.right, data.right, midY, kDataLine);
        DistanceV(s, midX, old.top, data.top, kDataLine);
        DistanceV(s, midX, old.bottom, data.bottom, kDataLine);
    }
    // The old size above and at the left, the new size below and at the right, each outside
    // both rectangles so that no dimension line runs along an outline.
    const ZResizeRect& r = dialog.Rect();
    const ZRect o = d.Outline();
    const int32_t above = std::min(old.top, o.top) - kDimensionGap;
    const int32_t before = std::min(old.left, o.left) - kDimensionGap;
    const int32_t below = std::max(old.bottom, o.bottom) + kDimensionGap;
    const int32_t after = std::max(old.right, o.right) + kDimensionGap;
    DimensionH(s, old.left, old.right, above, kBlack);
    Label(s, (old.left + old.right) / 2, above - 2, std::to_string(r.oldWidth), kBlack,
          kTextCenter | kTextBottom);
    DimensionV(s, before, old.top, old.bottom, kBlack);
    Label(s, before - 4, (old.top + old.bottom) / 2 - 6, std::to_string(r.oldHeight), kBlack,
          kTextRight | kTextTop);

    // The new outline and the differences from the old edges to its edges.
    s.SetPen(ZPen{kNewLine, 1, ZPenStyle::kSolid});
    s.SetBrush(ZBrush::None());
    s.Rectangle(o);
    const int32_t oldMidX = (old.left + old.right) / 2, oldMidY = (old.top + old.bottom) / 2;
    DistanceH(s, old.left, o.left, oldMidY, kNewLine);
    DistanceH(s, old.right, o.right, oldMidY, kNewLine);
    DistanceV(s, oldMidX, old.top, o.top, kNewLine);
    DistanceV(s, oldMidX, old.bottom, o.bottom, kNewLine);
    DimensionH(s, o.left, o.right, below, kNewLine);
    Label(s, (o.left + o.right) / 2, below + 2, std::to_string(r.NewWidth()), kNewLine,
          kTextCenter | kTextTop);
    DimensionV(s, after, o.top, o.bottom, kNewLine);
    Label(s, after + 4, (o.top + o.bottom) / 2 - 6, std::to_string(r.NewHeight()), kNewLine,
          kTextLeft | kTextTop);
    for (ZResizeHandle h : {ZResizeHandle::kTopLeft, ZResizeHandle::kTop, ZResizeHandle::kTopRight,
                            ZResizeHandle::kRight, ZResizeHandle::kBottomRight, ZResizeHandle::kBottom,
                            ZResizeHandle::kBottomLeft, ZResizeHandle::kLeft}) {
        const ZRect handle = d.HandleRect(h);
        s.FillRect(handle, kHandleFill);
        s.FrameRect(handle, kBlack);
    }

    Legend(s, dialog, language);
}

// --- the diagram widget --------------------------------------------------------------------------

ZChartSizeDiagramWidget::ZChartSizeDiagramWidget(ZChartSizeDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setFixedSize(ZResizeDiagram::kWidth, ZResizeDiagram::kHeight);
    setMouseTracking(true);  // the cursor changes over the handles without a button held
}

void ZChartSizeDiagramWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ZQtDrawSurface surface(painter);
    PaintResizeDiagram(surface, dialog_, GetLanguage());
}

void ZChartSizeDiagramWidget::ShowCursorAt(ZPoint point) {
    const ZResizeDiagram& d = dialog_.Diagram();
    const ZResizeHandle handle =
        d.DraggedHandle() != ZResizeHandle::kNone ? d.DraggedHandle() : d.HandleAt(point);
    setCursor(QtCursor(CursorForHandle(handle)));
}

void ZChartSizeDiagramWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt keeps the mouse with this widget while the button is held, so a drag may leave it.
    dialog_.DiagramPress(PointOf(event));
    ShowCursorAt(PointOf(event));
}

void ZChartSizeDiagramWidget::mouseMoveEvent(QMouseEvent* event) {
    const ZPoint point = PointOf(event);
    if (dialog_.Diagram().DraggedHandle() != ZResizeHandle::kNone && dialog_.DiagramMove(point)) update();
    ShowCursorAt(point);
}

void ZChartSizeDiagramWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dialog_.DiagramRelease();
    ShowCursorAt(PointOf(event));
}

// --- the window ----------------------------------------------------------------------------------

ZQtChartSizeDialog::ZQtChartSizeDialog(ZChartSizeDialog& dialog, QWidget* parent)
    : ZQtDialog(dialog, parent), dialog_(dialog) {
    // The diagram stands at the right of the form body, under the title band; the button row
    // moves right and, when the diagram reaches lower than the body, down under it. Side by side
    // the window stays low enough for small screens.
    const ZFormLayout& form = dialog.Form();
    int bodyRight = kFormStartX;
    for (const ZFormControl& c : form.controls) bodyRight = std::max(bodyRight, int(c.rect.right));
    const int left = bodyRight + 2 * kDiagramGap;
    const int top = kTitleBand + kDiagramGap;
    rowTop_ = std::max(form.bodyBottom, top + ZResizeDiagram::kHeight + kDiagramGap);
    const int width = std::max(form.clientWidth, left + ZResizeDiagram::kWidth + kDiagramGap);
    diagram_ = new ZChartSizeDiagramWidget(dialog, this);
    diagram_->move(left, top);
    for (QPushButton* button : {OkButton(), CancelButton()}) {
        if (button)
            button->move(button->x() + width - form.clientWidth, button->y() + rowTop_ - form.bodyBottom);
    }
    setFixedSize(width, form.clientHeight + rowTop_ - form.bodyBottom);
}

void ZQtChartSizeDialog::paintEvent(QPaintEvent* event) {
    ZQtDialog::paintEvent(event);
    // The form window rules off the button row at the end of the body; here the row lies lower.
    const int bodyBottom = dialog_.Form().bodyBottom;
    if (rowTop_ == bodyBottom) return;
    QPainter painter(this);
    painter.fillRect(QRect(0, bodyBottom, width(), 1), palette().window());
    painter.setPen(QColor(200, 200, 210));
    painter.drawLine(0, rowTop_, width(), rowTop_);
}

void ZQtChartSizeDialog::ControlChanged(size_t index) {
    ZQtDialog::ControlChanged(index);
    if (diagram_) diagram_->update();
}
