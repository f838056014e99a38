// Moving and copying a selected area by dragging: lifting, floating, putting down, undo.
#include <gtest/gtest.h>

#include "edit/zselection.h"
#include "edit/zselection_clipboard.h"
#include "zselection_fixture.h"

namespace {

// Index and kind differ between the constants, so each comparison checks all three planes.
const CellValues kRedCell{kRed, 3, 0};
const CellValues kBlueCell{kBlue, 5, 0};
const CellValues kGreenHalf{kGreen, 7, 4};

// Cells (2, 2) red and (3, 2) a green half cross, selected with (2, 3) and (3, 3) empty.
void PrepareArea(SelectionBench& b) {
    b.Stitch(2, 2, kRedCell);
    b.Stitch(3, 2, kGreenHalf);
    // The 2 x 2 selection covers pixels {4, 4, 7, 7}; its bottom row is empty cells.
    b.Select(2, 2, 3, 3);
}

}  // namespace

TEST(ZSelectionDrag, MoveFloatsUntilPutDownThenOneUndoRestoresBothPlaces) {
    SelectionBench b;
    PrepareArea(b);
    ASSERT_EQ(b.view.SelectionState(), 2);

    // A press inside the selection on cell (2, 2) starts a drag but changes nothing yet.
    b.view.MouseDown(b.Cell(2, 2));
    EXPECT_EQ(b.view.SelectionState(), 2);  // a press alone lifts nothing
    // The first move lifts the area: state 3 while carried, and a move clears the source at once.
    b.view.MouseMove(b.Cell(6, 5));
    EXPECT_EQ(b.view.SelectionState(), 3);
    EXPECT_EQ(b.view.CarriedMode(), ZCarriedMode::kMove);
    EXPECT_EQ(b.At(2, 2), b.Sheet());  // the source is cleared at once
    EXPECT_EQ(b.At(3, 2), b.Sheet());
    b.view.MouseUp(b.Cell(6, 5));
    EXPECT_EQ(b.view.SelectionState(), 4);
    // Dragged by (4, 3) cells: top-left pixel (12, 10), and the 2 x 2 area ends at (15, 13).
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{12, 10, 15, 13}));
    EXPECT_EQ(b.At(6, 5), b.Sheet());  // floating: the picture below is untouched
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 0);

    // Enter puts the area down and ends the selection, recording one change for lift and drop
    // together.
    EXPECT_TRUE(b.view.KeyDown(ZViewKey::kEnter, 0));
    EXPECT_EQ(b.view.SelectionState(), 0);
    EXPECT_EQ(b.At(6, 5), kRedCell);
    EXPECT_EQ(b.At(7, 5), kGreenHalf);
    EXPECT_EQ(b.view.RecordedLabel(), "Area Moved");
    ASSERT_EQ(b.parent.Count(kNotifyChangeRecorded), 1);
    // 430, then 404.
    const auto at430 = std::find(b.parent.codes.begin(), b.parent.codes.end(), kNotifyChangeRecorded);
    // The selection-ended notification follows the recorded change.
    EXPECT_NE(std::find(at430, b.parent.codes.end(), kNotifySelectionEnded), b.parent.codes.end());

    // One undo restores source and target, and nothing is recorded before it.
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(2, 2), kRedCell);
    EXPECT_EQ(b.At(3, 2), kGreenHalf);
    EXPECT_EQ(b.At(6, 5), b.Sheet());
    EXPECT_EQ(b.At(7, 5), b.Sheet());
    EXPECT_FALSE(b.view.History().CanUndo());

    ASSERT_TRUE(b.view.RedoOneStep());
    EXPECT_EQ(b.At(2, 2), b.Sheet());
    EXPECT_EQ(b.At(6, 5), kRedCell);
}

TEST(ZSelectionDrag, CtrlAloneCopiesAndKeepsTheSource) {
    SelectionBench b;
    PrepareArea(b);
    // Ctrl is held on press and release alike.
    b.Drag(b.Cell(2, 2, kButtonLeft, kModCtrl), b.Cell(8, 2, kButtonLeft, kModCtrl));
    EXPECT_EQ(b.view.CarriedMode(), ZCarriedMode::kCopy);
    EXPECT_EQ(b.At(2, 2), kRedCell);
    EXPECT_FALSE(b.view.History().CanUndo());  // nothing recorded while it floats
    ASSERT_TRUE(b.view.PutDownFloating());
    EXPECT_EQ(b.view.RecordedLabel(), "Area Copyed");
    EXPECT_EQ(b.At(2, 2), kRedCell);
    EXPECT_EQ(b.At(8, 2), kRedCell);
    EXPECT_EQ(b.At(9, 2), kGreenHalf);
    // Undo takes back only the copy; the source was never changed.
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(8, 2), b.Sheet());
    EXPECT_EQ(b.At(2, 2), kRedCell);
}

TEST(ZSelectionDrag, CtrlWithShiftOrAltMoves) {
    // Only Ctrl alone copies: Ctrl with Shift, Ctrl with Alt, Shift alone and no key all move and
    // clear the source.
    for (uint8_t mods : {uint8_t(kModCtrl | kModShift), uint8_t(kModCtrl | kModAlt), uint8_t(kModShift), uint8_t(0)}) {
        SelectionBench b;
        PrepareArea(b);
        b.Drag(b.Cell(2, 2, kButtonLeft, mods), b.Cell(8, 2, kButtonLeft, mods));
        EXPECT_EQ(b.view.CarriedMode(), ZCarriedMode::kMove) << int(mods);
        EXPECT_EQ(b.At(2, 2), b.Sheet()) << int(mods);
    }
}

TEST(ZSelectionDrag, CtrlDragOfAFloatingAreaLeavesACopyEachTime) {
    SelectionBench b;
    PrepareArea(b);
    b.Drag(b.Cell(2, 2), b.Cell(6, 2));  // moved, floating at cells (6, 2)
    // A Ctrl drag of an area already floating first puts it down where it lies, then carries it on
    // as a copy.
    b.Drag(b.Cell(6, 2, kButtonLeft, kModCtrl), b.Cell(10, 2, kButtonLeft, kModCtrl));
    // The first place got its copy, recorded with the label of the move.
    EXPECT_EQ(b.At(6, 2), kRedCell);
    // That put-down completes the earlier move, so it keeps the move's label.
    EXPECT_EQ(b.view.RecordedLabel(), "Area Moved");
    EXPECT_EQ(b.view.CarriedMode(), ZCarriedMode::kCopy);
    // The copy floats at (10, 2) and is not yet on the picture.
    EXPECT_EQ(b.At(10, 2), b.Sheet());
    b.Drag(b.Cell(10, 2, kButtonLeft, kModCtrl), b.Cell(14, 2, kButtonLeft, kModCtrl));
    EXPECT_EQ(b.At(10, 2), kRedCell);
    EXPECT_EQ(b.view.RecordedLabel(), "Area Copyed");
    // Escape puts the last copy down at (14, 2).
    b.view.KeyDown(ZViewKey::kEscape, 0);
    EXPECT_EQ(b.At(14, 2), kRedCell);
    // Three changes: the move to (6, 2), the copy left at (10, 2) and the last one at (14, 2).
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 3);
    EXPECT_EQ(b.At(2, 2), b.Sheet());
    // Three steps back give the original picture.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.At(2, 2), kRedCell);
    for (int c : {6, 10, 14}) EXPECT_EQ(b.At(c, 2), b.Sheet()) << c;
    EXPECT_FALSE(b.view.History().CanUndo());
}

TEST(ZSelectionDrag, EmptyCellsOfTheAreaLeaveStitchesBelowUnchanged) {
    SelectionBench b;
    PrepareArea(b);
    // After a drag six cells right, (8, 3) lies under the area's empty cell (2, 3).
    b.Stitch(8, 3, kBlueCell);  // lies under the area's empty cell (2, 3) after the move
    b.Stitch(9, 2, kBlueCell);  // lies under the area's green cell
    b.Select(2, 2, 3, 3);
    b.Drag(b.Cell(2, 2), b.Cell(8, 2));
    b.view.PutDownFloating();
    EXPECT_EQ(b.At(8, 2), kRedCell);
    EXPECT_EQ(b.At(9, 2), kGreenHalf);
    // Empty cells of the area are transparent: the blue at (8, 3) stays, while the blue at (9, 2)
    // under the green cell is overwritten.
    EXPECT_EQ(b.At(8, 3), kBlueCell);
    EXPECT_EQ(b.At(9, 3), b.Sheet());
}

TEST(ZSelectionDrag, WaysOfPuttingDown) {
    enum class Way { kEscape, kEnter, kOtherTool, kPressOutside, kUndo };
    for (Way way : {Way::kEscape, Way::kEnter, Way::kOtherTool, Way::kPressOutside, Way::kUndo}) {
        SelectionBench b;
        PrepareArea(b);
        b.Drag(b.Cell(2, 2), b.Cell(5, 6));
        ASSERT_EQ(b.view.SelectionState(), 4);
        switch (way) {
            case Way::kEscape:
                b.view.KeyDown(ZViewKey::kEscape, 0);
                break;
            case Way::kEnter:
                b.view.KeyDown(ZViewKey::kEnter, 0);
                break;
            case Way::kOtherTool:
                b.view.SelectTool(kToolPencil);
                break;
            case Way::kPressOutside:
                // The press at cell (15, 12) is outside the floating area at cells (5, 6) .. (6,
                // 7).
                b.Drag(b.Cell(15, 12), b.Cell(17, 13));
                break;
            case Way::kUndo:
                // Undo ends the floating area and takes back the whole move.
                b.view.UndoOneStep();
                break;
        }
        EXPECT_EQ(b.view.SelectionState(), 0) << int(way);
        EXPECT_FALSE(b.view.HasFloatingArea()) << int(way);
        if (way == Way::kUndo) {
            // The putting down was taken back together with the cleared source.
            EXPECT_EQ(b.At(2, 2), kRedCell);
            EXPECT_EQ(b.At(5, 6), b.Sheet());
        } else {
            EXPECT_EQ(b.At(5, 6), kRedCell) << int(way);
            EXPECT_EQ(b.view.RecordedLabel(), "Area Moved") << int(way);
        }
    }
}

TEST(ZSelectionDrag, ClickInsideWithoutDragKeepsTheSelection) {
    SelectionBench b;
    PrepareArea(b);
    // Press and release on one cell inside the area lift nothing.
    b.Drag(b.Cell(3, 3), b.Cell(3, 3));
    EXPECT_EQ(b.view.SelectionState(), 2);
    EXPECT_EQ(b.At(2, 2), kRedCell);
    EXPECT_FALSE(b.view.History().CanUndo());
}

TEST(ZSelectionDrag, TheAreaKeepsACellOnThePicture) {
    SelectionBench b;
    PrepareArea(b);
    b.view.MouseDown(b.Cell(2, 2));
    b.view.MouseMove(b.Cell(19, 14));
    // Window point (390, 295) lies past the chart's last cell.
    b.view.MouseMove(ZMouse{390, 295, kButtonLeft, 0});  // far beyond the last cell
    b.view.MouseUp(ZMouse{390, 295, kButtonLeft, 0});
    const ZRect r = b.view.SelectionRect();
    // The chart is 40 x 30 pixels; 38 and 28 are the top-left pixels of the last cell (19, 14), so
    // the area's top-left stays on the picture.
    EXPECT_LE(r.left, 38);
    EXPECT_LE(r.top, 28);
    b.view.PutDownFloating();
    EXPECT_EQ(b.At(r.left / 2, r.top / 2), kRedCell);
}

TEST(ZSelectionDrag, FloatingAreaIsPaintedThroughItsMask) {
    SelectionBench b;
    b.Stitch(8, 2, kBlueCell);
    b.Stitch(2, 2, kRedCell);
    b.Select(2, 2, 3, 3);
    // The copy floats at cells (7, 2) .. (8, 3); its cell (8, 2) is empty and lies over the blue
    // cell.
    b.Drag(b.Cell(2, 2, kButtonLeft, kModCtrl), b.Cell(7, 2, kButtonLeft, kModCtrl));
    // Paint draws into the back buffer, read here at the window centres of cells.
    b.view.Paint(nullptr);
    const ZBackBuffer& buffer = b.view.BackBuffer();
    const ZMouse red = b.Cell(7, 2), empty = b.Cell(8, 2);
    EXPECT_EQ(buffer.Pixel(red.x, red.y), kRed);
    EXPECT_EQ(buffer.Pixel(empty.x, empty.y), kBlue);  // the picture shows through the empty cell
}

TEST(ZSelectionDrag, BeadGridLeavesTheCutEdgeStripsBehind) {
    SelectionBench b;
    b.view.SetBeadOffset(1, 0);  // odd cell columns are shifted half a cell down
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) b.Stitch(c, r, kRedCell);
    b.view.SelectTool(kToolRangeSelect);
    // Pixels {0, 0, 3, 3} are cells (0, 0) .. (1, 1).
    ASSERT_TRUE(b.view.SetSelection(ZRect{0, 0, 3, 3}));
    // Copied four cells on to pixels {8, 8, 11, 11}: cell column 4 is even and square, column 5
    // odd and shifted.
    b.Drag(b.Cell(0, 0, kButtonLeft, kModCtrl), b.Cell(4, 4, kButtonLeft, kModCtrl));
    ASSERT_EQ(b.view.SelectionRect(), (ZRect{8, 8, 11, 11}));
    b.view.PutDownFloating();
    const ZDIB& image = b.view.Planes().Image();
    struct Case {
        int x, y;
        ZColour expected;
    };
    // In the shifted pixel columns 10 .. 11 a whole bead spans rows 9 .. 10, one pixel below the
    // square grid; rows 8 and 11 are strips cut off by the rectangle's edge and stay white.
    const Case cases[] = {
        {8, 8, kRed},    {9, 8, kRed},    {8, 11, kRed},  {9, 11, kRed},  // square column
        {10, 8, kWhite}, {11, 8, kWhite},                                 // shifted: top strip
        {10, 9, kRed},   {11, 10, kRed},                                  // shifted: whole bead
        {10, 11, kWhite}, {11, 11, kWhite},                               // shifted: bottom strip
    };
    for (const Case& c : cases) EXPECT_EQ(image.GetColour(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(ZSelectionDrag, PasteInABeadGridFollowsTheShiftedColumns) {
    SelectionBench source;
    source.Stitch(0, 0, kRedCell);
    source.Select(0, 0, 0, 0);
    const std::vector<uint8_t> block = source.view.CopySelectionBlock();
    struct Case {
        int mode, parity, scrollX, scrollY;
        ZPoint topLeft;
    };
    // The top-left is two pixels per scrolled cell, plus one along the shifted axis when the first
    // visible column or row is shifted. Traced: mode 1, parity 0, scroll x 1 gives (2, 0) + (0, 1)
    // = (2, 1); with parity 1 column 2 is shifted instead, giving (4, 1); mode 0 shifts nothing,
    // so scroll (1, 1) gives (2, 2).
    const Case cases[] = {
        {1, 0, 1, 0, ZPoint{2, 1}},  // column 1 is shifted: half a cell lower
        {1, 0, 2, 0, ZPoint{4, 0}},
        {1, 1, 2, 0, ZPoint{4, 1}},
        {2, 0, 0, 3, ZPoint{1, 6}},  // row 3 is shifted: half a cell further right
        {0, 0, 1, 1, ZPoint{2, 2}},
    };
    for (const Case& c : cases) {
        SelectionBench b(kWhite, 100, 100);
        b.view.SetBeadOffset(c.mode, c.parity);
        b.view.SetScroll(c.scrollX, c.scrollY);
        ASSERT_TRUE(b.view.PasteBlock(block, false));
        const ZRect r = b.view.SelectionRect();
        EXPECT_EQ((ZPoint{r.left, r.top}), c.topLeft) << c.mode << " " << c.parity << " " << c.scrollX;
    }
}

TEST(ZSelectionDrag, AForeignQuarterSizedAreaDragsOnAOneCellChart) {
    // A one-pixel picture from elsewhere on a chart of a single cell: the drag stays on it.
    ZPlaneSet one;
    ASSERT_TRUE(one.Create(1, 1, kRed));
    const std::vector<uint8_t> block = WriteImageBlock(kWhite, one);
    SelectionBench b(kWhite, 1, 1);
    ASSERT_TRUE(b.view.PasteBlock(block, false));
    // The one-pixel picture takes pixel (0, 0), a quarter of the only cell.
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{0, 0, 0, 0}));
    // The area must keep its pixel on the picture, and (0, 0) is the only place left, so the far
    // drag cannot move it.
    b.Drag(b.Cell(0, 0), ZMouse{300, 250, kButtonLeft, 0});
    EXPECT_EQ(b.view.SelectionRect(), (ZRect{0, 0, 0, 0}));
    b.view.PutDownFloating();
    EXPECT_EQ(b.view.Planes().Image().GetColour(0, 0), kRed);
    // Only that pixel is put down; the rest of the cell stays white.
    EXPECT_EQ(b.view.Planes().Image().GetColour(1, 1), kWhite);
}

TEST(ZSelectionDrag, ANewPictureEndsAFloatingAreaAndLetsItGo) {
    SelectionBench b;
    PrepareArea(b);
    b.Drag(b.Cell(2, 2), b.Cell(6, 5));
    ASSERT_TRUE(b.view.HasFloatingArea());
    ASSERT_TRUE(b.view.FloatingPlanes().HasPixels());
    b.parent.codes.clear();
    // New planes replace the picture while the area still floats.
    b.view.CreatePlanes(20, 20, kWhite);
    EXPECT_EQ(b.view.SelectionState(), 0);
    EXPECT_FALSE(b.view.HasFloatingArea());
    EXPECT_FALSE(b.view.FloatingPlanes().HasPixels());
    EXPECT_FALSE(b.view.FloatingMask().HasPixels());
    // Nothing of the old area reaches the new picture when the tool ends.
    b.view.SelectTool(kToolPencil);
    EXPECT_EQ(b.At(6, 5), b.Sheet());
    EXPECT_EQ(b.parent.Count(kNotifyChangeRecorded), 0);
}
