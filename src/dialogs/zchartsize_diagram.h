#pragma once
// ZResizeDiagram: the arithmetic of the change-size dialog's live diagram (the widget ZChartSizeDiagramWidget
// paints it): where the old chart, its data and the new outline lie in the widget, the eight
// handles of the outline, and dragging a handle. Plain logic; a widget forwards mouse input and
// paints these rectangles.
#include <cstdint>

#include "lib/zdrawsurface.h"
#include "lib/zrect.h"
#include "view/zchartresize.h"

// The outline's handles: four corners and four edge midpoints.
enum class ZResizeHandle : uint8_t {
    kNone,
    kTopLeft,
    kTop,
    kTopRight,
    kRight,
    kBottomRight,
    kBottom,
    kBottomLeft,
    kLeft,
};

// The resize cursor a handle shows while it is pressed or hovered.
enum class ZResizeCursor : uint8_t {
    kArrow,
    kNorthWestSouthEast,
    kNorthEastSouthWest,
    kNorthSouth,
    kWestEast
};
ZResizeCursor CursorForHandle(ZResizeHandle handle);

class ZResizeDiagram {
public:
    static constexpr int32_t kWidth = 525;  // widget size in screen pixels
    static constexpr int32_t kHeight = 365;
    static constexpr int32_t kHandleHalf = 3;  // a handle is a 7 x 7 square around its point

    // The old chart of oldWidth x oldHeight cells and its data margins; the outline starts on the
    // old chart.
    void Open(int32_t oldWidth, int32_t oldHeight, const ZDataMargins& margins);

    // Screen pixels per cell: 150 / max(W, H).
    double Scale() const { return scale_; }
    // The old chart's top-left corner: a third of the free space lies before it in each direction.
    ZPoint Origin() const { return origin_; }
    // Rectangles in widget pixels, inclusive; the right and bottom edges are the lines after the
    // last cell.
    ZRect OldChartRect() const;
    ZRect DataRect() const;  // meaningful when the chart has data
    bool HasData() const { return margins_.any; }
    ZRect Outline() const;
    ZRect HandleRect(ZResizeHandle handle) const;
    ZResizeHandle HandleAt(ZPoint point) const;

    // The new rectangle in old-chart cells (as the dialog keeps it).
    const ZRect& Cells() const { return cells_; }
    // The fields changed the rectangle: the outline follows.
    void SetCells(const ZRect& cells) { cells_ = cells; }

    // Mouse input. A press on a handle starts a drag (true: capture the mouse); every move changes
    // the handle's edges by the distance moved since the press, in whole cells, keeping the new
    // chart 1 to SetMaxSize's cells a side; true when the rectangle changed.
    bool Press(ZPoint point);
    bool Move(ZPoint point);
    void Release() { dragged_ = ZResizeHandle::kNone; }
    ZResizeHandle DraggedHandle() const { return dragged_; }

    void SetMaxSize(int32_t maxWidth, int32_t maxHeight) {
        maxWidth_ = maxWidth > 0 ? maxWidth : 1;
        maxHeight_ = maxHeight > 0 ? maxHeight : 1;
    }

private:
    int32_t ScreenX(double cellX) const;
    int32_t ScreenY(double cellY) const;

    int32_t oldWidth_ = 1, oldHeight_ = 1;
    ZDataMargins margins_;
    double scale_ = 1;
    ZPoint origin_;
    ZRect cells_;
    int32_t maxWidth_ = 500, maxHeight_ = 500;
    ZResizeHandle dragged_ = ZResizeHandle::kNone;
    ZPoint pressPoint_;
    ZRect pressCells_;
};
