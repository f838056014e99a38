/*
 * Records picture changes as before/after pairs and turns each pair into one step of a
 * ZChartHistory, either the chart's or one owned by this object. A RecordBefore variant stores the
 * first half in before_, and the matching RecordAfter variant takes it, trims both halves to what
 * changed, and hands them to the steps with the pending label and join flag, so the two calls must
 * come in that order. Plane halves come from the owner's planes or from the snapshot, which
 * UpdateSnapshot refreshes after changes. Undo and redo go through the steps, which call back
 * RestorePictureItem to put items back through the owner.
 */
#include "edit/zundo_image.h"

#include "document/zplaneops.h"
#include "document/zshapeset.h"

void ZImageHistory::AttachTo(ZChartHistory* history) {
    steps_ = history != nullptr ? history : &own_;
    // A half recorded for the previous history must not be paired into the new one.
    before_.reset();
}

void ZImageHistory::ClearAndEnable() {
    Clear();
    join_ = false;
    label_.clear();
    enabled_ = true;
}

void ZImageHistory::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Called after enabled_ changes so that disabling releases the snapshot and enabling copies
    // the current planes.
    UpdateSnapshot();
}

void ZImageHistory::Clear() {
    steps_->Reset();
    before_.reset();
}

bool ZImageHistory::RecordBeforeItem(std::unique_ptr<ZVarItem> item) {
    // A record before whose record after never came (an abandoned change) has no partner.
    before_.reset();
    if (!enabled_ || !item) return false;
    // Read before DropRedo so the owner hears about redo going away only when there was some.
    const bool droppedRedo = steps_->CanRedo();
    item->SetJoin(join_);
    steps_->DropRedo();
    before_ = std::move(item);
    // Announced at the first half, ahead of RecordAfter.
    owner_.HistoryNotify(kNotifyCanUndo);
    if (droppedRedo) owner_.HistoryNotify(kNotifyCannotRedo);
    return true;
}

bool ZImageHistory::RecordAfterItem(std::unique_ptr<ZVarItem> item) {
    std::unique_ptr<ZVarItem> before = std::move(before_);
    // A join asked for at either half joins the pair; the before item kept the value join_ had
    // when it was recorded.
    const bool join = join_ || (before && before->Join());
    join_ = false;
    // The label moves to lastLabel_ even when nothing is recorded, so each change starts with an
    // empty label.
    lastLabel_ = std::move(label_);
    label_.clear();
    if (!before) return false;
    if (!item) {
        // Takes back the CanUndo sent by the record before when the steps have nothing to undo.
        if (!steps_->CanUndo()) owner_.HistoryNotify(kNotifyCannotUndo);
        return false;
    }
    // The pair keeps only what the change touched.
    if (item->Type() == kVarItemPlanes && before->Type() == kVarItemPlanes)
        ZPlaneUndoItem::KeepChangedTiles(static_cast<ZPlaneUndoItem&>(*before), static_cast<ZPlaneUndoItem&>(*item));
    if (item->Type() == kVarItemShapes && before->Type() == kVarItemShapes)
        ZShapeSet::KeepChangedShapes(static_cast<ZShapeSetUndoItem&>(*before), static_cast<ZShapeSetUndoItem&>(*item));
    before->SetJoin(join);
    item->SetJoin(join);
    return steps_->RecordChange(lastLabel_, std::move(before), std::move(item), join);
}

const ZVarItem* ZImageHistory::LastBefore() const {
    // At(Count()) is the newest step; its last change is the pair recorded last.
    const ZHistoryStep* step = steps_->At(steps_->Count());
    return step != nullptr && !step->Changes().empty() ? step->Changes().back().before.get() : nullptr;
}

const ZVarItem* ZImageHistory::LastAfter() const {
    const ZHistoryStep* step = steps_->At(steps_->Count());
    return step != nullptr && !step->Changes().empty() ? step->Changes().back().after.get() : nullptr;
}

bool ZImageHistory::RecordBefore(const ZRect& rect, bool partial) {
    // A null item still goes through RecordBeforeItem so that any pending first half is dropped.
    if (!enabled_) return RecordBeforeItem(nullptr);
    return RecordBeforeItem(
        ZPlaneUndoItem::Capture(owner_.HistoryPlanes(), rect, partial, owner_.HistoryBeadParity()));
}

bool ZImageHistory::RecordBeforeWhole() {
    return RecordBefore(ZRect{}, false);
}

const ZPlaneSet& ZImageHistory::SnapshotOrPlanes() {
    // A snapshot that no longer matches the picture (never taken, or the size changed since)
    // would put a wrong picture back; the current planes are the better copy then.
    const ZPlaneSet& planes = owner_.HistoryPlanes();
    // Width and height alone decide whether the snapshot is used; an empty snapshot, as after a
    // disabled period, falls back to the planes.
    if (snapshot_.Width() != planes.Width() || snapshot_.Height() != planes.Height()) return planes;
    return snapshot_;
}

bool ZImageHistory::RecordBeforeFromSnapshot(const ZRect& rect) {
    if (!enabled_) return RecordBeforeItem(nullptr);
    return RecordBeforeItem(
        ZPlaneUndoItem::Capture(SnapshotOrPlanes(), rect, true, owner_.HistoryBeadParity()));
}

bool ZImageHistory::RecordBeforeFromSnapshotWhole() {
    if (!enabled_) return RecordBeforeItem(nullptr);
    return RecordBeforeItem(
        ZPlaneUndoItem::Capture(SnapshotOrPlanes(), ZRect{}, false, owner_.HistoryBeadParity()));
}

bool ZImageHistory::RecordAfter(const ZRect& rect, bool partial) {
    // Without a first half, no planes are captured, but the label and join flag are still cleared.
    if (!enabled_ || !before_) return RecordAfterItem(nullptr);
    return RecordAfterItem(
        ZPlaneUndoItem::Capture(owner_.HistoryPlanes(), rect, partial, owner_.HistoryBeadParity()));
}

bool ZImageHistory::RecordAfterWhole() {
    return RecordAfter(ZRect{}, false);
}

bool ZImageHistory::RecordShapesBefore(std::vector<uint8_t> shapes, bool join) {
    // join can only set the flag here; clearing is left to SetJoin and RecordAfterItem.
    if (join) join_ = true;
    if (!enabled_) return RecordBeforeItem(nullptr);
    return RecordBeforeItem(
        std::make_unique<ZShapeSetUndoItem>(std::move(shapes), ZShapeSetUndoItem::kReplaceAll, 0));
}

bool ZImageHistory::RecordShapesAfter(std::vector<uint8_t> shapes, ZShapeSetUndoItem::RestoreMode mode,
                                      int32_t fromPosition, bool join) {
    if (join) join_ = true;
    if (!enabled_ || !before_) return RecordAfterItem(nullptr);
    return RecordAfterItem(std::make_unique<ZShapeSetUndoItem>(std::move(shapes), mode, fromPosition));
}

bool ZImageHistory::UpdateSnapshot() {
    const ZPlaneSet& planes = owner_.HistoryPlanes();
    if (!enabled_ || !planes.HasPixels()) {
        snapshot_.Release();
        return true;
    }
    // A snapshot of the right size is overwritten in place; only a size change needs a new copy,
    // which can fail and return false.
    if (snapshot_.Width() == planes.Width() && snapshot_.Height() == planes.Height()) {
        PastePlanes(planes, snapshot_, 0, 0);
        return true;
    }
    return snapshot_.CopyFrom(planes);
}

void ZImageHistory::RestorePictureItem(const ZVarItem& item) {
    if (item.Type() == kVarItemPlanes) {
        const auto& planesItem = static_cast<const ZPlaneUndoItem&>(item);
        ZPlaneSet& planes = owner_.HistoryPlanes();
        if (planesItem.Partial()) {
            planesItem.PasteInto(planes);
            owner_.OnPlanesRestored(planesItem.BeadOffsetParity(), false);
        } else {
            // Sizes are compared before CopyFrom, since afterwards they are always equal.
            const bool sizeChanged = planes.Width() != planesItem.Planes().Width() ||
                                     planes.Height() != planesItem.Planes().Height();
            planes.CopyFrom(planesItem.Planes());
            owner_.OnPlanesRestored(planesItem.BeadOffsetParity(), sizeChanged);
        }
    } else if (item.Type() == kVarItemShapes) {
        owner_.RestoreShapes(static_cast<const ZShapeSetUndoItem&>(item));
    }
}

bool ZImageHistory::UndoStep() {
    // Cleared first so LastRestored shows nothing when no step moves.
    restored_ = ZHistoryRestored{};
    if (!CanUndo()) return false;
    // A pending first half describes the picture before the undo and would pair wrongly
    // afterwards.
    before_.reset();
    restored_ = steps_->Undo(this);
    if (!steps_->CanUndo()) owner_.HistoryNotify(kNotifyCannotUndo);
    owner_.HistoryNotify(kNotifyCanRedo);
    return restored_.moved;
}

bool ZImageHistory::RedoStep() {
    restored_ = ZHistoryRestored{};
    if (!enabled_) return false;
    restored_ = steps_->Redo(this);
    if (!restored_.moved) return false;
    if (!steps_->CanRedo()) owner_.HistoryNotify(kNotifyCannotRedo);
    owner_.HistoryNotify(kNotifyCanUndo);
    return true;
}
