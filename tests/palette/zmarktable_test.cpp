// The mark table: the mark sequence, mark assignment and reuse, the last colour index, the look-ups
// by colour, the contrast rule of the mark colour, the line pattern table and undo snapshots.
#include "palette/zmarktable.h"

#include <gtest/gtest.h>

#include <set>

#include "document/zcharthistory.h"
#include "palette/zlinepattern.h"

namespace {

// A grey with equal channels, e.g. Grey(128) is (128,128,128).
ZColour Grey(int n) {
    return ZRgb(n, n, n);
}

}  // namespace

TEST(ZMarkSequence, KeyMarksAtTheirPlaces) {
    struct Case {
        int number;
        ZMark mark;
    };
    // Spot checks along the sequence: 88 and 89 hold the same mark, and 0 and 229, just outside
    // 1..228, give the blank mark.
    const Case cases[] = {
        {1, {0x2023, 253}}, {2, {0x2026, 253}}, {84, {0x207B, 253}}, {85, {0x266A, 95}}, {88, {0x266E, 95}},
        {89, {0x266E, 95}}, {92, {0x2606, 95}}, {93, {'a', 32}},     {118, {'z', 32}},   {119, {'A', 32}},
        {145, {'@', 32}},   {150, {0xA7, 32}},  {154, {'}', 32}},    {155, {'0', 32}},   {164, {'9', 32}},
        {165, {0x61, 98}},  {190, {0x7A, 98}},  {191, {0x46, 98}},   {228, {0xE0, 98}},  {0, kBlankMark},
        {229, kBlankMark},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkSequenceMark(c.number), c.mark) << c.number;
    }
    // Every mark but the repeated natural sign is distinct.
    std::set<std::pair<uint32_t, int>> distinct;
    // A set of (code, kind) pairs counts the distinct marks; the one repeat leaves it one short of
    // the sequence length.
    for (int n = 1; n <= kMarkSequenceLength; ++n)
        distinct.insert({MarkSequenceMark(n).code, MarkSequenceMark(n).kind});
    EXPECT_EQ(distinct.size(), size_t(kMarkSequenceLength - 1));
}

TEST(ZMarkTable, FirstThreadsGetTheFirstMarksAndIndexes) {
    ZMarkTable table;
    // Assign takes the first free index and the first sequence mark not in use.
    EXPECT_EQ(table.Assign(0x0000FF), 1);
    EXPECT_EQ(table.MarkOf(1), (ZMark{0x2023, 253}));
    EXPECT_EQ(table.Assign(0x00FF00), 2);
    EXPECT_EQ(table.MarkOf(2), (ZMark{0x2026, 253}));
    // Find writes the entry's line pattern, so the 9s are replaced by the default pattern of a
    // fresh entry.
    ZLinePattern pattern{9, 9, 9};
    EXPECT_EQ(table.Find(0x00FF00, &pattern), 2);
    EXPECT_EQ(pattern, ZLinePattern{});
    // An unknown colour returns 0, and with no pattern pointer nothing is written.
    EXPECT_EQ(table.Find(0x123456), 0);
}

TEST(ZMarkTable, DeletedThreadLeavesItsIndexAndMarkForTheNextOne) {
    ZMarkTable table;
    ASSERT_EQ(table.Assign(0x0000FF), 1);
    ASSERT_EQ(table.Assign(0x00FF00), 2);
    ASSERT_EQ(table.Assign(0xFF0000), 3);
    // Free looks the entry up by colour; the second call finds no entry in use and returns false.
    EXPECT_TRUE(table.Free(0x0000FF));
    EXPECT_FALSE(table.Free(0x0000FF));
    EXPECT_EQ(table.MarkOf(1), kBlankMark);
    // The freed index 1 and its mark 1 go to the next thread before indexes 4 and up.
    EXPECT_EQ(table.Assign(0x00FFFF), 1);
    EXPECT_EQ(table.MarkOf(1), MarkSequenceMark(1));
    EXPECT_EQ(table.Find(0x00FFFF), 1);
}

TEST(ZMarkTable, MarksTakenByChangeAreSkipped) {
    ZMarkTable table;
    ASSERT_EQ(table.Assign(1), 1);
    // The first thread now shows mark 2: the next one gets mark 1.
    ASSERT_TRUE(table.SetMark(1, MarkSequenceMark(2)));
    EXPECT_EQ(table.Assign(2), 2);
    EXPECT_EQ(table.MarkOf(2), MarkSequenceMark(1));
    // Mark 3 is next because marks 1 and 2 are both in use now.
    EXPECT_EQ(table.Assign(3), 3);
    EXPECT_EQ(table.MarkOf(3), MarkSequenceMark(3));
}

TEST(ZMarkTable, RepeatedNaturalSignIsSkippedWhileInUse) {
    ZMarkTable table;
    // Indexes 1 to 87 take marks 1 to 87, so the next two assignments reach the repeated mark at
    // 88 and 89.
    for (int i = 1; i <= 87; ++i) ASSERT_EQ(table.Assign(ZColour(i)), i);
    ASSERT_EQ(table.Assign(88), 88);
    EXPECT_EQ(table.MarkOf(88), MarkSequenceMark(88));
    ASSERT_EQ(table.Assign(89), 89);
    EXPECT_EQ(table.MarkOf(89), MarkSequenceMark(90));  // 89 equals 88, which is in use
}

TEST(ZMarkTable, TheLastIndexIsAssignedAndLookedUpAlike) {
    ZMarkTable table;
    // 228 entries, but only 227 distinct marks: the 228th thread needs a mark freed by a change.
    for (int i = 1; i <= 227; ++i) ASSERT_EQ(table.Assign(ZColour(i)), i) << i;
    // Each of the 227 distinct marks is in use, so Assign returns 0 even though index 228 is still
    // free.
    EXPECT_EQ(table.Assign(1000), 0);
    EXPECT_EQ(table.CountInUse(), 227);
    // Giving colour 1 a mark from outside the sequence frees sequence mark 1 for the last index.
    ASSERT_TRUE(table.SetMark(ZColour(1), ZMark{0x263A, kMarkKindUnicode}));
    EXPECT_EQ(table.Assign(1000), 228);
    EXPECT_EQ(table.MarkOf(228), MarkSequenceMark(1));
    EXPECT_EQ(table.Find(1000), 228);
    // Loading accepts the same last index; beyond it nothing is stored.
    EXPECT_TRUE(table.SetEntry(228, 2000, ZMark{'x', 32}));
    EXPECT_EQ(table.MarkOf(228), (ZMark{'x', 32}));
    EXPECT_FALSE(table.SetEntry(229, 2000, ZMark{'x', 32}));
    EXPECT_FALSE(table.SetEntry(0, 2000, ZMark{'x', 32}));
    // SetLinePattern stops at the same last index.
    EXPECT_FALSE(table.SetLinePattern(229, ZLinePattern{1, 3, 4}));
    // A full table fails with index 0.
    EXPECT_EQ(table.Assign(3000), 0);
}

TEST(ZMarkTable, IndexesOutsideTheTableShowASpace) {
    ZMarkTable table;
    table.Assign(5);
    // Indexes outside the table show a space, not the blank mark that a free entry inside the
    // table shows.
    EXPECT_EQ(table.MarkOf(0), kSpaceMark);
    EXPECT_EQ(table.MarkOf(229), kSpaceMark);
    EXPECT_EQ(table.MarkOf(-3), kSpaceMark);
    EXPECT_EQ(table.EntryAt(229), nullptr);
    ZColour text = 1;
    // The three-argument MarkOf also picks the mark's text colour from the cell colour, black on a
    // white cell, as in the contrast rule below.
    EXPECT_EQ(table.MarkOf(1, 0xFFFFFF, text), MarkSequenceMark(1));
    EXPECT_EQ(text, 0x000000u);
}

TEST(ZMarkTable, OperationsByColourActOnTheFirstEntryInUse) {
    ZMarkTable table;
    ASSERT_EQ(table.Assign(0x111111), 1);
    ASSERT_EQ(table.Assign(0x222222), 2);
    // Each by-colour call acts on the entry found for that colour. For an unknown colour,
    // ChangeKey, SetMark and SetLinePatternOf return false.
    EXPECT_TRUE(table.SetLinePatternOf(0x222222, ZLinePattern{1, 3, 4}));
    ZLinePattern pattern;
    EXPECT_EQ(table.Find(0x222222, &pattern), 2);
    EXPECT_EQ(pattern, (ZLinePattern{1, 3, 4}));
    EXPECT_TRUE(table.ChangeKey(0x222222, 0x333333));
    EXPECT_EQ(table.Find(0x222222), 0);
    EXPECT_EQ(table.Find(0x333333), 2);
    EXPECT_FALSE(table.ChangeKey(0x999999, 1));
    EXPECT_FALSE(table.SetMark(0x999999, kSpaceMark));
    EXPECT_FALSE(table.SetLinePatternOf(0x999999, ZLinePattern{}));
    // MarkInUse tests marks, not indexes: index 2 holds mark 2, and no entry holds mark 3.
    EXPECT_TRUE(table.MarkInUse(MarkSequenceMark(2)));
    EXPECT_FALSE(table.MarkInUse(MarkSequenceMark(3)));
    // A free entry with colour 0 is not found by colour 0.
    EXPECT_EQ(table.Find(0), 0);
}

TEST(ZMarkTable, UndoSnapshotsRestoreAllEntries) {
    ZThreadTable threads;
    ZMarkTable& table = threads.Slots();
    ZChartHistory history;
    history.SetThreadTable(&threads);
    // Each RecordMarkTable after a change is one undo step. Undoing the second step removes only
    // the second colour, and undoing the first empties the table. Two redos restore both colours
    // at their indexes.
    history.Reset();
    table.Assign(0x0000FF);
    ASSERT_TRUE(history.RecordMarkTable("SetClor", false));
    table.Assign(0x00FF00);
    ASSERT_TRUE(history.RecordMarkTable("SetClor", false));
    ASSERT_TRUE(history.Undo().threadTable);
    EXPECT_EQ(table.Find(0x00FF00), 0);
    EXPECT_EQ(table.Find(0x0000FF), 1);
    ASSERT_TRUE(history.Undo().threadTable);
    EXPECT_EQ(table.CountInUse(), 0);
    ASSERT_TRUE(history.Redo().threadTable);
    ASSERT_TRUE(history.Redo().threadTable);
    EXPECT_EQ(table.Find(0x00FF00), 2);
    // The change stored at step 1 keeps a before-value of the thread-table type.
    EXPECT_EQ(history.At(1)->Changes()[0].before->Type(), kVarItemThreadTable);
}

TEST(MarkTextColour, ContrastRule) {
    struct Case {
        ZColour cell;
        ZColour mark;
    };
    // The mark is black on cells whose noted lightness is above 129 and white otherwise: grey 129
    // gives white and grey 130 black.
    const Case cases[] = {
        {ZRgb(255, 255, 0), 0x000000},                                                     // L 227
        {ZRgb(0, 0, 255), 0xFFFFFF},                                                       // L 27
        {Grey(128), 0xFFFFFF},                                                             // L 128
        {Grey(130), 0x000000},                                                             // L 130
        {Grey(129), 0xFFFFFF},                                                             // L 129
        {0xFFFFFF, 0x000000},          {0x000000, 0xFFFFFF}, {ZRgb(255, 0, 0), 0xFFFFFF},  // L 76
        {ZRgb(0, 255, 0), 0x000000},                                                       // L 150
    };
    for (const Case& c : cases) EXPECT_EQ(MarkTextColour(c.cell), c.mark) << std::hex << c.cell;
}

// Entries 0 to 14 hold either a style (BS) or a dash pattern (PT). The list text is the entry
// number plus one, a line feed, then the style, or the bits as eight hex digits and the last bit
// as two. Entries outside that range fail, leave the output untouched and give empty text.
TEST(ZLinePattern, TableAndListTexts) {
    struct Case {
        int entry;
        ZLinePattern pattern;
        const char* text;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, "1\nBS:0"},
        {1, {2, 1, 0}, "2\nBS:1"},
        {12, {2, 12, 0}, "13\nBS:12"},
        {13, {1, 1, 2}, "14\nPT:00000001:02"},
        {14, {1, 3, 4}, "15\nPT:00000003:04"},
    };
    for (const Case& c : cases) {
        ZLinePattern pattern;
        ASSERT_TRUE(LookUpLinePattern(c.entry, pattern)) << c.entry;
        EXPECT_EQ(pattern, c.pattern) << c.entry;
        EXPECT_EQ(LinePatternListText(c.entry), c.text);
    }
    ZLinePattern untouched{7, 7, 7};
    EXPECT_FALSE(LookUpLinePattern(15, untouched));
    EXPECT_FALSE(LookUpLinePattern(-1, untouched));
    EXPECT_EQ(untouched, (ZLinePattern{7, 7, 7}));
    EXPECT_EQ(LinePatternListText(15), "");
}

TEST(ZLinePattern, ListTextsDrawAsTheirPatterns) {
    // Parsing reads the list text back: PT gives a dashed sample with its bits and last bit, and
    // BS gives a style.
    const ZLinePatternSample dash = ParseLinePatternListText("15\nPT:00000003:04");
    EXPECT_TRUE(dash.dashed);
    EXPECT_EQ(dash.bits, 3u);
    EXPECT_EQ(dash.lastBit, 4);
    // The pattern bits are read as hexadecimal.
    EXPECT_EQ(ParseLinePatternListText("1\nPT:000000A1:02").bits, 0xA1u);
    const ZLinePatternSample style = ParseLinePatternListText("13\nBS:12");
    EXPECT_FALSE(style.dashed);
    EXPECT_EQ(style.style, 12);
    // Text with no second line gives style 0, while a PT line with nothing after it still counts
    // as dashed.
    EXPECT_EQ(ParseLinePatternListText("no second line").style, 0);
    EXPECT_TRUE(ParseLinePatternListText("1\nPT:").dashed);
}
