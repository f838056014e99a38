#pragma once
// ZUndo: the snapshot history of one watched object (the colour list, the mark table). Every
// item is a whole state of the object and the first item is the base state, so undo steps back
// to the previous state and never below the base.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/zllist.h"
#include "lib/zvaritem.h"

class ZUndo {
public:
    virtual ~ZUndo() = default;

    // Enables recording, empties the history and records the current state as the base.
    void Reset();
    // Records the watched object's current state after a change (only while enabled). A joined
    // record is undone and redone together with the next one. False when nothing was recorded.
    bool Record(bool join = false);
    // Each moves one step (a joined group as one) and refreshes the watched object; false when
    // there was nothing to move.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return list_.CanUndo(); }
    bool CanRedo() const { return list_.CanRedo(); }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    const ZLList<ZVarItem*>& List() const { return list_; }

protected:
    // Puts the state held by the item back into the watched object.
    virtual void Restore(const ZVarItem& item) = 0;
    // A copy of the watched object's current state; null when it cannot be made.
    virtual std::unique_ptr<ZVarItem> CaptureState() = 0;
    // Lets the watched object catch up after undo or redo (re-sort, repaint).
    virtual void Refresh() {}

private:
    bool enabled_ = true;
    ZLList<ZVarItem*> list_;
};

// Where the colour table's changes are recorded (the chart's history): each call records the
// table's current state as one step under the label; a joined step goes with the one after it.
class ZColourTableRecorder {
public:
    virtual ~ZColourTableRecorder() = default;
    virtual bool RecordMarkTable(std::string label, bool join) = 0;
    virtual bool RecordColourList(std::string label, bool join) = 0;
};

// What a watched object offers its snapshot history.
template <class State>
class ZUndoSubject {
public:
    virtual ~ZUndoSubject() = default;
    virtual State UndoState() const = 0;
    virtual void RestoreUndoState(const State& state) = 0;
    virtual void RefreshAfterUndo() {}
};

// The snapshot history of a ZUndoSubject<State>, its items typed kTypeCode.
template <class State, int kTypeCode>
class ZSnapshotUndo : public ZUndo {
public:
    using Item = ZStateUndoItem<State, kTypeCode>;
    explicit ZSnapshotUndo(ZUndoSubject<State>& subject) : subject_(subject) {}

protected:
    void Restore(const ZVarItem& item) override {
        if (const auto* state = dynamic_cast<const Item*>(&item)) subject_.RestoreUndoState(state->Get());
    }
    std::unique_ptr<ZVarItem> CaptureState() override { return std::make_unique<Item>(subject_.UndoState()); }
    void Refresh() override { subject_.RefreshAfterUndo(); }

private:
    ZUndoSubject<State>& subject_;
};

// The colour list's history: its rows, restored with their count, then re-sorted and repainted.
template <class Row>
using ZColourListUndo = ZSnapshotUndo<std::vector<Row>, kVarItemColourList>;
// The mark table's history: all its entries copied back.
template <class Entry>
using ZMarkTableUndo = ZSnapshotUndo<std::vector<Entry>, kVarItemMarkTable>;
