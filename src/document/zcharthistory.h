#pragma once
// ZChartHistory: the chart's one undo history. A list of steps, each with the label the Edit menu
// names it by, its join flag and its own changes: every change is a pair of items, the state of
// what it touched before and after (plane rectangles, shape copies, the colour list's rows, the
// mark table's entries). Undo puts the before items of a step back, newest first; Redo puts the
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

#include "lib/zllist.h"
#include "lib/zundo.h"
#include "lib/zvaritem.h"
#include "palette/zcolourlistrow.h"
#include "palette/zmarktable.h"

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
    bool markTable = false;
    bool colourList = false;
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
    static constexpr int kDepth = ZLList<ZVarItem*>::kDefaultCapacity;
    using MarkState = std::vector<ZMarkEntry>;
    using ColourState = std::vector<ZColourListRow>;
    using MarkItem = ZStateUndoItem<MarkState, kVarItemMarkTable>;
    using ColourItem = ZStateUndoItem<ColourState, kVarItemColourList>;

    ZChartHistory();
    ZChartHistory(const ZChartHistory&) = delete;
    ZChartHistory& operator=(const ZChartHistory&) = delete;

    // The colour table the history copies and restores (either may be null: not recorded).
    void SetColourTable(ZUndoSubject<MarkState>* marks, ZUndoSubject<ColourState>* colours);
    // The same parts at a new place (their states unchanged): only the pointers follow.
    void BindColourTable(ZUndoSubject<MarkState>* marks, ZUndoSubject<ColourState>* colours) {
        marks_ = marks;
        colours_ = colours;
    }
    // Called after every record, undo, redo, reset and clean mark (the chart follows its
    // modified state).
    void SetChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

    // Empties the list, enables recording, takes the colour table's current states as the base
    // of its next changes and puts the clean mark at the empty list.
    void Reset();
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // A step of one change. False (nothing recorded) while disabled or without both items.
    bool RecordChange(std::string label, std::unique_ptr<ZVarItem> before, std::unique_ptr<ZVarItem> after,
                      bool join);
    // The mark table or colour list changed: a step from its last recorded state to the current.
    bool RecordMarkTable(std::string label, bool join) override;
    bool RecordColourList(std::string label, bool join) override;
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

    ZLList<ZVarItem*> steps_;
    ZUndoSubject<MarkState>* marks_ = nullptr;
    ZUndoSubject<ColourState>* colours_ = nullptr;
    std::function<void()> changed_;
    // The colour table as last recorded or restored: the before state of its next change.
    MarkState markBase_;
    ColourState colourBase_;
    bool enabled_ = true;
    int clean_ = 0;  // cursor position of the clean mark; -1 when no longer reachable
};
