/*
 * Chooses the cursor for each raster drawing tool and reads the colour, index and kind values
 * under the pick point from the view's three planes. It also decides whether a tool maps to single
 * quarters in quarter mode. Tools without a cursor of their own fall back to the base view's
 * choice.
 */
#include "view/zpbox.h"

ZViewCursor ZPBox::CursorForTool(int32_t tool, const ZMouse& mouse) const {
    switch (tool) {
        case kToolPencil:
            return ZViewCursor::kPencil;
        case kToolBrush:
            return ZViewCursor::kBrush;
        case kToolEraser:
            return ZViewCursor::kEraser;
        case kToolFloodFill:
            return ZViewCursor::kFill;
        case kToolLine:
            return ZViewCursor::kPencilLine;
        case kToolBoxFill:
            return ZViewCursor::kPencilBoxFill;
        case kToolFrame:
            return ZViewCursor::kPencilFrame;
        case kToolEllipseFill:
            return ZViewCursor::kPencilEllipseFill;
        case kToolEllipse:
            return ZViewCursor::kPencilEllipse;
        default:
            // Any tool not listed here, the pick tool among them, gets the base view's cursor.
            return ZDBase::CursorForTool(tool, mouse);
    }
}

ZValueTriple ZPBox::PickedValues() const {
    const ZPlaneSet& planes = Planes();
    const ZPoint p = PickedPoint();
    ZValueTriple values;
    values.colour = planes.Image().GetColor(p.x, p.y);
    // Attribute planes may have no pixels; their fields then keep the ZValueTriple defaults.
    if (planes.Attr1().HasPixels()) values.index = uint8_t(planes.Attr1().GetRaw(p.x, p.y));
    if (planes.Attr2().HasPixels()) values.kind = uint8_t(planes.Attr2().GetRaw(p.x, p.y));
    return values;
}

ZMapOptions ZPBox::MapOptions() const {
    ZMapOptions options;
    // In quarter mode the pencil and the pick tool address single quarters.
    options.freePixel = QuarterMode() && (Tool() == kToolPencil || Tool() == kToolPick);
    return options;
}
