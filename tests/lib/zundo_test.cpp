// The undo histories: the capped list with its cursor, the image history of the chart view, and
// the chart's history holding the picture's and the colour table's steps.
#include "lib/zundo.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"
#include "lib/zundo_names.h"

#include <memory>
#include <string>
#include <vector>

#include "lib/zundolist.h"
#include "document/zcharthistory.h"
#include "document/zplaneops.h"
#include "edit/zselection.h"
#include "edit/zundo_image.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"

namespace {

// Builds one text item for the list tests. The join flag ties the item to the one recorded after
// it, so a run of joined items and the first unjoined item after them make one group, which the
// capacity tests expect to be kept or dropped as a whole.
std::unique_ptr<ZTextUndoItem> Text(const std::string& s, bool join = false) {
    auto item = std::make_unique<ZTextUndoItem>(s);
    item->SetJoin(join);
    return item;
}

// Positions in the list are one-based, from 1 to Count(). Each item is cast back to ZTextUndoItem,
// so this only works for lists filled through Text.
std::vector<std::string> Texts(const ZUndoList<ZVarItem*>& list) {
    std::vector<std::string> out;
    for (int i = 1; i <= list.Count(); ++i) out.push_back(static_cast<ZTextUndoItem*>(list.At(i))->Text());
    return out;
}

// Reset(0) still keeps 25 items here. Recording 26 items drops only "1", and the cursor ends on
// the newest item, position 25.
TEST(ZUndoList, KeepsTheLast25Of26) {
    ZUndoList<ZVarItem*> list;
    list.Reset(0);
    for (int i = 1; i <= 26; ++i) list.Record(Text(std::to_string(i)));
    EXPECT_EQ(list.Count(), 25);
    EXPECT_EQ(list.Cursor(), 25);
    EXPECT_EQ(Texts(list).front(), "2");
    EXPECT_EQ(Texts(list).back(), "26");
}

// With capacity 4, recording "d" fills the list as a, b, c, d. Recording "e" would make five
// items, so the oldest group, three items long, goes at once, leaving two items with the cursor on
// the second.
TEST(ZUndoList, DropsTheWholeOldestGroupWhenFull) {
    ZUndoList<ZVarItem*> list;
    list.Reset(4);
    list.Record(Text("a", true));
    list.Record(Text("b", true));
    list.Record(Text("c"));
    list.Record(Text("d"));
    list.Record(Text("e"));  // over capacity: a, b, c form the oldest group
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(list.Cursor(), 2);
}

// The open group g1..g5 grows past the capacity of 3, but only "old" is dropped, because no part
// of a group is removed. The group stays whole at five items until a newer record makes it the
// oldest group.
TEST(ZUndoList, GroupLongerThanTheCapacityIsKeptWhole) {
    ZUndoList<ZVarItem*> list;
    list.Reset(3);
    list.Record(Text("old"));
    for (const char* s : {"g1", "g2", "g3", "g4"}) list.Record(Text(s, true));
    list.Record(Text("g5"));  // closes the group
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"g1", "g2", "g3", "g4", "g5"}));
    list.Record(Text("next"));  // now the whole group is the oldest and goes
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"next"}));
    EXPECT_EQ(list.Cursor(), 1);
}

// Two steps back leave the cursor on "a". Recording then cuts off "b" and "c" before appending, so
// nothing is left to redo.
TEST(ZUndoList, NewRecordDropsWhatCouldBeRedone) {
    ZUndoList<ZVarItem*> list;
    list.Reset();
    for (const char* s : {"a", "b", "c"}) list.Record(Text(s));
    list.StepBack();
    list.StepBack();
    EXPECT_TRUE(list.CanRedo());
    list.Record(Text("x"));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "x"}));
    EXPECT_FALSE(list.CanRedo());
}

// In change-list mode each item is one change, so cursor 0 has nothing to undo and cursor 3 has
// nothing to redo. In state-list mode the first item is a base state, so undo needs cursor 2 or
// more, and cursor 1 can only redo.
TEST(ZUndoList, UndoAndRedoLimitsByMode) {
    struct Case {
        ZUndoList<ZVarItem*>::Mode mode;
        int cursor;
        bool canUndo, canRedo;
    };
    const Case cases[] = {
        {ZUndoList<ZVarItem*>::kChangeList, 0, false, true}, {ZUndoList<ZVarItem*>::kChangeList, 1, true, true},
        {ZUndoList<ZVarItem*>::kChangeList, 3, true, false}, {ZUndoList<ZVarItem*>::kStateList, 0, false, false},
        {ZUndoList<ZVarItem*>::kStateList, 1, false, true},  {ZUndoList<ZVarItem*>::kStateList, 2, true, true},
        {ZUndoList<ZVarItem*>::kStateList, 3, true, false},
    };
    for (const Case& c : cases) {
        ZUndoList<ZVarItem*> list;
        list.Reset(25, c.mode);
        for (const char* s : {"a", "b", "c"}) list.Record(Text(s));
        while (list.Cursor() > c.cursor) list.StepBack();
        // The mode and cursor in the message identify the failing row of the table.
        EXPECT_EQ(list.CanUndo(), c.canUndo) << c.mode << "/" << c.cursor;
        EXPECT_EQ(list.CanRedo(), c.canRedo) << c.mode << "/" << c.cursor;
    }
}

// A view stand-in: 8 x 6 pixel planes (4 x 3 cells) that records the notifications it gets.
class FakeView : public ZImageHistoryOwner {
public:
    // planes is declared before history, so it is built first, but it is only filled here.
    // UpdateSnapshot runs after Create so the snapshot holds the blank 8 x 6 picture that
    // RecordBeforeFromSnapshot later copies from.
    FakeView() : history(*this) {
        planes.Create(8, 6, 0xFFFFFF);
        history.UpdateSnapshot();
    }
    ZPlaneSet& HistoryPlanes() override { return planes; }
    // WholePictureItemRestoresTheSize sets this to 1 before recording and expects 1 back through
    // OnPlanesRestored on undo.
    int32_t HistoryBeadParity() const override { return parity; }
    // Keeps the last parity handed back and counts only the restores that changed the picture's
    // size.
    void OnPlanesRestored(int32_t p, bool sizeChanged) override {
        restoredParity = p;
        sizeChanges += sizeChanged ? 1 : 0;
    }
    // A replace-all item swaps in its whole shape list; any other mode appends the item's shapes
    // to the current ones.
    void RestoreShapes(const ZShapeSetUndoItem& item) override {
        if (item.Mode() == ZShapeSetUndoItem::kReplaceAll)
            shapes = item.Shapes();
        else
            shapes.insert(shapes.end(), item.Shapes().begin(), item.Shapes().end());
    }
    // Codes are kept in arrival order, so the tests can check both which notifications came and in
    // what sequence.
    void HistoryNotify(uint16_t code) override { notes.push_back(code); }

    // One recorded change: the cell (c, r) takes the colour and index in all its quarters.
    void Paint(int32_t c, int32_t r, ZColour colour, uint8_t index, bool join = false,
               const char* label = "Draw Pixel") {
        // ZRect edges are inclusive, so cell (c, r) is the 2 x 2 pixel block starting at (2c, 2r).
        // For example, cell (1, 1) is {2, 2, 3, 3}.
        const ZRect cell{2 * c, 2 * r, 2 * c + 1, 2 * r + 1};
        // Join and label are set before RecordBefore so that the recorded pair carries them.
        // RecordAfter then clears the join and moves the label, as
        // RecordAfterMovesTheLabelAndClearsTheJoin shows.
        history.SetJoin(join);
        history.SetLabel(label);
        // An ASSERT in a void function only returns from Paint, so the failure shows up in the
        // calling test.
        ASSERT_TRUE(history.RecordBefore(cell));
        for (int y = cell.top; y <= cell.bottom; ++y)
            for (int x = cell.left; x <= cell.right; ++x) {
                planes.Image().SetRaw(x, y, colour);
                planes.Attr1().SetRaw(x, y, index);
                // The third plane gets 4 in every painted pixel, so a restore must bring back all
                // three planes, not just the colour.
                planes.Attr2().SetRaw(x, y, 4);
            }
        ASSERT_TRUE(history.RecordAfter(cell));
        // Refreshing the snapshot after each change keeps it equal to the planes for the next
        // RecordBeforeFromSnapshot.
        history.UpdateSnapshot();
    }

    ZPlaneSet planes;
    ZImageHistory history;
    int32_t parity = 0;
    // -1 means no restore has been reported yet.
    int32_t restoredParity = -1;
    int sizeChanges = 0;
    std::vector<uint8_t> shapes;
    std::vector<uint16_t> notes;
};

// Used to keep copies of the planes at chosen moments, which the tests later compare against with
// SamePlanes.
ZPlaneSet Copy(const ZPlaneSet& p) {
    ZPlaneSet c;
    c.CopyFrom(p);
    return c;
}

TEST(ZImageHistory, UndoAndRedoRestoreThePlanesByteExactly) {
    FakeView view;
    const ZPlaneSet blank = Copy(view.planes);
    view.Paint(1, 1, 0x0000FF, 3);
    const ZPlaneSet one = Copy(view.planes);
    view.Paint(2, 1, 0x00FF00, 4);
    const ZPlaneSet two = Copy(view.planes);

    ASSERT_TRUE(view.history.UndoStep());
    EXPECT_TRUE(SamePlanes(view.planes, one));
    ASSERT_TRUE(view.history.UndoStep());
    EXPECT_TRUE(SamePlanes(view.planes, blank));
    // Once back at the blank picture there is nothing left to undo, so the call reports false and
    // leaves the planes untouched.
    EXPECT_FALSE(view.history.UndoStep());
    ASSERT_TRUE(view.history.RedoStep());
    EXPECT_TRUE(SamePlanes(view.planes, one));
    ASSERT_TRUE(view.history.RedoStep());
    EXPECT_TRUE(SamePlanes(view.planes, two));
    EXPECT_FALSE(view.history.RedoStep());
}

TEST(ZImageHistory, TwentySixStepsKeepTwentyFive) {
    FakeView view;
    // 26 strokes over 12 cells. Strokes 0, 12 and 24 all paint cell (0, 0), with colours 1, 13 and
    // 25. Undoing the 25 kept steps reverts strokes 25 down to 1, so cell (0, 0) is left with
    // stroke 0's colour 1.
    for (int i = 0; i < 26; ++i) view.Paint(i % 4, i / 4 % 3, ZColour(i + 1), uint8_t(i + 1));
    int undone = 0;
    while (view.history.UndoStep()) ++undone;
    EXPECT_EQ(undone, 25);
    // The first stroke stays: its before state is gone.
    EXPECT_EQ(view.planes.Image().GetRaw(0, 0), 1u);
    // The index plane is left at stroke 0's value too, so the first stroke stays whole in every
    // plane.
    EXPECT_EQ(view.planes.Attr1().GetRaw(0, 0), 1u);
}

// The second and third strokes are joined, so one undo reverts both and one redo brings both back.
TEST(ZImageHistory, JoinedStepsGoTogether) {
    FakeView view;
    const ZPlaneSet blank = Copy(view.planes);
    view.Paint(0, 0, 0x111111, 1);
    const ZPlaneSet afterFirst = Copy(view.planes);
    view.Paint(1, 0, 0x222222, 2, true);  // source of a move ...
    view.Paint(3, 2, 0x333333, 3);        // ... and its drop
    ASSERT_TRUE(view.history.UndoStep());
    EXPECT_TRUE(SamePlanes(view.planes, afterFirst));
    ASSERT_TRUE(view.history.UndoStep());
    EXPECT_TRUE(SamePlanes(view.planes, blank));
    ASSERT_TRUE(view.history.RedoStep());
    EXPECT_TRUE(SamePlanes(view.planes, afterFirst));
    ASSERT_TRUE(view.history.RedoStep());
    // Cell (1, 0) starts at pixel (2, 0) and cell (3, 2) at pixel (6, 4). Both painted together by
    // the single redo.
    EXPECT_EQ(view.planes.Image().GetRaw(2, 0), 0x222222u);
    EXPECT_EQ(view.planes.Image().GetRaw(6, 4), 0x333333u);
}

// After two undos only the first stroke is active. The new stroke drops the two redoable ones,
// leaving two steps.
TEST(ZImageHistory, NewStepDropsRedo) {
    FakeView view;
    view.Paint(0, 0, 1, 1);
    view.Paint(1, 0, 2, 2);
    view.Paint(2, 0, 3, 3);
    view.history.UndoStep();
    view.history.UndoStep();
    EXPECT_TRUE(view.history.CanRedo());
    view.notes.clear();
    view.Paint(3, 0, 4, 4);
    EXPECT_FALSE(view.history.CanRedo());
    EXPECT_EQ(view.history.Steps().Count(), 2);
    // Recording sends exactly these two codes and no others, which is why the notes are cleared
    // just before the stroke.
    EXPECT_EQ(view.notes, (std::vector<uint16_t>{kNotifyCanUndo, kNotifyCannotRedo}));
}

// Undo reports the undo state first and then the redo state; redo reports them the other way
// round.
TEST(ZImageHistory, NotifiesUndoAndRedoStates) {
    FakeView view;
    view.Paint(0, 0, 1, 1);
    view.notes.clear();
    view.history.UndoStep();
    EXPECT_EQ(view.notes, (std::vector<uint16_t>{kNotifyCannotUndo, kNotifyCanRedo}));
    view.notes.clear();
    view.history.RedoStep();
    EXPECT_EQ(view.notes, (std::vector<uint16_t>{kNotifyCannotRedo, kNotifyCanUndo}));
}

TEST(ZImageHistory, RecordAfterMovesTheLabelAndClearsTheJoin) {
    FakeView view;
    // Painting with join on checks that recording the after state resets the pending join and
    // empties the current label once it has been moved into LastLabel.
    view.Paint(0, 0, 1, 1, true);
    EXPECT_EQ(view.history.LastLabel(), "Draw Pixel");
    EXPECT_TRUE(view.history.Label().empty());
    EXPECT_FALSE(view.history.PendingJoin());
}

TEST(ZImageHistory, WholePictureItemRestoresTheSize) {
    FakeView view;
    view.Paint(1, 1, 0x0000FF, 3);
    const ZPlaneSet before = Copy(view.planes);
    // The parity is 1 when the whole-picture pair is recorded and is expected back on undo.
    view.parity = 1;
    ASSERT_TRUE(view.history.RecordBeforeWhole());
    ZPlaneSet cropped;
    // The inclusive rectangle {2, 2, 5, 3} gives 4 x 2 planes, so undo must restore the 8 x 6 size
    // and report one size change.
    ASSERT_TRUE(CopyPlanesRect(view.planes, ZRect{2, 2, 5, 3}, cropped));
    view.planes.CopyFrom(cropped);
    ASSERT_TRUE(view.history.RecordAfterWhole());
    ASSERT_TRUE(view.history.UndoStep());
    EXPECT_TRUE(SamePlanes(view.planes, before));
    EXPECT_EQ(view.sizeChanges, 1);
    EXPECT_EQ(view.restoredParity, 1);
    ASSERT_TRUE(view.history.RedoStep());
    EXPECT_EQ(view.planes.Width(), 4);
    EXPECT_EQ(view.planes.Height(), 2);
}

// The planes change before any record is taken. RecordBeforeFromSnapshot copies the before state
// from the snapshot made in the constructor, so undo returns to the blank picture even though (3,
// 3) was already changed.
TEST(ZImageHistory, BeforeFromSnapshotTakesThePictureBeforeTheStroke) {
    FakeView view;
    const ZPlaneSet blank = Copy(view.planes);
    view.planes.Image().SetRaw(3, 3, 0x123456);  // a freehand stroke changes the planes first
    ASSERT_TRUE(view.history.RecordBeforeFromSnapshot(ZRect{2, 2, 3, 3}));
    ASSERT_TRUE(view.history.RecordAfter(ZRect{2, 2, 3, 3}));
    view.history.UndoStep();
    EXPECT_TRUE(SamePlanes(view.planes, blank));
}

// A rectangle that lies wholly outside the 8 x 6 planes makes both calls fail and adds no step.
TEST(ZImageHistory, RectangleOutsideThePictureRecordsNothing) {
    FakeView view;
    EXPECT_FALSE(view.history.RecordBefore(ZRect{100, 100, 120, 120}));
    EXPECT_FALSE(view.history.RecordAfter(ZRect{100, 100, 120, 120}));
    EXPECT_EQ(view.history.Steps().Count(), 0);
}

TEST(ZImageHistory, AbandonedRecordBeforeKeepsTheListsPaired) {
    FakeView view;
    view.Paint(0, 0, 1, 1);
    // A before state with no matching after state. The next Paint still yields just one more step,
    // and its undo reverts only cell (1, 0), so the stray before state is not paired with the
    // later after state.
    ASSERT_TRUE(view.history.RecordBefore(ZRect{0, 0, 1, 1}));  // change abandoned: no record after
    view.Paint(1, 0, 2, 2);
    EXPECT_EQ(view.history.Steps().Count(), 2);
    view.history.UndoStep();
    EXPECT_EQ(view.planes.Image().GetRaw(2, 0), 0xFFFFFFu);
    EXPECT_EQ(view.planes.Image().GetRaw(0, 0), 1u);
}

TEST(ZImageHistory, ShapesReplaceOrAppend) {
    FakeView view;
    view.shapes = {1, 2};
    // The before item holds the full list {1, 2}, and the after item holds only the appended {3}.
    // Undo therefore replaces the list, while redo appends to it.
    ASSERT_TRUE(view.history.RecordShapesBefore(view.shapes, false));
    view.shapes.push_back(3);
    ASSERT_TRUE(view.history.RecordShapesAfter({3}, ZShapeSetUndoItem::kAppend, 2, false));
    view.history.UndoStep();
    EXPECT_EQ(view.shapes, (std::vector<uint8_t>{1, 2}));
    view.history.RedoStep();
    EXPECT_EQ(view.shapes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ZImageHistory, DisabledRecordsNothing) {
    FakeView view;
    // While disabled, recording fails and there is no step to undo.
    view.history.SetEnabled(false);
    EXPECT_FALSE(view.history.RecordBefore(ZRect{0, 0, 1, 1}));
    EXPECT_FALSE(view.history.UndoStep());
}

// With undo off the snapshot is left empty, even across UpdateSnapshot. Turning undo on takes a
// snapshot of the planes as they are then, including the pixel at (3, 3) set while off.
TEST(ZImageHistory, UndoOffKeepsNoSnapshotAndUndoOnTakesAFreshOne) {
    FakeView view;
    view.history.SetEnabled(false);
    EXPECT_FALSE(view.history.Snapshot().HasPixels());
    view.planes.Image().SetRaw(3, 3, 0x123456);
    view.history.UpdateSnapshot();  // a change while undo is off
    EXPECT_FALSE(view.history.Snapshot().HasPixels());

    view.history.SetEnabled(true);
    EXPECT_TRUE(SamePlanes(view.history.Snapshot(), view.planes));
    // A stroke after undo came back is undone to the picture of that moment.
    const ZPlaneSet before = Copy(view.planes);
    view.planes.Image().SetRaw(4, 4, 0x654321);
    ASSERT_TRUE(view.history.RecordBeforeFromSnapshot(ZRect{4, 4, 5, 5}));
    ASSERT_TRUE(view.history.RecordAfter(ZRect{4, 4, 5, 5}));
    view.history.UndoStep();
    EXPECT_TRUE(SamePlanes(view.planes, before));
}

// An owner of large planes that only hands them to the history.
class PlanesOwner : public ZImageHistoryOwner {
public:
    // Holds a reference only, so the planes must outlive the owner and its history. Parity is
    // always 0 and the callbacks ignore what they get.
    explicit PlanesOwner(ZPlaneSet& p) : planes(p) {}
    ZPlaneSet& HistoryPlanes() override { return planes; }
    int32_t HistoryBeadParity() const override { return 0; }
    void OnPlanesRestored(int32_t, bool) override {}
    void RestoreShapes(const ZShapeSetUndoItem&) override {}
    void HistoryNotify(uint16_t) override {}
    ZPlaneSet& planes;
};

// 100 pairs on a 1000 x 1000 picture, with 25 steps kept, give 50 stored items. Each 20 x 20 copy
// is 20 rows of 60 colour bytes (3 a pixel) plus two 400-byte planes, 2000 bytes in all. So the
// total must be at least 100000 and below 50 x 3024.
TEST(ZImageHistory, MemoryStaysWithin25ChangedRectanglesEachWay) {
    ZPlaneSet big;
    ASSERT_TRUE(big.Create(1000, 1000, 0xFFFFFF));
    PlanesOwner owner(big);
    ZImageHistory history(owner);
    const ZRect rect{10, 10, 29, 29};  // 20 x 20 pixels
    for (int i = 0; i < 100; ++i) {
        history.RecordBefore(rect);
        // A new value each round makes the whole rectangle differ from the previous step, so these
        // pairs hold full copies rather than tiles, as
        // AChangeOverMostOfItsRectangleKeepsTheWholeCopies also expects.
        FillPlanesRect(big, rect, ZColour(i + 1), uint8_t(i + 1), 0);  // every pixel of it changes
        history.RecordAfter(rect);
    }
    EXPECT_EQ(history.Steps().Count(), 25);
    // A 20 x 20 copy is 20 * 60 + 2 * 20 * 20 bytes of pixels plus a little bookkeeping.
    const size_t perItem = 20 * 60 + 2 * 20 * 20;
    EXPECT_GE(history.ByteSize(), 50 * perItem);
    EXPECT_LT(history.ByteSize(), 50 * (perItem + 1024));
}

// A change spread thinly over a large rectangle (a colour replaced all over the chart): the pair
// keeps only the tiles the change touched, and undo and redo still give the planes back exactly.
TEST(ZImageHistory, ScatteredChangesInALargeRectangleKeepOnlyTheirTiles) {
    ZPlaneSet big;
    ASSERT_TRUE(big.Create(1000, 1000, 0xFFFFFF));
    PlanesOwner owner(big);
    ZImageHistory history(owner);
    const ZRect whole{0, 0, 999, 999};
    // Three cells: two in neighbouring tiles of the first tile row, one in the corner tile.
    constexpr int32_t kTile = ZPlaneUndoItem::kTileSide;
    // The first cell lies in tile column 0 and the second at x = kTile + 4 in tile column 1, both
    // in tile row 0. The third sits in the bottom-right corner tile.
    const ZRect cells[] = {{2, 2, 3, 3}, {kTile + 4, 6, kTile + 5, 7}, {998, 998, 999, 999}};
    const ZPlaneSet before = Copy(big);
    ASSERT_TRUE(history.RecordBefore(whole));
    for (const ZRect& cell : cells) FillPlanesRect(big, cell, 0x0000FF, 7, 1);
    ASSERT_TRUE(history.RecordAfter(whole));
    const ZPlaneSet after = Copy(big);

    const auto& beforeItem = static_cast<const ZPlaneUndoItem&>(*history.LastBefore());
    const auto& afterItem = static_cast<const ZPlaneUndoItem&>(*history.LastAfter());
    EXPECT_TRUE(beforeItem.HoldsTiles());
    EXPECT_EQ(beforeItem.PieceCount(), 2u);  // the two neighbouring tiles as one piece, the corner tile
    EXPECT_EQ(afterItem.PieceCount(), 2u);
    // Two whole tiles and the corner tile, which the picture's edge cuts to 1000 % kTile pixels
    // square; 5 bytes a pixel (colour, index, kind), each way.
    const size_t corner = 1000 % kTile;
    // Both the before and the after item hold these tiles, hence two times tileBytes, with up to
    // 4096 bytes allowed for bookkeeping.
    const size_t tileBytes = (2 * kTile * kTile + corner * corner) * 5;
    EXPECT_GE(history.ByteSize(), 2 * tileBytes);
    EXPECT_LT(history.ByteSize(), 2 * tileBytes + 4096);

    // Undo, redo and a second undo check that the tile pieces can be put back repeatedly in either
    // direction.
    ASSERT_TRUE(history.UndoStep());
    EXPECT_TRUE(SamePlanes(big, before));
    ASSERT_TRUE(history.RedoStep());
    EXPECT_TRUE(SamePlanes(big, after));
    ASSERT_TRUE(history.UndoStep());
    EXPECT_TRUE(SamePlanes(big, before));
}

TEST(ZImageHistory, AChangeOverMostOfItsRectangleKeepsTheWholeCopies) {
    FakeView view;
    view.history.SetLabel("Img_BoxFill");
    const ZRect all{0, 0, 7, 5};
    ASSERT_TRUE(view.history.RecordBefore(all));
    // The fill covers every pixel of the inclusive rectangle {0, 0, 7, 5}, so the after item keeps
    // whole copies.
    FillPlanesRect(view.planes, all, 0x00FF00, 2, 0);
    ASSERT_TRUE(view.history.RecordAfter(all));
    EXPECT_FALSE(static_cast<const ZPlaneUndoItem&>(*view.history.LastAfter()).HoldsTiles());
    // And a change that changed nothing holds nothing.
    ASSERT_TRUE(view.history.RecordBefore(all));
    ASSERT_TRUE(view.history.RecordAfter(all));
    const auto& empty = static_cast<const ZPlaneUndoItem&>(*view.history.LastAfter());
    EXPECT_TRUE(empty.HoldsTiles());
    EXPECT_EQ(empty.PieceCount(), 0u);
    // The empty pair still counts as a step. The first undo applies zero pieces, and only the
    // second brings back the white picture.
    ASSERT_TRUE(view.history.UndoStep());
    ASSERT_TRUE(view.history.UndoStep());
    EXPECT_EQ(view.planes.Image().GetRaw(3, 3), 0xFFFFFFu);
}

// A watched colour list for the chart's history: its rows and how often it caught up.
class Rows : public ZUndoSubject<ZThreadTableState> {
public:
    // The first part of the state is left empty; only the rows are saved and restored.
    ZThreadTableState UndoState() const override { return ZThreadTableState{{}, rows}; }
    void RestoreUndoState(const ZThreadTableState& state) override { rows = state.rows; }
    // Counts refreshes, which the test uses to see that only undos and redos that moved call this.
    void RefreshAfterUndo() override { ++refreshes; }
    // Each new row gets code "310", an empty mark and its one-based position as a number.
    void Add(ZColour colour) { rows.push_back(ZColourListRow::ForThread(colour, ZMark{}, "310", int32_t(rows.size()) + 1)); }
    std::vector<ZColour> Colours() const {
        std::vector<ZColour> out;
        for (const ZColourListRow& row : rows) out.push_back(row.colour);
        return out;
    }
    std::vector<ZColourListRow> rows;
    int refreshes = 0;
};

// Reset with no rows makes the empty list the base state. Two undos reach it and a third does not
// move. Only the two successful undos and two successful redos refresh, giving 4.
TEST(ZChartHistory, ColourTableStatesStepBackToTheBaseAndNoFurther) {
    Rows rows;
    ZChartHistory history;
    history.SetThreadTable(&rows);
    history.Reset();
    rows.Add(0x0000FF);
    ASSERT_TRUE(history.RecordColourList("SetClor", false));
    rows.Add(0x00FF00);
    ASSERT_TRUE(history.RecordColourList("SetClor", false));
    EXPECT_TRUE(history.Undo().threadTable);
    EXPECT_EQ(rows.Colours(), (std::vector<ZColour>{0x0000FF}));
    EXPECT_TRUE(history.Undo().threadTable);
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_FALSE(history.Undo().moved);
    EXPECT_TRUE(history.Redo().moved);
    EXPECT_TRUE(history.Redo().moved);
    EXPECT_EQ(rows.Colours(), (std::vector<ZColour>{0x0000FF, 0x00FF00}));
    EXPECT_FALSE(history.Redo().moved);
    EXPECT_EQ(rows.refreshes, 4);
    // Step 1 is the first colour-list record, and its change holds a before item of the
    // thread-table type.
    ASSERT_NE(history.At(1), nullptr);
    ASSERT_EQ(history.At(1)->Changes().size(), 1u);
    EXPECT_EQ(history.At(1)->Changes()[0].before->Type(), kVarItemThreadTable);
}

// A real ZThreadTable here. While disabled neither record call stores anything; once enabled the
// same table change is recorded as step 1.
TEST(ZChartHistory, DisabledHistoryRecordsNoColourTableState) {
    ZThreadTable threads;
    ZChartHistory history;
    history.SetThreadTable(&threads);
    history.Reset();
    history.SetEnabled(false);
    threads.Slots().Assign(0x0000FF);
    EXPECT_FALSE(history.RecordMarkTable("SetClor", false));
    EXPECT_FALSE(history.RecordColourList("SetClor", false));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Count(), 0);
    history.SetEnabled(true);
    ASSERT_TRUE(history.RecordMarkTable("SetClor", false));
    EXPECT_EQ(history.At(1)->Changes()[0].before->Type(), kVarItemThreadTable);
}

// The chart's history with the view recording into it and a colour table of its own.
struct Histories {
    // The thread table is set before Reset so that the base state includes it. AttachTo makes the
    // view's picture steps land in the same chart history as the table steps.
    Histories() {
        steps.SetThreadTable(&threads);
        steps.Reset();
        view.history.AttachTo(&steps);
    }
    // A colour change as the colour operations record it: mark table, colour list, picture.
    void SetColour(int value) {
        const int index = marks.Assign(ZColour(value));
        // Join is on for the mark-table and colour-list records, so they stay open until the
        // unjoined paint closes the group. A single undo then reverts all three.
        steps.RecordMarkTable("SetClor", true);
        colours.AddRow(ZColourListRow::ForThread(ZColour(value), marks.MarkOf(index), "310", colours.Counter()), false);
        steps.RecordColourList("SetClor", true);
        // Value 5 paints cell (1, 0), starting at pixel (2, 0), which ColourChangeIsUndone checks
        // after redo.
        view.Paint(value % 4, 0, ZColour(value), uint8_t(value), false, "VColReplace");
    }
    // Row 2, with join off and the default label, so each pencil stroke is a step of its own. Cell
    // c starts at pixel (2c, 4).
    void Pencil(int c, ZColour colour) { view.Paint(c, 2, colour, 9); }
    bool Undo() { return view.history.UndoStep(); }
    bool Redo() { return view.history.RedoStep(); }

    FakeView view;
    ZThreadTable threads;
    // Both references point into threads, which is declared before them, so they are bound only
    // after the table exists.
    ZMarkTable& marks = threads.Slots();
    ZColourList& colours = threads.List();
    ZChartHistory steps;
};

TEST(ZChartHistorySteps, ColourChangeIsUndoneAcrossTableAndPictureInOneCommand) {
    Histories h;
    const ZPlaneSet blank = Copy(h.view.planes);
    h.SetColour(5);
    // The current label is the one of the step's last item, the paint, not the table records
    // before it.
    EXPECT_EQ(h.steps.CurrentLabel(), "VColReplace");
    ASSERT_TRUE(h.Undo());
    EXPECT_EQ(h.marks.CountInUse(), 0);
    EXPECT_EQ(h.colours.Count(), 0);
    EXPECT_TRUE(SamePlanes(h.view.planes, blank));
    EXPECT_FALSE(h.steps.CanUndo());
    EXPECT_EQ(h.steps.CurrentLabel(), "");
    ASSERT_TRUE(h.Redo());
    EXPECT_EQ(h.marks.Find(5), 1);
    ASSERT_EQ(h.colours.Count(), 1);
    EXPECT_EQ(h.colours.Row(0).colour, ZColour(5));
    EXPECT_EQ(h.view.planes.Image().GetRaw(2, 0), 5u);
    EXPECT_FALSE(h.steps.CanRedo());
    // The flags show that the redo restored both the picture and the colour table but no shapes.
    const ZHistoryRestored& restored = h.view.history.LastRestored();
    EXPECT_TRUE(restored.planes && restored.threadTable);
    EXPECT_FALSE(restored.shapes);
}

// The first pencil stroke paints pixel (0, 4), the colour change paints cell (1, 0), and the
// second stroke paints pixel (2, 4). Each undo reverts exactly one of these, newest first.
TEST(ZChartHistorySteps, UndoWalksTheStepsInReverseOrder) {
    Histories h;
    h.Pencil(0, 0x10);
    h.SetColour(1);
    h.Pencil(1, 0x20);
    EXPECT_EQ(h.steps.CurrentLabel(), "Draw Pixel");
    h.Undo();  // second pencil stroke only
    EXPECT_EQ(h.view.planes.Image().GetRaw(2, 4), 0xFFFFFFu);
    EXPECT_EQ(h.colours.Count(), 1);
    h.Undo();  // the colour change
    EXPECT_EQ(h.colours.Count(), 0);
    EXPECT_EQ(h.view.planes.Image().GetRaw(0, 4), 0x10u);
    h.Undo();  // the first stroke
    EXPECT_EQ(h.view.planes.Image().GetRaw(0, 4), 0xFFFFFFu);
    EXPECT_FALSE(h.Undo());
}

// Two undos leave one active step, and the new stroke cuts the two redoable ones, so two steps
// remain.
TEST(ZChartHistorySteps, DrawingAfterTwoUndosDisablesRedo) {
    Histories h;
    h.Pencil(0, 1);
    h.Pencil(1, 2);
    h.Pencil(2, 3);
    h.Undo();
    h.Undo();
    EXPECT_TRUE(h.steps.CanRedo());
    h.Pencil(3, 4);
    EXPECT_FALSE(h.steps.CanRedo());
    EXPECT_FALSE(h.Redo());
    EXPECT_EQ(h.steps.Count(), 2);
}

TEST(ZChartHistorySteps, TwentySixStrokesLeaveTwentyFiveUndos) {
    Histories h;
    // Each stroke is its own step; only the newest 25 of the 26 can be undone.
    for (int i = 0; i < 26; ++i) h.Pencil(i % 4, ZColour(100 + i));
    int undone = 0;
    while (h.Undo()) ++undone;
    EXPECT_EQ(undone, 25);
    EXPECT_FALSE(h.steps.CanUndo());
}

// Twenty two-item groups make 40 items. Twelve whole groups fill 24 places, and a thirteenth would
// make 26, over 25, so exactly 12 undos and 12 redos are possible. The last redo leaves colour 19
// in cell (0, 0).
TEST(ZChartHistorySteps, OnlyWholeGroupsStayAndNoneIsReplayedHalf) {
    Histories h;
    // Joined picture steps of two items each: the history keeps whole groups only.
    for (int i = 0; i < 20; ++i) {
        h.view.Paint(0, 0, ZColour(i), 1, true);
        h.view.Paint(1, 0, ZColour(i), 1, false, "Area Moved");
    }
    int undone = 0;
    while (h.Undo()) ++undone;
    EXPECT_EQ(undone, 12);
    EXPECT_FALSE(h.steps.CanUndo());
    int redone = 0;
    while (h.Redo()) ++redone;
    EXPECT_EQ(redone, 12);
    EXPECT_EQ(h.view.planes.Image().GetRaw(0, 0), 19u);
    EXPECT_EQ(h.steps.CurrentLabel(), "Area Moved");
}

// Undoing adds no step, so the single stroke can still be redone.
TEST(ZChartHistorySteps, UndoRecordsNothing) {
    Histories h;
    h.Pencil(0, 1);
    ASSERT_TRUE(h.Undo());
    EXPECT_EQ(h.steps.Count(), 1);
    EXPECT_TRUE(h.steps.CanRedo());
}

}  // namespace

// The Edit menu names undo steps in words of the interface language, never by the history keys.
TEST(ZUndoNames, StepsAreNamedInWords) {
    // Each row gives a history label and the Edit menu text expected for it in both languages.
    struct Case {
        const char* label;
        const char* english;
        const char* japanese;
    };
    // The empty label gives the plain command. A label the table does not know, like
    // "IMG:Something new", is shown as its text after the prefix.
    const Case cases[] = {
        {"", "Undo", "元に戻す"},
        {"IMG:DrawLine", "Undo Draw line", "元に戻す（線を引く）"},
        {"IMG:Draw Pixel", "Undo Draw", "元に戻す（描画）"},
        {"IMG:ColReplace", "Undo Change colour", "元に戻す（色の変更）"},
        {"CLT:SetClor", "Undo Add colour", "元に戻す（色の追加）"},
        {"IMG:Crop", "Undo Chart size", "元に戻す（図案の大きさ）"},
        {"IMG:Img Cleared", "Undo Clear all", "元に戻す（全てを消去）"},
        {"IMG:Something new", "Undo Something new", "元に戻す（Something new）"},
    };
    // The label in the failure message names the row that failed.
    for (const Case& c : cases) {
        EXPECT_EQ(UndoMenuText(c.label, kLangEnglish), c.english) << c.label;
        EXPECT_EQ(UndoMenuText(c.label, kLangJapanese), c.japanese) << c.label;
    }
}
