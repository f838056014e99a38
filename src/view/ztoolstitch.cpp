/*
 * Routes the chart view's pointer events, by tool, to the raster tools or the back-stitch tool,
 * and paints what those tools show: raster previews, the shape set and the line tools' handles and
 * bands. Raster tools receive bitmap positions, while the line tools receive a grid point together
 * with the raw window point. Both tool objects are built around this view, and shapes_ points
 * either at an attached shape set or at the view's own. The snap steps are kept equal to the
 * back-stitch grid step in both directions.
 */
#include "view/ztoolstitch.h"

#include <algorithm>
#include <cstdio>

ZToolStitch::ZToolStitch() : rasterTools_(*this), backStitch_(*this) {
    // Snapping starts on the back-stitch grid, using the same step across and down.
    SetSnapSteps(backStitch_.GridStep(), backStitch_.GridStep());
}

void ZToolStitch::AttachShapes(ZShapeSet* shapes) {
    // Null selects the view's own set, so shapes_ can always be dereferenced by StatusText and
    // PaintVectorOverlay.
    shapes_ = shapes ? shapes : &ownShapes_;
    backStitch_.AfterRestore();
}

bool ZToolStitch::ChooseOtherStitch(int item) {
    if (!backStitch_.ChooseOtherStitch(item)) return false;
    // The snap steps are changed only when the back-stitch tool accepted the new stitch.
    SetSnapSteps(backStitch_.GridStep(), backStitch_.GridStep());
    return true;
}

void ZToolStitch::SetThread(ZColor colour, uint8_t colourIndex, int32_t linePatternType, int32_t patternA,
                            int32_t patternB) {
    // Only the colour and index of the draw triple change; its kind stays as it was.
    ZValueTriple triple = DrawTriple();
    triple.colour = colour;
    triple.index = colourIndex;
    SetDrawTriple(triple);
    backStitch_.ApplyThread(colour, linePatternType, patternA, patternB);
}

ZQuarter ZToolStitch::ToolValue(ZMouseButton button) const {
    // The right button uses the erase triple and every other button uses the draw triple.
    const ZValueTriple triple = button == kButtonRight ? EraseTriple() : DrawTriple();
    return ZQuarter{triple.colour, triple.index, triple.kind};
}

ZQuarter ZToolStitch::ToolEraseValue() const {
    const ZValueTriple triple = EraseTriple();
    return ZQuarter{triple.colour, triple.index, triple.kind};
}

ZShapeTransform ZToolStitch::ShapeTransform() const {
    const ZViewGeometry& g = Geometry();
    ZShapeTransform t;
    // The scale is fine times view scale, and the offset moves the origin back by the scrolled
    // distance. With scrollX 3, unit 10 and scaleX 2, offsetX is OriginX minus 60.
    t.scaleX = g.fine * g.scaleX;
    t.scaleY = g.fine * g.scaleY;
    t.offsetX = g.OriginX() - double(g.scrollX) * g.unit * g.scaleX;
    t.offsetY = g.OriginY() - double(g.scrollY) * g.unit * g.scaleY;
    return t;
}

std::string ZToolStitch::StatusText() const {
    // The selection's bounds replace the usual text only in back-stitch mode and only while a
    // shape is selected.
    if (!BackStitchMode() || shapes_->SelectedCount() == 0) return ZStitch::StatusText();
    ZBoxF box{};
    bool any = false;
    for (const ZShape& shape : shapes_->Shapes()) {
        if (shape.selected == 0) continue;
        // The first selected shape seeds the box and every later one widens it, so an all-zero box
        // never enters the union.
        if (any) {
            box.Unite(shape.Bounds());
        } else {
            box = shape.Bounds();
            any = true;
        }
    }
    // Shape units are turned into cells with this factor. With FineFactor 2 and CellUnit 4 it is
    // 0.5, so a left edge of 8 prints as 4.00.
    const double toCells = FineFactor() / CellUnit();
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "(%.2f,%.2f)-(%.2f,%.2f) [%.2f,%.2f]", box.left * toCells,
                  box.top * toCells, box.right * toCells, box.bottom * toCells,
                  (box.right - box.left) * toCells, (box.bottom - box.top) * toCells);
    // A star marks unsaved changes, and two blanks keep the columns aligned when there are none.
    std::string text = Modified() ? "* " : "  ";
    text += buffer;
    std::snprintf(buffer, sizeof(buffer), "    : %d x %d ", CellsX(), CellsY());
    text += buffer;
    return text;
}

void ZToolStitch::LineSelectionChanged(bool exists) {
    Notify(exists ? kNotifyLineSelectionMade : kNotifyLineSelectionEnded);
}

void ZToolStitch::Changed(bool recorded) { AreaChanged(recorded); }

bool ZToolStitch::OwnTool(int32_t tool) const {
    // These are the tools this view dispatches itself, and the only ones that the empty-chart
    // guards below block.
    return rasterTools_.Handles(tool) || tool == kToolBackStitchLine || tool == kToolLineSelect;
}

ZToolEvent ZToolStitch::RasterEvent(const ZMouse& mouse) const {
    return ZToolEvent{WindowToBitmap(mouse.x, mouse.y), mouse.button, mouse.modifiers};
}

ZBackStitchEvent ZToolStitch::StitchEvent(const ZMouse& mouse) const {
    // The line tools get both the back-stitch grid point and the unconverted window point as
    // doubles.
    return ZBackStitchEvent{Geometry().WindowToBackStitch(mouse.x, mouse.y, true),
                            ZPointF{double(mouse.x), double(mouse.y)}, mouse.button, mouse.modifiers};
}

void ZToolStitch::ToolMouseDown(int32_t tool, const ZMouse& mouse) {
    // With no pixels, this view's own tools do nothing; any other tool still reaches the last
    // branch.
    if (!Planes().HasPixels() && OwnTool(tool)) return;  // no chart: nothing to draw on
    if (rasterTools_.Handles(tool)) {
        rasterTools_.Press(tool, RasterEvent(mouse));
    } else if (tool == kToolBackStitchLine) {
        backStitch_.LinePress(StitchEvent(mouse));
    } else if (tool == kToolLineSelect) {
        backStitch_.SelectPress(StitchEvent(mouse));
    } else {
        ZStitch::ToolMouseDown(tool, mouse);
    }
}

void ZToolStitch::ToolMouseMove(int32_t tool, const ZMouse& mouse) {
    if (!Planes().HasPixels() && OwnTool(tool)) return;
    // Any held button counts as a drag. Line selection reacts only to drags and ignores hover.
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
        if (dragging) backStitch_.SelectDrag(StitchEvent(mouse));
    } else {
        ZStitch::ToolMouseMove(tool, mouse);
    }
}

void ZToolStitch::ToolMouseUp(int32_t tool, const ZMouse& mouse) {
    if (!Planes().HasPixels() && OwnTool(tool)) return;
    if (rasterTools_.Handles(tool)) {
        rasterTools_.Release(tool, RasterEvent(mouse));
    } else if (tool == kToolBackStitchLine) {
        backStitch_.LineRelease(StitchEvent(mouse));
    } else if (tool == kToolLineSelect) {
        backStitch_.SelectRelease(StitchEvent(mouse));
    } else {
        ZStitch::ToolMouseUp(tool, mouse);
    }
}

void ZToolStitch::EndTool(int32_t tool) {
    if (rasterTools_.Handles(tool)) {
        rasterTools_.End(tool);
    } else if (tool == kToolBackStitchLine) {
        backStitch_.End();
    } else if (tool == kToolLineSelect) {
        // The selection tool ends its gesture before its selection is cleared.
        backStitch_.End();
        backStitch_.ClearSelection();  // Escape, and leaving the tool, clear the line selection
    }
    // This runs for every tool, including the ones handled above.
    ZStitch::EndTool(tool);
}

ZViewCursor ZToolStitch::CursorForTool(int32_t tool, const ZMouse& mouse) const {
    // A tool cursor comes from the back-stitch tool only while hovering; with a button held, the
    // branch below decides.
    if (mouse.button == kButtonNone && (tool == kToolBackStitchLine || tool == kToolLineSelect)) {
        const ZBackStitchEvent event = StitchEvent(mouse);
        return tool == kToolBackStitchLine ? backStitch_.LineCursor(event) : backStitch_.SelectCursor(event);
    }
    return ZStitch::CursorForTool(tool, mouse);
}

ZMapOptions ZToolStitch::MapOptions() const {
    ZMapOptions options = ZStitch::MapOptions();
    // In quarter mode every raster tool addresses single quarters.
    if (QuarterMode() && rasterTools_.Handles(Tool())) options.freePixel = true;
    return options;
}

void ZToolStitch::PaintToolPreview(ZPaintContext& context) {
    const ZRasterTool* tool = rasterTools_.Tool(Tool());
    if (tool == nullptr || !tool->HasPreview()) return;
    const ZRect clip = context.pictureClip;
    // Each span is one bitmap row from x0 to x1. It is mapped to the window, clipped to the
    // picture clip, and skipped when the clip leaves it empty.
    for (const ZRunCollector::Span& span : tool->Preview().spans) {
        ZRect w = BitmapToWindow(ZRect{span.x0, span.y, span.x1, span.y});
        w.left = std::max(w.left, clip.left);
        w.top = std::max(w.top, clip.top);
        w.right = std::min(w.right, clip.right);
        w.bottom = std::min(w.bottom, clip.bottom);
        if (w.left <= w.right && w.top <= w.bottom) context.buffer.FillRect(w, tool->PreviewColour());
    }
}

void ZToolStitch::PaintVectorOverlay(ZPaintContext& context) {
    // Without a surface nothing is drawn, not even the shapes.
    if (context.surface == nullptr) return;
    ZDrawSurface& surface = *context.surface;
    const ZShapeTransform transform = ShapeTransform();
    const ZChartPlacement placement = ViewPlacement(Geometry());
    const ZChartRenderOptions renderOptions = StitchPaint().Options(Magnification(), ShowMarks(), RealView());
    const ZShapePaintOptions options = ZChartRenderer::ShapeOptions(placement, renderOptions);
    // Shapes are drawn first, so handles, bands and the stamp lie on top of them.
    ZChartRenderer::DrawShapes(ViewTarget(context), *shapes_, placement, renderOptions);
    if (Tool() == kToolLineSelect) {
        DrawShapeHandles(surface, backStitch_.Handles(), transform);
        // The selection band appears only in the kSelLineR mode of the selection tool.
        if (backStitch_.CurrentMode() == ZBackStitchTool::Mode::kSelLineR)
            DrawSelectionBand(surface, backStitch_.SelectionBand());
    }
    if (Tool() == kToolBackStitchLine) {
        if (const ZShape* band = backStitch_.RubberBand())
            DrawRubberBandShape(surface, *band, transform, options);
        if (const ZShape* stamp = backStitch_.StampShape()) DrawShape(surface, *stamp, transform, options);
    }
}

void ZToolStitch::DeleteSelection() {
    // In back-stitch mode, deleting removes the selected lines and leaves the raster selection
    // alone.
    if (BackStitchMode()) {
        backStitch_.DeleteSelected();
        return;
    }
    ZStitch::DeleteSelection();
}
