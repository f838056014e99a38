/*
 * Implements the picture view: setters that adjust the geometry or flags and ask the host for a
 * repaint, and an input path that turns window mouse, wheel and key events into bitmap positions
 * and tool-slot calls. Each mouse event first stores the window point and maps it through
 * WindowToBitmap, which follows the derived view's MapOptions. Press, move and release reach
 * ToolMouseDown/Move/Up only for the one button held since the press. CreatePlanes, ReleasePlanes,
 * AttachPlanes and SetCellUnit all end in PictureChanged, which brings the geometry, guide flags,
 * selection and scroll in line with the planes. Repaints and scroll-bar updates go to the host and
 * are skipped while no host is set.
 */
#include "view/zpictureview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

ZPictureView::ZPictureView() = default;

ZPictureView::~ZPictureView() = default;

// --- planes ------------------------------------------------------------------------------------

void ZPictureView::AttachPlanes(ZPlaneSet* planes) {
    // A null argument goes back to the view's own set, so planes_ is never null and the accessors
    // can dereference it.
    planes_ = planes != nullptr ? planes : &ownPlanes_;
    PictureChanged();
}

bool ZPictureView::CreatePlanes(int32_t width, int32_t height, ZColour fill) {
    // PictureChanged runs even when Create fails, so the geometry matches whatever size the set
    // now has.
    const bool ok = planes_->Create(width, height, fill);
    PictureChanged();
    return ok;
}

void ZPictureView::ReleasePlanes() {
    planes_->Release();
    PictureChanged();
}

void ZPictureView::PictureChanged() {
    // Scroll resets to the top-left and the selection is cleared before AfterPictureChanged, so a
    // derived view sees the new picture with no selection; reallocating the guides clears every
    // flag.
    geometry_.pictureWidth = planes_->Width();
    geometry_.pictureHeight = planes_->Height();
    geometry_.scrollX = 0;
    geometry_.scrollY = 0;
    ReallocateGuides();
    selection_.Clear();
    AfterPictureChanged();
    NotifyScrollChanged();
    InvalidateAll();
}

void ZPictureView::ReallocateGuides() {
    // Boundaries run from 0 to N for N cells, the range HandleMarginClick toggles; a negative cell
    // count is treated as zero.
    rowGuides_.assign(size_t(std::max(CellsY(), 0)) + 2, 0);
    columnGuides_.assign(size_t(std::max(CellsX(), 0)) + 2, 0);
}

// --- geometry ----------------------------------------------------------------------------------

void ZPictureView::SetViewScale(double scaleX, double scaleY) {
    // The middle cell is taken before the scale changes, and the scroll is then set so that the
    // same cell stays central: scroll 10 on a 20-cell page gives centre 20; an 8-cell page
    // afterwards gives scroll 16, then clamped.
    const int32_t centreX = geometry_.scrollX + geometry_.PageCellsX() / 2;
    const int32_t centreY = geometry_.scrollY + geometry_.PageCellsY() / 2;
    // A non-finite scale becomes 1, and anything below 1 is raised to 1.
    geometry_.scaleX = std::max(1.0, std::isfinite(scaleX) ? scaleX : 1.0);
    geometry_.scaleY = std::max(1.0, std::isfinite(scaleY) ? scaleY : 1.0);
    geometry_.scrollX = centreX - geometry_.PageCellsX() / 2;
    geometry_.scrollY = centreY - geometry_.PageCellsY() / 2;
    geometry_.ClampScroll();
    NotifyScrollChanged();
    InvalidateAll();
}

void ZPictureView::SetCellUnit(int16_t unit) {
    // Units below 1 become 1; PictureChanged follows, so the scroll resets and the guide flags are
    // reallocated for the new cell counts.
    geometry_.unit = std::max<int16_t>(unit, 1);
    PictureChanged();
}

void ZPictureView::SetSnapSteps(double x, double y) {
    // A zero or negative step falls back to 1.
    geometry_.snapX = x > 0 ? x : 1.0;
    geometry_.snapY = y > 0 ? y : 1.0;
}

void ZPictureView::SetClientSize(int32_t width, int32_t height) {
    geometry_.clientWidth = std::max(width, 0);
    geometry_.clientHeight = std::max(height, 0);
    // Negative sizes become 0; the back buffer follows the client size, and the scroll is clamped
    // again against it.
    back_.Resize(geometry_.clientWidth, geometry_.clientHeight);
    geometry_.ClampScroll();
    NotifyScrollChanged();
    InvalidateAll();
}

void ZPictureView::SetScroll(int32_t x, int32_t y) {
    const int32_t oldX = geometry_.scrollX;
    const int32_t oldY = geometry_.scrollY;
    geometry_.scrollX = x;
    geometry_.scrollY = y;
    geometry_.ClampScroll();
    // No notification or repaint when clamping leaves the position unchanged, for example an arrow
    // key at the edge.
    if (geometry_.scrollX == oldX && geometry_.scrollY == oldY) return;
    NotifyScrollChanged();
    InvalidateAll();
}

void ZPictureView::SetBeadOffset(int32_t mode, int32_t parity) {
    // Modes other than 1 and 2 become 0; only the low bit of parity is kept, so 3 stores 1.
    geometry_.beadMode = (mode == 1 || mode == 2) ? mode : 0;
    geometry_.beadParity = parity & 1;
    InvalidateAll();
}

bool ZPictureView::ClampToPicture(ZRect& rect, bool lastCellStart) const {
    const int32_t width = PictureWidth();
    const int32_t height = PictureHeight();
    ZRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
    const int32_t unit = geometry_.unit;
    // With lastCellStart the limit is the first pixel of the last whole cell: width 37 and unit 4
    // give (9-1)*4 = 32, otherwise 36.
    const int32_t lastX = lastCellStart ? (width / unit - 1) * unit : width - 1;
    const int32_t lastY = lastCellStart ? (height / unit - 1) * unit : height - 1;
    // A rectangle wholly outside, or an empty picture, leaves rect zeroed and returns false;
    // otherwise each side is clamped.
    if (width <= 0 || height <= 0 || r.right < 0 || r.bottom < 0 || r.left > lastX || r.top > lastY) {
        rect = ZRect{0, 0, 0, 0};
        return false;
    }
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, lastX);
    r.bottom = std::min(r.bottom, lastY);
    rect = r;
    return true;
}

ZRect ZPictureView::PictureClip() const {
    // With rulers hidden, ruler is 0 and the clip is the whole client area.
    return ZRect{geometry_.ruler, geometry_.ruler, geometry_.clientWidth - 1, geometry_.clientHeight - 1};
}

// --- flags -------------------------------------------------------------------------------------

void ZPictureView::SetShowMesh(bool on) {
    showMesh_ = on;
    InvalidateAll();
}

void ZPictureView::SetShowRulers(bool on) {
    // The ruler thickness changes the picture area, so the scroll is clamped again and the scroll
    // bars are told.
    geometry_.ruler = on ? ZViewGeometry::kRulerThickness : 0;
    geometry_.ClampScroll();
    NotifyScrollChanged();
    InvalidateAll();
}

void ZPictureView::SetCentrePicture(bool on) {
    geometry_.centre = on;
    InvalidateAll();
}

void ZPictureView::SetShowCentreMark(bool on) {
    showCentreMark_ = on;
    InvalidateAll();
}

void ZPictureView::SetCountFromCentre(bool on) {
    countFromCentre_ = on;
    InvalidateAll();
}

void ZPictureView::SetEmphasiseTenth(bool on) {
    emphasiseTenth_ = on;
    InvalidateAll();
}

void ZPictureView::SetShowGuides(bool on) {
    showGuides_ = on;
    InvalidateAll();
}

void ZPictureView::SetModified(bool on) {
    modified_ = on;
    // No repaint: the mark appears only in the status text, which the parent refreshes on this
    // notification.
    Notify(kNotifyMouseMoved);
}

void ZPictureView::SetBackgroundColour(ZColour colour) {
    background_ = colour;
    InvalidateAll();
}

void ZPictureView::SetFocus(bool focused) {
    focused_ = focused;
    InvalidateAll();
}

int32_t ZPictureView::EffectiveLabelStep() const {
    // Below scale 9 the step is at least 10: a step of 5 at scale 6 prints every 10th cell.
    if (geometry_.scaleX < 9.0 && labelStep_ < 10) return 10;
    return labelStep_;
}

bool ZPictureView::RowGuide(int32_t row) const {
    // An out-of-range index reads as no guide.
    return row >= 0 && size_t(row) < rowGuides_.size() && rowGuides_[size_t(row)] != 0;
}

bool ZPictureView::ColumnGuide(int32_t column) const {
    return column >= 0 && size_t(column) < columnGuides_.size() && columnGuides_[size_t(column)] != 0;
}

void ZPictureView::ToggleRowGuide(int32_t row) {
    if (row < 0 || size_t(row) >= rowGuides_.size()) return;
    rowGuides_[size_t(row)] ^= 1;
    InvalidateAll();
}

void ZPictureView::ToggleColumnGuide(int32_t column) {
    if (column < 0 || size_t(column) >= columnGuides_.size()) return;
    columnGuides_[size_t(column)] ^= 1;
    InvalidateAll();
}

// --- tools and input ---------------------------------------------------------------------------

void ZPictureView::SelectTool(int32_t code) {
    // The running tool ends and the selection clears before the code changes, so EndTool sees the
    // old tool; the cursor update carries no button.
    EndTool(tool_);
    EndSelection();
    previousTool_ = tool_;
    tool_ = code;
    Notify(kNotifyToolChanged);
    UpdateCursor(ZMouse{mouseWindow_.x, mouseWindow_.y, kButtonNone, 0});
}

void ZPictureView::MouseDown(const ZMouse& mouse) {
    // Position is stored even for presses that are ignored next, so the status text keeps tracking
    // the mouse.
    mouseWindow_ = ZPoint{mouse.x, mouse.y};
    mouseBitmap_ = WindowToBitmap(mouse.x, mouse.y);
    if (buttonDown_ != kButtonNone) return;  // a second button during a drag is ignored
    // A press on a ruler is consumed here: it toggles a guide and never sets buttonDown_ or
    // reaches the tool.
    if (HandleMarginClick(mouse)) return;
    buttonDown_ = mouse.button;
    // The press is kept so that ButtonLost and AutoScrollTick can replay a position.
    lastDragMouse_ = mouse;
    ToolMouseDown(tool_, mouse);
    UpdateCursor(mouse);
}

void ZPictureView::MouseMove(const ZMouse& mouse) {
    const bool wasInside = mouseInside_;
    const ZPoint oldCell = mouseBitmap_;
    mouseWindow_ = ZPoint{mouse.x, mouse.y};
    mouseBitmap_ = WindowToBitmap(mouse.x, mouse.y);
    // Inside means over a picture pixel and not on a ruler strip.
    mouseInside_ = mouseBitmap_.x >= 0 && mouseBitmap_.y >= 0 && mouseBitmap_.x < PictureWidth() &&
                   mouseBitmap_.y < PictureHeight() && PictureClip().Contains(mouse.x, mouse.y);
    ZMouse move = mouse;
    if (buttonDown_ != kButtonNone) {
        // During a drag every move carries the pressed button, whatever the event reports;
        // otherwise the button is cleared.
        move.button = buttonDown_;
        lastDragMouse_ = move;
        UpdateAutoScroll(move);
    } else {
        move.button = kButtonNone;
    }
    ToolMouseMove(tool_, move);
    UpdateCursor(move);
    // The rulers mark the row and column under the mouse.
    if (ShowRulers() && host_ != nullptr && (wasInside != mouseInside_ || !(oldCell == mouseBitmap_))) {
        // Only the two ruler strips are repainted, and only when the marked cell or the inside
        // state changed.
        host_->ViewRepaint(ZRect{0, 0, geometry_.clientWidth - 1, geometry_.ruler - 1});
        host_->ViewRepaint(ZRect{0, 0, geometry_.ruler - 1, geometry_.clientHeight - 1});
    }
    Notify(kNotifyMouseMoved);
}

void ZPictureView::MouseUp(const ZMouse& mouse) {
    // Only the release of the button that began the drag is handled.
    if (buttonDown_ == kButtonNone || mouse.button != buttonDown_) return;
    mouseWindow_ = ZPoint{mouse.x, mouse.y};
    mouseBitmap_ = WindowToBitmap(mouse.x, mouse.y);
    autoScrollInterval_ = 0;
    ToolMouseUp(tool_, mouse);
    // Cleared after ToolMouseUp, so Dragging() is still true inside the tool's handler.
    buttonDown_ = kButtonNone;
    UpdateCursor(ZMouse{mouse.x, mouse.y, kButtonNone, mouse.modifiers});
}

void ZPictureView::ButtonLost() {
    if (buttonDown_ == kButtonNone) return;
    // Replays the last drag position with the held button so that MouseUp's button check passes.
    ZMouse release = lastDragMouse_;
    release.button = buttonDown_;
    MouseUp(release);
}

void ZPictureView::MouseLeave() {
    // Ignored while dragging, since a drag goes on outside the window.
    if (!mouseInside_ || buttonDown_ != kButtonNone) return;
    mouseInside_ = false;
    if (ShowRulers()) InvalidateAll();
}

void ZPictureView::MouseWheel(int32_t delta, uint8_t modifiers) {
    // Three cells a notch; finer wheels and touch pads add up until a cell is due.
    constexpr int32_t kUnitsPerCell = 40;
    // Deltas accumulate: 120 gives 3 cells with nothing left; two touch-pad steps of 25 give 50,
    // that is 1 cell with 10 kept. Truncating division keeps the sign of the remainder, so
    // opposite turns cancel.
    wheelRemainder_ += delta;
    const int32_t cells = wheelRemainder_ / kUnitsPerCell;
    wheelRemainder_ -= cells * kUnitsPerCell;
    if (cells == 0) return;
    if ((modifiers & kModShift) != 0) {
        // A positive delta scrolls toward the left or top.
        ScrollBy(-cells, 0);
    } else {
        ScrollBy(0, -cells);
    }
}

bool ZPictureView::KeyDown(ZViewKey key, uint8_t modifiers) {
    // Clipboard keys need Ctrl with no other modifier, and Delete needs none; all four return
    // false unless keyboard editing is on. The navigation keys ignore modifiers.
    const bool ctrlAlone = modifiers == kModCtrl;
    switch (key) {
        case ZViewKey::kEscape:
        case ZViewKey::kEnter:
            EndTool(tool_);
            return true;
        case ZViewKey::kDelete:
            if (!keyboardEditing_ || modifiers != 0) return false;
            DeleteSelection();
            return true;
        case ZViewKey::kC:
            if (!keyboardEditing_ || !ctrlAlone) return false;
            CopySelection();
            return true;
        case ZViewKey::kX:
            if (!keyboardEditing_ || !ctrlAlone) return false;
            CutSelection();
            return true;
        case ZViewKey::kV:
            if (!keyboardEditing_ || !ctrlAlone) return false;
            PasteClipboard();
            return true;
        case ZViewKey::kLeft:
            ScrollBy(-1, 0);
            return true;
        case ZViewKey::kRight:
            ScrollBy(1, 0);
            return true;
        case ZViewKey::kUp:
            ScrollBy(0, -1);
            return true;
        case ZViewKey::kDown:
            ScrollBy(0, 1);
            return true;
        case ZViewKey::kPageUp:
            ScrollBy(0, -PageCellsY());
            return true;
        case ZViewKey::kPageDown:
            ScrollBy(0, PageCellsY());
            return true;
        case ZViewKey::kHome:
            SetScroll(0, 0);
            return true;
        case ZViewKey::kEnd:
            SetScroll(MaxScrollX(), MaxScrollY());
            return true;
        case ZViewKey::kOther:
            return false;
    }
    return false;
}

void ZPictureView::UpdateAutoScroll(const ZMouse& mouse) {
    const ZRect area = PictureClip();
    // Left and right are checked before top and bottom, so a corner counts only its horizontal
    // distance.
    int32_t distance = -1;
    if (mouse.x < area.left) {
        distance = area.left - mouse.x;
    } else if (mouse.x > area.right) {
        distance = mouse.x - area.right;
    } else if (mouse.y < area.top) {
        distance = area.top - mouse.y;
    } else if (mouse.y > area.bottom) {
        distance = mouse.y - area.bottom;
    }
    // Up to 30 pixels outside, ticks every 400 ms; further out, every 300 ms; inside, 0 stops the
    // timer.
    autoScrollInterval_ = distance < 0 ? 0 : (distance <= 30 ? 400 : 300);
}

void ZPictureView::AutoScrollTick() {
    if (buttonDown_ == kButtonNone || autoScrollInterval_ == 0) return;
    const ZRect area = PictureClip();
    const ZMouse& mouse = lastDragMouse_;
    // One cell per tick on each axis the mouse is out on, so a corner scrolls diagonally; the same
    // window point now lies over another cell, hence the remap and the replayed move.
    const int32_t dx = mouse.x < area.left ? -1 : (mouse.x > area.right ? 1 : 0);
    const int32_t dy = mouse.y < area.top ? -1 : (mouse.y > area.bottom ? 1 : 0);
    ScrollBy(dx, dy);
    mouseBitmap_ = WindowToBitmap(mouse.x, mouse.y);
    ToolMouseMove(tool_, mouse);
    Notify(kNotifyMouseMoved);
}

bool ZPictureView::HandleMarginClick(const ZMouse& mouse) {
    const int32_t ruler = geometry_.ruler;
    // With rulers off nothing is handled.
    if (ruler == 0 || (mouse.x >= ruler && mouse.y >= ruler)) return false;
    if (mouse.x < ruler && mouse.y < ruler) return true;  // the corner square
    // The nearest row / column boundary to the press.
    if (mouse.x < ruler) {
        const double cell = geometry_.scaleY * geometry_.unit;
        // Rounds to the nearest boundary: with 10-pixel cells, 14 px below the origin gives 1 and
        // 16 px gives 2; adding scrollY turns that into a picture row.
        const int32_t row =
            int32_t(std::floor((mouse.y - geometry_.OriginY()) / cell + 0.5)) + geometry_.scrollY;
        if (row >= 0 && row <= CellsY()) ToggleRowGuide(row);
    } else {
        const double cell = geometry_.scaleX * geometry_.unit;
        const int32_t column =
            int32_t(std::floor((mouse.x - geometry_.OriginX()) / cell + 0.5)) + geometry_.scrollX;
        if (column >= 0 && column <= CellsX()) ToggleColumnGuide(column);
    }
    return true;
}

void ZPictureView::ToolMouseDown(int32_t tool, const ZMouse& mouse) {
    if (tool == kToolDrag) handReference_ = ZPoint{mouse.x, mouse.y};
}

void ZPictureView::ToolMouseMove(int32_t tool, const ZMouse& mouse) {
    if (mouse.button == kButtonNone || tool != kToolDrag) return;
    // Whole cells the hand moved; the remainder stays in the reference point so the grabbed
    // spot stays under the hand.
    const double cellW = geometry_.scaleX * geometry_.unit;
    const double cellH = geometry_.scaleY * geometry_.unit;
    // Truncation leaves partial cells pending in both directions: with 10-pixel cells a 23-pixel
    // drag scrolls 2 cells and moves the reference 20, keeping 3.
    const int32_t cellsX = int32_t(double(mouse.x - handReference_.x) / cellW);
    const int32_t cellsY = int32_t(double(mouse.y - handReference_.y) / cellH);
    if (cellsX == 0 && cellsY == 0) return;
    // The picture follows the hand, so the scroll moves the opposite way.
    ScrollBy(-cellsX, -cellsY);
    handReference_.x += int32_t(std::lround(cellsX * cellW));
    handReference_.y += int32_t(std::lround(cellsY * cellH));
}

void ZPictureView::ToolMouseUp(int32_t /*tool*/, const ZMouse& /*mouse*/) {}

ZPoint ZPictureView::ClampCellToPicture(ZPoint p) const {
    const int32_t unit = geometry_.unit;
    // The std::max(0, ...) keeps clamp's range valid for a picture with no cells, which then
    // clamps to 0.
    p.x = std::clamp(p.x, 0, std::max(0, (CellsX() - 1) * unit));
    p.y = std::clamp(p.y, 0, std::max(0, (CellsY() - 1) * unit));
    return p;
}

void ZPictureView::EndSelection() {
    // Clear reports whether a selection existed; without one nothing is repainted or notified.
    if (!selection_.Clear()) return;
    InvalidateAll();
    Notify(kNotifySelectionEnded);
}

ZViewCursor ZPictureView::CursorForTool(int32_t tool, const ZMouse& mouse) const {
    if (tool != kToolDrag) return ZViewCursor::kArrow;
    return mouse.button != kButtonNone ? ZViewCursor::kHandGrasp : ZViewCursor::kHandOpen;
}

void ZPictureView::UpdateCursor(const ZMouse& mouse) {
    const bool overPicture = PictureClip().Contains(mouse.x, mouse.y) && mouseBitmap_.x >= 0 &&
                             mouseBitmap_.y >= 0 && mouseBitmap_.x < PictureWidth() &&
                             mouseBitmap_.y < PictureHeight();
    // The hand keeps its grip while dragging past the picture's edge.
    const bool keep = tool_ == kToolDrag && buttonDown_ != kButtonNone;
    const ZViewCursor cursor = overPicture || keep ? CursorForTool(tool_, mouse) : ZViewCursor::kArrow;
    // The host hears only of real changes.
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (host_ != nullptr) host_->ViewCursorChanged(cursor_);
}

// --- status text -------------------------------------------------------------------------------

std::string ZPictureView::StatusText() const {
    std::string text = modified_ ? "* " : "  ";
    char buffer[96];
    const int32_t unit = geometry_.unit;
    // An active selection replaces the mouse position.
    if (selection_.Active()) {
        text += selection_.Describe(unit);
    } else {
        // Cells are shown 1-based: pixel 9 with unit 4 shows cell 3.
        std::snprintf(buffer, sizeof(buffer), "(%3d,%3d)", FloorDiv(mouseBitmap_.x, unit) + 1,
                      FloorDiv(mouseBitmap_.y, unit) + 1);
        text += buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "    : %d x %d ", CellsX(), CellsY());
    text += buffer;
    return text;
}

void ZPictureView::PlanesRestored(int32_t beadOffsetParity, bool sizeChanged) {
    // Unlike PictureChanged, this keeps the selection, guides and scroll; on a size change the
    // guides are reallocated (cleared) and the scroll is clamped instead of reset.
    geometry_.beadParity = beadOffsetParity & 1;
    if (sizeChanged) {
        geometry_.pictureWidth = planes_->Width();
        geometry_.pictureHeight = planes_->Height();
        ReallocateGuides();
        geometry_.ClampScroll();
        NotifyScrollChanged();
    }
    InvalidateAll();
}

// --- notifications and repaint -----------------------------------------------------------------

void ZPictureView::Notify(uint16_t code) {
    if (parent_ != nullptr) parent_->OnChildNotify(code, 0);
}

void ZPictureView::NotifyScrollChanged() {
    if (host_ != nullptr) host_->ViewScrollChanged();
}

void ZPictureView::Invalidate(const ZRect& bitmapRect) {
    if (host_ == nullptr) return;
    const int32_t unit = geometry_.unit;
    // Normalised, turned into cells, widened one cell each side, then back to whole-cell pixels:
    // pixels 5..9 with unit 4 are cells 1..2, widened to 0..3, pixels 0..15.
    const ZRect cells{FloorDiv(std::min(bitmapRect.left, bitmapRect.right), unit) - 1,
                      FloorDiv(std::min(bitmapRect.top, bitmapRect.bottom), unit) - 1,
                      FloorDiv(std::max(bitmapRect.left, bitmapRect.right), unit) + 1,
                      FloorDiv(std::max(bitmapRect.top, bitmapRect.bottom), unit) + 1};
    const ZRect window = geometry_.BitmapToWindow(ZRect{
        cells.left * unit, cells.top * unit, cells.right * unit + unit - 1, cells.bottom * unit + unit - 1});
    host_->ViewRepaint(window);
}

void ZPictureView::InvalidateAll() {
    // The whole client area, rulers included.
    if (host_ != nullptr)
        host_->ViewRepaint(ZRect{0, 0, geometry_.clientWidth - 1, geometry_.clientHeight - 1});
}
