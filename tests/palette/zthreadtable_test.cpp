// The thread table: a thread read as one record from its row and its slot, clearing, and the
// undo copy that holds rows and slots together.
#include "palette/zthreadtable.h"

#include <gtest/gtest.h>

namespace {

// The green thread's slot gets this dash, which shows that Thread takes its pattern from the slot
// table and not from the row.
const ZLinePattern kDash{kLineDash, 3, 4};

}  // namespace

TEST(ZThreadTable, ThreadJoinsTheRowAndItsSlot) {
    ZThreadTable threads;
    AddThread(threads.Slots(), threads.List(), 0x0000FF, "820");
    AddThread(threads.Slots(), threads.List(), 0x00FF00, "700");
    threads.Slots().SetLinePatternOf(0x00FF00, kDash);
    // The count column "9+2" is read back as 9 cells and 2 shapes.
    threads.List().SetColumnText(1, kColumnCount, ZStr("9+2"));
    ASSERT_EQ(threads.Count(), 2);

    const ZThread green = threads.Thread(1);
    EXPECT_EQ(green.colour, 0x00FF00u);
    EXPECT_EQ(green.threadCode, "700");
    // The second thread added gets sequence 2, and its mark is the sequence mark for that number.
    EXPECT_EQ(green.mark, MarkSequenceMark(2));
    EXPECT_EQ(green.markExtra, 0);
    EXPECT_EQ(green.pattern, kDash);
    // colourIndex is the slot number found for the colour: blue took slot 1 and green took slot 2.
    EXPECT_EQ(green.colourIndex, 2);
    EXPECT_EQ(green.sequence, 2);
    EXPECT_EQ(green.cells, 9);
    EXPECT_EQ(green.shapes, 2);

    const ZThread blue = threads.Thread(0);
    EXPECT_EQ(blue.colourIndex, 1);
    EXPECT_EQ(blue.pattern, ZLinePattern{});
    // Blue's count column was never set, so cells reads as -1.
    EXPECT_EQ(blue.cells, -1);

    // Indexes outside 0..Count()-1, here 2 and -1, give a default ZThread instead of failing.
    EXPECT_EQ(threads.Thread(2), ZThread{});
    EXPECT_EQ(threads.Thread(-1), ZThread{});
}

TEST(ZThreadTable, ARowWithoutASlotHasIndexZero) {
    ZThreadTable threads;
    // The row goes into the list alone, with no slot for 0x123456, so colourIndex falls back to 0.
    // The mark and the code still come from the row.
    threads.List().AddRow(ZColourListRow::ForThread(0x123456, kSpaceMark, "999", 1));
    const ZThread thread = threads.Thread(0);
    EXPECT_EQ(thread.colourIndex, 0);
    EXPECT_EQ(thread.mark, kSpaceMark);
    EXPECT_EQ(thread.threadCode, "999");
}

TEST(ZThreadTable, ClearFreesTheSlotsAndEmptiesTheList) {
    ZThreadTable threads;
    AddThread(threads.Slots(), threads.List(), 0x0000FF, "820");
    AddThread(threads.Slots(), threads.List(), 0x00FF00, "700");
    threads.Clear();
    EXPECT_EQ(threads.Count(), 0);
    // Clear empties the slot table as well as the list rows.
    EXPECT_EQ(threads.Slots().CountInUse(), 0);
    EXPECT_EQ(threads.List().Selected(), -1);
    // The list's row counter is not the table's to reset.
    EXPECT_EQ(threads.List().Counter(), 3);
}

TEST(ZThreadTable, UndoCopyPutsRowsAndSlotsBackTogether) {
    ZThreadTable threads;
    AddThread(threads.Slots(), threads.List(), 0x0000FF, "820");
    const ZThreadTableState one = threads.UndoState();
    // The copy holds all ZMarkTable::kSize slot entries, whether in use or not, plus one entry per
    // list row. ByteSize is exactly the sum of their sizes.
    EXPECT_EQ(one.slotEntries.size(), size_t(ZMarkTable::kSize));
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.ByteSize(), ZMarkTable::kSize * sizeof(ZMarkEntry) + sizeof(ZColourListRow));

    AddThread(threads.Slots(), threads.List(), 0x00FF00, "700");
    threads.Slots().SetLinePatternOf(0x0000FF, kDash);
    // Both a new row and a pattern change on an existing slot must count as a difference.
    ASSERT_NE(threads.UndoState(), one);

    threads.RestoreUndoState(one);
    EXPECT_EQ(threads.UndoState(), one);
    EXPECT_EQ(threads.Count(), 1);
    // After the restore, Find gives 0 for green: its slot went away along with its row.
    EXPECT_EQ(threads.Slots().Find(0x00FF00), 0);
    EXPECT_EQ(threads.Thread(0).pattern, ZLinePattern{});
}
