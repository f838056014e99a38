#pragma once
// ZThreadTable: the chart's threads. It owns both halves of what a thread is: the colour list's
// rows, one per thread in the order the list shows them (colour, mark, thread code, sequence
// number, count), and the 228 colour index slots that the cells and back-stitch lines refer to
// (colour, mark, stored mark byte, line pattern). The two are kept and restored together, so an
// undo step always puts back a table whose rows and slots agree.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zundo.h"
#include "palette/zcolourlist.h"
#include "palette/zcolourlistrow.h"
#include "palette/zlinepattern.h"
#include "palette/zmarktable.h"

// One thread as a whole: its list row joined with its colour index slot.
struct ZThread {
    ZColour colour = 0;
    std::string threadCode;
    ZMark mark;
    uint8_t markExtra = 0;  // the stored mark record's second byte
    ZLinePattern pattern;
    int colourIndex = 0;  // 1 .. 228; 0 when the thread has no slot
    int32_t sequence = 0;
    int32_t cells = -1;  // the last recount's figures; cells < 0 before the first
    int32_t shapes = 0;
    bool operator==(const ZThread&) const = default;
};

// A copy of the whole table: every slot and every row.
struct ZThreadTableState {
    std::vector<ZMarkEntry> slotEntries;  // not "slots": Qt takes that word for a keyword
    std::vector<ZColourListRow> rows;
    bool operator==(const ZThreadTableState&) const = default;
    // Memory the copy holds.
    size_t ByteSize() const {
        return slotEntries.size() * sizeof(ZMarkEntry) + rows.size() * sizeof(ZColourListRow);
    }
};

class ZThreadTable : public ZUndoSubject<ZThreadTableState> {
public:
    // The colour index slots, by colour index.
    ZMarkTable& Slots() { return slots_; }
    const ZMarkTable& Slots() const { return slots_; }
    // The rows in list order, with the list's selection, row counter and sorting.
    ZColourList& List() { return list_; }
    const ZColourList& List() const { return list_; }

    int Count() const { return list_.Count(); }
    // The thread of a row (0-based, list order); a default thread outside the list.
    ZThread Thread(int row) const;

    // Frees every slot and empties the list (its row counter stays).
    void Clear();

    // --- undo companion: a copy of the slots and the rows -------------------------------------
    ZThreadTableState UndoState() const override;
    void RestoreUndoState(const ZThreadTableState& state) override;
    void RefreshAfterUndo() override;

private:
    ZMarkTable slots_;
    ZColourList list_;
};
