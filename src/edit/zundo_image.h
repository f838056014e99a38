#pragma once
// ZImageHistory: how the chart view and its tools record picture changes into the chart's
// history (ZChartHistory). A change is recorded in two halves: the region as it was before the
// change, then the same kind of region after it; the pair becomes one step of the chart's history
// under the label set for it. Items are plane rectangles (ZPlaneUndoItem) or copies of the shape
// set (ZShapeSetUndoItem). A snapshot of the whole picture as it was after the last recorded
// change serves the freehand tools, whose strokes change the planes before they are recorded.
//
// Without a chart's history attached (a view standing alone) the steps go to a history of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/zcharthistory.h"
#include "lib/zrect.h"
#include "document/zplaneset.h"
#include "lib/zvaritem.h"
#include "edit/zplaneundoitem.h"

// Notification codes the history sends through its owner.
enum ZUndoNotify : uint16_t {
    kNotifyChangeRecorded = 430,
    kNotifyCanUndo = 431,
    kNotifyCannotUndo = 432,
    kNotifyCanRedo = 451,
    kNotifyCannotRedo = 452,
};

// The view side of the history: the planes it records and restores, and what follows a restore.
class ZImageHistoryOwner {
public:
    virtual ~ZImageHistoryOwner() = default;
    virtual ZPlaneSet& HistoryPlanes() = 0;
    virtual int32_t HistoryBeadParity() const = 0;
    // A plane item went back (the parity is the item's; sizeChanged for a whole-picture item).
    virtual void OnPlanesRestored(int32_t beadOffsetParity, bool sizeChanged) = 0;
    // A shape item must go back into the shape set.
    virtual void RestoreShapes(const ZShapeSetUndoItem& item) = 0;
    virtual void HistoryNotify(uint16_t code) = 0;
};

class ZImageHistory : public ZHistoryPictureRestorer {
public:
    explicit ZImageHistory(ZImageHistoryOwner& owner) : owner_(owner) { ClearAndEnable(); }

    // Records into the chart's history from now on; null goes back to the history of its own.
    void AttachTo(ZChartHistory* history);
    ZChartHistory& Steps() { return *steps_; }
    const ZChartHistory& Steps() const { return *steps_; }

    // The history emptied (see ZChartHistory::Reset), join flag and label cleared, undo enabled.
    void ClearAndEnable();
    void Clear();
    // With undo off no change is recorded, so the snapshot (a copy of every plane) is let go;
    // turning it on again takes a new one.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Each record returns false when nothing was recorded (undo disabled, a rectangle outside the
    // picture, or no memory); the change then stays without an undo step. A record after without
    // its record before records nothing, and a record after that fails takes its record before
    // back, so the two lists never fall out of step.
    bool RecordBefore(const ZRect& rect, bool partial = true);
    bool RecordBeforeWhole();
    bool RecordBeforeFromSnapshot(const ZRect& rect);
    bool RecordBeforeFromSnapshotWhole();
    bool RecordAfter(const ZRect& rect, bool partial = true);
    bool RecordAfterWhole();
    // Shape copies in the shape set's serialised form: before a change always the whole set; after
    // it the whole set or, with kAppend, only the shapes added from fromPosition on.
    bool RecordShapesBefore(std::vector<uint8_t> shapes, bool join);
    bool RecordShapesAfter(std::vector<uint8_t> shapes, ZShapeSetUndoItem::RestoreMode mode,
                           int32_t fromPosition, bool join);

    // Copies the current planes into the snapshot (none is kept while undo is off).
    bool UpdateSnapshot();
    const ZPlaneSet& Snapshot() const { return snapshot_; }

    // Joins the next record to the one after it (undone and redone as one step).
    void SetJoin(bool join) { join_ = join; }
    bool PendingJoin() const { return join_; }
    // The label of the change being recorded; a record after moves it to LastLabel.
    void SetLabel(std::string label) { label_ = std::move(label); }
    const std::string& Label() const { return label_; }
    const std::string& LastLabel() const { return lastLabel_; }

    // One step (a joined group as one). False when nothing moved.
    bool UndoStep();
    bool RedoStep();
    bool CanUndo() const { return enabled_ && steps_->CanUndo(); }
    bool CanRedo() const { return enabled_ && steps_->CanRedo(); }
    // What the last UndoStep or RedoStep put back.
    const ZHistoryRestored& LastRestored() const { return restored_; }

    // The items of the newest step (null when there is none).
    const ZVarItem* LastBefore() const;
    const ZVarItem* LastAfter() const;
    // Memory held by the history's steps (the snapshot not included).
    size_t ByteSize() const { return steps_->ByteSize(); }

    // Puts a plane or shape item back through the owner.
    void RestorePictureItem(const ZVarItem& item) override;

private:
    bool RecordBeforeItem(std::unique_ptr<ZVarItem> item);
    bool RecordAfterItem(std::unique_ptr<ZVarItem> item);
    const ZPlaneSet& SnapshotOrPlanes();

    ZImageHistoryOwner& owner_;
    ZChartHistory own_;
    ZChartHistory* steps_ = &own_;
    // The first half of the change being recorded.
    std::unique_ptr<ZVarItem> before_;
    ZHistoryRestored restored_;
    ZPlaneSet snapshot_;
    bool enabled_ = true;
    bool join_ = false;
    std::string label_;
    std::string lastLabel_;
};
