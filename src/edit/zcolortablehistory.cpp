/*
 * Binds the mark table and colour list snapshot histories, together with an image target the
 * caller supplies, to their label prefixes in a label history, and unbinds all three on detach or
 * destruction.
 */
#include "edit/zcolortablehistory.h"

ZColorTableHistory::ZColorTableHistory(ZStitch_MarkTable& marks, ZListBox_Col& colours)
    : markUndo_(marks), colourUndo_(colours), markTarget_(markUndo_), colourTarget_(colourUndo_) {
    Reset();
}

ZColorTableHistory::~ZColorTableHistory() {
    Detach();
}

void ZColorTableHistory::Attach(ZUndoLabels& labels, ZUndoTarget* image) {
    // Clearing the prefixes in any label history bound before keeps a second Attach from leaving
    // stale targets there.
    Detach();
    labels_ = &labels;
    labels.SetTarget(kUndoPrefixMarkTable, &markTarget_);
    labels.SetTarget(kUndoPrefixColourList, &colourTarget_);
    labels.SetTarget(kUndoPrefixImage, image);
}

void ZColorTableHistory::Detach() {
    if (labels_ == nullptr) return;
    labels_->SetTarget(kUndoPrefixMarkTable, nullptr);
    labels_->SetTarget(kUndoPrefixColourList, nullptr);
    labels_->SetTarget(kUndoPrefixImage, nullptr);
    labels_ = nullptr;
}

void ZColorTableHistory::Reset() {
    markUndo_.Reset();
    colourUndo_.Reset();
}
