/*
 * Holds the helpers every raster tool shares: snapping to the point grid, the bounds test,
 * clearing the preview, and recording a snapshot-based undo step.
 */
#include "edit/ztool.h"

#include <algorithm>

ZPoint ZRasterTool::Snap(ZPoint p) const {
    const int32_t unit = PointUnit();
    // With unit 2, x = 5 snaps to 4; in quarter mode the unit is 1 and the point is kept.
    return ZPoint{FloorDivCells(p.x, unit) * unit, FloorDivCells(p.y, unit) * unit};
}

bool ZRasterTool::Inside(ZPoint p) const {
    const ZPlaneSet& planes = host_.ToolPlanes();
    return p.x >= 0 && p.y >= 0 && p.x < planes.Width() && p.y < planes.Height();
}

void ZRasterTool::ClearPreview() {
    if (preview_.spans.empty()) return;
    // Each span is one row, so the union box takes its top and bottom from y, seeded by the first
    // span.
    ZRect area{preview_.spans.front().x0, preview_.spans.front().y, preview_.spans.front().x1,
               preview_.spans.front().y};
    for (const ZRunCollector::Span& s : preview_.spans) {
        area.left = std::min(area.left, s.x0);
        area.right = std::max(area.right, s.x1);
        area.top = std::min(area.top, s.y);
        area.bottom = std::max(area.bottom, s.y);
    }
    preview_.spans.clear();
    // The preview's area is repainted after the spans are dropped, so the planes show through
    // again.
    host_.ToolInvalidate(area);
}

void ZRasterTool::RecordFromSnapshot(const char* label, const ZRect& rect) {
    ZImageHistory& history = host_.ToolHistory();
    history.SetLabel(label);
    // RecordAfter runs only if the before-image was taken. ToolChanged is called either way, with
    // the outcome.
    const bool recorded = history.RecordBeforeFromSnapshot(rect) && history.RecordAfter(rect);
    host_.ToolChanged(recorded);
}
