#include "view/zchartview.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "document/zplaneops.h"
#include "edit/zselection_clipboard.h"
#include "document/zshapeset.h"

// --- range selection: floating areas ------------------------------------------------------------

bool ZChartView::HasAreaSelection() const {
    return Tool() == kToolRangeSelect && SelectionState() >= 2;
}

ZBeadGrid ZChartView::BeadGrid() const {
    return ZBeadGrid{BeadOffsetMode(), BeadOffsetParity(), CellUnit()};
}

bool ZChartView::Lift(ZCarriedMode mode) {
    const ZRect rect = SelectionRect();
    if (!LiftArea(Planes(), rect, BackgroundColour(), BeadGrid(), WorkPlanes(), WorkMask())) return false;
    floatingTransparent_ = BackgroundColour();
    carried_ = mode;
    if (mode == ZCarriedMode::kMove) {
        // The cleared source is undone together with the putting down that follows.
        ZImageHistory& history = History();
        history.SetJoin(true);
        history.SetLabel(kLabelAreaMoved);
        history.RecordBefore(rect);
        const ZValueTriple erase = EraseTriple();
        FillPlanesRect(Planes(), rect, erase.colour, erase.index, erase.kind);
        history.RecordAfter(rect);
        history.UpdateSnapshot();
        SetModified(true);
    }
    InvalidateAll();
    return true;
}

void ZChartView::WriteFloating() {
    const ZRect area = SelectionRect();
    const std::optional<ZRect> target = ClipToPlanes(Planes(), area);
    ZImageHistory& history = History();
    history.SetLabel(PutDownLabel(carried_));
    bool recorded = target && history.RecordBefore(*target);
    PutDownArea(FloatingPlanes(), FloatingMask(), Planes(), area.left, area.top);
    recorded = target && history.RecordAfter(*target) && recorded;
    AreaChanged(recorded);
}

bool ZChartView::PutDownFloating() {
    if (!HasFloatingArea()) return false;
    WriteFloating();
    WorkPlanes().Release();
    WorkMask().Release();
    carried_ = ZCarriedMode::kNone;
    pressInside_ = areaDragging_ = false;
    EndSelection();
    return true;
}

void ZChartView::DiscardFloating(const char* label) {
    if (carried_ == ZCarriedMode::kMove) {
        const std::optional<ZRect> target = ClipToPlanes(Planes(), SelectionRect());
        ZImageHistory& history = History();
        history.SetLabel(label);
        const bool recorded = target && history.RecordBefore(*target) && history.RecordAfter(*target);
        AreaChanged(recorded);
    }
    WorkPlanes().Release();
    WorkMask().Release();
    carried_ = ZCarriedMode::kNone;
    pressInside_ = areaDragging_ = false;
    EndSelection();
}

void ZChartView::ClearSelectedRect(const char* label) {
    const std::optional<ZRect> rect = ClipToPlanes(Planes(), SelectionRect());
    if (!rect) return;
    ZImageHistory& history = History();
    history.SetLabel(label);
    bool recorded = history.RecordBefore(*rect);
    const ZValueTriple erase = EraseTriple();
    FillPlanesRect(Planes(), *rect, erase.colour, erase.index, erase.kind);
    recorded = history.RecordAfter(*rect) && recorded;
    AreaChanged(recorded);
}

// --- range tool mouse -----------------------------------------------------------------------------

bool ZChartView::AreaMouseDown(const ZMouse& mouse) {
    if (mouse.button != kButtonLeft || !Planes().HasPixels()) return false;
    const ZPoint p = MouseBitmap();
    const int16_t state = SelectionState();
    if (state == 2 || state == 4) {
        if (SelectionRect().Contains(p.x, p.y)) {
            // Dragging from inside moves the area; the press alone changes nothing.
            pressInside_ = true;
            areaDragging_ = false;
            const int32_t unit = CellUnit();
            pressCell_ = ZPoint{FloorDiv(p.x, unit) * unit, FloorDiv(p.y, unit) * unit};
            return true;
        }
        if (state == 4) {
            PutDownFloating();  // the press only puts the area down
            return true;
        }
    }
    return false;
}

bool ZChartView::AreaMouseMove(const ZMouse& mouse) {
    if (!pressInside_ || mouse.button != kButtonLeft) return false;
    const int32_t unit = CellUnit();
    const ZPoint p = MouseBitmap();
    const ZPoint cell{FloorDiv(p.x, unit) * unit, FloorDiv(p.y, unit) * unit};
    if (!areaDragging_) {
        if (cell == pressCell_) return true;
        if (SelectionState() == 2) {
            if (!Lift(mouse.CtrlAlone() ? ZCarriedMode::kCopy : ZCarriedMode::kMove)) {
                pressInside_ = false;
                return true;
            }
            SetSelectionState(3);
        } else {
            if (mouse.CtrlAlone()) {
                // Each Ctrl-drag leaves a copy where the area was.
                WriteFloating();
                carried_ = ZCarriedMode::kCopy;
            }
            SetSelectionState(5);
        }
        areaDragging_ = true;
        dragOrigin_ = ZPoint{SelectionRect().left, SelectionRect().top};
    }
    // At least one cell of the area stays on the picture, so it can always be put down.
    const int32_t w = FloatingPlanes().Width(), h = FloatingPlanes().Height();
    const int32_t x = std::clamp(dragOrigin_.x + cell.x - pressCell_.x, std::min(0, unit - w),
                                 std::max(0, PictureWidth() - unit));
    const int32_t y = std::clamp(dragOrigin_.y + cell.y - pressCell_.y, std::min(0, unit - h),
                                 std::max(0, PictureHeight() - unit));
    const ZRect moved{x, y, x + w - 1, y + h - 1};
    if (moved == SelectionRect()) return true;
    SetSelectionRect(moved);
    InvalidateAll();
    return true;
}

bool ZChartView::AreaMouseUp(const ZMouse& mouse) {
    if (!pressInside_ || mouse.button != kButtonLeft) return false;
    pressInside_ = false;
    if (areaDragging_) {
        areaDragging_ = false;
        SetSelectionState(4);
        InvalidateAll();
    }
    return true;
}

// --- clipboard ------------------------------------------------------------------------------------

std::vector<uint8_t> ZChartView::AreaBlock() const {
    if (!HasAreaSelection()) return {};
    if (HasFloatingArea()) return WriteImageBlock(floatingTransparent_, FloatingPlanes(), &FloatingMask());
    ZPlaneSet area;
    ZDIB mask;
    if (!LiftArea(Planes(), SelectionRect(), BackgroundColour(), BeadGrid(), area, mask)) return {};
    return WriteImageBlock(BackgroundColour(), area, &mask);
}

std::vector<uint8_t> ZChartView::CopySelectionBlock() {
    std::vector<uint8_t> block;
    if (BackStitchMode()) {
        if (Shapes().SelectedCount() > 0) block = WriteShapeBlock(Shapes().SelectedToBytes());
    } else {
        block = AreaBlock();
    }
    if (!block.empty()) Notify(kNotifyClipboardWritten);
    return block;
}

std::vector<uint8_t> ZChartView::CutSelectionBlock() {
    std::vector<uint8_t> block = CopySelectionBlock();
    if (block.empty()) return block;
    if (BackStitchMode()) {
        backStitch_.DeleteSelected();
    } else if (HasFloatingArea()) {
        DiscardFloating(kLabelCut);
    } else {
        ClearSelectedRect(kLabelCut);
        EndSelection();
    }
    return block;
}

ZPoint ZChartView::PastePosition(bool atPoint, ZPoint windowPoint) const {
    const int32_t unit = CellUnit();
    ZPoint p{ScrollX() * unit, ScrollY() * unit};
    if (atPoint) {
        const ZPoint under = WindowToBitmap(windowPoint.x, windowPoint.y);
        p = ZPoint{FloorDiv(under.x, unit) * unit, FloorDiv(under.y, unit) * unit};
    }
    p = ClampCellToPicture(p);
    // A shifted bead column (row) keeps its cells half a cell lower (further right).
    const ZViewGeometry& g = Geometry();
    if (g.beadMode == 1 && g.IsShiftedLine(p.x / unit)) p.y += unit / 2;
    if (g.beadMode == 2 && g.IsShiftedLine(p.y / unit)) p.x += unit / 2;
    return p;
}

bool ZChartView::PasteFromClipboard(std::span<const uint8_t> block, bool atPoint, ZPoint windowPoint) {
    if (!Planes().HasPixels()) return false;
    ZClipBlock clip = ReadClipboardBlock(block);
    if (clip.kind == ZClipBlockKind::kShapes) return PasteShapes(clip.shapes, atPoint, windowPoint);
    if (clip.kind != ZClipBlockKind::kImage) return false;
    ZDIB mask;
    if (!BuildColourMask(clip.planes, clip.sheetColour, mask)) return false;
    ClearMaskedImage(clip.planes, mask);

    SelectTool(kToolRangeSelect);  // puts down what floated before
    const ZPoint at = PastePosition(atPoint, windowPoint);
    const int32_t w = clip.planes.Width(), h = clip.planes.Height();
    WorkPlanes() = std::move(clip.planes);
    WorkMask() = std::move(mask);
    floatingTransparent_ = clip.sheetColour;
    carried_ = ZCarriedMode::kPaste;
    SetSelectionRect(ZRect{at.x, at.y, at.x + w - 1, at.y + h - 1});
    SetSelectionState(4);
    InvalidateAll();
    Notify(kNotifyPasted);
    Notify(kNotifySelectionMade);
    return true;
}

bool ZChartView::PasteBlock(std::span<const uint8_t> block, bool atPopupPoint) {
    return PasteFromClipboard(block, atPopupPoint, popupPoint_);
}

bool ZChartView::PasteShapes(std::span<const uint8_t> bytes, bool atPoint, ZPoint windowPoint) {
    ZShapeSet* shapes = &Shapes();
    // Read into a scratch set first: a damaged stream changes nothing.
    ZShapeSet pasted;
    if (!pasted.AppendFromBytes(bytes, 0, 0, true) || pasted.Empty()) return false;

    SelectTool(kToolLineSelect);
    const ZViewGeometry& g = Geometry();
    const ZPointF at = atPoint ? g.WindowToBackStitch(windowPoint.x, windowPoint.y, true)
                               : ZPointF{double(ScrollX()) * CellUnit() / FineFactor(),
                                         double(ScrollY()) * CellUnit() / FineFactor()};
    std::vector<uint8_t> before = shapes->ToBytes();
    shapes->SelectAll(false);
    // The copies get keys of their own (a second paste must not repeat the first one's keys);
    // links between pasted shapes follow, links to shapes that were not copied are dropped.
    const size_t first = shapes->Count();
    std::vector<std::pair<int32_t, int32_t>> keys;
    for (ZShape shape : pasted.Shapes()) {
        const int32_t oldKey = shape.key;
        shape.MoveBy(at.x, at.y);
        shape.highlighted = 0;
        const size_t position = shapes->Append(std::move(shape), true);
        keys.emplace_back(oldKey, shapes->At(position).key);
    }
    auto relink = [&keys](int32_t link) {
        if (link == 0) return 0;
        for (const auto& [from, to] : keys)
            if (from == link) return to;
        return 0;
    };
    for (size_t i = first; i < shapes->Count(); ++i) {
        ZShape& shape = shapes->At(i);
        shape.startLink = relink(shape.startLink);
        shape.endLink = relink(shape.endLink);
    }

    ZImageHistory& history = History();
    history.SetLabel(kLabelPasted);
    const bool recorded = history.RecordShapesBefore(std::move(before), false) &&
                          history.RecordShapesAfter(shapes->ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false);
    ShapesReplaced();
    Notify(kNotifyPasted);
    AreaChanged(recorded);
    return true;
}

void ZChartView::CopySelection() {
    const std::vector<uint8_t> block = CopySelectionBlock();
    if (!block.empty() && clipboard_ != nullptr) clipboard_->PutChartBlock(block);
}

void ZChartView::CutSelection() {
    const std::vector<uint8_t> block = CutSelectionBlock();
    if (!block.empty() && clipboard_ != nullptr) clipboard_->PutChartBlock(block);
}

void ZChartView::PasteClipboard() {
    if (clipboard_ == nullptr) return;
    const std::vector<uint8_t> block = clipboard_->ChartBlock();
    PasteFromClipboard(block, false, ZPoint{});
}

// --- area commands --------------------------------------------------------------------------------

bool ZChartView::ClearSelectedArea() {
    if (!HasAreaSelection() || SelectionState() == 3 || SelectionState() == 5) return false;
    if (HasFloatingArea()) {
        DiscardFloating(kLabelAreaCleared);
        return true;
    }
    ClearSelectedRect(kLabelAreaCleared);
    EndSelection();
    return true;
}

bool ZChartView::TransformSelection(int command) {
    ZAreaTransform transform;
    if (!TransformForCommand(command, transform) || !HasAreaSelection()) return false;
    const int16_t state = SelectionState();
    if (state != 2 && state != 4) return false;
    const ZRect rect = SelectionRect();
    if (rect.Width() * rect.Height() <= 1) return false;
    if (state == 2) {
        if (!Lift(ZCarriedMode::kMove)) return false;
        SetSelectionState(4);
    }
    ZPlaneSet turned;
    ZDIB turnedMask;
    if (!TransformArea(FloatingPlanes(), FloatingMask(), transform, turned, turnedMask)) return false;
    const ZPoint topLeft{rect.left, rect.top};
    MaskBeadEdges(turnedMask, BeadGrid(), topLeft);
    ClearMaskedImage(turned, turnedMask);
    const int32_t w = turned.Width(), h = turned.Height();
    WorkPlanes() = std::move(turned);
    WorkMask() = std::move(turnedMask);
    SetSelectionRect(ZRect{topLeft.x, topLeft.y, topLeft.x + w - 1, topLeft.y + h - 1});
    SetSelectionState(4);
    SetModified(true);
    InvalidateAll();
    return true;
}

bool ZChartView::CropToSelection() {
    if (!HasAreaSelection() || SelectionState() == 3 || SelectionState() == 5) return false;
    const ZRect selected = SelectionRect();
    if (HasFloatingArea()) PutDownFloating();
    const std::optional<ZRect> rect = ClipToPlanes(Planes(), selected);
    if (!rect) return false;
    ZPlaneSet cropped;
    if (!CopyPlanesRect(Planes(), *rect, cropped)) return false;
    EndSelection();

    ZImageHistory& history = History();
    bool recorded = true;
    {  // the shapes move with the picture and leave with the cut-off part
        ZShapeSet* shapes = &Shapes();
        std::vector<uint8_t> before = shapes->ToBytes();
        shapes->MoveAll(-rect->left / FineFactor(), -rect->top / FineFactor());
        shapes->RemoveOutside(ZBoxF{0, 0, (rect->right - rect->left + 1) / FineFactor(),
                                    (rect->bottom - rect->top + 1) / FineFactor()});
        history.SetLabel(kLabelCrop);
        recorded = history.RecordShapesBefore(std::move(before), true) &&
                   history.RecordShapesAfter(shapes->ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, true);
        ShapesReplaced();
    }
    history.SetLabel(kLabelCrop);
    recorded = history.RecordBeforeWhole() && recorded;
    Planes() = std::move(cropped);
    PictureChanged();
    recorded = history.RecordAfterWhole() && recorded;
    AreaChanged(recorded);
    return true;
}

void ZChartView::ClearAll() {
    if (!Planes().HasPixels()) return;
    PutDownFloating();
    EndSelection();
    ZImageHistory& history = History();
    bool recorded = true;
    {  // the shapes go first, in the same step
        ZShapeSet* shapes = &Shapes();
        std::vector<uint8_t> before = shapes->ToBytes();
        shapes->Clear();
        history.SetLabel(kLabelImageCleared);
        recorded = history.RecordShapesBefore(std::move(before), true) &&
                   history.RecordShapesAfter(shapes->ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, true);
    }
    history.SetLabel(kLabelImageCleared);
    recorded = history.RecordBeforeWhole() && recorded;
    const ZValueTriple erase = EraseTriple();
    FillPlanesRect(Planes(), ZRect{0, 0, PictureWidth() - 1, PictureHeight() - 1}, erase.colour, erase.index,
                   erase.kind);
    recorded = history.RecordAfterWhole() && recorded;
    ShapesReplaced();
    AreaChanged(recorded);
}
