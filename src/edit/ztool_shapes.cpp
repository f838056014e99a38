/*
 * Implements the rubber-band figures and the flood fill. A figure tool snaps the press point as
 * the anchor. Drags move the current point through the Shift constraint and redraw the preview.
 * Release draws the same figure through a ZPlaneRunWriter between RecordBefore and RecordAfter on
 * the band. The fill acts on press alone, filling each plane separately and recording the union of
 * what changed.
 */
#include "edit/ztool_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* LabelOf(ZFigureTool figure) {
    switch (figure) {
        case ZFigureTool::kLine:
            return kLabelLine;
        case ZFigureTool::kBoxFill:
            return kLabelBoxFill;
        case ZFigureTool::kFrame:
            return kLabelFrame;
        case ZFigureTool::kEllipseFill:
            return kLabelEllipseFill;
        case ZFigureTool::kEllipse:
            return kLabelEllipse;
    }
    // This is reached only by a value outside the enum.
    return kLabelLine;
}

}  // namespace

ZRect ZFigureDrawTool::Band() const {
    const int32_t unit = PointUnit();
    // Right and bottom are inclusive and cover the last whole point. Anchor (4,6) and current
    // (0,2) with unit 2 give left 0, top 2, right 5, bottom 7.
    return ZRect{std::min(anchor_.x, current_.x), std::min(anchor_.y, current_.y),
                 std::max(anchor_.x, current_.x) + unit - 1, std::max(anchor_.y, current_.y) + unit - 1};
}

ZPoint ZFigureDrawTool::Constrained(const ZToolEvent& event) const {
    // A drag far outside the window cannot make figures of unbounded size.
    const ZPlaneSet& planes = host_.ToolPlanes();
    const int32_t w = planes.Width(), h = planes.Height();
    // With width 100, x is kept within -164 to 264 before snapping.
    ZPoint p = Snap(ZPoint{std::clamp(event.pixel.x, -w - 64, 2 * w + 64),
                           std::clamp(event.pixel.y, -h - 64, 2 * h + 64)});
    if (!event.Shift()) return p;
    // The constraint compares the sizes of the offsets, so it works in every drag direction.
    int32_t dx = p.x - anchor_.x, dy = p.y - anchor_.y;
    if (figure_ == ZFigureTool::kLine) {
        // The line keeps the larger offset, and a tie makes it horizontal.
        if (std::abs(dy) <= std::abs(dx))
            dy = 0;
        else
            dx = 0;
    } else {
        // The other figures give both offsets the larger magnitude with their own signs: dx 6, dy
        // -2 becomes 6, -6.
        const int32_t m = std::max(std::abs(dx), std::abs(dy));
        dx = dx < 0 ? -m : m;
        dy = dy < 0 ? -m : m;
    }
    return ZPoint{anchor_.x + dx, anchor_.y + dy};
}

void ZFigureDrawTool::DrawFigure(ZRunSink& sink) const {
    const int32_t unit = PointUnit();
    switch (figure_) {
        case ZFigureTool::kLine:
            PatternLine(sink, anchor_.x, anchor_.y, current_.x, current_.y, unit, pattern_);
            break;
        case ZFigureTool::kBoxFill:
            FillRectRuns(sink, Band());
            break;
        case ZFigureTool::kFrame:
            PatternFrame(sink, ZRect{anchor_.x, anchor_.y, current_.x, current_.y}, unit, pattern_);
            break;
        case ZFigureTool::kEllipseFill:
            FillEllipse(sink, Band(), unit);
            break;
        case ZFigureTool::kEllipse:
            EllipseOutline(sink, Band(), unit, pattern_);
            break;
    }
}

void ZFigureDrawTool::UpdatePreview() {
    ClearPreview();
    // The preview takes the value captured at the press.
    previewValue_ = value_;
    DrawFigure(preview_);
    // Only the new band is invalidated here; ClearPreview already repainted the old one.
    host_.ToolInvalidate(Band());
}

void ZFigureDrawTool::Press(const ZToolEvent& event) {
    value_ = host_.ToolValue(event.button);
    running_ = true;
    anchor_ = Snap(event.pixel);
    current_ = anchor_;
    UpdatePreview();
}

void ZFigureDrawTool::Drag(const ZToolEvent& event) {
    if (!running_) return;
    const ZPoint p = Constrained(event);
    // An unchanged point skips clearing and redrawing the preview.
    if (p == current_) return;
    current_ = p;
    UpdatePreview();
}

void ZFigureDrawTool::Release(const ZToolEvent& event) {
    if (!running_) return;
    current_ = Constrained(event);
    running_ = false;
    ClearPreview();
    ZImageHistory& history = host_.ToolHistory();
    const ZRect band = Band();
    history.SetLabel(LabelOf(figure_));
    // The before-image must be taken before the writer draws, or the undo step would hold the new
    // pixels.
    const bool before = history.RecordBefore(band);
    ZPlaneRunWriter writer(host_.ToolPlanes(), value_);
    DrawFigure(writer);
    const bool recorded = before && history.RecordAfter(band);
    // ToolChanged is skipped only when nothing was written and no step was recorded.
    if (writer.Wrote() || recorded) host_.ToolChanged(recorded);
}

void ZFigureDrawTool::End() {
    // Ending cancels the figure without drawing or recording anything.
    running_ = false;
    ClearPreview();
}

// --- flood fill --------------------------------------------------------------------------------

void ZFillTool::Press(const ZToolEvent& event) {
    const ZPoint seed = event.pixel;
    // A click outside the picture neither fills nor records.
    if (!Inside(seed)) return;
    const ZQuarter value = host_.ToolValue(event.button);
    const uint32_t values[ZPlaneSet::kPlaneCount] = {value.colour, value.colourIndex, value.kind};
    ZPlaneSet& planes = host_.ToolPlanes();
    ZRect changed{seed.x, seed.y, seed.x, seed.y};
    for (int plane = 0; plane < ZPlaneSet::kPlaneCount; ++plane) {
        ZRect filled;
        // Planes where FloodFillPlane reports no fill are skipped; the changed rectangle starts as
        // the seed pixel alone.
        if (!FloodFillPlane(planes.PlaneAt(plane), seed.x, seed.y, values[plane], filled)) continue;
        changed.left = std::min(changed.left, filled.left);
        changed.top = std::min(changed.top, filled.top);
        changed.right = std::max(changed.right, filled.right);
        changed.bottom = std::max(changed.bottom, filled.bottom);
    }
    // A fill that changed nothing still records its (empty) step, as every click of a tool does.
    RecordFromSnapshot(kLabelFill, changed);
}
