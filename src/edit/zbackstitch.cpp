/*
 * A drawing tool for back stitch lines and special-stitch figures, plus a selection tool for
 * moving, duplicating, resizing and deleting them. It works on the host's shape set and reports
 * repaints, selection changes and history records back to the host. A pointer press sets mode_,
 * drag handles it, release finishes it, and End cancels it. Every change that is kept is recorded
 * in the host's shape history: new shapes as an append, edits as a replace-all between a
 * BeginChange snapshot and FinishChange. The beforeSet_ copy taken in BeginChange is what End and
 * a Ctrl-drag dragged back to its start restore.
 */
#include "edit/zbackstitch.h"

#include <algorithm>
#include <cmath>

#include "document/zspecialfigures.h"

namespace {

// Cut lines always use this colour, whatever thread is chosen.
constexpr ZColour kCutLineRed = 0x0000FF;

bool SamePoint(ZPointF a, ZPointF b) {
    // Both axes must agree within 1e-9, so points that differ only by rounding count as one.
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

}  // namespace

ZBackStitchTool::ZBackStitchTool(ZBackStitchHost& host) : host_(host) {
    // Item 1 is chosen at once, so the style and figure fields are filled before the first press
    // whenever that item exists.
    ChooseOtherStitch(1);
}

// --- drawing style -------------------------------------------------------------------------------

bool ZBackStitchTool::ChooseOtherStitch(int item) {
    const ZOtherStitchItem* choice = OtherStitchItem(item);
    // An unknown item leaves the tool unchanged.
    if (choice == nullptr) return false;
    item_ = item;
    // The dash, width and plain bit are reset on every choice, so a cut line's red dashed style
    // does not carry over to the next stitch.
    style_.lineStyle = kShapeLineSolid;
    style_.patternA = 0;
    style_.patternB = 0;
    style_.lineWidth = 0;
    style_.styleBits &= ~kStylePlain;
    style_.category = choice->category;
    shapeKind_ = choice->shapeKind;
    figureKind_ = choice->figureKind;
    direction_ = choice->direction;
    angle_ = choice->angle;
    gridStep_ = choice->gridStep > 0 ? choice->gridStep : kDefaultStep;
    if (style_.category == kCategoryCutLine) {
        style_.penColour = kCutLineRed;
        style_.lineStyle = kShapeLineDash;
        style_.patternA = 3;
        style_.patternB = 4;
        style_.lineWidth = 1.0;
        style_.styleBits |= kStylePlain;
    }
    // The stored thread is applied again, so leaving the cut line brings back the thread's colour
    // and dash.
    ApplyThread(threadColour_, threadType_, threadA_, threadB_);
    if (stampVisible_)
        UpdateStamp(ZPointF{stamp_.frame.ox + stamp_.frame.ux / 2, stamp_.frame.oy + stamp_.frame.vy / 2});
    return true;
}

void ZBackStitchTool::ApplyThread(ZColour colour, int32_t linePatternType, int32_t patternA,
                                  int32_t patternB) {
    threadColour_ = colour;
    threadType_ = linePatternType;
    threadA_ = patternA;
    threadB_ = patternB;
    // A cut line is a marking for the finisher, not a thread: it stays red and dashed.
    if (style_.category == kCategoryCutLine) return;
    style_.penColour = colour;
    style_.fillColour = colour;
    // Only a dashed thread changes the line style; patternB is kept within 0..31 to fit its
    // int16_t field.
    if (linePatternType == kShapeLineDash) {
        style_.lineStyle = kShapeLineDash;
        style_.patternA = patternA;
        style_.patternB = int16_t(std::clamp(patternB, 0, 31));
    }
}

void ZBackStitchTool::SetStampMode(bool on) {
    stampMode_ = on;
    // Turning stamp mode off hides a stamp still on screen.
    if (!on && stampVisible_) {
        stampVisible_ = false;
        host_.ShapesRepaint();
    }
}

void ZBackStitchTool::SetStampSize(double cellsX, double cellsY) {
    // A non-positive or non-finite size is ignored and the earlier size is kept.
    if (std::isfinite(cellsX) && cellsX > 0) stampCellsX_ = cellsX;
    if (std::isfinite(cellsY) && cellsY > 0) stampCellsY_ = cellsY;
}

ZShape ZBackStitchTool::NewShape(ZPointF a, ZPointF b) const {
    // A figure gets a box from a to b and points built from the chosen figure kind; any other
    // stitch is a plain line from a to b.
    ZShape shape = shapeKind_ == kShapeFigure ? ZShape::MakeBox(kShapeFigure, a, b) : ZShape::MakeLine(a, b);
    shape.CopyStyleFrom(style_);
    if (shape.kind == kShapeFigure) BuildFigure(shape);
    return shape;
}

void ZBackStitchTool::BuildFigure(ZShape& shape) const {
    BuildSpecialFigure(figureKind_, direction_, shape.points);
}

void ZBackStitchTool::UpdateStamp(ZPointF grid) {
    const double step = gridStep_ > 0 ? gridStep_ : kDefaultStep;
    // The pointer snaps down to the grid step. With a step of 100, for example, the point (250,
    // 130) gives the centre (200, 100).
    const ZPointF centre{std::floor(grid.x / step) * step, std::floor(grid.y / step) * step};
    const double halfX = stampCellsX_ * kCellUnits / 2, halfY = stampCellsY_ * kCellUnits / 2;
    stamp_ =
        NewShape(ZPointF{centre.x - halfX, centre.y - halfY}, ZPointF{centre.x + halfX, centre.y + halfY});
    stampVisible_ = true;
}

// --- recording -----------------------------------------------------------------------------------

void ZBackStitchTool::AddShape(ZShape shape, ZPointF start, ZPointF end, bool linkEnds) {
    ZShapeSet& set = host_.Shapes();
    // The snapshot is taken before the shape is appended, for the undo record. from is the index
    // the new shape will get, and the after-record holds only the shapes from there on.
    const std::vector<uint8_t> before = set.ToBytes();
    const size_t from = set.Count();
    if (linkEnds) {
        // Each end links to a shape already ending there; 0 means none, as LineCursor reads it.
        shape.startLink = ShapeEndingAt(set, start);
        shape.endLink = ShapeEndingAt(set, end);
    }
    set.Append(std::move(shape));
    ZImageHistory& history = host_.ShapeHistory();
    history.SetLabel(kLabelDrawLine);
    const bool recorded =
        history.RecordShapesBefore(before, false) &&
        history.RecordShapesAfter(set.ToBytes(from), ZShapeSetUndoItem::kAppend, int32_t(from), false);
    drawResult_ = DrawResult::kAdded;
    // Whether the history took the change is passed to the host; the shape stays added either way.
    host_.ShapesChanged(recorded);
}

void ZBackStitchTool::BeginChange() {
    // The byte snapshot is for the undo record; the full copy is what End restores when a move or
    // reshape is cancelled.
    before_ = host_.Shapes().ToBytes();
    beforeSet_.CopyFrom(host_.Shapes());
}

void ZBackStitchTool::FinishChange(const char* label) {
    ZShapeSet& set = host_.Shapes();
    ZImageHistory& history = host_.ShapeHistory();
    history.SetLabel(label);
    const bool recorded = history.RecordShapesBefore(before_, false) &&
                          history.RecordShapesAfter(set.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false);
    RefreshHandles();
    host_.ShapesChanged(recorded);
}

// --- line tool -----------------------------------------------------------------------------------

void ZBackStitchTool::LinePress(const ZBackStitchEvent& event) {
    if (event.button != kButtonLeft) return;
    SetHighlight(-1);
    drawResult_ = DrawResult::kNone;
    // In stamp mode a click on a figure places the stamp right away, without links and without a
    // drag.
    if (stampMode_ && shapeKind_ == kShapeFigure) {
        UpdateStamp(event.grid);
        ZShape placed = stamp_;
        AddShape(std::move(placed), event.grid, event.grid, false);
        return;
    }
    mode_ = Mode::kDrawLine;
    start_ = last_ = event.grid;
    // band_ is the rubber-band preview shown while dragging; it is not part of the shape set.
    band_ = NewShape(start_, start_);
    host_.ShapesRepaint();
}

void ZBackStitchTool::LineDrag(const ZBackStitchEvent& event) {
    if (stampMode_ && shapeKind_ == kShapeFigure) {
        UpdateStamp(event.grid);
        host_.ShapesRepaint();
        return;
    }
    // Drags that do not move to a new grid point are skipped, which saves rebuilding and
    // repainting.
    if (mode_ != Mode::kDrawLine || SamePoint(event.grid, last_)) return;
    last_ = event.grid;
    band_ = NewShape(start_, last_);
    host_.ShapesRepaint();
}

void ZBackStitchTool::LineRelease(const ZBackStitchEvent& event) {
    if (mode_ != Mode::kDrawLine) return;
    mode_ = Mode::kIdle;
    const ZPointF end = event.grid;
    // A press and release at one point adds nothing; the host can read kSamePoint to tell the
    // user.
    if (SamePoint(start_, end)) {
        drawResult_ = DrawResult::kSamePoint;
        host_.ShapesRepaint();
        return;
    }
    // Only lines link their ends to neighbouring shapes; figures stand alone.
    AddShape(NewShape(start_, end), start_, end, shapeKind_ == kShapeLine);
}

void ZBackStitchTool::LineHover(const ZBackStitchEvent& event) {
    if (stampMode_ && shapeKind_ == kShapeFigure) {
        UpdateStamp(event.grid);
        host_.ShapesRepaint();
        return;
    }
    // When not stamping, hovering highlights the shape under the pointer.
    SetHighlight(HitTestShapes(host_.Shapes(), host_.ShapeTransform(), event.window));
}

// --- line selection tool -------------------------------------------------------------------------

void ZBackStitchTool::SelectPress(const ZBackStitchEvent& event) {
    if (event.button != kButtonLeft) return;
    ZShapeSet& set = host_.Shapes();
    const bool hadSelection = set.SelectedCount() > 0;
    const ZShapeTransform transform = host_.ShapeTransform();
    // Handles are rebuilt first, so the hit test matches the current selection.
    RefreshHandles();

    // Shift skips the handles, so a Shift-click always toggles a shape's selection.
    const int32_t handle = event.Shift() ? -1 : HitHandle(handles_, transform, event.window);
    if (handle >= 0) {
        grabbed_ = handles_[size_t(handle)];
        // Every handle drag is computed from this copy, not from the shape being changed, so each
        // step sets the shape absolutely and does not add up errors.
        grabbedOriginal_ = set.At(size_t(grabbed_.shape));
        BeginChange();
        mode_ = Mode::kModifyPoint;
        return;
    }

    const int32_t hit = HitTestShapes(set, transform, event.window);
    if (hit >= 0) {
        ZShape& shape = set.At(size_t(hit));
        if (event.Shift()) {
            // A Shift-click only toggles the shape; it starts no move.
            shape.selected = shape.selected != 0 ? 0 : 1;
            mode_ = Mode::kSelLine;
        } else {
            // Pressing on a shape that is already selected keeps the rest of the selection, so all
            // selected shapes move together.
            if (shape.selected == 0) {
                set.SelectAll(false);
                shape.selected = 1;
            }
            BeginChange();
            start_ = last_ = event.grid;
            // Whether this move duplicates is decided by Ctrl at the press, not during the drag.
            duplicate_ = event.Ctrl();
            duplicated_ = false;
            moveLabel_ = duplicate_ ? kLabelLineDuplicated : kLabelLineMoved;
            mode_ = Mode::kMoveLine;
        }
        RefreshHandles();
        NotifySelection(hadSelection);
        host_.ShapesRepaint();
        return;
    }

    // A press on empty space starts a band selection; without Shift the old selection is cleared
    // first.
    if (!event.Shift()) set.SelectAll(false);
    bandStartWindow_ = bandEndWindow_ = event.window;
    mode_ = Mode::kSelLineR;
    RefreshHandles();
    NotifySelection(hadSelection);
    host_.ShapesRepaint();
}

void ZBackStitchTool::SelectDrag(const ZBackStitchEvent& event) {
    ZShapeSet& set = host_.Shapes();
    switch (mode_) {
        case Mode::kMoveLine: {
            // The step is measured from the last drag point, not from the start, because shapes
            // move by increments.
            const double dx = event.grid.x - last_.x, dy = event.grid.y - last_.y;
            if (dx == 0 && dy == 0) return;
            if (duplicate_ && !duplicated_) {
                // Ctrl: the copies move and the originals stay where they were.
                const size_t count = set.Count();
                for (size_t i = 0; i < count; ++i) {
                    if (set.At(i).selected == 0) continue;
                    ZShape copy = set.At(i);
                    set.At(i).selected = 0;
                    copy.startLink = copy.endLink = 0;
                    copy.highlighted = 0;
                    set.Append(std::move(copy), true);
                }
                duplicated_ = true;
            }
            for (ZShape& shape : set.Shapes())
                if (shape.selected != 0) shape.MoveBy(dx, dy);
            last_ = event.grid;
            RefreshHandles();
            host_.ShapesRepaint();
            return;
        }
        case Mode::kModifyPoint:
            ApplyHandleDrag(event.grid);
            RefreshHandles();
            host_.ShapesRepaint();
            return;
        case Mode::kSelLineR:
            bandEndWindow_ = event.window;
            host_.ShapesRepaint();
            return;
        default:
            return;
    }
}

void ZBackStitchTool::SelectRelease(const ZBackStitchEvent& event) {
    ZShapeSet& set = host_.Shapes();
    switch (mode_) {
        case Mode::kMoveLine:
            // The release point is applied as one last drag step before the move is judged.
            SelectDrag(event);
            mode_ = Mode::kSelLine;
            // A move that ends where it started records nothing; a plain move back is already
            // restored just by moving.
            if (!SamePoint(last_, start_)) {
                FinishChange(moveLabel_);
            } else if (duplicated_) {
                set.CopyFrom(beforeSet_);  // dragged back to where it started: no copies
                RefreshHandles();
                host_.ShapesRepaint();
            }
            return;
        case Mode::kModifyPoint:
            ApplyHandleDrag(event.grid);
            mode_ = Mode::kSelLine;
            // A handle released without changing the frame records nothing.
            if (!(set.At(size_t(grabbed_.shape)).frame == grabbedOriginal_.frame))
                FinishChange(kLabelModifyPoint);
            return;
        case Mode::kSelLineR: {
            bandEndWindow_ = event.window;
            const bool hadSelection = set.SelectedCount() > 0;
            const ZBoxF band = SelectionBand();
            // A band of at most one pixel each way is a click: it selects nothing.
            if (band.right - band.left > 1 || band.bottom - band.top > 1) {
                const ZShapeTransform transform = host_.ShapeTransform();
                for (ZShape& shape : set.Shapes()) {
                    const ZBoxF box = WindowBox(shape, transform);
                    // Only shapes that lie wholly inside the band are selected.
                    if (band.Contains(box.left, box.top) && band.Contains(box.right, box.bottom))
                        shape.selected = 1;
                }
            }
            mode_ = set.SelectedCount() > 0 ? Mode::kSelLine : Mode::kIdle;
            RefreshHandles();
            NotifySelection(hadSelection);
            host_.ShapesRepaint();
            return;
        }
        default:
            return;
    }
}

void ZBackStitchTool::ApplyHandleDrag(ZPointF grid) {
    ZShapeSet& set = host_.Shapes();
    // A grabbed index that is no longer valid is ignored.
    if (grabbed_.shape < 0 || size_t(grabbed_.shape) >= set.Count()) return;
    ZShape& shape = set.At(size_t(grabbed_.shape));
    const ZShape& original = grabbedOriginal_;
    switch (grabbed_.kind) {
        case ZHandleKind::kLineStart: {
            // The start moves and the end stays at the original end, so the frame is rebuilt from
            // both points.
            const ZPointF end = original.End();
            shape.frame.ox = grid.x;
            shape.frame.oy = grid.y;
            shape.frame.ux = end.x - grid.x;
            shape.frame.uy = end.y - grid.y;
            break;
        }
        case ZHandleKind::kLineEnd:
            // The origin stays put, and only the vector to the end changes.
            shape.frame.ux = grid.x - original.frame.ox;
            shape.frame.uy = grid.y - original.frame.oy;
            break;
        case ZHandleKind::kBox: {
            const ZBoxF box = original.Bounds();
            double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
            // Handles at 0 or 1 move that edge; a 0.5 handle leaves that axis alone. Only the
            // frame is replaced, so a figure keeps its points.
            if (grabbed_.hx == 0) left = grid.x;
            if (grabbed_.hx == 1) right = grid.x;
            if (grabbed_.hy == 0) top = grid.y;
            if (grabbed_.hy == 1) bottom = grid.y;
            const ZShape resized = ZShape::MakeBox(original.kind, ZPointF{left, top}, ZPointF{right, bottom});
            shape.frame = resized.frame;
            break;
        }
    }
}

void ZBackStitchTool::ClearSelection() {
    ZShapeSet& set = host_.Shapes();
    const bool hadSelection = set.SelectedCount() > 0;
    set.SelectAll(false);
    mode_ = Mode::kIdle;
    RefreshHandles();
    NotifySelection(hadSelection);
    // Nothing is repainted when nothing was selected.
    if (hadSelection) host_.ShapesRepaint();
}

bool ZBackStitchTool::DeleteSelected() {
    ZShapeSet& set = host_.Shapes();
    if (set.SelectedCount() == 0) return false;
    // The snapshot comes before the removal, so undo brings the deleted shapes back.
    BeginChange();
    set.RemoveSelected();
    // Positions moved: the line tool's hit is looked up afresh on the next hover.
    highlighted_ = -1;
    for (ZShape& shape : set.Shapes()) shape.highlighted = 0;
    mode_ = Mode::kIdle;
    FinishChange(kLabelLineDeleted);
    // A selection existed before the removal, so the host is told the new state, if it changed.
    NotifySelection(true);
    return true;
}

void ZBackStitchTool::End() {
    switch (mode_) {
        case Mode::kMoveLine:
        case Mode::kModifyPoint:
            // A cancelled move or reshape puts back the copy from BeginChange; nothing goes into
            // history.
            host_.Shapes().CopyFrom(beforeSet_);
            mode_ = Mode::kSelLine;
            break;
        case Mode::kDrawLine:
        case Mode::kSelLineR:
            mode_ = Mode::kIdle;
            break;
        default:
            break;
    }
    stampVisible_ = false;
    SetHighlight(-1);
    RefreshHandles();
    host_.ShapesRepaint();
}

void ZBackStitchTool::AfterRestore() {
    highlighted_ = -1;
    for (ZShape& shape : host_.Shapes().Shapes()) shape.highlighted = 0;
    mode_ = Mode::kIdle;
    // The set has already been replaced, so whether there was a selection is judged from the old
    // handles.
    const bool hadSelection = !handles_.empty();
    RefreshHandles();
    NotifySelection(hadSelection);
}

// --- feedback ------------------------------------------------------------------------------------

void ZBackStitchTool::SetHighlight(int32_t position) {
    ZShapeSet& set = host_.Shapes();
    // Returning early when the position is unchanged avoids a repaint on every hover.
    if (position == highlighted_) return;
    if (highlighted_ >= 0 && size_t(highlighted_) < set.Count()) set.At(size_t(highlighted_)).highlighted = 0;
    // A position out of range clears the highlight.
    highlighted_ = position >= 0 && size_t(position) < set.Count() ? position : -1;
    if (highlighted_ >= 0) set.At(size_t(highlighted_)).highlighted = 1;
    host_.ShapesRepaint();
}

void ZBackStitchTool::RefreshHandles() {
    handles_ = SelectionHandles(host_.Shapes());
}

void ZBackStitchTool::NotifySelection(bool hadSelection) {
    const bool has = host_.Shapes().SelectedCount() > 0;
    // The host hears only when the selection goes from none to some or back.
    if (has != hadSelection) host_.LineSelectionChanged(has);
}

ZBoxF ZBackStitchTool::SelectionBand() const {
    // The two corners may come in any order; min and max turn them into a box with left and top
    // first.
    return ZBoxF{
        std::min(bandStartWindow_.x, bandEndWindow_.x), std::min(bandStartWindow_.y, bandEndWindow_.y),
        std::max(bandStartWindow_.x, bandEndWindow_.x), std::max(bandStartWindow_.y, bandEndWindow_.y)};
}

ZViewCursor ZBackStitchTool::LineCursor(const ZBackStitchEvent& event) const {
    // A cross shows where a new line would link to the end of an existing shape.
    return ShapeEndingAt(host_.Shapes(), event.grid) != 0 ? ZViewCursor::kCross : ZViewCursor::kPencilVLine;
}

ZViewCursor ZBackStitchTool::SelectCursor(const ZBackStitchEvent& event) const {
    const ZShapeTransform transform = host_.ShapeTransform();
    const std::vector<ZShapeHandle> handles = SelectionHandles(host_.Shapes());
    const int32_t handle = HitHandle(handles, transform, event.window);
    if (handle >= 0) {
        const ZShapeHandle& h = handles[size_t(handle)];
        if (h.kind != ZHandleKind::kBox) return ZViewCursor::kCross;
        // A middle handle on the top or bottom edge resizes vertically, and one on a side edge
        // horizontally. Corners (0,0) and (1,1) lie on the main diagonal.
        if (h.hx == 0.5) return ZViewCursor::kSizeVertical;
        if (h.hy == 0.5) return ZViewCursor::kSizeHorizontal;
        return h.hx == h.hy ? ZViewCursor::kSizeDiagonalMain : ZViewCursor::kSizeDiagonalAnti;
    }
    const ZShapeSet& set = host_.Shapes();
    for (const ZShape& shape : set.Shapes())
        if (shape.selected != 0 && ShapeDistance(shape, transform, event.window) <= kSelectedHoverTolerance)
            return ZViewCursor::kMove;
    // Anywhere else a press starts a band selection.
    return ZViewCursor::kRangeSelect;
}
