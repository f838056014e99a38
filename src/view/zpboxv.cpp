/*
 * Back-stitch overrides of the paint box: while the line-selection or back-stitch-line tool is
 * active, the mouse maps to the nearest back-stitch grid point and the status text shows that
 * point in cells. With any other tool, each method falls through to ZPBox.
 */
#include "view/zpboxv.h"

#include <cstdio>

ZPointF ZPBoxV::MouseGridPoint() const {
    return Geometry().WindowToBackStitch(MouseWindow().x, MouseWindow().y, true);
}

std::string ZPBoxV::StatusText() const {
    if (!BackStitchMode()) return ZPBox::StatusText();
    std::string text = Modified() ? "* " : "  ";
    const ZPointF point = MouseGridPoint();
    // Multiplies back-stitch units into cells: fine factor 2 and unit 4 give 0.5, so grid point
    // (6,8) shows as (3.00,4.00).
    const double toCells = FineFactor() / CellUnit();
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%.2f,%.2f)", point.x * toCells, point.y * toCells);
    text += buffer;
    std::snprintf(buffer, sizeof(buffer), "    : %d x %d ", CellsX(), CellsY());
    text += buffer;
    return text;
}

ZViewCursor ZPBoxV::CursorForTool(int32_t tool, const ZMouse& mouse) const {
    switch (tool) {
        case kToolLineSelect:
            return ZViewCursor::kRangeSelect;
        case kToolBackStitchLine:
            return ZViewCursor::kPencilVLine;
        default:
            return ZPBox::CursorForTool(tool, mouse);
    }
}

ZMapOptions ZPBoxV::MapOptions() const {
    if (!BackStitchMode()) return ZPBox::MapOptions();
    ZMapOptions options;
    options.backStitch = true;
    options.nearest = true;
    return options;
}
