/*
 * Implements the pencil and the brush/eraser as strokes. Press captures the value and resets the
 * stroke area. Each Drag writes through a ZPlaneRunWriter, grows the ZStrokeArea and repaints what
 * changed. Release or End calls Finish, which records the union rectangle as one snapshot-based
 * step and writes no step when nothing was written.
 */
#include "edit/ztool_freehand.h"

#include <algorithm>

void ZStrokeArea::Add(const ZRect& r) {
    // A rectangle with right < left is empty and leaves the area unchanged.
    if (r.right < r.left) return;
    if (Empty()) {
        rect_ = r;
        return;
    }
    rect_.left = std::min(rect_.left, r.left);
    rect_.top = std::min(rect_.top, r.top);
    rect_.right = std::max(rect_.right, r.right);
    rect_.bottom = std::max(rect_.bottom, r.bottom);
}

// --- pencil ------------------------------------------------------------------------------------

void ZPencilTool::Press(const ZToolEvent& event) {
    // The value is fixed at the press, so the whole stroke uses one triple even if the button
    // state changes later.
    value_ = host_.ToolValue(event.button);
    running_ = true;
    first_ = true;
    hasPrevious_ = false;
    area_.Reset();
    DrawPoint(event.pixel);
}

void ZPencilTool::Drag(const ZToolEvent& event) {
    if (running_) DrawPoint(event.pixel);
}

void ZPencilTool::Release(const ZToolEvent& /*event*/) {
    if (running_) Finish();
}

void ZPencilTool::End() {
    if (running_) Finish();
}

void ZPencilTool::DrawPoint(ZPoint pixel) {
    const ZPoint p = Snap(pixel);
    if (!Inside(p)) {
        hasPrevious_ = false;  // re-entering the picture starts afresh, without a connecting line
        return;
    }
    // Dragging within the same point after the first write does nothing, so the same cell is not
    // rewritten.
    if (!first_ && hasPrevious_ && p == previous_) return;
    const int32_t unit = PointUnit();
    ZPlaneRunWriter writer(host_.ToolPlanes(), value_);
    // Quarters and the shifted bead grid are written point by point; cells of a fast stroke are
    // joined by a line so that the stroke stays connected.
    if (first_ || !hasPrevious_ || host_.ToolQuarterMode() || host_.ToolBeadMode() != 0)
        PutCell(writer, p.x, p.y, unit);
    else
        PatternLine(writer, previous_.x, previous_.y, p.x, p.y, unit, ZDashPattern{});
    // The next call joins from this point; leaving the picture clears hasPrevious_ instead.
    first_ = false;
    previous_ = p;
    hasPrevious_ = true;
    // The area grows and a repaint happens only when the writer reports a write.
    if (writer.Wrote()) {
        area_.Add(writer.Bounds());
        host_.ToolInvalidate(writer.Bounds());
    }
}

void ZPencilTool::Finish() {
    running_ = false;
    // A stroke that wrote nothing records no undo step.
    if (!area_.Empty()) RecordFromSnapshot(kLabelDrawPixel, area_.Rect());
    area_.Reset();
}

// --- brush and eraser --------------------------------------------------------------------------

ZQuarter ZBrushTool::ValueFor(ZMouseButton button) const {
    // The eraser ignores the button and always takes the erasing triple.
    return eraser_ ? host_.ToolEraseValue() : host_.ToolValue(button);
}

void ZBrushTool::Press(const ZToolEvent& event) {
    // The hover outline is removed before the stroke starts painting.
    ClearPreview();
    value_ = ValueFor(event.button);
    running_ = true;
    area_.Reset();
    previous_ = Snap(event.pixel);
    StampAt(previous_);
}

void ZBrushTool::Drag(const ZToolEvent& event) {
    if (!running_) return;
    const ZPoint cell = Snap(event.pixel);
    if (cell == previous_) {
        StampAt(cell);
    } else {
        // One stamp per cell on the way, so a fast stroke leaves no gaps.
        const int32_t unit = PointUnit();
        ForEachLineCell(previous_.x, previous_.y, cell.x, cell.y, unit, [&](int32_t x, int32_t y, int32_t) {
            StampAt(ZPoint{x, y});
        });
    }
    // The next drag continues its line from this cell.
    previous_ = cell;
}

void ZBrushTool::Release(const ZToolEvent& event) {
    if (!running_) return;
    // The release point is stamped once more, so a release away from the last drag position is
    // still painted.
    StampAt(Snap(event.pixel));
    Finish();
}

void ZBrushTool::Hover(const ZToolEvent& event) {
    if (running_) return;
    ClearPreview();
    // A hover with no button held shows the left button's value.
    previewValue_ = ValueFor(event.button == kButtonNone ? kButtonLeft : event.button);
    const ZPoint cell = Snap(event.pixel);
    BrushStamp(preview_, cell.x, cell.y, brush_, PointUnit());
    // Only the brush's rectangle around the cell is repainted; the old outline was already
    // invalidated by ClearPreview.
    host_.ToolInvalidate(BrushRect(cell.x, cell.y, brush_, PointUnit()));
}

void ZBrushTool::End() {
    ClearPreview();
    if (running_) Finish();
}

void ZBrushTool::StampAt(ZPoint cell) {
    ZPlaneRunWriter writer(host_.ToolPlanes(), value_);
    BrushStamp(writer, cell.x, cell.y, brush_, PointUnit());
    if (!writer.Wrote()) return;
    area_.Add(writer.Bounds());
    host_.ToolInvalidate(writer.Bounds());
}

void ZBrushTool::Finish() {
    running_ = false;
    if (!area_.Empty()) RecordFromSnapshot(kLabelDrawBrush, area_.Rect());
    area_.Reset();
}
