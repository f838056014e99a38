/*
 * Maps an old chart of cells onto a fixed widget area and lets the user drag the eight handles of
 * an outline to pick a new cell rectangle. Open sets the scale, origin and starting outline, and
 * it must run before any geometry call. ScreenX and ScreenY turn cell coordinates into pixels for
 * the old chart, data and outline rectangles. Press records the handle under the point and the
 * cells at that moment; Move rebuilds the rectangle from those saved values, not from the last
 * move; Release ends the drag. The four Moves* tests decide which edges a handle touches, for both
 * hit testing and dragging.
 */
#include "dialogs/zchartsize_diagram.h"

#include <algorithm>
#include <cmath>

namespace {

// Each corner handle passes two of these four tests, each edge-midpoint handle passes one, and
// kNone passes none.
bool MovesLeft(ZResizeHandle h) {
    return h == ZResizeHandle::kTopLeft || h == ZResizeHandle::kLeft || h == ZResizeHandle::kBottomLeft;
}
bool MovesRight(ZResizeHandle h) {
    return h == ZResizeHandle::kTopRight || h == ZResizeHandle::kRight || h == ZResizeHandle::kBottomRight;
}
bool MovesTop(ZResizeHandle h) {
    return h == ZResizeHandle::kTopLeft || h == ZResizeHandle::kTop || h == ZResizeHandle::kTopRight;
}
bool MovesBottom(ZResizeHandle h) {
    return h == ZResizeHandle::kBottomLeft || h == ZResizeHandle::kBottom || h == ZResizeHandle::kBottomRight;
}

}  // namespace

ZResizeCursor CursorForHandle(ZResizeHandle handle) {
    switch (handle) {
        case ZResizeHandle::kTopLeft:
        case ZResizeHandle::kBottomRight:
            return ZResizeCursor::kNorthWestSouthEast;
        case ZResizeHandle::kTopRight:
        case ZResizeHandle::kBottomLeft:
            return ZResizeCursor::kNorthEastSouthWest;
        case ZResizeHandle::kTop:
        case ZResizeHandle::kBottom:
            return ZResizeCursor::kNorthSouth;
        case ZResizeHandle::kLeft:
        case ZResizeHandle::kRight:
            return ZResizeCursor::kWestEast;
        case ZResizeHandle::kNone:
            break;
    }
    return ZResizeCursor::kArrow;
}

// Sizes below 1 become 1, so the scale never divides by zero. The longer side spans 150 pixels: a
// 300 x 100 chart gives scale 0.5 and a 150 x 50 pixel chart at origin ((525 - 150) / 3, (365 -
// 50) / 3) = (125, 105). The outline starts on every old cell, inclusive, and any drag in progress
// is dropped.
void ZResizeDiagram::Open(int32_t oldWidth, int32_t oldHeight, const ZDataMargins& margins) {
    oldWidth_ = std::max(oldWidth, 1);
    oldHeight_ = std::max(oldHeight, 1);
    margins_ = margins;
    scale_ = 150.0 / double(std::max(oldWidth_, oldHeight_));
    origin_ =
        ZPoint{int32_t((kWidth - scale_ * oldWidth_) / 3), int32_t((kHeight - scale_ * oldHeight_) / 3)};
    cells_ = ZRect{0, 0, oldWidth_ - 1, oldHeight_ - 1};
    dragged_ = ZResizeHandle::kNone;
}

// floor, not only the truncating cast, so cells left of or above the old chart (negative
// coordinates) step to pixels the same way as positive ones.
int32_t ZResizeDiagram::ScreenX(double cellX) const {
    return origin_.x + int32_t(std::floor(scale_ * cellX));
}

int32_t ZResizeDiagram::ScreenY(double cellY) const {
    return origin_.y + int32_t(std::floor(scale_ * cellY));
}

ZRect ZResizeDiagram::OldChartRect() const {
    return ZRect{ScreenX(0), ScreenY(0), ScreenX(oldWidth_), ScreenY(oldHeight_)};
}

ZRect ZResizeDiagram::DataRect() const {
    return ZRect{ScreenX(margins_.left), ScreenY(margins_.top), ScreenX(oldWidth_ - margins_.right),
                 ScreenY(oldHeight_ - margins_.bottom)};
}

// cells_ is inclusive, so right + 1 and bottom + 1 give the lines after the last cell; at scale 3
// the single cell {0, 0, 0, 0} spans origin to origin + 3.
ZRect ZResizeDiagram::Outline() const {
    return ZRect{ScreenX(cells_.left), ScreenY(cells_.top), ScreenX(cells_.right + 1.0),
                 ScreenY(cells_.bottom + 1.0)};
}

// Every handle starts at the outline's centre and the Moves* tests push x or y to an edge: kTop
// keeps midX and takes o.top, while kTopLeft takes both edges. kNone gets an empty rectangle.
ZRect ZResizeDiagram::HandleRect(ZResizeHandle handle) const {
    const ZRect o = Outline();
    const int32_t midX = (o.left + o.right) / 2, midY = (o.top + o.bottom) / 2;
    int32_t x = midX, y = midY;
    if (MovesLeft(handle)) x = o.left;
    if (MovesRight(handle)) x = o.right;
    if (MovesTop(handle)) y = o.top;
    if (MovesBottom(handle)) y = o.bottom;
    if (handle == ZResizeHandle::kNone) return ZRect{};
    return ZRect{x - kHandleHalf, y - kHandleHalf, x + kHandleHalf, y + kHandleHalf};
}

ZResizeHandle ZResizeDiagram::HandleAt(ZPoint point) const {
    // The corners come first: on a tiny outline they win over the edge midpoints.
    static constexpr ZResizeHandle kOrder[] = {
        ZResizeHandle::kTopLeft,    ZResizeHandle::kTopRight, ZResizeHandle::kBottomRight,
        ZResizeHandle::kBottomLeft, ZResizeHandle::kTop,      ZResizeHandle::kRight,
        ZResizeHandle::kBottom,     ZResizeHandle::kLeft,
    };
    for (ZResizeHandle handle : kOrder) {
        const ZRect r = HandleRect(handle);
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return handle;
    }
    return ZResizeHandle::kNone;
}

// A press away from every handle still records the point and cells but leaves dragged_ at kNone,
// so Move ignores the drag.
bool ZResizeDiagram::Press(ZPoint point) {
    dragged_ = HandleAt(point);
    pressPoint_ = point;
    pressCells_ = cells_;
    return dragged_ != ZResizeHandle::kNone;
}

// The distance is measured from the press, so rounding never accumulates: at scale 0.5 a 7 pixel
// move gives dx = lround(14) = 14 cells. Each clamp keeps the moved edge between one cell and
// maxWidth_ or maxHeight_ cells from the fixed edge; dragging left past the right edge stops at a
// one-cell-wide rectangle. The result is false when nothing changed, so the widget can skip
// repainting.
bool ZResizeDiagram::Move(ZPoint point) {
    if (dragged_ == ZResizeHandle::kNone) return false;
    // Whole cells moved since the press: the edges left alone keep their cells exactly.
    const int32_t dx = int32_t(std::lround(double(point.x - pressPoint_.x) / scale_));
    const int32_t dy = int32_t(std::lround(double(point.y - pressPoint_.y) / scale_));
    ZRect next = pressCells_;
    if (MovesLeft(dragged_))
        next.left = std::clamp(pressCells_.left + dx, next.right - maxWidth_ + 1, next.right);
    if (MovesRight(dragged_))
        next.right = std::clamp(pressCells_.right + dx, next.left, next.left + maxWidth_ - 1);
    if (MovesTop(dragged_))
        next.top = std::clamp(pressCells_.top + dy, next.bottom - maxHeight_ + 1, next.bottom);
    if (MovesBottom(dragged_))
        next.bottom = std::clamp(pressCells_.bottom + dy, next.top, next.top + maxHeight_ - 1);
    if (next == cells_) return false;
    cells_ = next;
    return true;
}
