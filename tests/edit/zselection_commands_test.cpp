// Flips and turns, crop, clearing, clear all and the shape clipboard of the chart view.
#include <gtest/gtest.h>

#include <cstring>

#include "edit/zselection.h"
#include "zselection_fixture.h"

namespace {

// Cell (c, r) of the area gets colour 0x10 * (1 + c + 3 r), index 1 + c + 3 r, kind r + 1.
CellValues Numbered(int c, int r) {
    // Example: Numbered(2, 1) gives colour 0x60, index 6 and kind 2, so the six cells differ in
    // all three planes and a test can tell which source cell landed where.
    return CellValues{ZColour(0x10 * (1 + c + 3 * r)), uint32_t(1 + c + 3 * r), uint32_t(r + 1)};
}

// A 3 x 2 cell area at cells (4, 5) .. (6, 6), every cell different.
void PrepareArea(SelectionBench& b) {
    // Stitch writes the planes directly and refreshes the history snapshot, so these cells are the
    // starting picture and undo never goes back past them.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) b.Stitch(4 + c, 5 + r, Numbered(c, r));
    // The drag from cell (4, 5) to (6, 6) selects pixels {8, 10, 13, 13}, at two pixels a cell.
    b.Select(4, 5, 6, 6);
}

}  // namespace

TEST(ZSelectionTransform, FlipsAndTurnsOfA3x2Area) {
    // cellsW and cellsH give the size of the result in cells, which swaps for the quarter turns.
    struct Case {
        int command;
        int cellsW, cellsH;
        // Which source cell lands in target cell (x, y): listed for the target's top-left,
        // top-right and bottom-left cells.
        int topLeft[2], topRight[2], bottomLeft[2];
    };
    // Traced for the clockwise right turn: the 3 x 2 source becomes 2 x 3, its bottom-left (0, 1)
    // moves to the top-left, its top-left (0, 0) to the top-right, and its bottom-right (2, 1) to
    // the bottom-left.
    const Case cases[] = {
        {kCmdFlipVertical, 3, 2, {0, 1}, {2, 1}, {0, 0}},
        {kCmdFlipHorizontal, 3, 2, {2, 0}, {0, 0}, {2, 1}},
        {kCmdRotateRight90, 2, 3, {0, 1}, {0, 0}, {2, 1}},
        {kCmdRotate180, 3, 2, {2, 1}, {0, 1}, {2, 0}},
        {kCmdRotateLeft90, 2, 3, {2, 0}, {2, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SelectionBench b;
        PrepareArea(b);
        ASSERT_TRUE(b.view.TransformSelection(c.command)) << c.command;
        EXPECT_EQ(b.view.SelectionState(), 4);
        // The result keeps its top-left at pixel (8, 10); for the right turn the 2 x 3 result
        // spans {8, 10, 11, 15}.
        EXPECT_EQ(b.view.SelectionRect(), (ZRect{8, 10, 8 + 2 * c.cellsW - 1, 10 + 2 * c.cellsH - 1})) << c.command;
        EXPECT_TRUE(b.view.Modified());
        // The source was lifted as for a move.
        EXPECT_EQ(b.At(6, 5), b.Sheet()) << c.command;
        b.view.PutDownFloating();
        EXPECT_EQ(b.view.RecordedLabel(), "Area Moved");
        EXPECT_EQ(b.At(4, 5), Numbered(c.topLeft[0], c.topLeft[1])) << c.command;
        EXPECT_EQ(b.At(4 + c.cellsW - 1, 5), Numbered(c.topRight[0], c.topRight[1])) << c.command;
        EXPECT_EQ(b.At(4, 5 + c.cellsH - 1), Numbered(c.bottomLeft[0], c.bottomLeft[1])) << c.command;
        // One undo restores every source cell, so lifting and putting down form a single step.
        ASSERT_TRUE(b.view.UndoOneStep());
        for (int r = 0; r < 2; ++r)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(b.At(4 + x, 5 + r), Numbered(x, r)) << c.command;
        // Cell (4, 7) is the third row of a quarter-turned result, outside the source; undo
        // returns it to the sheet as well.
        EXPECT_EQ(b.At(4, 7), b.Sheet());
    }
}

TEST(ZSelectionTransform, QuartersTurnWithTheCell) {
    SelectionBench b;
    b.Select(0, 0, 0, 0);
    ASSERT_EQ(b.view.SelectionState(), 2);
    // One cell, a half cross in its top-left and bottom-right quarters.
    ZPlaneSet& planes = b.view.Planes();
    // Quarters are pixels: cell (0, 0) covers pixels (0, 0) .. (1, 1). SetRaw bypasses history,
    // hence the snapshot refresh next.
    planes.Image().SetRaw(0, 0, kRed);
    planes.Image().SetRaw(1, 1, kRed);
    b.view.History().UpdateSnapshot();
    // A clockwise quarter turn sends pixel (0, 0) to (1, 0) and (1, 1) to (0, 1), so the diagonal
    // changes to the other one and (0, 0) turns white.
    ASSERT_TRUE(b.view.TransformSelection(kCmdRotateRight90));
    b.view.PutDownFloating();
    EXPECT_EQ(planes.Image().GetColour(1, 0), kRed);
    EXPECT_EQ(planes.Image().GetColour(0, 1), kRed);
    EXPECT_EQ(planes.Image().GetColour(0, 0), kWhite);
}

TEST(ZSelectionTransform, NothingWithoutASelectionOrWithAnotherCommand) {
    SelectionBench b;
    b.view.SelectTool(kToolRangeSelect);
    EXPECT_FALSE(b.view.TransformSelection(kCmdRotate180));
    PrepareArea(b);
    // A command code that is none of the five transforms is refused and leaves the selection and
    // the history as they were.
    EXPECT_FALSE(b.view.TransformSelection(403));
    EXPECT_EQ(b.view.SelectionState(), 2);
    EXPECT_FALSE(b.view.History().CanUndo());
}

TEST(ZSelectionTransform, TurningTwiceKeepsTheTopLeftAndFloats) {
    SelectionBench b;
    PrepareArea(b);
    ASSERT_TRUE(b.view.TransformSelection(kCmdRotateRight90));
    // The second turn works on the area still floating from the first: 3 x 2 becomes 2 x 3 and
    // back to 3 x 2, pixels {8, 10, 13, 13}.
    ASSERT_TRUE(b.view.TransformSelection(kCmdRotateRight90));
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{8, 10, 13, 13}));
    b.view.PutDownFloating();
    // Two right turns make a half turn, so source cell (2, 1) ends at the top-left, and one change
    // covers both turns.
    EXPECT_EQ(b.At(4, 5), Numbered(2, 1));
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 1);
}

TEST(ZSelectionCommands, DeleteClearsTheSelectedArea) {
    SelectionBench b;
    PrepareArea(b);
    EXPECT_TRUE(b.view.KeyDown(ZViewKey::kDelete, 0));
    for (int r = 5; r <= 6; ++r)
        for (int c = 4; c <= 6; ++c) EXPECT_EQ(b.At(c, r), b.Sheet());
    EXPECT_EQ(b.view.RecordedLabel(), "Selected Area Cleared");
    EXPECT_EQ(b.view.SelectionState(), 0);
    EXPECT_EQ(b.parent.Count(kNotifySelectionEnded), 1);
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(6, 6), Numbered(2, 1));
    // Undo brings back the cells but not the selection, so a second clear finds nothing.
    EXPECT_FALSE(b.view.ClearSelectedArea());  // no selection any more
}

TEST(ZSelectionCommands, CropKeepsTheRectangleAndMovesTheShapes) {
    SelectionBench b;
    PrepareArea(b);
    // Shapes use 200 units a cell: this line runs from cell (5, 6) to cell (7, 6).
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{1000, 1200}, ZPointF{1400, 1200}));
    ASSERT_TRUE(b.view.CropToSelection());
    EXPECT_EQ(b.view.CellsX(), 3);
    EXPECT_EQ(b.view.CellsY(), 2);
    EXPECT_EQ(b.At(0, 0), Numbered(0, 0));
    EXPECT_EQ(b.At(2, 1), Numbered(2, 1));
    // The kept cells start at units (800, 1000), so the shape shifts by that: 1000 - 800 = 200 and
    // 1200 - 1000 = 200.
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 1000 - 800);
    EXPECT_EQ(b.view.Shapes().At(0).frame.oy, 1200 - 1000);
    EXPECT_EQ(b.view.RecordedLabel(), "Crop");
    EXPECT_EQ(b.view.SelectionState(), 0);
    EXPECT_TRUE(b.view.Modified());
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.view.CellsX(), 20);
    EXPECT_EQ(b.view.CellsY(), 15);
    EXPECT_EQ(b.At(6, 6), Numbered(2, 1));
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 1000);
    // One undo restores size, cells and shapes together, with nothing recorded before it.
    EXPECT_FALSE(b.view.History().CanUndo());
    ASSERT_TRUE(b.view.RedoOneStep());
    EXPECT_EQ(b.view.CellsX(), 3);
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 200);
}

TEST(ZSelectionCommands, CropOfAFloatingAreaPutsItDownFirst) {
    SelectionBench b;
    PrepareArea(b);
    // Dragging from the area's top-left to cell (0, 0) leaves it floating at cells (0, 0) .. (2,
    // 1).
    b.Drag(b.Cell(4, 5), b.Cell(0, 0));
    // The floating area is put down first, then the crop keeps where it now lies, so cell (1, 1)
    // holds source cell (1, 1).
    ASSERT_TRUE(b.view.CropToSelection());
    EXPECT_EQ(b.view.CellsX(), 3);
    EXPECT_EQ(b.At(1, 1), Numbered(1, 1));
    EXPECT_FALSE(b.view.CropToSelection());  // the selection ended
}

TEST(ZSelectionCommands, ClearAllIsOneStepForCellsAndShapes) {
    SelectionBench b;
    PrepareArea(b);
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{0, 0}, ZPointF{400, 0}));
    b.view.ClearAll();
    EXPECT_TRUE(b.view.Shapes().Empty());
    EXPECT_EQ(b.At(4, 5), b.Sheet());
    EXPECT_EQ(b.view.RecordedLabel(), "Img Cleared");
    // Shapes and cells are one change, so one undo brings both back.
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 1);
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.view.Shapes().Count(), 1u);
    EXPECT_EQ(b.At(4, 5), Numbered(0, 0));
    EXPECT_FALSE(b.view.History().CanUndo());
}

TEST(ZSelectionCommands, ClearAllUsesTheSheetColour) {
    SelectionBench b(0x00C0C0);
    b.Stitch(1, 1, CellValues{kRed, 2, 3});
    b.view.ClearAll();
    // Cleared cells take the background colour, with index and kind zero whatever the stitch held.
    EXPECT_EQ(b.At(1, 1), (CellValues{0x00C0C0, 0, 0}));
}

// --- shapes through the clipboard ----------------------------------------------------------------

TEST(ZSelectionShapes, CopyAndPasteSelectedShapes) {
    SelectionBench b;
    b.view.SelectTool(kToolLineSelect);
    // The second argument marks the shape selected; only this one is, so only it goes into the
    // block.
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{600, 800}, ZPointF{1000, 800}), true);
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{0, 0}, ZPointF{200, 0}), false);
    const std::vector<uint8_t> block = b.view.CopySelectionBlock();
    // More than 19 bytes: a 14-byte tag, a byte at offset 14, a four-byte length at 15 .. 18, then
    // the shape stream.
    ASSERT_GT(block.size(), 19u);
    // The 14 bytes compared include the literal's terminating zero.
    EXPECT_EQ(std::memcmp(block.data(), "ZTKLB_CF_7301", 14), 0);
    EXPECT_EQ(block[14], 'V');
    EXPECT_EQ(b.parent.Count(kNotifyClipboardWritten), 1);

    b.view.SetScroll(2, 3);
    const int32_t sx = b.view.ScrollX(), sy = b.view.ScrollY();
    b.view.SelectTool(kToolRangeSelect);
    // Cleared so the counts below cover the paste alone.
    b.parent.codes.clear();
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    // Pasting shapes switches away from the range tool to the line-selection tool.
    EXPECT_EQ(b.view.Tool(), kToolLineSelect);
    ASSERT_EQ(b.view.Shapes().Count(), 3u);
    const ZShape& pasted = b.view.Shapes().At(2);
    EXPECT_EQ(pasted.frame.ox, sx * 200.0);  // bounding box top-left at the visible top-left
    EXPECT_EQ(pasted.frame.oy, sy * 200.0);
    // The line's length, 1000 - 600 = 400, is kept.
    EXPECT_EQ(pasted.frame.ux, 400);
    EXPECT_EQ(b.view.Shapes().SelectedCount(), 1u);
    // The pasted shape gets a new key, and only it stays selected.
    EXPECT_NE(pasted.key, b.view.Shapes().At(0).key);
    EXPECT_EQ(b.view.RecordedLabel(), "CB Pasted");
    EXPECT_EQ(b.parent.Count(kNotifyPasted), 1);
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 1);

    ASSERT_TRUE(b.view.PasteBlock(block, false));
    ASSERT_EQ(b.view.Shapes().Count(), 4u);
    EXPECT_NE(b.view.Shapes().At(3).key, b.view.Shapes().At(2).key);
    ASSERT_TRUE(b.view.UndoOneStep());
    // Each paste is its own step; two undos leave the two original shapes.
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.view.Shapes().Count(), 2u);
}

TEST(ZSelectionShapes, PasteAtThePopupPoint) {
    SelectionBench b;
    b.view.SelectTool(kToolLineSelect);
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{600, 800}, ZPointF{1000, 800}), true);
    const std::vector<uint8_t> block = b.view.CopySelectionBlock();
    // Pixels {10, 12, 11, 13} are cell (5, 6); its window top-left becomes the popup point.
    const ZRect cell = b.view.BitmapToWindow(ZRect{10, 12, 11, 13});
    b.view.SetPopupPoint(ZPoint{cell.left, cell.top});
    // With true the paste goes to the popup point, cell (5, 6), which is units (1000, 1200).
    ASSERT_TRUE(b.view.PasteBlock(block, true));
    EXPECT_EQ(b.view.Shapes().At(1).frame.ox, 1000);
    EXPECT_EQ(b.view.Shapes().At(1).frame.oy, 1200);
}

TEST(ZSelectionShapes, CutDeletesTheSelectedShapes) {
    SelectionBench b;
    b.view.SelectTool(kToolLineSelect);
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{600, 800}, ZPointF{1000, 800}), true);
    const std::vector<uint8_t> block = b.view.CutSelectionBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_TRUE(b.view.Shapes().Empty());
    EXPECT_EQ(b.view.RecordedLabel(), "Line Deleted");
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    EXPECT_EQ(b.view.Shapes().Count(), 1u);
}

TEST(ZSelectionShapes, NothingSelectedCopiesNothing) {
    SelectionBench b;
    b.view.SelectTool(kToolLineSelect);
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{600, 800}, ZPointF{1000, 800}), false);
    // No selected shape gives an empty block, and the clipboard is not written.
    EXPECT_TRUE(b.view.CopySelectionBlock().empty());
    EXPECT_EQ(b.parent.Count(kNotifyClipboardWritten), 0);
}

TEST(ZSelectionShapes, DamagedShapeStreamAddsNothing) {
    SelectionBench b;
    b.view.SelectTool(kToolLineSelect);
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{600, 800}, ZPointF{1000, 800}), true);
    std::vector<uint8_t> block = b.view.CopySelectionBlock();
    // Cut the stream short inside its record, keeping the length consistent.
    const uint32_t n = 30;
    // 14 + 5 + 30 = 49 bytes: tag, the byte at 14, the length, then 30 bytes of stream.
    block.resize(14 + 5 + n);
    // The length goes little-endian into bytes 15 .. 18, so the header matches and only the
    // stream's record is incomplete.
    for (int i = 0; i < 4; ++i) block[15 + size_t(i)] = uint8_t(n >> (8 * i));
    b.parent.codes.clear();
    EXPECT_FALSE(b.view.PasteBlock(block, false));
    EXPECT_EQ(b.view.Shapes().Count(), 1u);
    EXPECT_TRUE(b.parent.codes.empty());
}

TEST(ZSelectionCommands, DeleteOfAMovedFloatingAreaDropsItAsOneStep) {
    SelectionBench b;
    PrepareArea(b);
    b.Drag(b.Cell(4, 5), b.Cell(10, 10));
    // Delete drops the floating area rather than putting it down, so neither place keeps the
    // cells.
    EXPECT_TRUE(b.view.KeyDown(ZViewKey::kDelete, 0));
    EXPECT_EQ(b.view.SelectionState(), 0);
    EXPECT_EQ(b.At(4, 5), b.Sheet());
    EXPECT_EQ(b.At(10, 10), b.Sheet());
    EXPECT_EQ(b.view.RecordedLabel(), "Selected Area Cleared");
    // Lift and drop are one step: one undo restores cell (4, 5) and leaves nothing before it.
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(4, 5), Numbered(0, 0));
    EXPECT_FALSE(b.view.History().CanUndo());
}

TEST(ZSelectionCommands, DeleteOfAPastedAreaRecordsNothing) {
    SelectionBench b;
    PrepareArea(b);
    const std::vector<uint8_t> block = b.view.CopySelectionBlock();
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    b.parent.codes.clear();
    // With scroll at zero the paste floated at cell (0, 0) without touching the picture, so
    // discarding it records nothing, the paste included.
    EXPECT_TRUE(b.view.ClearSelectedArea());
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 0);
    EXPECT_EQ(b.At(0, 0), b.Sheet());
    EXPECT_FALSE(b.view.History().CanUndo());
}

// Cropping to cells (4, 5) .. (6, 6) (back-stitch units 800 .. 1400 across, 1000 .. 1400 down):
// shapes wholly inside stay, shapes outside or crossing the new edge go, in the same undo step.
TEST(ZSelectionCommands, CropDropsShapesOutsideAndAcrossTheNewEdge) {
    SelectionBench b;
    PrepareArea(b);
    ZShapeSet& shapes = b.view.Shapes();
    // Endpoints lying on the crop edges still count as inside.
    shapes.Append(ZShape::MakeLine(ZPointF{800, 1000}, ZPointF{1400, 1400}));  // corner to corner: stays
    shapes.Append(ZShape::MakeLine(ZPointF{200, 200}, ZPointF{400, 200}));     // far outside
    shapes.Append(ZShape::MakeLine(ZPointF{1200, 1200}, ZPointF{1800, 1200})); // crosses the right edge
    shapes.Append(ZShape::MakeLine(ZPointF{1000, 800}, ZPointF{1000, 1200}));  // crosses the top edge
    ZShape knot = ZShape::MakeLine(ZPointF{1000, 1200}, ZPointF{1000, 1200});
    knot.category = kCategoryFrenchKnot;
    // Index 2 is the line across the right edge, which the crop drops.
    knot.startLink = shapes.At(2).key;  // linked to a shape that goes
    shapes.Append(knot);
    const std::vector<uint8_t> before = shapes.ToBytes();
    ASSERT_TRUE(b.view.CropToSelection());
    ASSERT_EQ(shapes.Count(), 2u);
    // The kept line's start, (800, 1000), is the crop's top-left and becomes (0, 0).
    EXPECT_EQ(shapes.At(0).frame.ox, 0);
    EXPECT_EQ(shapes.At(0).frame.oy, 0);
    EXPECT_EQ(shapes.At(1).category, kCategoryFrenchKnot);
    // The link to the dropped shape is reset to 0.
    EXPECT_EQ(shapes.At(1).startLink, 0);
    ASSERT_TRUE(b.view.UndoOneStep());
    // One undo restores all five shapes byte for byte, links included, along with the chart size.
    EXPECT_EQ(shapes.ToBytes(), before);
    EXPECT_EQ(b.view.CellsX(), 20);
}
