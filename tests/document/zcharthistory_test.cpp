// The chart's one history: steps with their own labels and items, joined groups, the depth of 25
// steps and the clean mark that says whether the chart is modified.
#include "document/zcharthistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zthreadtable.h"

namespace {

// A stand-in for a plane rectangle: the value the picture holds.
class PictureValue final : public ZVarItem {
public:
    explicit PictureValue(int v) : value(v) {}
    int Type() const override { return kVarItemPlanes; }
    int value;
};

// The chart's parts as the history sees them: a picture of one number and the real colour table.
struct Chart : public ZHistoryPictureRestorer {
    Chart() {
        history.SetThreadTable(&threads);
        history.SetChangedCallback([this] { ++changes; });
        history.Reset();
    }
    void RestorePictureItem(const ZVarItem& item) override {
        picture = static_cast<const PictureValue&>(item).value;
    }
    // A picture change recorded as one step.
    bool Draw(int value, const std::string& label = "Draw Pixel", bool join = false) {
        const int old = picture;
        picture = value;
        return history.RecordChange(label, std::make_unique<PictureValue>(old), std::make_unique<PictureValue>(value),
                                    join);
    }
    // A colour's first use as the colour list records it: the mark table and the colour list,
    // both joined to the next step.
    void AddColour(ZColour colour) {
        const int index = marks.Assign(colour);
        colours.AddRow(ZColourListRow::ForThread(colour, marks.MarkOf(index), "310", colours.Counter()), false);
        ASSERT_TRUE(history.RecordMarkTable("SetClor", true));
        ASSERT_TRUE(history.RecordColourList("SetClor", true));
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (int i = 1; i <= history.Count(); ++i)
            out.push_back(history.At(i)->Label() + (history.At(i)->Join() ? " +" : " ."));
        return out;
    }

    ZThreadTable threads;
    ZMarkTable& marks = threads.Slots();
    ZColourList& colours = threads.List();
    ZChartHistory history;
    int picture = 0;
    int changes = 0;
};

}  // namespace

TEST(ZChartHistory, OneStepUndoesTheColourTableAndTheStrokeTogether) {
    Chart chart;
    const auto marksBefore = chart.marks.UndoState();
    chart.AddColour(0x0000FF);
    ASSERT_TRUE(chart.Draw(7));
    const auto marksAfter = chart.marks.UndoState();
    const auto rowsAfter = chart.colours.Rows();
    ASSERT_EQ(rowsAfter.size(), 1u);
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"SetClor +", "SetClor +", "Draw Pixel ."}));

    const ZHistoryRestored undone = chart.history.Undo(&chart);
    EXPECT_TRUE(undone.moved && undone.planes && undone.threadTable);
    EXPECT_FALSE(undone.shapes);
    EXPECT_EQ(chart.picture, 0);
    EXPECT_EQ(chart.colours.Count(), 0);
    EXPECT_EQ(chart.marks.UndoState(), marksBefore);
    EXPECT_FALSE(chart.history.CanUndo());

    const ZHistoryRestored redone = chart.history.Redo(&chart);
    EXPECT_TRUE(redone.moved && redone.planes && redone.threadTable);
    EXPECT_EQ(chart.picture, 7);
    EXPECT_EQ(chart.colours.Rows(), rowsAfter);
    EXPECT_EQ(chart.marks.UndoState(), marksAfter);
    EXPECT_FALSE(chart.history.CanRedo());
}

TEST(ZChartHistory, TheLabelFollowsTheCursor) {
    Chart chart;
    EXPECT_EQ(chart.history.CurrentLabel(), "");
    chart.Draw(1, "Draw Pixel");
    chart.Draw(2, "Img_Line");
    chart.Draw(3, "Img_Fill");
    EXPECT_EQ(chart.history.CurrentLabel(), "Img_Fill");
    chart.history.Undo(&chart);
    EXPECT_EQ(chart.history.CurrentLabel(), "Img_Line");
    EXPECT_EQ(chart.picture, 2);
    chart.history.Undo(&chart);
    chart.history.Undo(&chart);
    EXPECT_EQ(chart.history.CurrentLabel(), "");
    EXPECT_EQ(chart.picture, 0);
    EXPECT_FALSE(chart.history.Undo(&chart).moved);
    chart.history.Redo(&chart);
    EXPECT_EQ(chart.history.CurrentLabel(), "Draw Pixel");
    chart.history.Redo(&chart);
    EXPECT_EQ(chart.history.CurrentLabel(), "Img_Line");
    EXPECT_EQ(chart.picture, 2);
}

TEST(ZChartHistory, ANewStepDropsWhatCouldBeRedone) {
    Chart chart;
    chart.Draw(1);
    chart.Draw(2);
    chart.Draw(3);
    chart.history.Undo(&chart);
    chart.history.Undo(&chart);
    EXPECT_TRUE(chart.history.CanRedo());
    chart.Draw(4);
    EXPECT_FALSE(chart.history.CanRedo());
    EXPECT_FALSE(chart.history.Redo(&chart).moved);
    EXPECT_EQ(chart.history.Count(), 2);
    chart.history.Undo(&chart);
    EXPECT_EQ(chart.picture, 1);
}

TEST(ZChartHistory, TwentySixStepsKeepTheNewestTwentyFive) {
    Chart chart;
    for (int i = 1; i <= 26; ++i) chart.Draw(i, "step " + std::to_string(i));
    EXPECT_EQ(chart.history.Count(), ZChartHistory::kDepth);
    EXPECT_EQ(chart.history.At(1)->Label(), "step 2");
    int undone = 0;
    while (chart.history.Undo(&chart).moved) ++undone;
    EXPECT_EQ(undone, 25);
    // The oldest step is gone: the picture stands where step 1 left it, under no label.
    EXPECT_EQ(chart.picture, 1);
    EXPECT_EQ(chart.history.CurrentLabel(), "");
}

TEST(ZChartHistory, TheOldestJoinedGroupDropsWhole) {
    Chart chart;
    // Twenty moves of two joined steps each: only whole groups stay, never a group's tail.
    for (int i = 1; i <= 20; ++i) {
        chart.Draw(100 + i, "", true);
        chart.Draw(i, "Area Moved");
    }
    int undone = 0;
    while (chart.history.Undo(&chart).moved) ++undone;
    EXPECT_EQ(undone, 12);
    EXPECT_EQ(chart.picture, 8);  // the eighth move's result, before the oldest kept group
    int redone = 0;
    while (chart.history.Redo(&chart).moved) ++redone;
    EXPECT_EQ(redone, 12);
    EXPECT_EQ(chart.picture, 20);
}

TEST(ZChartHistory, JoinNewestGroupsTheLastSteps) {
    Chart chart;
    chart.Draw(1);
    chart.Draw(2, "ColReplace");
    chart.Draw(3, "VChgColor");
    chart.history.JoinNewest(2, false);
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"Draw Pixel .", "ColReplace +", "VChgColor ."}));
    chart.history.JoinNewest(1, true);
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"Draw Pixel .", "ColReplace +", "VChgColor +"}));
    chart.history.JoinNewest(1, false);
    chart.history.Undo(&chart);
    EXPECT_EQ(chart.picture, 1);
}

TEST(ZChartHistory, ColourTableStepsStartFromTheRestoredState) {
    Chart chart;
    chart.AddColour(0x0000FF);
    chart.Draw(1);
    chart.history.Undo(&chart);
    ASSERT_EQ(chart.colours.Count(), 0);
    // A new colour after the undo: its step goes back to the empty list, not to the undone one.
    chart.AddColour(0x00FF00);
    chart.Draw(2);
    chart.history.Undo(&chart);
    EXPECT_EQ(chart.colours.Count(), 0);
    chart.history.Redo(&chart);
    ASSERT_EQ(chart.colours.Count(), 1);
    EXPECT_EQ(chart.colours.Row(0).colour, ZColour(0x00FF00));
}

TEST(ZChartHistory, DisabledRecordsNothing) {
    Chart chart;
    chart.history.SetEnabled(false);
    EXPECT_FALSE(chart.Draw(1));
    EXPECT_FALSE(chart.history.RecordColourList("SetClor", false));
    EXPECT_EQ(chart.history.Count(), 0);
    EXPECT_FALSE(chart.history.CanUndo());
    chart.history.Reset();
    EXPECT_TRUE(chart.Draw(2));
}

TEST(ZChartHistory, TheCleanMark) {
    struct Case {
        const char* name;
        std::vector<const char*> actions;  // d: draw, u: undo, r: redo, c: mark clean
        bool clean;
    };
    const Case cases[] = {
        {"new chart", {}, true},
        {"one change", {"d"}, false},
        {"undone back to the clean mark", {"d", "d", "u", "u"}, true},
        {"redone after undo", {"d", "u", "r"}, false},
        {"saved after a change", {"d", "c"}, true},
        {"saved, then undone", {"d", "c", "u"}, false},
        {"saved, undone, redone", {"d", "c", "u", "r"}, true},
        {"saved place overwritten", {"d", "d", "c", "u", "d"}, false},
        {"back below the overwritten place", {"d", "d", "c", "u", "d", "u"}, false},
        {"clean at the cursor, then a change undone", {"d", "c", "d", "u"}, true},
    };
    for (const Case& c : cases) {
        Chart chart;
        int value = 0;
        for (const char* a : c.actions) {
            switch (a[0]) {
                case 'd': chart.Draw(++value); break;
                case 'u': chart.history.Undo(&chart); break;
                case 'r': chart.history.Redo(&chart); break;
                case 'c': chart.history.MarkClean(); break;
            }
        }
        EXPECT_EQ(chart.history.AtCleanMark(), c.clean) << c.name;
    }
}

TEST(ZChartHistory, ACleanPlaceDroppedFromTheListIsNeverCleanAgain) {
    Chart chart;
    for (int i = 1; i <= 26; ++i) chart.Draw(i);
    while (chart.history.Undo(&chart).moved) {
    }
    EXPECT_FALSE(chart.history.AtCleanMark());
    // A clean mark further in survives the drop, moved with its step.
    Chart later;
    for (int i = 1; i <= 5; ++i) later.Draw(i);
    later.history.MarkClean();
    for (int i = 6; i <= 27; ++i) later.Draw(i);
    for (int i = 0; i < 22; ++i) later.history.Undo(&later);
    EXPECT_EQ(later.picture, 5);
    EXPECT_TRUE(later.history.AtCleanMark());
}

TEST(ZChartHistory, EveryMoveIsReported) {
    Chart chart;
    const int atStart = chart.changes;
    chart.Draw(1);
    chart.history.Undo(&chart);
    chart.history.Redo(&chart);
    chart.history.MarkClean();
    EXPECT_EQ(chart.changes - atStart, 4);
    chart.history.Redo(&chart);  // nothing to redo
    EXPECT_EQ(chart.changes - atStart, 4);
}

TEST(ZChartHistory, TableStepsHoldRowsAndSlotsTogether) {
    Chart chart;
    chart.AddColour(0x0000FF);
    ASSERT_EQ(chart.history.Count(), 2);
    // Both halves the colour list names are one kind of item: the whole thread table.
    for (int step = 1; step <= 2; ++step) {
        const auto& changes = chart.history.At(step)->Changes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].before->Type(), kVarItemThreadTable);
        EXPECT_EQ(changes[0].after->Type(), kVarItemThreadTable);
    }
    const auto& first = static_cast<const ZThreadTableItem&>(*chart.history.At(1)->Changes()[0].after);
    EXPECT_EQ(first.Get(), chart.threads.UndoState());
    // Each step still names the part its call changed.
    EXPECT_EQ(first.ChangedPart(), ZThreadTableItem::Part::kSlots);
    EXPECT_EQ(static_cast<const ZThreadTableItem&>(*chart.history.At(2)->Changes()[0].after).ChangedPart(),
              ZThreadTableItem::Part::kRows);

    // A step recorded for the slots alone still puts the rows back that it saw.
    ASSERT_TRUE(chart.Draw(7));  // ends the joined group of the addition
    const ZThreadTableState before = chart.threads.UndoState();
    chart.marks.SetLinePatternOf(0x0000FF, ZLinePattern{kLineDash, 3, 4});
    chart.colours.SetColumnText(0, kColumnCode, ZStr("321"));
    ASSERT_TRUE(chart.history.RecordMarkTable("ChgLinePat", false));
    chart.history.Undo(&chart);
    EXPECT_EQ(chart.threads.UndoState(), before);
    EXPECT_EQ(chart.colours.Row(0).threadCode, "310");
}

TEST(ZChartHistory, ByteSizeCountsTheItems) {
    Chart chart;
    const size_t empty = chart.history.ByteSize();
    chart.AddColour(0x112233);
    EXPECT_GT(chart.history.ByteSize(), empty + 2 * sizeof(ZColourListRow));
}
