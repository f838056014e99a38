/*
 * Keeps the chart's undo steps in a ZUndoList of kDepth and replays their before or after items.
 * RecordChange and RecordThreadTable build a step for RecordStep. Undo and Redo move the cursor
 * over joined groups, send each item through Restore, then call Refresh once. clean_ follows the
 * list as steps drop or are overwritten, and threadBase_ holds the table state that becomes the
 * next table change's before item. Every list change ends in NotifyChanged.
 */
#include "document/zcharthistory.h"

#include <utility>

// Counts the step itself, its label and change vector capacity, and each item's own size; a null
// item adds nothing.
size_t ZHistoryStep::ByteSize() const {
    size_t bytes = sizeof(*this) + label_.capacity() + changes_.capacity() * sizeof(Change);
    for (const Change& change : changes_) {
        if (change.before) bytes += change.before->ByteSize();
        if (change.after) bytes += change.after->ByteSize();
    }
    return bytes;
}

ZChartHistory::ZChartHistory() {
    steps_.Reset(kDepth, ZUndoList<ZVarItem*>::kChangeList);
}

void ZChartHistory::SetThreadTable(ZUndoSubject<ZThreadTableState>* threads) {
    threads_ = threads;
    threadBase_ = threads_ != nullptr ? threads_->UndoState() : ZThreadTableState{};
}

void ZChartHistory::Reset() {
    steps_.Reset(kDepth, ZUndoList<ZVarItem*>::kChangeList);
    enabled_ = true;
    threadBase_ = threads_ != nullptr ? threads_->UndoState() : ZThreadTableState{};
    clean_ = 0;
    NotifyChanged();
}

bool ZChartHistory::RecordStep(std::unique_ptr<ZHistoryStep> step) {
    const int cursor = steps_.Cursor();
    // The clean place lay among the steps that could be redone, which the new step replaces.
    if (clean_ > cursor) clean_ = -1;
    steps_.Record(std::move(step));
    // Without a drop the count would be cursor + 1. Example: in a full list of 25 with cursor 25,
    // the count stays 25, so dropped is 1. A clean mark at 3 then moves to 2, while one at 0
    // becomes -1.
    const int dropped = cursor + 1 - steps_.Count();
    if (dropped > 0 && clean_ >= 0) clean_ = clean_ >= dropped ? clean_ - dropped : -1;
    NotifyChanged();
    return true;
}

bool ZChartHistory::RecordChange(std::string label, std::unique_ptr<ZVarItem> before,
                                 std::unique_ptr<ZVarItem> after, bool join) {
    if (!enabled_ || !before || !after) return false;
    auto step = std::make_unique<ZHistoryStep>(std::move(label));
    step->SetJoin(join);
    step->AddChange(std::move(before), std::move(after));
    return RecordStep(std::move(step));
}

bool ZChartHistory::RecordThreadTable(std::string label, bool join, ZThreadTableItem::Part part) {
    if (!enabled_ || threads_ == nullptr) return false;
    ZThreadTableState now = threads_->UndoState();
    // std::exchange hands the old base to the before item and makes the current state the base of
    // the next table change.
    auto before = std::make_unique<ZThreadTableItem>(std::exchange(threadBase_, now), part);
    return RecordChange(std::move(label), std::move(before),
                        std::make_unique<ZThreadTableItem>(std::move(now), part), join);
}

void ZChartHistory::JoinNewest(int count, bool continued) {
    const int last = steps_.Count();
    // Walks back from the newest step (1-based) over at most count steps; the newest takes
    // continued and the older ones take true. Example: count 3 with 10 steps sets steps 10, 9 and
    // 8.
    for (int i = 0; i < count && last - i >= 1; ++i) steps_.At(last - i)->SetJoin(i == 0 ? continued : true);
}

void ZChartHistory::DropRedo() {
    if (!steps_.CanRedo()) return;
    // A clean mark among the dropped redo steps can no longer be reached.
    if (clean_ > steps_.Cursor()) clean_ = -1;
    steps_.DropRedo();
    NotifyChanged();
}

void ZChartHistory::Restore(const ZVarItem& item, ZHistoryPictureRestorer* picture,
                            ZHistoryRestored& restored) {
    switch (item.Type()) {
        case kVarItemPlanes:
        case kVarItemShapes:
            if (picture != nullptr) picture->RestorePictureItem(item);
            (item.Type() == kVarItemPlanes ? restored.planes : restored.shapes) = true;
            break;
        case kVarItemThreadTable:
            if (threads_ == nullptr) break;
            // The restored state becomes the base, so the next recorded change starts from what is
            // now in the table.
            threadBase_ = static_cast<const ZThreadTableItem&>(item).Get();
            threads_->RestoreUndoState(threadBase_);
            restored.threadTable = true;
            break;
        default:
            break;
    }
}

void ZChartHistory::Refresh(const ZHistoryRestored& restored) {
    // Restore sets threadTable only when threads_ is present, and the refresh runs once after all
    // items are back.
    if (restored.threadTable) threads_->RefreshAfterUndo();
}

ZHistoryRestored ZChartHistory::Undo(ZHistoryPictureRestorer* picture) {
    ZHistoryRestored restored;
    if (!CanUndo()) return restored;
    do {
        const auto& changes = At(steps_.Cursor())->Changes();
        for (auto change = changes.rbegin(); change != changes.rend(); ++change)
            Restore(*change->before, picture, restored);
        steps_.StepBack();
        restored.moved = true;
    } while (steps_.CanUndo() && steps_.CurrentJoin());
    Refresh(restored);
    NotifyChanged();
    return restored;
}

ZHistoryRestored ZChartHistory::Redo(ZHistoryPictureRestorer* picture) {
    ZHistoryRestored restored;
    if (!enabled_) return restored;
    while (steps_.CanRedo()) {
        steps_.StepForward();
        const ZHistoryStep& step = *At(steps_.Cursor());
        for (const ZHistoryStep::Change& change : step.Changes()) Restore(*change.after, picture, restored);
        restored.moved = true;
        // Redo stops after the first step without a join, so a joined step brings the next one
        // along.
        if (!step.Join()) break;
    }
    // When no step moved, nothing is refreshed or notified.
    if (restored.moved) {
        Refresh(restored);
        NotifyChanged();
    }
    return restored;
}

std::string ZChartHistory::CurrentLabel() const {
    const ZHistoryStep* step = At(steps_.Cursor());
    return step != nullptr ? step->Label() : std::string();
}

size_t ZChartHistory::ByteSize() const {
    size_t bytes = 0;
    for (int i = 1; i <= steps_.Count(); ++i) bytes += steps_.At(i)->ByteSize();
    return bytes;
}

void ZChartHistory::MarkClean() {
    // The clean mark is a cursor position, which is 0 for an empty or fully undone list.
    clean_ = steps_.Cursor();
    NotifyChanged();
}

void ZChartHistory::NotifyChanged() {
    if (changed_) changed_();
}
