#pragma once
// ZRectSelection: the selected rectangle of a picture view and what it is doing. The picture view
// holds it, draws its frame and shows its extent in the status text; the palette window marks its
// selected cell with it; the chart view's range tool drags a new one and its range selection
// (ZRangeSelection) lifts, carries and puts down the area inside it. Plain C++; the rectangle is
// in bitmap pixels.
#include <cstdint>
#include <string>

#include "lib/zdrawsurface.h"
#include "lib/zrect.h"

class ZRectSelection {
public:
    // The states, as numbers the range selection and the window logic compare.
    enum : int16_t {
        kNone = 0,
        kDragging = 1,       // a new rectangle follows the mouse; its corners in any order
        kSelected = 2,       // normalised, whole cells
        kLiftedMoving = 3,   // the selected area was lifted and follows the mouse
        kFloating = 4,       // an area floats above the picture
        kFloatingMoving = 5  // a floating area follows the mouse
    };

    int16_t State() const { return state_; }
    // First and last corner (normalised once selected).
    const ZRect& Rect() const { return rect_; }
    bool Active() const { return state_ != kNone; }
    // Selected, or its area lifted or floating.
    bool HasArea() const { return state_ >= kSelected; }
    // An area is lifted off the picture (floating or being carried).
    bool Lifted() const { return state_ >= kLiftedMoving; }
    // The point lies in a selected, lifted or floating area.
    bool Contains(int32_t x, int32_t y) const { return HasArea() && rect_.Contains(x, y); }

    void SetState(int16_t state) { state_ = state; }
    void SetRect(const ZRect& rect) { rect_ = rect; }
    // The rectangle, already normalised, is selected.
    void Select(const ZRect& rect) {
        rect_ = rect;
        state_ = kSelected;
    }
    // Back to no selection; false when there was none.
    bool Clear();

    // A new rectangle starts at a point (a cell start): state kDragging, one point large.
    void BeginDrag(ZPoint start);
    // The corner opposite the start follows to the point; true when the rectangle changed. Only
    // while dragging.
    bool DragTo(ZPoint corner);
    // The running drag has moved its corner away from the start at least once.
    bool Dragged() const { return dragged_; }

    // The cells the rectangle covers, normalised, for `unit` bitmap pixels a cell.
    ZRect Cells(int32_t unit) const;
    // "(x0,y0)-(x1,y1) [w,h]": first and last cell counted from 1 (while dragging, the start
    // and the dragged corner) and the size in cells.
    std::string Describe(int32_t unit) const;

private:
    int16_t state_ = kNone;
    ZRect rect_{0, 0, 0, 0};
    ZPoint anchor_;
    bool dragged_ = false;
};

// A rectangle with corners in any order, widened to the whole cells it touches.
ZRect SnapToCells(const ZRect& rect, int32_t unit);
