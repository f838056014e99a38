/*
 * Routes the chart view's mouse events by tool id: raster tools go to rasterTools_, the
 * back-stitch line and line-select tools to backStitch_, the range tool to the area code, pick to
 * PickMouseUp, and everything else to ZPictureView. Tools this view owns are skipped while the
 * planes hold no pixels. The same tool ids choose the cursor, the map options and what is painted
 * as tool preview and vector overlay. The thread and draw values, the shape transform and the
 * status text in back-stitch mode are built here too.
 */
#include "view/zchartview.h"

#include <algorithm>
#include <cstdio>

bool ZChartView::ChooseOtherStitch(int item) {
    if (!backStitch_.ChooseOtherStitch(item)) return false;
    // Snap steps follow the new grid step only when the choice succeeds.
    SetSnapSteps(backStitch_.GridStep(), backStitch_.GridStep());
    return true;
}

void ZChartView::SetThread(ZColour colour, uint8_t colourIndex, int32_t linePatternType, int32_t patternA,
                            int32_t patternB) {
    // Only colour and index are replaced; the kind of the current draw triple is kept.
    ZValueTriple triple = DrawTriple();
    triple.colour = colour;
    triple.index = colourIndex;
    SetDrawTriple(triple);
    backStitch_.ApplyThread(colour, linePatternType, patternA, patternB);
}

ZQuarter ZChartView::ToolValue(ZMouseButton button) const {
    // The right button draws with the erase values; every other button uses the draw values.
    const ZValueTriple triple = button == kButtonRight ? EraseTriple() : DrawTriple();
    return ZQuarter{triple.colour, triple.index, triple.kind};
}

ZQuarter ZChartView::ToolEraseValue() const {
    const ZValueTriple triple = EraseTriple();
    return ZQuarter{triple.colour, triple.index, triple.kind};
}

ZShapeTransform ZChartView::ShapeTransform() const {
    const ZViewGeometry& g = Geometry();
    ZShapeTransform t;
    t.scaleX = g.fine * g.scaleX;
    t.scaleY = g.fine * g.scaleY;
    // The origin less the scrolled distance in window pixels: scrollX 3, unit 8, scaleX 2 puts the
    // offset 48 pixels left of the origin.
    t.offsetX = g.OriginX() - double(g.scrollX) * g.unit * g.scaleX;
    t.offsetY = g.OriginY() - double(g.scrollY) * g.unit * g.scaleY;
    return t;
}

ZPointF ZChartView::MouseGridPoint() const {
    return Geometry().WindowToBackStitch(MouseWindow().x, MouseWindow().y, true);
}

std::string ZChartView::StatusText() const {
    if (!BackStitchMode()) return ZPictureView::StatusText();
    // Two spaces take the place of "* " so the text keeps its width.
    std::string text = Modified() ? "* " : "  ";
    char buffer[160];
    // Fine coordinates times FineFactor over the cell unit give cells: unit 8, fine factor 2, x 20
    // gives 5.
    const double toCells = FineFactor() / CellUnit();
    if (Shapes().SelectedCount() == 0) {
        const ZPointF point = MouseGridPoint();
        std::snprintf(buffer, sizeof(buffer), "(%.2f,%.2f)", point.x * toCells, point.y * toCells);
    } else {
        ZBoxF box{};
        bool any = false;
        // The first selected shape starts the box, so the default box never enters the union.
        for (const ZShape& shape : Shapes().Shapes()) {
            if (shape.selected == 0) continue;
            if (any) {
                box.Unite(shape.Bounds());
            } else {
                box = shape.Bounds();
                any = true;
            }
        }
        // Prints both corners and, in brackets, the width and height, all in cells.
        std::snprintf(buffer, sizeof(buffer), "(%.2f,%.2f)-(%.2f,%.2f) [%.2f,%.2f]", box.left * toCells,
                      box.top * toCells, box.right * toCells, box.bottom * toCells,
                      (box.right - box.left) * toCells, (box.bottom - box.top) * toCells);
    }
    text += buffer;
    std::snprintf(buffer, sizeof(buffer), "    : %d x %d ", CellsX(), CellsY());
    text += buffer;
    return text;
}

void ZChartView::LineSelectionChanged(bool exists) {
    Notify(exists ? kNotifyLineSelectionMade : kNotifyLineSelectionEnded);
}

bool ZChartView::OwnTool(int32_t tool) const {
    // Only these tools are blocked while the planes hold no pixels.
    return rasterTools_.Handles(tool) || tool == kToolBackStitchLine || tool == kToolLineSelect;
}

ZToolEvent ZChartView::RasterEvent(const ZMouse& mouse) const {
    return ZToolEvent{WindowToBitmap(mouse.x, mouse.y), mouse.button, mouse.modifiers};
}

ZBackStitchEvent ZChartView::StitchEvent(const ZMouse& mouse) const {
    // Carries both the snapped back-stitch point and the raw window point.
    return ZBackStitchEvent{Geometry().WindowToBackStitch(mouse.x, mouse.y, true),
                            ZPointF{double(mouse.x), double(mouse.y)}, mouse.button, mouse.modifiers};
}

void ZChartView::ToolMouseDown(int32_t tool, const ZMouse& mouse) {
    // Tools not owned here go on to the base class even without pixels.
    if (!Planes().HasPixels() && OwnTool(tool)) return;  // no chart: nothing to draw on
    if (rasterTools_.Handles(tool)) {
        rasterTools_.Press(tool, RasterEvent(mouse));
    } else if (tool == kToolBackStitchLine) {
        backStitch_.LinePress(StitchEvent(mouse));
    } else if (tool == kToolLineSelect) {
        backStitch_.SelectPress(StitchEvent(mouse));
    } else if (tool == kToolRangeSelect) {
        // range_ gets the first claim; only left presses it declines start a rectangle.
        if (!AreaMouseDown(mouse) && mouse.button == kButtonLeft) RectMouseDown();
    } else {
        ZPictureView::ToolMouseDown(tool, mouse);
    }
}

void ZChartView::ToolMouseMove(int32_t tool, const ZMouse& mouse) {
    if (!Planes().HasPixels() && OwnTool(tool)) return;
    // Any pressed button counts as a drag.
    const bool dragging = mouse.button != kButtonNone;
    if (rasterTools_.Handles(tool)) {
        if (dragging)
            rasterTools_.Drag(tool, RasterEvent(mouse));
        else
            rasterTools_.Hover(tool, RasterEvent(mouse));
    } else if (tool == kToolBackStitchLine) {
        if (dragging)
            backStitch_.LineDrag(StitchEvent(mouse));
        else
            backStitch_.LineHover(StitchEvent(mouse));
    } else if (tool == kToolLineSelect) {
        // Line select does nothing on hover.
        if (dragging) backStitch_.SelectDrag(StitchEvent(mouse));
    } else if (tool == kToolRangeSelect) {
        if (!AreaMouseMove(mouse) && mouse.button == kButtonLeft) RectMouseMove();
    } else {
        ZPictureView::ToolMouseMove(tool, mouse);
    }
}

void ZChartView::ToolMouseUp(int32_t tool, const ZMouse& mouse) {
    if (!Planes().HasPixels() && OwnTool(tool)) return;
    if (rasterTools_.Handles(tool)) {
        rasterTools_.Release(tool, RasterEvent(mouse));
    } else if (tool == kToolBackStitchLine) {
        backStitch_.LineRelease(StitchEvent(mouse));
    } else if (tool == kToolLineSelect) {
        backStitch_.SelectRelease(StitchEvent(mouse));
    } else if (tool == kToolRangeSelect) {
        if (!AreaMouseUp(mouse) && mouse.button == kButtonLeft) RectMouseUp();
    } else if (tool == kToolPick) {
        PickMouseUp(mouse);
    } else {
        ZPictureView::ToolMouseUp(tool, mouse);
    }
}

void ZChartView::PickMouseUp(const ZMouse& mouse) {
    const ZPoint p = WindowToBitmap(mouse.x, mouse.y);
    // Releases outside the picture are ignored and the tool stays.
    if (p.x < 0 || p.y < 0 || p.x >= PictureWidth() || p.y >= PictureHeight()) return;
    picked_ = p;
    // The one-cell selection covers the whole cell, also when a quarter was picked.
    const int32_t unit = CellUnit();
    // Example: unit 4, pick at (7, 9) selects the cell 4..7 by 8..11.
    const int32_t x = FloorDiv(p.x, unit) * unit;
    const int32_t y = FloorDiv(p.y, unit) * unit;
    MutableSelection().Select(ZRect{x, y, x + unit - 1, y + unit - 1});
    Invalidate(SelectionRect());
    Notify(kNotifyPicked);
    // Only a left-button pick returns to the previous tool.
    if (mouse.button == kButtonLeft) SelectTool(PreviousTool());
}

void ZChartView::EndTool(int32_t tool) {
    if (rasterTools_.Handles(tool)) {
        rasterTools_.End(tool);
    } else if (tool == kToolBackStitchLine) {
        backStitch_.End();
    } else if (tool == kToolLineSelect) {
        backStitch_.End();
        backStitch_.ClearSelection();  // Escape, and leaving the tool, clear the line selection
    } else if (tool == kToolRangeSelect) {
        range_.End();
        if (SelectionState() == ZRectSelection::kDragging) EndSelection();  // a new rectangle is dropped
    }
}

ZViewCursor ZChartView::CursorForTool(int32_t tool, const ZMouse& mouse) const {
    // Hover cursors of the back-stitch tools come from the tool's state; while a button is held
    // the fixed cursors below are used.
    if (mouse.button == kButtonNone && (tool == kToolBackStitchLine || tool == kToolLineSelect)) {
        const ZBackStitchEvent event = StitchEvent(mouse);
        return tool == kToolBackStitchLine ? backStitch_.LineCursor(event) : backStitch_.SelectCursor(event);
    }
    switch (tool) {
        case kToolLineSelect:
            return ZViewCursor::kRangeSelect;
        case kToolBackStitchLine:
            return ZViewCursor::kPencilVLine;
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
        case kToolRangeSelect:
            // Matches RectMouseDown, which leaves presses inside the selection to the area move.
            return Selection().Contains(MouseBitmap().x, MouseBitmap().y) ? ZViewCursor::kMove
                                                                            : ZViewCursor::kRangeSelect;
        case kToolPick:
            return ZViewCursor::kPickPixel;
        default:
            return ZPictureView::CursorForTool(tool, mouse);
    }
}

ZMapOptions ZChartView::MapOptions() const {
    ZMapOptions options;
    if (BackStitchMode()) {
        options.backStitch = true;
        options.nearest = true;
        return options;
    }
    // In quarter mode the raster tools and the pick tool address single quarters.
    options.freePixel =
        QuarterMode() && (Tool() == kToolPencil || Tool() == kToolPick || rasterTools_.Handles(Tool()));
    return options;
}

void ZChartView::PaintToolPreview(ZPaintContext& context) {
    const ZRasterTool* tool = rasterTools_.Tool(Tool());
    // Nothing is painted when the current tool is not a raster tool or has no preview.
    if (tool == nullptr || !tool->HasPreview()) return;
    const ZRect clip = context.pictureClip;
    for (const ZRunCollector::Span& span : tool->Preview().spans) {
        // Each span is one bitmap row; it is cut to the picture clip and skipped when nothing is
        // left.
        ZRect w = BitmapToWindow(ZRect{span.x0, span.y, span.x1, span.y});
        w.left = std::max(w.left, clip.left);
        w.top = std::max(w.top, clip.top);
        w.right = std::min(w.right, clip.right);
        w.bottom = std::min(w.bottom, clip.bottom);
        if (w.left <= w.right && w.top <= w.bottom) context.buffer.FillRect(w, tool->PreviewColour());
    }
}

void ZChartView::PaintVectorOverlay(ZPaintContext& context) {
    // Without a surface nothing is drawn, not even the shapes.
    if (context.surface == nullptr) return;
    ZDrawSurface& surface = *context.surface;
    const ZShapeTransform transform = ShapeTransform();
    const ZChartPlacement placement = ViewPlacement(Geometry());
    const ZChartRenderOptions renderOptions = RenderOptions();
    const ZShapePaintOptions options = ZChartRenderer::ShapeOptions(placement, renderOptions);
    // Shapes are drawn first, so handles, bands and stamps lie on top.
    ZChartRenderer::DrawShapes(ViewTarget(context), Shapes(), placement, renderOptions);
    if (Tool() == kToolLineSelect) {
        DrawShapeHandles(surface, backStitch_.Handles(), transform);
        if (backStitch_.CurrentMode() == ZBackStitchTool::Mode::kSelLineR)
            DrawSelectionBand(surface, backStitch_.SelectionBand());
    }
    if (Tool() == kToolBackStitchLine) {
        if (const ZShape* band = backStitch_.RubberBand())
            DrawRubberBandShape(surface, *band, transform, options);
        if (const ZShape* stamp = backStitch_.StampShape()) DrawShape(surface, *stamp, transform, options);
    }
}

void ZChartView::DeleteSelection() {
    if (BackStitchMode()) {
        backStitch_.DeleteSelected();
        return;
    }
    // The result of ClearSelectedArea is ignored.
    ClearSelectedArea();
}
