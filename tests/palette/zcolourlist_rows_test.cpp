// The colour list: row texts and mark labels, columns, renumbering, hue sorting and the other
// sorts, adding threads with their undo records.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "palette/zcolourlist.h"
#include "palette/zcolourlistrow.h"
#include "palette/zthreadtable.h"
#include "document/zcharthistory.h"
#include "lib/zundo.h"

namespace {

// Returns the raw bytes of a styled string, so the expectations can be written as byte literals
// that include the escape bytes.
std::string Bytes(const ZStr& s) {
    return s.Bytes();
}

// Returns one column of one row as bytes; columns count from 1, the number being column 1.
std::string Col(const ZColourList& list, int row, int column) {
    return list.Row(row).ColumnText(column).Bytes();
}

// The chart's history for the colour table, and each recorded label with its kind ("MKT", "CLT")
// and join flag ("+" joined to the next step, "." the last).
class Recorder : public ZColourTableRecorder {
public:
    // Binds the history to the thread table before Reset, so the record calls below and the later
    // Undo act on that table's marks and list.
    explicit Recorder(ZThreadTable& threads) {
        history.SetThreadTable(&threads);
        history.Reset();
    }
    // Logs the label before forwarding, so the log keeps every call in order even when the real
    // history refuses to record it.
    bool RecordMarkTable(std::string label, bool join) override {
        labels.push_back("MKT:" + label + (join ? " +" : " ."));
        return history.RecordMarkTable(std::move(label), join);
    }
    bool RecordColourList(std::string label, bool join) override {
        labels.push_back("CLT:" + label + (join ? " +" : " ."));
        return history.RecordColourList(std::move(label), join);
    }
    ZChartHistory history;
    // Each call as kind, label and join flag, e.g. a mark-table record joined to the next step
    // logs "MKT:SetClor +".
    std::vector<std::string> labels;
};

}  // namespace

// Exact bytes for four marks of different kinds. The first three share one leading styled run and
// one trailing run around the mark, and the last case carries neither.
TEST(MarkLabel, StyledTextPerKind) {
    EXPECT_EQ(Bytes(MarkLabel(ZMark{'a', 32})),
              "\x1B\xFF H017FA\x1B \xFF"
              "a\x1B\xFF 0H012FA\x1B \xFF");
    EXPECT_EQ(Bytes(MarkLabel(ZMark{0x61, 98})),
              "\x1B\xFF H017FS\x1B \xFF\x1B\x62 \x61\x1B \x62\x1B\xFF 0H012FA\x1B \xFF");
    EXPECT_EQ(Bytes(MarkLabel(ZMark{0x266A, 95})),
              std::string("\x1B\xFF H017\x1B \xFF\x1B\x5F \x26\x6A\x1B \x5F\x1B\xFF 0H012\x1B \xFF"));
    EXPECT_EQ(Bytes(MarkLabel(ZMark{0x2023, 253})), "\x1B\xFD \x20\x23\x1B \xFD");
}

TEST(ZColourListRow, NewRowTextAndColumns) {
    // A new row holds number 7 in column 1, nothing in column 2, the mark label in column 3 and
    // the code in column 4; columns 5 and 6 stay empty until counts are set.
    const ZColourListRow row = ZColourListRow::ForThread(0x0000FF, ZMark{'k', 32}, "321", 7);
    EXPECT_EQ(row.ColumnText(1).Bytes(), "7");
    EXPECT_EQ(row.ColumnText(2).Bytes(), "");
    EXPECT_EQ(row.ColumnText(3), MarkLabel(ZMark{'k', 32}));
    EXPECT_EQ(row.ColumnText(4).Bytes(), "321");
    EXPECT_EQ(row.ColumnText(5).Bytes(), "");
    EXPECT_EQ(row.ColumnText(6).Bytes(), "");
    EXPECT_EQ(row.sequence, 7);
    EXPECT_EQ(row.threadCode, "321");
}

TEST(ZColourListRow, ReplacingAColumnKeepsTheOthers) {
    ZStr text = ZColourListRow::ForThread(1, ZMark{0x2023, 253}, "B5200", 1).Text();
    // ReplaceRowColumn works on the joined text. Filling the count column of a new row, where that
    // column is absent, and then growing it from "12" to "1234" must leave the number, mark and
    // code columns in place.
    text = ReplaceRowColumn(text, kColumnCount, ZStr("12"));
    text = ReplaceRowColumn(text, kColumnNumber, ZStr("3"));
    EXPECT_EQ(RowColumnText(text, 1).Bytes(), "3");
    EXPECT_EQ(RowColumnText(text, 3), MarkLabel(ZMark{0x2023, 253}));
    EXPECT_EQ(RowColumnText(text, 4).Bytes(), "B5200");
    EXPECT_EQ(RowColumnText(text, 5).Bytes(), "12");
    text = ReplaceRowColumn(text, kColumnCount, ZStr("1234"));
    EXPECT_EQ(RowColumnText(text, 5).Bytes(), "1234");
}

TEST(ZColourListRow, LineFeedInsideAMarkCodeIsNoColumnBreak) {
    // A Unicode mark whose code holds the byte 0x0A.
    const ZColourListRow row = ZColourListRow::ForThread(1, ZMark{0x0A0A, 95}, "99", 1);
    // The mark's code bytes must stay whole inside the label; if the split broke at them, the code
    // would no longer be found in column 4.
    EXPECT_EQ(row.ColumnText(3), MarkLabel(ZMark{0x0A0A, 95}));
    EXPECT_EQ(row.ColumnText(4).Bytes(), "99");
}

TEST(ZColourListRow, TextsFollowTheFields) {
    ZColourListRow row = ZColourListRow::ForThread(0x0000FF, ZMark{'k', 32}, "321", 7);
    // The joined text of a new row: no count column yet.
    ZStr expected("7\n\n");
    expected.Append(MarkLabel(ZMark{'k', 32}));
    expected.AppendText("\n321");
    EXPECT_EQ(row.Text(), expected);
    // A new row is not counted, which is why its joined text above ends after the code column.
    EXPECT_FALSE(row.Counted());

    // After the fields are assigned, the column texts and the joined text reflect the new values
    // with no other call.
    row.sequence = 12;
    row.mark = ZMark{0x2023, 253};
    row.threadCode = "B5200";
    row.cells = 40;
    row.shapes = 3;
    EXPECT_EQ(row.ColumnText(kColumnNumber).Bytes(), "12");
    EXPECT_EQ(row.ColumnText(kColumnMark), MarkLabel(ZMark{0x2023, 253}));
    EXPECT_EQ(row.ColumnText(kColumnCode).Bytes(), "B5200");
    // The count joins cells and shapes with a plus: 40 cells and 3 shapes give "40+3". When shapes
    // is 0 the suffix is dropped, and 0 cells still show "0".
    EXPECT_EQ(row.ColumnText(kColumnCount).Bytes(), "40+3");
    // Column 0 lies below the 1-based range and reads as empty.
    EXPECT_EQ(row.ColumnText(0).Bytes(), "");
    // The joined text splits back into the same columns.
    for (int c = 1; c <= kColourListColumns; ++c) EXPECT_EQ(RowColumnText(row.Text(), c), row.ColumnText(c)) << c;

    row.shapes = 0;
    EXPECT_EQ(row.ColumnText(kColumnCount).Bytes(), "40");
    row.cells = 0;
    EXPECT_EQ(row.ColumnText(kColumnCount).Bytes(), "0");
}

TEST(ZColourListRow, ThreadCodeWithALineFeedStaysInItsColumn) {
    // Once a line feed in a code split the stored row text and moved the rest into "Ct".
    ZColourListRow row = ZColourListRow::ForThread(1, ZMark{'a', 32}, "31\n0", 1);
    // Setting cells makes the row counted, so column 5 must hold "5" even though the code before
    // it contains a line feed.
    row.cells = 5;
    EXPECT_EQ(row.ColumnText(kColumnCode).Bytes(), "31\n0");
    EXPECT_EQ(row.ColumnText(kColumnCount).Bytes(), "5");
}

// Empty text means not counted and gives cells -1 and shapes 0. A lone number gives shapes 0, and
// a plus needs digits on both sides. Letters, a sign, a second plus and the ten-digit number are
// refused.
TEST(ParseCountText, CountsAndRefusals) {
    const struct {
        const char* text;
        bool ok;
        int32_t cells;
        int32_t shapes;
    } cases[] = {
        {"", true, -1, 0},      {"0", true, 0, 0},        {"12", true, 12, 0},   {"10+3", true, 10, 3},
        {"x", false, 77, 88},   {"10+", false, 77, 88},   {"+3", false, 77, 88}, {"1+2+3", false, 77, 88},
        {"-4", false, 77, 88},  {"1234567890", false, 77, 88},
    };
    for (const auto& c : cases) {
        // The sentinels 77 and 88 show that a refused text leaves both outputs untouched.
        int32_t cells = 77, shapes = 88;
        EXPECT_EQ(ParseCountText(c.text, cells, shapes), c.ok) << c.text;
        EXPECT_EQ(cells, c.cells) << c.text;
        EXPECT_EQ(shapes, c.shapes) << c.text;
    }
}

// SetColumnText parses a column text into the field behind it. The count goes through the same
// parse as ParseCountText and the code and number are stored. The mark column cannot be set from
// text, and a row past the end is refused.
TEST(ZColourList, SetColumnTextSetsTheFieldBehindTheColumn) {
    ZColourList list;
    list.AddRow(ZColourListRow::ForThread(5, ZMark{'a', 32}, "310", 1));
    EXPECT_TRUE(list.SetColumnText(0, kColumnCount, ZStr("12+4")));
    EXPECT_EQ(list.Row(0).cells, 12);
    EXPECT_EQ(list.Row(0).shapes, 4);
    EXPECT_EQ(Col(list, 0, kColumnCount), "12+4");
    // The refused "many" keeps the previous 12 and 4 and their column text.
    EXPECT_FALSE(list.SetColumnText(0, kColumnCount, ZStr("many")));
    EXPECT_EQ(Col(list, 0, kColumnCount), "12+4");
    EXPECT_TRUE(list.SetColumnText(0, kColumnCode, ZStr("B5200")));
    EXPECT_EQ(list.Row(0).threadCode, "B5200");
    EXPECT_TRUE(list.SetColumnText(0, kColumnNumber, ZStr("9")));
    EXPECT_EQ(list.Row(0).sequence, 9);
    EXPECT_FALSE(list.SetColumnText(0, kColumnMark, ZStr("b")));
    EXPECT_EQ(list.Row(0).mark, (ZMark{'a', 32}));
    EXPECT_FALSE(list.SetColumnText(1, kColumnCode, ZStr("x")));
}

// Any grey gets -0.001, so it sorts ahead of red at hue 0. Other hues are fractions of a turn: for
// (255,0,128) the hue is 360 minus 60*128/255, about 329.9 degrees, which gives about 0.916.
TEST(ColourHue, GreysFirstThenAroundTheCircle) {
    EXPECT_DOUBLE_EQ(ColourHue(0xFFFFFF), -0.001);
    EXPECT_DOUBLE_EQ(ColourHue(0x000000), -0.001);
    EXPECT_DOUBLE_EQ(ColourHue(ZRgb(255, 0, 0)), 0.0);
    EXPECT_NEAR(ColourHue(ZRgb(255, 255, 0)), 60.0 / 360, 1e-12);
    EXPECT_NEAR(ColourHue(ZRgb(0, 0, 255)), 240.0 / 360, 1e-12);
    EXPECT_NEAR(ColourHue(ZRgb(255, 0, 128)), (360.0 - 60.0 * 128 / 255) / 360, 1e-12);
}

TEST(ZColourList, SortByColourPutsGreysFirstThenHues) {
    ZColourList list;
    const ZColour colours[] = {ZRgb(255, 0, 255), ZRgb(0, 0, 255), ZRgb(255, 255, 0), 0xFFFFFF,
                              ZRgb(0, 255, 255), ZRgb(0, 255, 0), ZRgb(255, 0, 0),   0x000000};
    int n = 1;
    for (const ZColour c : colours) list.AddRow(ZColourListRow::ForThread(c, ZMark{'a', 32}, "1", n++));
    // The selection follows its row: yellow is selected at position 2 and must be at position 3
    // after the sort.
    list.Select(2);  // yellow
    list.Sort(kColumnColour);
    const ZColour expected[] = {0xFFFFFF,        0x000000,          ZRgb(255, 0, 0), ZRgb(255, 255, 0),
                               ZRgb(0, 255, 0), ZRgb(0, 255, 255), ZRgb(0, 0, 255), ZRgb(255, 0, 255)};
    // White and black both have the grey hue -0.001 and keep their input order, white before
    // black.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list.Row(i).colour, expected[i]) << i;
    EXPECT_EQ(list.Selected(), 3);
}

TEST(ZColourList, NumberAndTextColumnsSort) {
    ZColourList list;
    const char* codes[] = {"310", "B5200", "3865", "23", "Ecru"};
    const ZMark marks[] = {{'b', 32}, {'B', 32}, {'a', 32}, {'A', 32}, {'c', 32}};
    for (int i = 0; i < 5; ++i) list.AddRow(ZColourListRow::ForThread(ZColour(i), marks[i], codes[i], i + 1));
    list.Sort(kColumnCode);
    // Texts without leading digits read as 0 and keep their order.
    const char* byCode[] = {"B5200", "Ecru", "23", "310", "3865"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Row(i).threadCode, byCode[i]);
    // Passing true reverses the order, so the largest code number, 3865, comes first.
    list.Sort(kColumnCode, true);
    EXPECT_EQ(list.Row(0).threadCode, "3865");
    list.Sort(kColumnMark);
    // Case-sensitive, character by character: capitals before small letters.
    const char expectedMarks[] = {'A', 'B', 'a', 'b', 'c'};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Row(i).mark.code, uint32_t(expectedMarks[i]));
    // The sequences were 1 to 5 in insertion order, so sorting by number restores it.
    list.Sort(kColumnNumber);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Row(i).sequence, i + 1);
}

TEST(ZColourList, RenumberingCountsFromTheTop) {
    ZColourList list;
    for (int i = 0; i < 3; ++i) list.AddRow(ZColourListRow::ForThread(ZColour(i), ZMark{'a', 32}, "1", 40 + i));
    // Deleting the middle row leaves sequences 40 and 42. Renumber rewrites them as 1 and 2 from
    // the top and sets the counter one past the last, to 3; the number column text follows.
    list.DeleteRow(1);
    list.Renumber();
    EXPECT_EQ(list.Counter(), 3);
    EXPECT_EQ(list.Row(0).sequence, 1);
    EXPECT_EQ(list.Row(1).sequence, 2);
    EXPECT_EQ(Col(list, 1, 1), "2");
    // ResetCounter sets the next number back to 1.
    list.ResetCounter();
    EXPECT_EQ(list.Counter(), 1);
}

TEST(ZColourList, FindRowAndThreadCode) {
    ZColourList list;
    list.AddRow(ZColourListRow::ForThread(5, ZMark{'a', 32}, "first", 1));
    list.AddRow(ZColourListRow::ForThread(5, ZMark{'b', 32}, "second", 2));
    // Both rows share colour 5, so look-ups return the first, row 0 and its code "first"; an
    // absent colour gives -1 or false.
    EXPECT_EQ(list.FindRow(5), 0);
    EXPECT_EQ(list.FindRow(6), -1);
    std::string code;
    EXPECT_TRUE(list.ThreadCodeOf(5, code));
    EXPECT_EQ(code, "first");
    EXPECT_FALSE(list.ThreadCodeOf(6, code));
    // Row 2 is past the two rows, and column 6 has no field that text can set, so both calls fail.
    EXPECT_FALSE(list.DeleteRow(2));
    EXPECT_FALSE(list.SetColumnText(0, 6, ZStr("x")));
}

TEST(ZColourList, ColumnsAndMenu) {
    const struct {
        const char* title;
        int width;
        ZColumnAlign align;
        ZColumnSort sort;
    } expected[] = {{"#", 0, kAlignRight, kSortNumber},
                    {"Col", 30, kAlignCentre, kSortHue},
                    {"Mark", 35, kAlignLeft, kSortText},
                    {"Code", 55, kAlignRight, kSortNumber},
                    {"Ct", 55, kAlignRight, kSortNumber}};
    // Number, code and count sort as numbers, the colour column by hue and the mark by text, which
    // matches the sorts tested above; column 1 has width 0.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_STREQ(ColourListColumn(c).title, expected[c - 1].title);
        EXPECT_EQ(ColourListColumn(c).width, expected[c - 1].width);
        EXPECT_EQ(ColourListColumn(c).align, expected[c - 1].align);
        EXPECT_EQ(ColourListColumn(c).sort, expected[c - 1].sort);
    }
    // The language code chooses the menu text: 2 gives English and 1 Japanese, and both use the
    // same command numbers 701, 702, 703 and 706.
    EXPECT_STREQ(ColourListContextMenu(2),
                 "@<`1;Change Mark`701;Change Color`702;-;LinePattern`703;-;Delete`706;>;@>");
    EXPECT_STREQ(ColourListContextMenu(1),
                 "@<`1;マークの変更`701;色の変更`702;-;線種の変更`703;-;削除`706;>;@>");
    // The column swatch is inset 5 across and 3 down, so 100..129 by 20..39 becomes 105..124 by
    // 23..36. The headerless swatch spans x 3..31 of a 0..200 rect and is inset 2 down.
    EXPECT_EQ(ColourColumnSwatch(ZRect{100, 20, 129, 39}), (ZRect{105, 23, 124, 36}));
    EXPECT_EQ(HeaderlessSwatch(ZRect{0, 20, 200, 39}), (ZRect{3, 22, 31, 37}));
}

TEST(AddThread, RowMarkUndoAndNumbers) {
    ZThreadTable threads;
    ZMarkTable& marks = threads.Slots();
    ZColourList& list = threads.List();
    Recorder recorder(threads);
    ZColourTableUndo undo{&recorder, false};

    // AddThread returns the mark-table index it assigned. The added row is selected and numbered
    // from the list counter, which ends at 3 after two additions.
    EXPECT_EQ(AddThread(marks, list, 0x0000FF, "321", true, undo), 1);
    EXPECT_EQ(AddThread(marks, list, 0x00FF00, "700", true, undo), 2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(Col(list, 1, 1), "2");
    EXPECT_EQ(list.Row(1).ColumnText(3), MarkLabel(MarkSequenceMark(2)));
    EXPECT_EQ(Col(list, 1, 4), "700");
    EXPECT_EQ(list.Counter(), 3);
    // Each addition logs two records: the mark table joined (+) to the colour-list record that
    // ends the step (.).
    EXPECT_EQ(recorder.labels,
              (std::vector<std::string>{"MKT:SetClor +", "CLT:SetClor .", "MKT:SetClor +", "CLT:SetClor ."}));

    // Both halves of the last addition go back in one step.
    const ZHistoryRestored restored = recorder.history.Undo();
    // Undo reports a thread-table change. It removes the second row from the list and the second
    // colour from the mark table, so Find returns 0 for that colour.
    ASSERT_TRUE(restored.threadTable);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(marks.Find(0x00FF00), 0);
}

TEST(AddThread, FullTableStillAddsTheRowWithASpace) {
    ZMarkTable marks;
    ZColourList list;
    for (int i = 1; i <= ZMarkTable::kSize; ++i) marks.SetEntry(i, ZColour(i), ZMark{uint32_t(i), 95});
    // With every entry taken, Assign has no index to give and AddThread returns 0. The row is
    // still added, with the space mark and its code.
    EXPECT_EQ(AddThread(marks, list, 0xABCDEF, "999"), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Row(0).mark, kSpaceMark);
    EXPECT_EQ(Col(list, 0, 4), "999");
}
