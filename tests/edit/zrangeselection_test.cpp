// The range selection's floating area on its own, over a small picture: lifting, dragging,
// copying, putting down, dropping and turning, with the steps they leave in the history.
#include "edit/zrangeselection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/zplaneops.h"

namespace {

constexpr ZColour kSheet = 0xFFFFFF;
constexpr ZColour kRed = 0x0000FF;
// Each cell is kUnit x kUnit pixels, so cell (c, r) starts at pixel (2c, 2r).
constexpr int32_t kUnit = 2;

// A picture of 6 x 4 cells (12 x 8 pixels) with its rectangle, state and history.
class Bench : public ZRangeSelectionHost, public ZImageHistoryOwner {
public:
    // The snapshot is taken of the blank sheet, so the first history step is measured against it.
    Bench() : history(*this) {
        picture.Create(12, 8, kSheet);
        history.UpdateSnapshot();
    }
    // The cell (c, r) red with colour index 1.
    void Stitch(int c, int r) { FillPlanesRect(picture, CellRect(c, r), kRed, 1, 0); }
    // Both corners are inclusive pixels: cell (1, 1) is {2, 2, 3, 3}.
    static ZRect CellRect(int c, int r) { return ZRect{kUnit * c, kUnit * r, kUnit * c + 1, kUnit * r + 1}; }
    // Only the cell's top-left pixel is read.
    ZColour At(int c, int r) const { return picture.Image().GetColour(kUnit * c, kUnit * r); }
    void Select(const ZRect& r) { selection.Select(r); }

    // ZRangeSelectionHost
    ZPlaneSet& RangePicture() override { return picture; }
    const ZPlaneSet& RangePicture() const override { return picture; }
    ZPlaneSet& RangeFloatingPlanes() override { return floating; }
    ZDIB& RangeFloatingMask() override { return mask; }
    const ZPlaneSet& RangeFloatingPlanes() const override { return floating; }
    const ZDIB& RangeFloatingMask() const override { return mask; }
    ZRectSelection& RangeSelection() override { return selection; }
    const ZRectSelection& RangeSelection() const override { return selection; }
    // Ending the range leaves the selection in state 0 with no rectangle.
    void EndRange() override { selection.Clear(); }
    ZImageHistory& RangeHistory() override { return history; }
    ZColour RangeSheet() const override { return kSheet; }
    // Cleared pixels get the sheet colour and both indexes 0, which is why a lifted source reads
    // as kSheet.
    ZQuarter RangeEraseValue() const override { return ZQuarter{kSheet, 0, 0}; }
    // Mode 0 adds no bead edge strips to a lifted mask, so every non-sheet pixel is carried.
    ZBeadGrid RangeGrid() const override { return ZBeadGrid{0, 0, kUnit}; }
    void RangeRepaint() override { ++repaints; }
    void RangeModified() override { ++modified; }
    // Each reported change refreshes the snapshot so the next step starts from here, and logs
    // whether the change went into the history.
    void RangeChanged(bool recorded) override {
        history.UpdateSnapshot();
        changes.push_back(recorded);
    }

    // ZImageHistoryOwner
    ZPlaneSet& HistoryPlanes() override { return picture; }
    int32_t HistoryBeadParity() const override { return 0; }
    void OnPlanesRestored(int32_t, bool) override {}
    void RestoreShapes(const ZShapeSetUndoItem&) override {}
    void HistoryNotify(uint16_t) override {}

    ZPlaneSet picture;
    ZPlaneSet floating;
    ZDIB mask;
    ZRectSelection selection;
    ZImageHistory history;
    int repaints = 0;
    int modified = 0;
    std::vector<bool> changes;
};

// Presses in cell (c0, r0), drags to (c1, r1) and releases.
void DragCells(ZRangeSelection& range, int c0, int r0, int c1, int r1, bool copy) {
    // Press returns true only when it lands inside a selected or floating area; otherwise the
    // picture handles the press.
    ASSERT_TRUE(range.Press(ZPoint{kUnit * c0, kUnit * r0}, kUnit));
    // 12 and 8 are the picture's pixel width and height, used to keep part of the area on the
    // picture.
    ASSERT_TRUE(range.Drag(ZPoint{kUnit * c1, kUnit * r1}, copy, kUnit, 12, 8));
    ASSERT_TRUE(range.Release());
}

TEST(ZRangeSelection, DraggingMovesTheAreaAndOneUndoPutsItBack) {
    Bench bench;
    ZRangeSelection range(bench);
    bench.Stitch(1, 1);
    bench.Select(Bench::CellRect(1, 1));
    DragCells(range, 1, 1, 3, 2, false);
    // After a release that moved, the area is floating in state 4.
    EXPECT_EQ(bench.selection.State(), 4);
    EXPECT_TRUE(range.Floating());
    EXPECT_EQ(range.Carried(), ZCarriedMode::kMove);
    // A shift of (2, 1) cells is (4, 2) pixels, so {2, 2, 3, 3} becomes {6, 4, 7, 5}.
    EXPECT_EQ(bench.selection.Rect(), Bench::CellRect(3, 2));
    EXPECT_EQ(bench.At(1, 1), kSheet);  // the source was cleared when the area was lifted
    // Lifting the area counts as exactly one modification.
    EXPECT_EQ(bench.modified, 1);

    ASSERT_TRUE(range.PutDown());
    EXPECT_FALSE(range.Floating());
    EXPECT_EQ(bench.selection.State(), 0);
    EXPECT_EQ(bench.At(3, 2), kRed);
    // Only the putting down reports a change, and it is recorded.
    EXPECT_EQ(bench.changes, (std::vector<bool>{true}));
    EXPECT_EQ(bench.history.LastLabel(), kLabelAreaMoved);
    // The cleared source and the putting down are one step.
    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_EQ(bench.At(1, 1), kRed);
    EXPECT_EQ(bench.At(3, 2), kSheet);
    // Nothing earlier remains to undo.
    EXPECT_FALSE(bench.history.UndoStep());
}

TEST(ZRangeSelection, CtrlDragLeavesTheSourceAndCopies) {
    Bench bench;
    ZRangeSelection range(bench);
    bench.Stitch(0, 0);
    bench.Select(Bench::CellRect(0, 0));
    DragCells(range, 0, 0, 2, 0, true);
    EXPECT_EQ(range.Carried(), ZCarriedMode::kCopy);
    EXPECT_EQ(bench.At(0, 0), kRed);
    // A second Ctrl-drag of the floating area writes a copy where it was.
    DragCells(range, 2, 0, 4, 0, true);
    EXPECT_EQ(bench.At(2, 0), kRed);
    // End puts the floating copy down at (4, 0) and then ends the selection.
    range.End();
    EXPECT_EQ(bench.At(4, 0), kRed);
    EXPECT_EQ(bench.selection.State(), 0);
    EXPECT_EQ(bench.history.LastLabel(), kLabelAreaCopied);
}

TEST(ZRangeSelection, TheAreaKeepsOneCellOnThePicture) {
    Bench bench;
    ZRangeSelection range(bench);
    // Pixels 0..3 in each direction cover cells 0 and 1.
    bench.Select(ZRect{0, 0, 3, 3});  // 2 x 2 cells
    ASSERT_TRUE(range.Press(ZPoint{0, 0}, kUnit));
    ASSERT_TRUE(range.Drag(ZPoint{100, 100}, false, kUnit, 12, 8));
    // Dragged far down-right, the top-left stops at (10, 6), so only the last cell, pixels 10..11
    // by 6..7, stays on the 12 x 8 picture.
    EXPECT_EQ(bench.selection.Rect(), (ZRect{10, 6, 13, 9}));
    ASSERT_TRUE(range.Drag(ZPoint{-100, -100}, false, kUnit, 12, 8));
    // Dragged far up-left, only pixels 0..1 of each axis, the cell (0, 0), stay on the picture.
    EXPECT_EQ(bench.selection.Rect(), (ZRect{-2, -2, 1, 1}));
    // While the button is still down, the state is 3 rather than the 4 seen after a release.
    EXPECT_EQ(bench.selection.State(), 3);
}

TEST(ZRangeSelection, PressesOutsideOrWithoutAreaAreThePictureViews) {
    Bench bench;
    ZRangeSelection range(bench);
    EXPECT_FALSE(range.Press(ZPoint{2, 2}, kUnit));  // nothing selected: a new rectangle
    bench.Select(Bench::CellRect(0, 0));
    EXPECT_FALSE(range.Press(ZPoint{6, 6}, kUnit));  // outside a selected area
    // After a refused press, drag and release are refused as well.
    EXPECT_FALSE(range.Drag(ZPoint{8, 6}, false, kUnit, 12, 8));
    EXPECT_FALSE(range.Release());
    // A press inside that never moves changes nothing.
    EXPECT_TRUE(range.Press(ZPoint{1, 1}, kUnit));
    // (1, 1) and (0, 1) are in the same cell, so nothing is lifted and the state stays 2.
    EXPECT_TRUE(range.Drag(ZPoint{0, 1}, false, kUnit, 12, 8));
    EXPECT_TRUE(range.Release());
    EXPECT_EQ(bench.selection.State(), 2);
    EXPECT_FALSE(range.Floating());
}

TEST(ZRangeSelection, DroppingAMovedAreaClosesItsStep) {
    Bench bench;
    ZRangeSelection range(bench);
    bench.Stitch(2, 2);
    bench.Select(Bench::CellRect(2, 2));
    // Lifting in move mode clears the source at once.
    ASSERT_TRUE(range.Lift(ZCarriedMode::kMove));
    // The floating state that a release would leave is set by hand.
    bench.selection.SetState(4);
    // The floating pixels are dropped without being written back, under the given label.
    range.Discard(kLabelCut);
    EXPECT_EQ(bench.selection.State(), 0);
    EXPECT_FALSE(bench.floating.HasPixels());
    EXPECT_EQ(bench.At(2, 2), kSheet);
    EXPECT_EQ(bench.history.LastLabel(), kLabelCut);
    // A single undo restores the source, so the lift and the drop were one step.
    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_EQ(bench.At(2, 2), kRed);
}

TEST(ZRangeSelection, TurningLiftsAndFloatsAtTheSameTopLeft) {
    Bench bench;
    ZRangeSelection range(bench);
    bench.Stitch(1, 0);
    // The selection is 4 x 2 pixels.
    bench.Select(ZRect{0, 0, 3, 1});  // cells (0, 0) and (1, 0)
    ASSERT_TRUE(range.Transform(ZAreaTransform::kRotateRight90));
    EXPECT_EQ(bench.selection.State(), 4);
    // Turned right, 4 x 2 pixels become 2 x 4 with the top-left kept at (0, 0).
    EXPECT_EQ(bench.selection.Rect(), (ZRect{0, 0, 1, 3}));
    ASSERT_TRUE(range.PutDown());
    // The red cell (1, 0) turns into cell (0, 1).
    EXPECT_EQ(bench.At(0, 1), kRed);
    EXPECT_EQ(bench.At(1, 0), kSheet);
    // A single pixel does not turn.
    bench.Select(ZRect{0, 0, 0, 0});
    EXPECT_FALSE(range.Transform(ZAreaTransform::kRotate180));
}

TEST(ZRangeSelection, BlockOfASelectedAndOfAFloatingArea) {
    Bench bench;
    ZRangeSelection range(bench);
    bench.Stitch(0, 0);
    bench.Select(ZRect{0, 0, 3, 1});
    const std::vector<uint8_t> selected = range.Block();
    ASSERT_TRUE(range.Lift(ZCarriedMode::kCopy));
    bench.selection.SetState(4);
    // The floating area gives the same bytes as the selected area it was lifted from.
    EXPECT_EQ(range.Block(), selected);
    EXPECT_FALSE(selected.empty());
}

}  // namespace
