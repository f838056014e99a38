#include "view/zstitch.h"

#include "document/zchartdoc.h"

int MagnificationForCommand(int command) {
    const int index = command - kCmdMagnificationFirst;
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
    return CommandForMagnification(stored) != 0 ? stored : 4;
}

ZStitch::ZStitch() {
    SetCellUnit(kChartCellUnit);
    SetFineFactor(kChartFineFactor);
    SetSnapSteps(kDefaultSnapStep, kDefaultSnapStep);
}

void ZStitch::SetMagnification(int magnification, double horizontalCount, double verticalCount) {
    magnification_ = magnification > 0 ? magnification : 1;
    SetViewScale(magnification_, VerticalScale(magnification_, horizontalCount, verticalCount));
}

void ZStitch::SetShowMarks(bool on) {
    showMarks_ = on;
    InvalidateAll();
}

void ZStitch::SetRealView(bool on) {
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
    if (context.visibleCells.right < context.visibleCells.left) return;
    DrawCells(context, context.visibleCells);
}

void ZStitch::DrawCells(ZPaintContext& context, const ZRect& cells) {
    stitchPaint_.PaintCells(context, Planes(), cells, magnification_, BackgroundColour(), showMarks_,
                            realView_);
}

void ZStitch::PaintWorkPlanes(ZPaintContext& context) {
    const ZRect area = SelectionRect();
    stitchPaint_.PaintFloatingArea(context, Planes(), WorkPlanes(), WorkMask(), ZPoint{area.left, area.top},
                                   magnification_, BackgroundColour(), showMarks_, realView_);
}
