/*
 * Keeps the state and rectangle of a picture view's selection. BeginDrag anchors a one-point
 * rectangle, DragTo moves the opposite corner only while dragging, and Clear returns to no
 * selection. Cells, Describe and SnapToCells turn the bitmap-pixel rectangle into cell terms by
 * floor division, so negative pixels fall in negative cells.
 */
#include "edit/zrectselection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "edit/zviewgeometry.h"

bool ZRectSelection::Clear() {
    const bool had = state_ != kNone;
    state_ = kNone;
    rect_ = ZRect{0, 0, 0, 0};
    return had;
}

void ZRectSelection::BeginDrag(ZPoint start) {
    anchor_ = start;
    rect_ = ZRect{start.x, start.y, start.x, start.y};
    state_ = kDragging;
    // dragged_ stays false until DragTo actually changes the rectangle.
    dragged_ = false;
}

bool ZRectSelection::DragTo(ZPoint corner) {
    if (state_ != kDragging) return false;
    const ZRect moved{anchor_.x, anchor_.y, corner.x, corner.y};
    if (moved == rect_) return false;
    rect_ = moved;
    dragged_ = true;
    return true;
}

ZRect ZRectSelection::Cells(int32_t unit) const {
    return ZRect{FloorDiv(std::min(rect_.left, rect_.right), unit), FloorDiv(std::min(rect_.top, rect_.bottom), unit),
                 FloorDiv(std::max(rect_.left, rect_.right), unit),
                 FloorDiv(std::max(rect_.top, rect_.bottom), unit)};
}

std::string ZRectSelection::Describe(int32_t unit) const {
    const int32_t x0 = FloorDiv(rect_.left, unit) + 1;
    const int32_t y0 = FloorDiv(rect_.top, unit) + 1;
    const int32_t x1 = FloorDiv(rect_.right, unit) + 1;
    const int32_t y1 = FloorDiv(rect_.bottom, unit) + 1;
    char buffer[96];
    // Corners are shown as they stand, so a backward drag gives x1 below x0. abs keeps the size
    // positive: cells 5 to 2 give width 4.
    std::snprintf(buffer, sizeof(buffer), "(%d,%d)-(%d,%d) [%d,%d]", x0, y0, x1, y1, std::abs(x1 - x0) + 1,
                  std::abs(y1 - y0) + 1);
    return buffer;
}

ZRect SnapToCells(const ZRect& rect, int32_t unit) {
    // With unit 8 and x corners 13 and 2, left becomes 0 and right becomes 15.
    return ZRect{FloorDiv(std::min(rect.left, rect.right), unit) * unit,
                 FloorDiv(std::min(rect.top, rect.bottom), unit) * unit,
                 FloorDiv(std::max(rect.left, rect.right), unit) * unit + unit - 1,
                 FloorDiv(std::max(rect.top, rect.bottom), unit) * unit + unit - 1};
}
