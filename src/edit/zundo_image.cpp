#include "edit/zundo_image.h"

#include "document/zplaneops.h"
#include "document/zshapeset.h"

void ZImageHistory::ClearAndEnable() {
    Clear();
    join_ = false;
    label_.clear();
    enabled_ = true;
}

void ZImageHistory::Clear() {
    before_.Reset(ZLList<ZVarItem*>::kDefaultCapacity, ZLList<ZVarItem*>::kChangeList);
    after_.Reset(ZLList<ZVarItem*>::kDefaultCapacity, ZLList<ZVarItem*>::kChangeList);
    beforePending_ = false;
}

bool ZImageHistory::RecordBeforeItem(std::unique_ptr<ZVarItem> item) {
    // A record before whose record after never came (an abandoned change) has no partner.
    if (beforePending_) DropUnpairedBefore();
    beforePending_ = false;
    if (!enabled_ || !item) return false;
    const bool droppedRedo = after_.CanRedo();
    item->SetJoin(join_);
    before_.Record(std::move(item));
    after_.DropRedo();
    beforePending_ = true;
    owner_.HistoryNotify(kNotifyCanUndo);
    if (droppedRedo) owner_.HistoryNotify(kNotifyCannotRedo);
    return true;
}

void ZImageHistory::DropUnpairedBefore() {
    before_.DropLast();
    // Recording the lone item may have pushed the oldest group out of the before list; its
    // partners in the after list go too.
    if (after_.Count() > before_.Count()) after_.DropOldest(after_.Count() - before_.Count());
}

bool ZImageHistory::RecordAfterItem(std::unique_ptr<ZVarItem> item) {
    const bool paired = beforePending_;
    beforePending_ = false;
    const bool join = join_;
    join_ = false;
    lastLabel_ = std::move(label_);
    label_.clear();
    if (!paired) return false;
    if (!item) {
        DropUnpairedBefore();
        if (!before_.CanUndo()) owner_.HistoryNotify(kNotifyCannotUndo);
        return false;
    }
    item->SetJoin(join);
    // The pair keeps only what the change touched.
    if (item->Type() == kVarItemPlanes && before_.Current() != nullptr && before_.Current()->Type() == kVarItemPlanes)
        ZPlaneUndoItem::KeepChangedTiles(static_cast<ZPlaneUndoItem&>(*before_.Current()),
                                         static_cast<ZPlaneUndoItem&>(*item));
    if (item->Type() == kVarItemShapes && before_.Current() != nullptr && before_.Current()->Type() == kVarItemShapes)
        ZShapeSet::KeepChangedShapes(static_cast<ZShapeSetUndoItem&>(*before_.Current()),
                                     static_cast<ZShapeSetUndoItem&>(*item));
    after_.Record(std::move(item));
    return true;
}

bool ZImageHistory::RecordBefore(const ZRect& rect, bool partial) {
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
    if (!enabled_ || !beforePending_) return RecordAfterItem(nullptr);
    return RecordAfterItem(
        ZPlaneUndoItem::Capture(owner_.HistoryPlanes(), rect, partial, owner_.HistoryBeadParity()));
}

bool ZImageHistory::RecordAfterWhole() {
    return RecordAfter(ZRect{}, false);
}

bool ZImageHistory::RecordShapesBefore(std::vector<uint8_t> shapes, bool join) {
    if (join) join_ = true;
    if (!enabled_) return RecordBeforeItem(nullptr);
    return RecordBeforeItem(
        std::make_unique<ZShapeSetUndoItem>(std::move(shapes), ZShapeSetUndoItem::kReplaceAll, 0));
}

bool ZImageHistory::RecordShapesAfter(std::vector<uint8_t> shapes, ZShapeSetUndoItem::RestoreMode mode,
                                      int32_t fromPosition, bool join) {
    if (join) join_ = true;
    if (!enabled_ || !beforePending_) return RecordAfterItem(nullptr);
    return RecordAfterItem(std::make_unique<ZShapeSetUndoItem>(std::move(shapes), mode, fromPosition));
}

bool ZImageHistory::UpdateSnapshot() {
    const ZPlaneSet& planes = owner_.HistoryPlanes();
    if (!planes.HasPixels()) {
        snapshot_.Release();
        return true;
    }
    if (snapshot_.Width() == planes.Width() && snapshot_.Height() == planes.Height()) {
        PastePlanes(planes, snapshot_, 0, 0);
        return true;
    }
    return snapshot_.CopyFrom(planes);
}

void ZImageHistory::Restore(const ZVarItem& item) {
    if (item.Type() == kVarItemPlanes) {
        const auto& planesItem = static_cast<const ZPlaneUndoItem&>(item);
        ZPlaneSet& planes = owner_.HistoryPlanes();
        if (planesItem.Partial()) {
            planesItem.PasteInto(planes);
            owner_.OnPlanesRestored(planesItem.BeadOffsetParity(), false);
        } else {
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
    if (!CanUndo()) return false;
    do {
        Restore(*before_.Current());
        before_.StepBack();
        after_.StepBack();
        if (!before_.CanUndo()) owner_.HistoryNotify(kNotifyCannotUndo);
        owner_.HistoryNotify(kNotifyCanRedo);
    } while (before_.CanUndo() && before_.CurrentJoin());
    return true;
}

bool ZImageHistory::RedoStep() {
    if (!enabled_) return false;
    bool moved = false;
    while (after_.CanRedo()) {
        before_.StepForward();
        after_.StepForward();
        const ZVarItem& item = *after_.Current();
        Restore(item);
        moved = true;
        if (!after_.CanRedo()) owner_.HistoryNotify(kNotifyCannotRedo);
        owner_.HistoryNotify(kNotifyCanUndo);
        if (!item.Join()) break;
    }
    return moved;
}

size_t ZImageHistory::ByteSize() const {
    size_t bytes = 0;
    for (int i = 1; i <= before_.Count(); ++i) bytes += before_.At(i)->ByteSize();
    for (int i = 1; i <= after_.Count(); ++i) bytes += after_.At(i)->ByteSize();
    return bytes;
}
