/*
 * Carries a rectangle of the chart picture as a floating area held in the host's floating planes
 * and mask. Lift copies the rectangle, and for a move it also clears the source as a joined
 * history step. Float takes a pasted block, Transform flips or turns the area, and WriteFloating
 * and PutDown write it back before Drop ends the selection. The mouse path is Press, then Drag,
 * then Release: Press notes the cell of a press inside the area, the first Drag that leaves that
 * cell lifts or starts carrying, and Release leaves the area floating. The selection's state
 * numbers (selected, lifted-moving, floating, floating-moving) tell each method what is held, and
 * picture writes are recorded through RecordBefore and RecordAfter over one rectangle.
 */
#include "edit/zrangeselection.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "document/zplaneops.h"
#include "edit/zselection_clipboard.h"
#include "edit/zviewgeometry.h"

namespace {

// Each part of the erase value goes to its own plane: the colour, the colour index and the kind.
void Fill(ZPlaneSet& planes, const ZRect& rect, const ZQuarter& value) {
    FillPlanesRect(planes, rect, value.colour, value.colourIndex, value.kind);
}

}  // namespace

bool ZRangeSelection::Lift(ZCarriedMode mode) {
    const ZRect rect = host_.RangeSelection().Rect();
    ZPlaneSet& picture = host_.RangePicture();
    // LiftArea masks out pixels of the sheet colour and the bead-grid edge strips. When it fails,
    // nothing changes here, not even the carried mode.
    if (!LiftArea(picture, rect, host_.RangeSheet(), host_.RangeGrid(), host_.RangeFloatingPlanes(),
                  host_.RangeFloatingMask()))
        return false;
    // Block later writes the floating area with this colour as its transparent colour.
    transparent_ = host_.RangeSheet();
    carried_ = mode;
    if (mode == ZCarriedMode::kMove) {
        // The cleared source is undone together with the putting down that follows.
        ZImageHistory& history = host_.RangeHistory();
        history.SetJoin(true);
        history.SetLabel(kLabelAreaMoved);
        history.RecordBefore(rect);
        // The rectangle is passed unclipped; FillPlanesRect clips it to the planes itself.
        Fill(picture, rect, host_.RangeEraseValue());
        history.RecordAfter(rect);
        history.UpdateSnapshot();
        // Only RangeModified here: the joined step is completed by the next recording, in
        // WriteFloating or Discard.
        host_.RangeModified();
    }
    host_.RangeRepaint();
    return true;
}

void ZRangeSelection::WriteFloating() {
    const ZRect area = host_.RangeSelection().Rect();
    ZPlaneSet& picture = host_.RangePicture();
    // Float can place an area partly or wholly off the picture. Only the clipped part is recorded.
    // When nothing lies on the picture, target is empty, the put-down still runs, and RangeChanged
    // hears false.
    const std::optional<ZRect> target = ClipToPlanes(picture, area);
    ZImageHistory& history = host_.RangeHistory();
    history.SetLabel(PutDownLabel(carried_));
    bool recorded = target && history.RecordBefore(*target);
    PutDownArea(host_.RangeFloatingPlanes(), host_.RangeFloatingMask(), picture, area.left, area.top);
    // RecordAfter is still called after a failed RecordBefore because it comes first in the &&.
    // recorded is true only when both succeeded.
    recorded = target && history.RecordAfter(*target) && recorded;
    host_.RangeChanged(recorded);
}

void ZRangeSelection::Drop() {
    // Releasing both host buffers makes Floating() false. Resetting the mouse flags keeps a later
    // Drag from carrying a dropped area.
    host_.RangeFloatingPlanes().Release();
    host_.RangeFloatingMask().Release();
    carried_ = ZCarriedMode::kNone;
    pressInside_ = dragging_ = false;
    host_.EndRange();
}

bool ZRangeSelection::PutDown() {
    if (!Floating()) return false;
    WriteFloating();
    Drop();
    return true;
}

void ZRangeSelection::Discard(const char* label) {
    // Only a move has cleared its source. Recording the same rectangle before and after, with no
    // change between, closes that open step.
    if (carried_ == ZCarriedMode::kMove) {
        const std::optional<ZRect> target = ClipToPlanes(host_.RangePicture(), host_.RangeSelection().Rect());
        ZImageHistory& history = host_.RangeHistory();
        history.SetLabel(label);
        const bool recorded = target && history.RecordBefore(*target) && history.RecordAfter(*target);
        host_.RangeChanged(recorded);
    }
    Drop();
}

void ZRangeSelection::ClearRect(const char* label) {
    ZPlaneSet& picture = host_.RangePicture();
    const std::optional<ZRect> rect = ClipToPlanes(picture, host_.RangeSelection().Rect());
    // A selection wholly off the picture is neither changed nor recorded.
    if (!rect) return;
    ZImageHistory& history = host_.RangeHistory();
    history.SetLabel(label);
    bool recorded = history.RecordBefore(*rect);
    Fill(picture, *rect, host_.RangeEraseValue());
    recorded = history.RecordAfter(*rect) && recorded;
    host_.RangeChanged(recorded);
}

void ZRangeSelection::Float(ZPlaneSet&& planes, ZDIB&& mask, ZColour transparent, ZCarriedMode mode, ZPoint at) {
    // Width and height are taken before planes is moved into the host, since they size the new
    // rectangle.
    const int32_t w = planes.Width(), h = planes.Height();
    host_.RangeFloatingPlanes() = std::move(planes);
    host_.RangeFloatingMask() = std::move(mask);
    transparent_ = transparent;
    carried_ = mode;
    // The corners are inclusive: a 10 by 6 area at (20,30) spans (20,30)-(29,35).
    host_.RangeSelection().SetRect(ZRect{at.x, at.y, at.x + w - 1, at.y + h - 1});
    host_.RangeSelection().SetState(ZRectSelection::kFloating);
    host_.RangeRepaint();
}

bool ZRangeSelection::Transform(ZAreaTransform transform) {
    const int16_t state = host_.RangeSelection().State();
    if (state != ZRectSelection::kSelected && state != ZRectSelection::kFloating) return false;
    const ZRect rect = host_.RangeSelection().Rect();
    // A rectangle whose Width times Height is at most 1 is refused.
    if (rect.Width() * rect.Height() <= 1) return false;
    if (state == ZRectSelection::kSelected) {
        // A selected area is lifted as a move first, so its source is cleared and joined to the
        // later put-down.
        if (!Lift(ZCarriedMode::kMove)) return false;
        host_.RangeSelection().SetState(ZRectSelection::kFloating);
    }
    ZPlaneSet turned;
    ZDIB turnedMask;
    // If the transform fails after such a lift, the area stays floating, untransformed.
    if (!TransformArea(host_.RangeFloatingPlanes(), host_.RangeFloatingMask(), transform, turned, turnedMask))
        return false;
    const ZPoint topLeft{rect.left, rect.top};
    // The edge strips depend on the area's size and place, and a turn swaps width and height, so
    // the turned area is masked again at its top-left. Image pixels newly under the mask are then
    // zeroed.
    MaskBeadEdges(turnedMask, host_.RangeGrid(), topLeft);
    ClearMaskedImage(turned, turnedMask);
    const int32_t w = turned.Width(), h = turned.Height();
    host_.RangeFloatingPlanes() = std::move(turned);
    host_.RangeFloatingMask() = std::move(turnedMask);
    // The top-left stays where it was: a 4 by 2 area at (8,8) turned by 90 degrees becomes
    // (8,8)-(9,11).
    host_.RangeSelection().SetRect(ZRect{topLeft.x, topLeft.y, topLeft.x + w - 1, topLeft.y + h - 1});
    host_.RangeSelection().SetState(ZRectSelection::kFloating);
    host_.RangeModified();
    host_.RangeRepaint();
    return true;
}

// --- the mouse --------------------------------------------------------------------------------

bool ZRangeSelection::Press(ZPoint p, int32_t unit) {
    // A press inside the area only arms a drag. A press outside a floating area puts the area down
    // and is consumed, so it starts no new rectangle. Any other press is left to the picture view.
    const int16_t state = host_.RangeSelection().State();
    if (state == ZRectSelection::kSelected || state == ZRectSelection::kFloating) {
        if (host_.RangeSelection().Rect().Contains(p.x, p.y)) {
            // Dragging from inside moves the area; the press alone changes nothing.
            pressInside_ = true;
            dragging_ = false;
            // The press is snapped to its cell start. FloorDiv keeps negative pixels in the cell
            // to their left: x = -3 with unit 8 gives -8.
            pressCell_ = ZPoint{FloorDiv(p.x, unit) * unit, FloorDiv(p.y, unit) * unit};
            return true;
        }
        if (state == ZRectSelection::kFloating) {
            PutDown();  // the press only puts the area down
            return true;
        }
    }
    return false;
}

bool ZRangeSelection::Drag(ZPoint p, bool copy, int32_t unit, int32_t pictureWidth, int32_t pictureHeight) {
    // Only a drag that began inside the area belongs to the range tool.
    if (!pressInside_) return false;
    const ZPoint cell{FloorDiv(p.x, unit) * unit, FloorDiv(p.y, unit) * unit};
    if (!dragging_) {
        // Moving within the pressed cell lifts nothing yet.
        if (cell == pressCell_) return true;
        if (host_.RangeSelection().State() == ZRectSelection::kSelected) {
            // If the lift fails, the drag is abandoned, but the event still counts as handled.
            if (!Lift(copy ? ZCarriedMode::kCopy : ZCarriedMode::kMove)) {
                pressInside_ = false;
                return true;
            }
            host_.RangeSelection().SetState(ZRectSelection::kLiftedMoving);
        } else {
            if (copy) {
                // Each Ctrl-drag leaves a copy where the area was.
                WriteFloating();
                carried_ = ZCarriedMode::kCopy;
            }
            host_.RangeSelection().SetState(ZRectSelection::kFloatingMoving);
        }
        dragging_ = true;
        // Later moves are measured from this top-left plus the cell offset since the press.
        dragOrigin_ = ZPoint{host_.RangeSelection().Rect().left, host_.RangeSelection().Rect().top};
    }
    // At least one cell of the area stays on the picture, so it can always be put down.
    const int32_t w = host_.RangeFloatingPlanes().Width(), h = host_.RangeFloatingPlanes().Height();
    // Both bounds straddle 0, so the low bound never exceeds the high one. With unit 8, w 24 and a
    // picture 100 wide, x stays within -16 to 92.
    const int32_t x = std::clamp(dragOrigin_.x + cell.x - pressCell_.x, std::min(0, unit - w),
                                 std::max(0, pictureWidth - unit));
    const int32_t y = std::clamp(dragOrigin_.y + cell.y - pressCell_.y, std::min(0, unit - h),
                                 std::max(0, pictureHeight - unit));
    const ZRect moved{x, y, x + w - 1, y + h - 1};
    // Repaint only when the area actually moved to another cell.
    if (moved == host_.RangeSelection().Rect()) return true;
    host_.RangeSelection().SetRect(moved);
    host_.RangeRepaint();
    return true;
}

bool ZRangeSelection::Release() {
    // A carried area settles back to floating and stays up until a later press or End puts it
    // down.
    if (!pressInside_) return false;
    pressInside_ = false;
    if (dragging_) {
        dragging_ = false;
        host_.RangeSelection().SetState(ZRectSelection::kFloating);
        host_.RangeRepaint();
    }
    return true;
}

void ZRangeSelection::End() {
    pressInside_ = dragging_ = false;
    PutDown();
}

// A floating area is written as carried, with its own mask and origin colour. A selected area is
// lifted into a temporary copy with the current sheet colour, so the picture is not touched.
std::vector<uint8_t> ZRangeSelection::Block() const {
    if (Floating()) return WriteImageBlock(transparent_, host_.RangeFloatingPlanes(), &host_.RangeFloatingMask());
    ZPlaneSet area;
    ZDIB mask;
    const ZColour sheet = host_.RangeSheet();
    if (!LiftArea(host_.RangePicture(), host_.RangeSelection().Rect(), sheet, host_.RangeGrid(), area, mask)) return {};
    return WriteImageBlock(sheet, area, &mask);
}
