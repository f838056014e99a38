// Shape steps of the image history keep only the shapes a change touched, and putting them back
// gives the same set as whole copies did.
#include "edit/zundo_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/zshapeset.h"

namespace {

ZShape Line(double x, double y, ZColour pen) {
    ZShape s = ZShape::MakeLine(ZPointF{x, y}, ZPointF{x + 400, y});
    s.penColour = pen;
    return s;
}

// A shape set with its history; 40 lines in ten colours.
class ShapeBench : public ZImageHistoryOwner {
public:
    // Shape i gets colour 0x10 * (i % 10), so each of the ten colours is used by four shapes.
    // Colour 0x30 is at positions 3, 13, 23 and 33. The y value repeats every 7 shapes, so shapes
    // with the same colour still differ.
    ShapeBench() : history(*this) {
        planes.Create(8, 8, 0xFFFFFF);
        for (int i = 0; i < 40; ++i) set.Append(Line(200.0 * i, 200.0 * (i % 7), ZColour(0x10 * (i % 10))));
    }
    ZPlaneSet& HistoryPlanes() override { return planes; }
    int32_t HistoryBeadParity() const override { return 0; }
    void OnPlanesRestored(int32_t, bool) override {}
    // This keeps the result of every Restore so the tests can check whether each undo or redo item
    // fitted the set.
    void RestoreShapes(const ZShapeSetUndoItem& item) override { restored.push_back(set.Restore(item)); }
    void HistoryNotify(uint16_t) override {}

    // One recorded step the way the commands record shape changes: whole copies before and after.
    bool Step(const std::function<void(ZShapeSet&)>& change) {
        // The before copy must be taken before change runs. Both copies are recorded as
        // kReplaceAll; the tests then read back what the history kept. The && skips the after
        // record if the before record fails.
        std::vector<uint8_t> before = set.ToBytes();
        change(set);
        history.SetLabel("ChgColor");
        return history.RecordShapesBefore(std::move(before), false) &&
               history.RecordShapesAfter(set.ToBytes(), ZShapeSetUndoItem::kReplaceAll, 0, false);
    }
    // This casts the history's last before item to a shape item. It is only valid once a Step has
    // been recorded.
    const ZShapeSetUndoItem& LastBefore() const {
        return static_cast<const ZShapeSetUndoItem&>(*history.LastBefore());
    }
    const ZShapeSetUndoItem& LastAfter() const {
        return static_cast<const ZShapeSetUndoItem&>(*history.LastAfter());
    }

    ZPlaneSet planes;
    ZShapeSet set;
    ZImageHistory history;
    std::vector<bool> restored;
};

void Recolour(ZShapeSet& set, ZColour from, ZColour to) {
    for (size_t i = 0; i < set.Count(); ++i)
        if (set.At(i).penColour == from) set.At(i).penColour = to;
}

}  // namespace

TEST(ZImageHistoryShapes, ARecolouringKeepsOnlyTheChangedShapes) {
    ShapeBench bench;
    const std::vector<uint8_t> whole = bench.set.ToBytes();
    ASSERT_TRUE(bench.Step([](ZShapeSet& s) { Recolour(s, 0x30, 0xABCDEF); }));
    const ZShapeSetUndoItem& before = bench.LastBefore();
    const ZShapeSetUndoItem& after = bench.LastAfter();
    // Both items were recorded as whole copies but are kept as kChanged, holding only the four
    // recoloured shapes.
    EXPECT_EQ(before.Mode(), ZShapeSetUndoItem::kChanged);
    EXPECT_EQ(after.Mode(), ZShapeSetUndoItem::kChanged);
    EXPECT_EQ(before.Positions(), (std::vector<int32_t>{3, 13, 23, 33}));
    EXPECT_EQ(after.Positions(), before.Positions());
    // The kept item still records the set size of 40, alongside the positions.
    EXPECT_EQ(before.SetCount(), 40);
    // Four shapes of forty: well under a quarter of a whole copy each.
    EXPECT_LT(before.Shapes().size() * 4, whole.size());
    EXPECT_LT(after.ByteSize() * 4, whole.size());
}

TEST(ZImageHistoryShapes, UndoAndRedoGiveTheSetsOfWholeCopies) {
    // The same steps once kept as changed shapes and once as whole copies (restored directly).
    ShapeBench bench;
    std::vector<std::vector<uint8_t>> states{bench.set.ToBytes()};
    ASSERT_TRUE(bench.Step([](ZShapeSet& s) { Recolour(s, 0x30, 0xABCDEF); }));
    states.push_back(bench.set.ToBytes());
    // Shape 7 gets a new pattern and shape 8 a new key, so this step changes two shapes.
    ASSERT_TRUE(bench.Step([](ZShapeSet& s) { s.At(7).patternA = 3; s.At(8).key = 900; }));
    states.push_back(bench.set.ToBytes());
    // Everything is selected before the undo, which shows that restored shapes come back
    // unselected.
    bench.set.SelectAll(true);

    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_EQ(bench.set.ToBytes(), states[1]);
    EXPECT_EQ(bench.set.SelectedCount(), 0u);  // restored shapes are not selected
    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_EQ(bench.set.ToBytes(), states[0]);
    // The key counter is where a whole copy leaves it: past the largest key of the set.
    ZShapeSet reference;
    reference.Restore(ZShapeSetUndoItem(states[0], ZShapeSetUndoItem::kReplaceAll, 0));
    // Appending the same line to the undone set and to a set restored from the whole first copy
    // must give the same key.
    EXPECT_EQ(bench.set.At(bench.set.Append(Line(0, 0, 1), false)).key,
              reference.At(reference.Append(Line(0, 0, 1), false)).key);
    bench.set.RemoveOutside(ZBoxF{-1, -1, -1, -1});  // makes the set unfit for the history's items
    // This passes if the redo fails or if its Restore reports that the item did not fit.
    EXPECT_FALSE(bench.history.RedoStep() && bench.restored.back());

    // A second bench built the same way starts from the same bytes as states[0], so the states of
    // the first bench serve as the expected results here.
    ShapeBench again;
    ASSERT_TRUE(again.Step([](ZShapeSet& s) { Recolour(s, 0x30, 0xABCDEF); }));
    ASSERT_TRUE(again.Step([](ZShapeSet& s) { s.At(7).patternA = 3; s.At(8).key = 900; }));
    ASSERT_TRUE(again.history.UndoStep());
    ASSERT_TRUE(again.history.UndoStep());
    ASSERT_TRUE(again.history.RedoStep());
    EXPECT_EQ(again.set.ToBytes(), states[1]);
    ASSERT_TRUE(again.history.RedoStep());
    EXPECT_EQ(again.set.ToBytes(), states[2]);
    // Every undo and redo on this bench fitted the set.
    for (const bool ok : again.restored) EXPECT_TRUE(ok);
}

TEST(ZImageHistoryShapes, ChangesOfTheCountOrOfMostShapesKeepWholeCopies) {
    struct Case {
        const char* what;
        std::function<void(ZShapeSet&)> change;
    };
    // Adding or removing a shape changes the count, and 30 recoloured shapes out of 40 is most of
    // the set. In each case the history keeps the whole copies instead of changed shapes.
    const Case cases[] = {
        {"added", [](ZShapeSet& s) { s.Append(Line(0, 0, 0x77)); }},
        {"removed", [](ZShapeSet& s) { s.RemoveOutside(ZBoxF{0, 0, 2000, 2000}); }},
        {"most recoloured", [](ZShapeSet& s) { for (size_t i = 0; i < 30; ++i) s.At(i).penColour = 0x99; }},
    };
    for (const Case& c : cases) {
        ShapeBench bench;
        const std::vector<uint8_t> was = bench.set.ToBytes();
        ASSERT_TRUE(bench.Step(c.change)) << c.what;
        const std::vector<uint8_t> is = bench.set.ToBytes();
        EXPECT_EQ(bench.LastBefore().Mode(), ZShapeSetUndoItem::kReplaceAll) << c.what;
        // Under kReplaceAll, Shapes() holds exactly the bytes of the whole set before and after
        // the change.
        EXPECT_EQ(bench.LastBefore().Shapes(), was) << c.what;
        EXPECT_EQ(bench.LastAfter().Shapes(), is) << c.what;
        ASSERT_TRUE(bench.history.UndoStep());
        EXPECT_EQ(bench.set.ToBytes(), was) << c.what;
    }
}

TEST(ZShapeSetRestore, AChangedItemThatDoesNotFitLeavesTheSetAlone) {
    ZShapeSet set;
    for (int i = 0; i < 4; ++i) set.Append(Line(200.0 * i, 0, 0x10));
    const std::vector<uint8_t> whole = set.ToBytes();
    ZShapeSet one;
    one.Append(Line(0, 0, 0x20));
    struct Case {
        std::vector<int32_t> positions;
        int32_t count;
    };
    // Each case is rejected for a different reason: a count of 5 against a set of 4, position 4
    // past the last shape, a negative position, and two positions for one kept shape.
    const Case cases[] = {{{1}, 5}, {{4}, 4}, {{-1}, 4}, {{0, 1}, 4}};
    for (const Case& c : cases) {
        // KeepChanged makes this an item holding one's single shape at the given positions, with
        // the given set count.
        ZShapeSetUndoItem item(whole, ZShapeSetUndoItem::kReplaceAll, 0);
        item.KeepChanged(one.ToBytes(), c.positions, c.count);
        EXPECT_FALSE(set.Restore(item));
        // A rejected item leaves the set byte for byte as it was.
        EXPECT_EQ(set.ToBytes(), whole);
    }
    ZShapeSetUndoItem fits(whole, ZShapeSetUndoItem::kReplaceAll, 0);
    fits.KeepChanged(one.ToBytes(), {2}, 4);
    ASSERT_TRUE(set.Restore(fits));
    // The fitting item replaces only position 2 with the 0x20 line, and its neighbour at position
    // 1 keeps 0x10.
    EXPECT_EQ(set.At(2).penColour, 0x20u);
    EXPECT_EQ(set.At(1).penColour, 0x10u);
}
