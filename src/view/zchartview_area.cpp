/*
 * Implements the range-selection, clipboard and area commands of the chart view. Left mouse events
 * with the range tool go first to the floating-area helper range_, and only the ones it declines
 * fall through to the plain rectangle selection. Copy and cut produce byte blocks: selected shapes
 * in back-stitch mode, the selected area otherwise. Pasting reads a block back either as shapes,
 * which are appended with new keys, or as an image, which is floated through range_. Clear,
 * transform, crop and clear-all change the planes and shapes, record history steps and end the
 * selection when they are done.
 */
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
    // Both the active tool and the selection state are checked, so a selection left over after a
    // tool change does not count as an area.
    return Tool() == kToolRangeSelect && SelectionState() >= 2;
}

ZBeadGrid ZChartView::BeadGrid() const {
    return ZBeadGrid{BeadOffsetMode(), BeadOffsetParity(), CellUnit()};
}

bool ZChartView::PutDownFloating() {
    // Passes on range_'s result; CropToSelection and ClearAll call this and ignore it.
    return range_.PutDown();
}

bool ZChartView::SetSelection(const ZRect& rect) {
    // The rectangle is snapped to the cell grid before it is clamped; if clamping fails, nothing
    // is selected, redrawn or notified.
    ZRect r = SnapToCells(rect, CellUnit());
    if (!ClampToPicture(r)) return false;
    MutableSelection().Select(r);
    InvalidateAll();
    Notify(kNotifySelectionMade);
    return true;
}

// --- range tool mouse -----------------------------------------------------------------------------

bool ZChartView::AreaMouseDown(const ZMouse& mouse) {
    if (mouse.button != kButtonLeft || !Planes().HasPixels()) return false;
    // A false result (right button, no pixels, or range_ declining) makes ToolMouseDown fall back
    // to RectMouseDown.
    return range_.Press(MouseBitmap(), CellUnit());
}

bool ZChartView::AreaMouseMove(const ZMouse& mouse) {
    if (mouse.button != kButtonLeft) return false;
    // The picture size is passed so range_ can bound the drag, and a Ctrl held alone is passed
    // through as a modifier.
    return range_.Drag(MouseBitmap(), mouse.CtrlAlone(), CellUnit(), PictureWidth(), PictureHeight());
}

bool ZChartView::AreaMouseUp(const ZMouse& mouse) {
    if (mouse.button != kButtonLeft) return false;
    return range_.Release();
}

void ZChartView::RectMouseDown() {
    if (!Planes().HasPixels()) return;
    const ZPoint under = MouseBitmap();
    if (Selection().HasArea()) {
        if (Selection().Contains(under.x, under.y)) return;  // the area is moved instead
        // Lifted() is read before EndSelection(), which ends the selection it reports on.
        const bool lifted = Selection().Lifted();
        EndSelection();
        if (lifted) return;  // the press only put the area down
    }
    // The start corner is clamped to a cell inside the picture, so a press beside the picture
    // still starts at its edge.
    MutableSelection().BeginDrag(ClampCellToPicture(under));
}

void ZChartView::RectMouseMove() {
    if (SelectionState() != ZRectSelection::kDragging) return;
    // The view is redrawn only when DragTo reports that the rectangle changed.
    if (MutableSelection().DragTo(ClampCellToPicture(MouseBitmap()))) InvalidateAll();
}

void ZChartView::RectMouseUp() {
    if (SelectionState() != ZRectSelection::kDragging) return;
    // A press and release without a drag ends the selection rather than leaving an empty
    // rectangle.
    if (!Selection().Dragged()) {
        EndSelection();
        return;
    }
    // SetSelection snaps and clamps the dragged rectangle again and sends the selection
    // notification.
    SetSelection(SelectionRect());
}

// --- clipboard ------------------------------------------------------------------------------------

std::vector<uint8_t> ZChartView::AreaBlock() const {
    // An empty block means there is nothing to copy; callers test for empty.
    if (!HasAreaSelection()) return {};
    return range_.Block();
}

std::vector<uint8_t> ZChartView::CopySelectionBlock() {
    std::vector<uint8_t> block;
    // In back-stitch mode only selected shapes are copied, whatever the area selection holds.
    if (BackStitchMode()) {
        if (Shapes().SelectedCount() > 0) block = WriteShapeBlock(Shapes().SelectedToBytes());
    } else {
        block = AreaBlock();
    }
    // The notification is sent only when something was actually written.
    if (!block.empty()) Notify(kNotifyClipboardWritten);
    return block;
}

std::vector<uint8_t> ZChartView::CutSelectionBlock() {
    std::vector<uint8_t> block = CopySelectionBlock();
    // Nothing is removed when the copy produced no block.
    if (block.empty()) return block;
    if (BackStitchMode()) {
        backStitch_.DeleteSelected();
    } else if (HasFloatingArea()) {
        range_.Discard(kLabelCut);
    } else {
        range_.ClearRect(kLabelCut);
        EndSelection();
    }
    return block;
}

ZPoint ZChartView::PastePosition(bool atPoint, ZPoint windowPoint) const {
    const int32_t unit = CellUnit();
    // Default position is the top-left of the scrolled view, in bitmap units.
    ZPoint p{ScrollX() * unit, ScrollY() * unit};
    if (atPoint) {
        const ZPoint under = WindowToBitmap(windowPoint.x, windowPoint.y);
        // FloorDiv keeps negative coordinates on the cell at or before them: with unit 4, x = -3
        // gives -1 * 4 = -4, where plain division would give 0.
        p = ZPoint{FloorDiv(under.x, unit) * unit, FloorDiv(under.y, unit) * unit};
    }
    p = ClampCellToPicture(p);
    // A shifted bead column (row) keeps its cells half a cell lower (further right).
    const ZViewGeometry& g = Geometry();
    // Example: unit 8, bead mode 1, a shifted column at x 16 moves the paste from y 24 to 28; with
    // an odd unit the half cell is rounded down.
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
    // Without a mask built from the sheet colour, nothing is pasted and the tool is not switched.
    if (!BuildColourMask(clip.planes, clip.sheetColour, mask)) return false;
    ClearMaskedImage(clip.planes, mask);

    SelectTool(kToolRangeSelect);  // puts down what floated before
    // The position is worked out after the tool switch.
    const ZPoint at = PastePosition(atPoint, windowPoint);
    // Planes and mask are moved into range_; clip is not used afterwards.
    range_.Float(std::move(clip.planes), std::move(mask), clip.sheetColour, ZCarriedMode::kPaste, at);
    Notify(kNotifyPasted);
    Notify(kNotifySelectionMade);
    return true;
}

bool ZChartView::PasteBlock(std::span<const uint8_t> block, bool atPopupPoint) {
    // popupPoint_ is the window point held for the popup menu.
    return PasteFromClipboard(block, atPopupPoint, popupPoint_);
}

bool ZChartView::PasteShapes(std::span<const uint8_t> bytes, bool atPoint, ZPoint windowPoint) {
    ZShapeSet* shapes = &Shapes();
    // Read into a scratch set first: a damaged stream changes nothing.
    ZShapeSet pasted;
    if (!pasted.AppendFromBytes(bytes, 0, 0, true) || pasted.Empty()) return false;

    SelectTool(kToolLineSelect);
    const ZViewGeometry& g = Geometry();
    // Both branches give back-stitch coordinates: scroll 10, unit 8, fine factor 2 gives 40.
    const ZPointF at = atPoint ? g.WindowToBackStitch(windowPoint.x, windowPoint.y, true)
                               : ZPointF{double(ScrollX()) * CellUnit() / FineFactor(),
                                         double(ScrollY()) * CellUnit() / FineFactor()};
    // The snapshot is taken before deselecting, so undo also brings back the old shape selection.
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
        // Pairs each copied key with the key Append gave the new shape.
        keys.emplace_back(oldKey, shapes->At(position).key);
    }
    // 0 means no link and stays 0. Example: pasted keys 5 and 7 become 12 and 13; a link to 7
    // becomes 13, a link to 9, which was not pasted, becomes 0.
    auto relink = [&keys](int32_t link) {
        if (link == 0) return 0;
        for (const auto& [from, to] : keys)
            if (from == link) return to;
        return 0;
    };
    // Relinking runs after all shapes are appended, because a link may point to a shape later in
    // the set.
    for (size_t i = first; i < shapes->Count(); ++i) {
        ZShape& shape = shapes->At(i);
        shape.startLink = relink(shape.startLink);
        shape.endLink = relink(shape.endLink);
    }

    ZImageHistory& history = History();
    history.SetLabel(kLabelPasted);
    // The && stops the after step when the before step failed; AreaChanged then gets false.
    const bool recorded = history.RecordShapesBefore(std::move(before), false) &&
                          history.RecordShapesAfter(shapes->ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false);
    ShapesReplaced();
    Notify(kNotifyPasted);
    AreaChanged(recorded);
    return true;
}

void ZChartView::CopySelection() {
    const std::vector<uint8_t> block = CopySelectionBlock();
    // A missing clipboard object only skips storing the block.
    if (!block.empty() && clipboard_ != nullptr) clipboard_->PutChartBlock(block);
}

void ZChartView::CutSelection() {
    const std::vector<uint8_t> block = CutSelectionBlock();
    if (!block.empty() && clipboard_ != nullptr) clipboard_->PutChartBlock(block);
}

void ZChartView::PasteClipboard() {
    if (clipboard_ == nullptr) return;
    const std::vector<uint8_t> block = clipboard_->ChartBlock();
    // Pastes at the scroll position, not at a point.
    PasteFromClipboard(block, false, ZPoint{});
}

// --- area commands --------------------------------------------------------------------------------

bool ZChartView::ClearSelectedArea() {
    if (!HasAreaSelection() || SelectionState() == 3 || SelectionState() == 5) return false;
    // In these refused cases the picture is left unchanged.
    if (HasFloatingArea()) {
        range_.Discard(kLabelAreaCleared);
        return true;
    }
    range_.ClearRect(kLabelAreaCleared);
    EndSelection();
    return true;
}

bool ZChartView::TransformSelection(int command) {
    ZAreaTransform transform;
    // An unknown command returns false before the selection is even checked.
    if (!TransformForCommand(command, transform) || !HasAreaSelection()) return false;
    return range_.Transform(transform);
}

bool ZChartView::CropToSelection() {
    if (!HasAreaSelection() || SelectionState() == 3 || SelectionState() == 5) return false;
    // The rectangle is read before the floating area is put down, so the crop uses the area as it
    // was selected.
    const ZRect selected = SelectionRect();
    if (HasFloatingArea()) PutDownFloating();
    const std::optional<ZRect> rect = ClipToPlanes(Planes(), selected);
    // When the rectangle misses the planes, a floating area has already been put down but nothing
    // is cropped.
    if (!rect) return false;
    ZPlaneSet cropped;
    if (!CopyPlanesRect(Planes(), *rect, cropped)) return false;
    EndSelection();
    // The shapes move with the picture and leave with the cut-off part.
    ReplacePlanesMovingShapes(std::move(cropped), -rect->left, -rect->top);
    return true;
}

void ZChartView::ClearAll() {
    if (!Planes().HasPixels()) return;
    // A floating area is put down first, so it is cleared with the rest of the picture.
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
    // RecordBeforeWhole is written first so it runs even when the shapes step failed; the same
    // order holds for RecordAfterWhole.
    recorded = history.RecordBeforeWhole() && recorded;
    const ZValueTriple erase = EraseTriple();
    // The rectangle's right and bottom are inclusive, hence width - 1 and height - 1.
    FillPlanesRect(Planes(), ZRect{0, 0, PictureWidth() - 1, PictureHeight() - 1}, erase.colour, erase.index,
                   erase.kind);
    recorded = history.RecordAfterWhole() && recorded;
    ShapesReplaced();
    AreaChanged(recorded);
}
