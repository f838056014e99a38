/*
 * Joins the colour list's rows with the colour index slots into whole threads. Clearing, saving
 * and restoring for undo always handle both halves together.
 */
#include "palette/zthreadtable.h"

ZThread ZThreadTable::Thread(int row) const {
    ZThread thread;
    if (row < 0 || row >= list_.Count()) return thread;
    const ZColourListRow& item = list_.Row(row);
    thread.colour = item.colour;
    thread.threadCode = item.threadCode;
    thread.mark = item.mark;
    thread.sequence = item.sequence;
    thread.cells = item.cells;
    thread.shapes = item.shapes;
    // The row is tied to its slot by colour alone. Find also fills in the slot's line pattern.
    thread.colourIndex = slots_.Find(item.colour, &thread.pattern);
    // With no entry for that index, markExtra keeps its default of 0.
    if (const ZMarkEntry* entry = slots_.EntryAt(thread.colourIndex)) thread.markExtra = entry->markExtra;
    return thread;
}

void ZThreadTable::Clear() {
    slots_.Reset();
    list_.Clear();
}

ZThreadTableState ZThreadTable::UndoState() const {
    return ZThreadTableState{slots_.UndoState(), list_.UndoState()};
}

void ZThreadTable::RestoreUndoState(const ZThreadTableState& state) {
    slots_.RestoreUndoState(state.slotEntries);
    list_.RestoreUndoState(state.rows);
}

void ZThreadTable::RefreshAfterUndo() {
    slots_.RefreshAfterUndo();
    list_.RefreshAfterUndo();
}
