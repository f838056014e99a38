/*
 * Connects the two colour-table histories and the chart view's image history to a label history
 * through adapter targets. Each labelled undo or redo step is then sent to the history behind its
 * prefix.
 */
#include "edit/zcolourtablehistory.h"

ZColourTableHistory::ZColourTableHistory(ZMarkTable& marks, ZColourList& colours)
    : markUndo_(marks), colourUndo_(colours), markTarget_(markUndo_), colourTarget_(colourUndo_) {
    Reset();
}

ZColourTableHistory::~ZColourTableHistory() {
    Detach();
}

void ZColourTableHistory::Attach(ZUndoLabels& labels, ZUndoTarget* image) {
    Detach();
    labels_ = &labels;
    labels.SetTarget(kUndoPrefixMarkTable, &markTarget_);
    labels.SetTarget(kUndoPrefixColourList, &colourTarget_);
    labels.SetTarget(kUndoPrefixImage, image);
}

void ZColourTableHistory::Detach() {
    // Returning early when unbound lets the destructor and a repeated Detach run without touching
    // any label history.
    if (labels_ == nullptr) return;
    labels_->SetTarget(kUndoPrefixMarkTable, nullptr);
    labels_->SetTarget(kUndoPrefixColourList, nullptr);
    labels_->SetTarget(kUndoPrefixImage, nullptr);
    labels_ = nullptr;
}

void ZColourTableHistory::Reset() {
    markUndo_.Reset();
    colourUndo_.Reset();
}
