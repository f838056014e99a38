/*
 * Holds the magnification lookups, the view's binding to one chart, and its display switches. It
 * also supplies what the renderer is given, the picked values, and the undo glue. Cell decorations
 * and the floating area are drawn by Renderer from RenderSource and RenderOptions. Undo, redo and
 * each finished change end with a new history snapshot and a full repaint.
 */
#include "view/zchartview.h"

#include "document/zchart.h"
#include "render/zchartrendersource.h"

int MagnificationForCommand(int command) {
    const int index = command - kCmdMagnificationFirst;
    // For example, 803 gives index 2 and magnification 4; 800 or 808 give 0.
    if (index < 0 || index >= int(kMagnifications.size())) return 0;
    return kMagnifications[size_t(index)];
}

int CommandForMagnification(int magnification) {
    for (size_t i = 0; i < kMagnifications.size(); ++i) {
        if (kMagnifications[i] == magnification) return kCmdMagnificationFirst + int(i);
    }
    return 0;
}

int ValidMagnification(int stored) {
    // 4 is itself a step, so the result is always a valid step. A stored 5 gives 4.
    return CommandForMagnification(stored) != 0 ? stored : 4;
}

ZChartView::ZChartView(ZChart& chart) : chart_(chart), history_(*this), rasterTools_(*this), backStitch_(*this) {
    AttachPlanes(&chart_.Planes());
    history_.AttachTo(&chart_.History());
    SetCellUnit(kChartCellUnit);
    SetFineFactor(kChartFineFactor);
    SetSnapSteps(kDefaultSnapStep, kDefaultSnapStep);
    // The back-stitch point grid replaces the default snap step.
    SetSnapSteps(backStitch_.GridStep(), backStitch_.GridStep());
}

void ZChartView::SetMagnification(int magnification, double horizontalCount, double verticalCount) {
    // A magnification of 0 or below becomes 1 before the scale is set.
    magnification_ = magnification > 0 ? magnification : 1;
    SetViewScale(magnification_, VerticalScale(magnification_, horizontalCount, verticalCount));
}

void ZChartView::SetShowMarks(bool on) {
    showMarks_ = on;
    InvalidateAll();
}

void ZChartView::SetRealView(bool on) {
    if (on == realView_) return;
    realView_ = on;
    if (on) {
        // The flags are saved only on switching on. The early return above keeps a repeated call
        // from saving the hidden flags over them.
        meshBeforeRealView_ = ShowMesh();
        centreMarkBeforeRealView_ = ShowCentreMark();
        SetShowMesh(false);
        SetShowCentreMark(false);
    } else {
        SetShowMesh(meshBeforeRealView_);
        SetShowCentreMark(centreMarkBeforeRealView_);
    }
    InvalidateAll();
}

ZChartRenderSource ZChartView::RenderSource() const {
    ZChartRenderSource source = RenderSourceFor(chart_, beadTextures_);
    // The sheet is the view's background (the owner sets it to the cloth colour), which the
    // erasing tools write as well; the bead layout is the view's, whose parity undo restores.
    source.cloth = BackgroundColour();
    const ZViewGeometry& g = Geometry();
    // The bead layout comes from the current geometry, so a parity restored by undo reaches the
    // renderer.
    source.grid = ZBeadGrid{g.beadMode, g.beadParity, g.unit};
    return source;
}

ZChartRenderOptions ZChartView::RenderOptions() const {
    ZChartRenderOptions options;
    options.magnification = magnification_;
    options.showMarks = showMarks_;
    options.realView = realView_;
    options.textures = textures_;
    return options;
}

void ZChartView::PaintCellDecorations(ZPaintContext& context) {
    // What a cell carries beyond its quarters' colour blocks (partial stitches, marks, the real
    // view); the plain picture of the quarters is already in the back buffer.
    if (context.visibleCells.right < context.visibleCells.left) return;
    Renderer().DrawCells(ViewTarget(context), Planes(), RenderSource(), ViewPlacement(context.geometry),
                         context.visibleCells, RenderOptions());
}

void ZChartView::PaintFloatingArea(ZPaintContext& context) {
    // The area is drawn only while the selection is lifted and the range tool is current.
    if (!Selection().Lifted() || Tool() != kToolRangeSelect) return;
    const ZRect area = SelectionRect();
    Renderer().DrawFloatingArea(ViewTarget(context), RenderSource(), ViewPlacement(context.geometry),
                                context.visiblePixels, floatingPlanes_, floatingMask_, ZPoint{area.left, area.top},
                                RenderOptions());
}

void ZChartView::AfterPictureChanged() {
    // The floating area belongs to the old picture. The snapshot is refreshed so that the history
    // matches the new one.
    floatingPlanes_.Release();
    floatingMask_.Release();
    history_.UpdateSnapshot();
}

ZValueTriple ZChartView::PickedValues() const {
    const ZPlaneSet& planes = Planes();
    const ZPoint p = PickedPoint();
    ZValueTriple values;
    values.colour = planes.Image().GetColour(p.x, p.y);
    // Attribute planes may have no pixels; their values then stay 0.
    if (planes.Attr1().HasPixels()) values.index = uint8_t(planes.Attr1().GetRaw(p.x, p.y));
    if (planes.Attr2().HasPixels()) values.kind = uint8_t(planes.Attr2().GetRaw(p.x, p.y));
    return values;
}

// --- undo --------------------------------------------------------------------------------------

void ZChartView::ChangeRecorded() {
    history_.UpdateSnapshot();
    SetModified(true);
    InvalidateAll();
    Notify(kNotifyChangeRecorded);
}

bool ZChartView::UndoOneStep() {
    // The tool ends first, so an unfinished drag does not act on the restored picture.
    EndTool(Tool());
    if (!history_.UndoStep()) return false;
    // The selection's rectangle may not fit the restored picture, and the line selection must
    // follow the restored shapes.
    EndSelection();
    ShapesReplaced();
    history_.UpdateSnapshot();
    InvalidateAll();
    return true;
}

bool ZChartView::RedoOneStep() {
    EndTool(Tool());
    if (!history_.RedoStep()) return false;
    EndSelection();
    ShapesReplaced();
    history_.UpdateSnapshot();
    InvalidateAll();
    return true;
}

void ZChartView::AreaChanged(bool recorded) {
    if (recorded) {
        ChangeRecorded();
        return;
    }
    // Nothing went into the history (undo off, no memory): the change stays all the same.
    history_.UpdateSnapshot();
    SetModified(true);
    InvalidateAll();
}
