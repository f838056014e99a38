/*
 * Keeps a list of text labels and sends each undo or redo to the history named by the label's
 * three-letter prefix. Undo walks back through a joined group from the cursor, Redo walks forward,
 * and both hold the running flag so that labels the targets record meanwhile are ignored.
 */
#include "lib/zundo_labels.h"

#include <memory>

namespace {

// Null unless the item is a text item, so any other item type ends a walk.
const ZTextUndoItem* TextItem(const ZVarItem* item) {
    return item != nullptr && item->Type() == kVarItemText ? static_cast<const ZTextUndoItem*>(item)
                                                           : nullptr;
}

// Clears a flag when the scope ends, however it ends.
class RunningGuard {
public:
    explicit RunningGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningGuard() { flag_ = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

void ZUndoLabels::Reset(int capacity) {
    list_.Reset(capacity, ZLList<ZVarItem*>::kChangeList);
}

void ZUndoLabels::SetTarget(std::string_view prefix, ZUndoTarget* target) {
    if (target == nullptr) {
        targets_.erase(std::string(prefix));
    } else {
        targets_[std::string(prefix)] = target;
    }
}

bool ZUndoLabels::Record(std::string label, bool join) {
    if (running_) return false;
    auto item = std::make_unique<ZTextUndoItem>(std::move(label));
    item->SetJoin(join);
    list_.Record(std::move(item));
    return true;
}

bool ZUndoLabels::Dispatch(const std::string& label, bool undo) {
    // Only the first three characters pick the target, so "IMG:Draw Pixel" goes to the target set
    // for "IMG"; a shorter label is looked up whole.
    const auto found = targets_.find(std::string_view(label).substr(0, 3));
    if (found == targets_.end()) return false;
    return undo ? found->second->UndoOneStep() : found->second->RedoOneStep();
}

bool ZUndoLabels::Undo() {
    const ZTextUndoItem* text = TextItem(list_.Current());
    if (text == nullptr) return false;
    // Raised only after the empty-cursor return, and lowered again on every return below.
    RunningGuard guard(running_);
    bool moved = false;
    bool first = true;
    while (text != nullptr) {
        const bool stepped = Dispatch(text->Text(), true);
        if (first && !stepped) {
            // The history this label names has already dropped the step (each history drops its
            // own oldest entries). The labels from here back can no longer be undone; walking past
            // them would later let Redo replay steps under the wrong labels.
            list_.DropOldest(list_.Cursor());
            return false;
        }
        first = false;
        // After the first label, one that fails to move does not stop the walk.
        moved = moved || stepped;
        list_.StepBack();
        const ZVarItem* next = list_.Current();
        // The walk goes on only while the label now at the cursor is joined to the one just
        // undone.
        text = next != nullptr && next->Join() ? TextItem(next) : nullptr;
    }
    return moved;
}

bool ZUndoLabels::Redo() {
    RunningGuard guard(running_);
    bool moved = false;
    // A joined chain stops after kMaxRedoChain labels even when the last one is still joined.
    for (int i = 0; i < kMaxRedoChain && CanRedo(); ++i) {
        list_.StepForward();
        const ZTextUndoItem* text = TextItem(list_.Current());
        if (text == nullptr) {
            // A non-text item is not replayed; stepping back leaves the cursor where it was.
            list_.StepBack();
            break;
        }
        moved = Dispatch(text->Text(), false) || moved;
        if (!text->Join()) break;
    }
    return moved;
}

std::string ZUndoLabels::CurrentLabel() const {
    const ZTextUndoItem* text = TextItem(list_.Current());
    return text != nullptr ? text->Text() : std::string();
}

std::string ZUndoLabels::MenuText() const {
    const std::string label = CurrentLabel();
    return label.empty() ? std::string("Undo") : "Undo - " + label;
}
