/*
 * Keeps whole-state snapshots in a state list: Reset starts the list and captures the starting
 * state, Record appends a capture, and Undo and Redo move the cursor and restore each snapshot
 * they reach.
 */
#include "lib/zundo.h"

void ZUndo::Reset() {
    enabled_ = true;
    list_.Reset(ZLList<ZVarItem*>::kDefaultCapacity, ZLList<ZVarItem*>::kStateList);
    Record();
}

bool ZUndo::Record(bool join) {
    if (!enabled_) return false;
    std::unique_ptr<ZVarItem> item = CaptureState();
    if (!item) return false;
    item->SetJoin(join);
    list_.Record(std::move(item));
    return true;
}

bool ZUndo::Undo() {
    bool moved = false;
    while (list_.CanUndo()) {
        list_.StepBack();
        Restore(*list_.Current());
        moved = true;
        // Keep going while the snapshot reached is joined, so a joined group is crossed in one
        // command and Refresh runs only once, after the last restore.
        if (!list_.CurrentJoin()) break;
    }
    if (moved) Refresh();
    return moved;
}

bool ZUndo::Redo() {
    bool moved = false;
    while (list_.CanRedo()) {
        list_.StepForward();
        Restore(*list_.Current());
        moved = true;
        if (!list_.CurrentJoin()) break;
    }
    if (moved) Refresh();
    return moved;
}
