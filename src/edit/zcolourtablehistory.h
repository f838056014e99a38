#pragma once
// ZColourTableHistory: the two snapshot histories of the colour table (the mark table's and the
// colour list's) and their place in the label history: "MKT" and "CLT" labels go to them, "IMG"
// labels to the chart view. The main window owns one for the whole run.
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "lib/zundo.h"
#include "lib/zundo_labels.h"

class ZColourTableHistory {
public:
    ZColourTableHistory(ZMarkTable& marks, ZColourList& colours);
    ~ZColourTableHistory();
    ZColourTableHistory(const ZColourTableHistory&) = delete;
    ZColourTableHistory& operator=(const ZColourTableHistory&) = delete;

    // Registers the mark table and colour list histories for "MKT" and "CLT", and the image
    // history (the chart view, may be null) for "IMG". Detach takes the three targets back; the
    // destructor detaches, so the label history must outlive this object or be detached first.
    void Attach(ZUndoLabels& labels, ZUndoTarget* image);
    void Detach();

    // Both histories enabled, emptied, and the current states recorded as their base (a chart was
    // made or loaded).
    void Reset();

    ZUndo& MarkTable() { return markUndo_; }
    ZUndo& ColourList() { return colourUndo_; }

private:
    class Target : public ZUndoTarget {
    public:
        explicit Target(ZUndo& undo) : undo_(undo) {}
        bool UndoOneStep() override { return undo_.Undo(); }
        bool RedoOneStep() override { return undo_.Redo(); }

    private:
        ZUndo& undo_;
    };

    ZMarkTableUndo<ZMarkEntry> markUndo_;
    ZColourListUndo<ZColourListRow> colourUndo_;
    Target markTarget_;
    Target colourTarget_;
    ZUndoLabels* labels_ = nullptr;
};
