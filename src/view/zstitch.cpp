/*
 * Maps magnification commands to and from the values in kMagnifications, and drives the stitch
 * chart view: its scale, its mark and real-view switches, and the painting of visible cells and of
 * the floating selection through the chart renderer. Cells and floating area take the same source
 * and options from stitchPaint_, so both follow magnification_, showMarks_ and realView_ alike.
 * Every switch invalidates the whole view.
 */
#include "view/zstitch.h"

#include "document/zchartdoc.h"

int MagnificationForCommand(int command) {
    const int index = command - kCmdMagnificationFirst;
    // Commands before the first one or past the table's end give 0.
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
    // A stored value that is not in the table, such as 0, falls back to 4.
    return CommandForMagnification(stored) != 0 ? stored : 4;
}

ZStitch::ZStitch() {
    SetCellUnit(kChartCellUnit);
    SetFineFactor(kChartFineFactor);
    SetSnapSteps(kDefaultSnapStep, kDefaultSnapStep);
}

void ZStitch::SetMagnification(int magnification, double horizontalCount, double verticalCount) {
    // Zero or negative input becomes 1, so the horizontal scale stays positive before
    // VerticalScale derives the vertical one.
    magnification_ = magnification > 0 ? magnification : 1;
    SetViewScale(magnification_, VerticalScale(magnification_, horizontalCount, verticalCount));
}

void ZStitch::SetShowMarks(bool on) {
    showMarks_ = on;
    InvalidateAll();
}

void ZStitch::SetRealView(bool on) {
    // Returning on no change keeps the saved mesh and centre-mark settings from being overwritten
    // by the hidden ones.
    if (on == realView_) return;
    realView_ = on;
    if (on) {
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

void ZStitch::PaintCellDecorations(ZPaintContext& context) {
    // An empty visible range, where right lies before left, draws nothing.
    if (context.visibleCells.right < context.visibleCells.left) return;
    DrawCells(context, context.visibleCells);
}

void ZStitch::DrawCells(ZPaintContext& context, const ZRect& cells) {
    const ZViewGeometry& g = context.geometry;
    Renderer().DrawCells(ViewTarget(context), Planes(), stitchPaint_.Source(Planes(), nullptr, BackgroundColour(), g),
                         ViewPlacement(g), cells, stitchPaint_.Options(magnification_, showMarks_, realView_));
}

void ZStitch::PaintWorkPlanes(ZPaintContext& context) {
    const ZRect area = SelectionRect();
    const ZViewGeometry& g = context.geometry;
    Renderer().DrawFloatingArea(ViewTarget(context), stitchPaint_.Source(Planes(), nullptr, BackgroundColour(), g),
                                ViewPlacement(g), context.visiblePixels, WorkPlanes(), WorkMask(),
                                ZPoint{area.left, area.top}, stitchPaint_.Options(magnification_, showMarks_, realView_));
}
