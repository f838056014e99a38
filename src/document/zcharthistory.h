#pragma once
// ZChartHistory: the chart's one undo history. A list of steps, each with the label the Edit menu
// names it by, its join flag and its own changes: every change is a pair of items, the state of
// what it touched before and after (plane rectangles, shape copies, the thread table's rows and
// slots). Undo puts the before items of a step back, newest first; Redo puts the
// after items back in recording order. A joined step goes together with the step recorded right
// after it (a colour's first use and the stroke that follows are one command).
//
// The list keeps 25 steps; when a new step goes over, the oldest group of joined steps drops.
// The clean mark is the place in the list where the chart matched its file (new, loaded, saved):
// the chart is unmodified while the cursor stands there.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/zundolist.h"
#include "lib/zundo.h"
#include "lib/zvaritem.h"
#include "palette/zthreadtable.h"

// The item type of a thread table copy, next to the ZVarItemType codes.
inline constexpr int kVarItemThreadTable = 8;

// A copy of the whole thread table: its rows and its slots together. It also names the part the
// recording operation changed, so that the steps of an operation can be told apart.
class ZThreadTableItem final : public ZVarItem {
public:
    enum class Part : uint8_t { kSlots, kRows };

    ZThreadTableItem(ZThreadTableState state, Part part) : state_(std::move(state)), part_(part) {}
    int Type() const override { return kVarItemThreadTable; }
    size_t ByteSize() const override { return sizeof(*this) + state_.ByteSize(); }
    const ZThreadTableState& Get() const { return state_; }
    Part ChangedPart() const { return part_; }

private:
    ZThreadTableState state_;
    Part part_;
};

// One undo step: a label, a join flag (ZVarItem's) and its changes.
class ZHistoryStep final : public ZVarItem {
public:
    struct Change {
        std::unique_ptr<ZVarItem> before;
        std::unique_ptr<ZVarItem> after;
    };

    explicit ZHistoryStep(std::string label) : label_(std::move(label)) {}
    int Type() const override { return kVarItemStep; }
    size_t ByteSize() const override;

    const std::string& Label() const { return label_; }
    const std::vector<Change>& Changes() const { return changes_; }
    void AddChange(std::unique_ptr<ZVarItem> before, std::unique_ptr<ZVarItem> after) {
        changes_.push_back(Change{std::move(before), std::move(after)});
    }

private:
    std::string label_;
    std::vector<Change> changes_;
};

// What one Undo or Redo put back, so that the window refreshes only what changed.
struct ZHistoryRestored {
    bool moved = false;
    bool planes = false;
    bool shapes = false;
    bool threadTable = false;
};

// Puts the picture's items (plane rectangles, shape copies) back: the chart view, which also
// repaints, follows a new size and the bead offset parity.
class ZHistoryPictureRestorer {
public:
    virtual ~ZHistoryPictureRestorer() = default;
    virtual void RestorePictureItem(const ZVarItem& item) = 0;
};

class ZChartHistory : public ZColourTableRecorder {
public:
    static constexpr int kDepth = ZUndoList<ZVarItem*>::kDefaultCapacity;

    ZChartHistory();
    ZChartHistory(const ZChartHistory&) = delete;
    ZChartHistory& operator=(const ZChartHistory&) = delete;

    // The thread table the history copies and restores (null: not recorded).
    void SetThreadTable(ZUndoSubject<ZThreadTableState>* threads);
    // The same table at a new place (its state unchanged): only the pointer follows.
    void BindThreadTable(ZUndoSubject<ZThreadTableState>* threads) { threads_ = threads; }
    // Called after every record, undo, redo, reset and clean mark (the chart follows its
    // modified state).
    void SetChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

    // Empties the list, enables recording, takes the thread table's current state as the base of
    // its next change and puts the clean mark at the empty list.
    void Reset();
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // A step of one change. False (nothing recorded) while disabled or without both items.
    bool RecordChange(std::string label, std::unique_ptr<ZVarItem> before, std::unique_ptr<ZVarItem> after,
                      bool join);
    // The thread table changed: a step from its last recorded state to the current, rows and
    // slots together. The colour operations name the part they changed; each call records the
    // whole table as one step, so the steps, labels and joins stay those of the operations.
    bool RecordThreadTable(std::string label, bool join, ZThreadTableItem::Part part);
    bool RecordMarkTable(std::string label, bool join) override {
        return RecordThreadTable(std::move(label), join, ZThreadTableItem::Part::kSlots);
    }
    bool RecordColourList(std::string label, bool join) override {
        return RecordThreadTable(std::move(label), join, ZThreadTableItem::Part::kRows);
    }
    // The count newest steps become one group: all joined, the newest joined as continued says.
    void JoinNewest(int count, bool continued);
    // Deletes the steps that could be redone.
    void DropRedo();

    // One step back or forward (a joined group as one); plane and shape items go back through
    // the picture restorer (the chart view), skipped without one.
    ZHistoryRestored Undo(ZHistoryPictureRestorer* picture = nullptr);
    ZHistoryRestored Redo(ZHistoryPictureRestorer* picture = nullptr);
    bool CanUndo() const { return enabled_ && steps_.CanUndo(); }
    bool CanRedo() const { return enabled_ && steps_.CanRedo(); }

    // The label of the step at the cursor (the one Undo takes back); empty when there is none.
    std::string CurrentLabel() const;
    int Count() const { return steps_.Count(); }
    int Cursor() const { return steps_.Cursor(); }
    // 1-based; null outside 1..Count().
    const ZHistoryStep* At(int index) const { return static_cast<const ZHistoryStep*>(steps_.At(index)); }
    // Memory held by the steps' items.
    size_t ByteSize() const;

    // The chart matches its file here (saved, loaded, new).
    void MarkClean();
    // The cursor stands at the clean mark (false when that place was dropped or overwritten).
    bool AtCleanMark() const { return clean_ == steps_.Cursor(); }

private:
    bool RecordStep(std::unique_ptr<ZHistoryStep> step);
    void Restore(const ZVarItem& item, ZHistoryPictureRestorer* picture, ZHistoryRestored& restored);
    void Refresh(const ZHistoryRestored& restored);
    void NotifyChanged();

    ZUndoList<ZVarItem*> steps_;
    ZUndoSubject<ZThreadTableState>* threads_ = nullptr;
    std::function<void()> changed_;
    // The thread table as last recorded or restored: the before state of its next change.
    ZThreadTableState threadBase_;
    bool enabled_ = true;
    int clean_ = 0;  // cursor position of the clean mark; -1 when no longer reachable
};
