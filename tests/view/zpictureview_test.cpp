// The chart view's state and input: status text, tools, range selection, keys, hand, margin
// clicks, auto-scroll, wheel, magnification and the view's undo.
#include <gtest/gtest.h>

#include "document/zplaneops.h"
#include "view_fixture.h"

namespace {

// Exercises the chart view's state and input handling, mostly through a ViewBench whose picture
// starts at window pixel (20, 20) after the rulers. Its At() helper turns a cell into a mouse
// event. Each test drives the view with mouse, key, wheel or timer calls, then reads back status
// text, scroll, selection, tool, cursor and the notification codes collected by the bench's
// parent. A cell is two bitmap quarters wide and high, so selection rectangles and picked points
// are in quarters while status text shows 1-based cells. The last tests bind views straight to a
// ZPlaneSet or a ZChart instead of the bench.
TEST(ZStitchView, StatusTextShowsModifiedMarkCellAndSize) {
    ViewBench bench(60, 40, 4);
    bench.view.SetModified(true);
    bench.view.MouseMove(bench.At(0, 0, kButtonNone));
    EXPECT_EQ(bench.view.StatusText(), "* (  1,  1)    : 60 x 40 ");
    bench.view.SetModified(false);
    bench.view.MouseMove(bench.At(12, 7, kButtonNone));
    EXPECT_EQ(bench.view.StatusText(), "  ( 13,  8)    : 60 x 40 ");
}

TEST(ZStitchView, StatusTextAgreesWithTheMouseAtFractionalScale) {
    ViewBench bench(60, 40, 6);
    bench.view.SetMagnification(6, 14, 18);
    // The vertical scale here is 6 × 14 / 18 ≈ 4.67 pixels a quarter, so cell edges fall between
    // pixels; every one of 20 rows must still report the cell the mouse is over, which shows that
    // hit testing and status use the same rounding.
    for (int r = 0; r < 20; ++r) {
        bench.view.MouseMove(bench.At(3, r, kButtonNone));
        char expected[64];
        std::snprintf(expected, sizeof(expected), "  (  4,%3d)    : 60 x 40 ", r + 1);
        EXPECT_EQ(bench.view.StatusText(), expected);
    }
}

TEST(ZStitchView, MagnificationSetsBothScales) {
    struct Case {
        int m;
        double h, v, sx, sy;
    };
    // When both the second and third values are non-zero, the vertical scale is m × h / v; for
    // example 14 × 14 / 16 = 12.25. When either is zero, both scales equal m.
    const Case cases[] = {{1, 14, 14, 1, 1},
                          {2, 0, 0, 2, 2},
                          {6, 14, 18, 6, 6 * 14.0 / 18},
                          {14, 14, 16, 14, 12.25},
                          {4, 14, 0, 4, 4}};
    for (const Case& c : cases) {
        ViewBench bench(20, 20, 1);
        bench.view.SetMagnification(c.m, c.h, c.v);
        EXPECT_DOUBLE_EQ(bench.view.ScaleX(), c.sx);
        EXPECT_DOUBLE_EQ(bench.view.ScaleY(), c.sy);
    }
    // Commands 801 to 807 map to magnifications, with 807 giving 14 and 806 giving 10; 808 is
    // outside the range and gives 0. ValidMagnification turns unlisted values such as 5 or 0 into
    // 4.
    EXPECT_EQ(MagnificationForCommand(801), 1);
    EXPECT_EQ(MagnificationForCommand(807), 14);
    EXPECT_EQ(MagnificationForCommand(808), 0);
    EXPECT_EQ(CommandForMagnification(10), 806);
    EXPECT_EQ(ValidMagnification(14), 14);
    EXPECT_EQ(ValidMagnification(5), 4);
    EXPECT_EQ(ValidMagnification(0), 4);
}

TEST(ZStitchView, ScalesBelowOneAreStoredAsOne) {
    ViewBench bench(20, 20, 1);
    // Both arguments are below one, and each axis is raised to 1 on its own.
    bench.view.SetViewScale(0.25, -3);
    EXPECT_EQ(bench.view.ScaleX(), 1.0);
    EXPECT_EQ(bench.view.ScaleY(), 1.0);
}

TEST(ZStitchView, ZoomKeepsTheCentreCell) {
    ViewBench bench(500, 500, 2);
    bench.view.SetScroll(200, 200);
    // The centre column is taken before zooming from 2 to 8, which shrinks the page to a quarter
    // of the cells. The scroll must move so that the same column stays in the middle, within one
    // cell of rounding.
    const int centre = bench.view.ScrollX() + bench.view.PageCellsX() / 2;
    bench.view.SetMagnification(8, 0, 0);
    EXPECT_NEAR(bench.view.ScrollX() + bench.view.PageCellsX() / 2, centre, 1);
}

TEST(ZStitchView, ToolChangeNotifiesAndMapsToToolbarCommands) {
    ViewBench bench(10, 10, 4);
    bench.view.SelectTool(kToolPencil);
    EXPECT_EQ(bench.parent.codes, (std::vector<uint16_t>{kNotifyToolChanged}));
    EXPECT_EQ(bench.view.Tool(), kToolPencil);
    // Drag is the tool that was active before pencil was chosen.
    EXPECT_EQ(bench.view.PreviousTool(), kToolDrag);
    // Pairs of tool id and toolbar command; tool 3 has no button and maps to 0.
    const int table[][2] = {{1, 121},   {2, 110},   {4, 120},   {100, 111}, {102, 114},
                            {103, 115}, {121, 112}, {122, 113}, {123, 117}, {124, 116},
                            {125, 118}, {126, 119}, {500, 141}, {510, 142}};
    for (const auto& row : table) EXPECT_EQ(ToolbarCommandForTool(row[0]), row[1]);
    EXPECT_EQ(ToolbarCommandForTool(3), 0);
}

TEST(ZStitchView, RangeSelectionDragMakesANormalisedCellRectangle) {
    ViewBench bench(30, 20, 4);
    bench.view.SelectTool(kToolRangeSelect);
    bench.parent.codes.clear();
    // The drag runs from cell (8, 6) back to (5, 9). While it runs, the status keeps the start
    // first; after release it is normalised to (6,7)-(9,10). The rectangle covers quarters 2 × 5 =
    // 10 to 2 × 8 + 1 = 17 and 12 to 19.
    bench.view.MouseDown(bench.At(8, 6));
    bench.view.MouseMove(bench.At(5, 9));
    EXPECT_EQ(bench.view.SelectionState(), 1);
    EXPECT_EQ(bench.view.StatusText(), "  (9,7)-(6,10) [4,4]    : 30 x 20 ");
    bench.view.MouseUp(bench.At(5, 9));
    EXPECT_EQ(bench.view.SelectionState(), 2);
    EXPECT_EQ(bench.view.SelectionRect(), (ZRect{10, 12, 17, 19}));
    EXPECT_EQ(bench.parent.codes.back(), kNotifySelectionMade);
    EXPECT_EQ(bench.view.StatusText(), "  (6,7)-(9,10) [4,4]    : 30 x 20 ");
}

TEST(ZStitchView, RangeClickWithoutDragEndsTheSelection) {
    ViewBench bench(30, 20, 4);
    bench.view.SelectTool(kToolRangeSelect);
    // Pressing and releasing in the same cell leaves no selection (state 0) and reports that the
    // selection ended.
    bench.view.MouseDown(bench.At(2, 2));
    bench.view.MouseUp(bench.At(2, 2));
    EXPECT_EQ(bench.view.SelectionState(), 0);
    EXPECT_EQ(bench.parent.codes.back(), kNotifySelectionEnded);
}

TEST(ZStitchView, RangeDragIsClampedToThePicture) {
    ViewBench bench(10, 10, 4);
    bench.view.SelectTool(kToolRangeSelect);
    bench.view.MouseDown(bench.At(7, 7));
    // The point lies past the 10 × 10 picture, so the end is clamped to the last cell, 9, which is
    // quarter 19.
    bench.view.MouseMove(ZMouse{399, 299, kButtonLeft, 0});
    bench.view.MouseUp(ZMouse{399, 299, kButtonLeft, 0});
    EXPECT_EQ(bench.view.SelectionRect(), (ZRect{14, 14, 19, 19}));
}

TEST(ZStitchView, EscapeEndsARunningRangeDrag) {
    ViewBench bench(30, 20, 4);
    bench.view.SelectTool(kToolRangeSelect);
    bench.view.MouseDown(bench.At(1, 1));
    bench.view.MouseMove(bench.At(4, 4));
    EXPECT_TRUE(bench.view.KeyDown(ZViewKey::kEscape, 0));
    EXPECT_EQ(bench.view.SelectionState(), 0);
}

// The chart a test view stands on, made before the view that is bound to it.
struct HeldChart {
    ZChart heldChart;
};

// Records the clipboard and delete slots the keyboard reaches.
class KeyView : private HeldChart, public ZChartView {
public:
    // HeldChart is listed as the first base, so heldChart is built before the ZChartView base that
    // is bound to it.
    KeyView() : ZChartView(heldChart) {}
    std::vector<char> calls;

protected:
    // Each override records one letter, so the test can check which editing slots the keys reached
    // and in what order.
    void CopySelection() override { calls.push_back('C'); }
    void CutSelection() override { calls.push_back('X'); }
    void PasteClipboard() override { calls.push_back('V'); }
    void DeleteSelection() override { calls.push_back('D'); }
};

TEST(ZStitchView, EditingShortcutsNeedCtrlAloneAndTheSwitch) {
    KeyView view;
    struct Case {
        ZViewKey key;
        uint8_t mods;
        bool used;
    };
    // Only Ctrl alone with C, X or V, and Delete with no modifier, are used; an extra Shift or
    // Alt, or a missing Ctrl, is refused.
    const Case cases[] = {{ZViewKey::kC, kModCtrl, true},
                          {ZViewKey::kX, kModCtrl, true},
                          {ZViewKey::kV, kModCtrl, true},
                          {ZViewKey::kDelete, 0, true},
                          {ZViewKey::kC, kModCtrl | kModShift, false},
                          {ZViewKey::kV, kModCtrl | kModAlt, false},
                          {ZViewKey::kC, 0, false}};
    // With keyboard editing off, every case is refused, including the ones that are used once the
    // switch is on.
    view.SetKeyboardEditing(false);
    for (const Case& c : cases) EXPECT_FALSE(view.KeyDown(c.key, c.mods));
    EXPECT_TRUE(view.calls.empty());
    view.SetKeyboardEditing(true);
    for (const Case& c : cases) EXPECT_EQ(view.KeyDown(c.key, c.mods), c.used);
    EXPECT_EQ(view.calls, (std::vector<char>{'C', 'X', 'V', 'D'}));
}

TEST(ZStitchView, ArrowAndPageKeysScroll) {
    ViewBench bench(500, 500, 4);
    // Right and Down each move one cell; PageDown then adds a whole page of rows.
    bench.view.KeyDown(ZViewKey::kRight, 0);
    bench.view.KeyDown(ZViewKey::kDown, 0);
    bench.view.KeyDown(ZViewKey::kPageDown, 0);
    EXPECT_EQ(bench.view.ScrollX(), 1);
    EXPECT_EQ(bench.view.ScrollY(), 1 + bench.view.PageCellsY());
    bench.view.KeyDown(ZViewKey::kEnd, 0);
    EXPECT_EQ(bench.view.ScrollX(), bench.view.MaxScrollX());
    bench.view.KeyDown(ZViewKey::kHome, 0);
    EXPECT_EQ(bench.view.ScrollY(), 0);
}

TEST(ZStitchView, HandToolKeepsTheGrabbedCellUnderTheMouse) {
    ViewBench bench(500, 500, 4);  // 8 window pixels a cell
    bench.view.SetScroll(100, 100);
    bench.view.SelectTool(kToolDrag);
    bench.view.MouseDown(ZMouse{200, 200, kButtonLeft, 0});
    EXPECT_EQ(bench.host.cursor, ZViewCursor::kHandGrasp);
    // The mouse moves one pixel at a time from (200, 200) to (120, 240). Dragging the content left
    // raises ScrollX, and dragging it down lowers ScrollY.
    for (int x = 199; x >= 120; --x) bench.view.MouseMove(ZMouse{x, 200 + (200 - x) / 2, kButtonLeft, 0});
    bench.view.MouseUp(ZMouse{120, 240, kButtonLeft, 0});
    EXPECT_EQ(bench.view.ScrollX(), 110);  // 80 pixels left = 10 cells
    EXPECT_EQ(bench.view.ScrollY(), 95);   // 40 pixels down = 5 cells
    EXPECT_EQ(bench.host.cursor, ZViewCursor::kHandOpen);
}

TEST(ZStitchView, PickReportsTheCellAndGoesBackToThePreviousTool) {
    ViewBench bench(10, 10, 4);
    bench.view.SelectTool(kToolPencil);
    bench.view.SelectTool(kToolPick);
    bench.parent.codes.clear();
    // A left-button pick reports the top-left quarter of cell (3, 4), which is (6, 8), and then
    // returns to the tool in use before the pick.
    bench.view.MouseDown(bench.At(3, 4));
    bench.view.MouseUp(bench.At(3, 4));
    EXPECT_EQ(bench.view.PickedPoint(), (ZPoint{6, 8}));
    EXPECT_EQ(bench.parent.codes.front(), kNotifyPicked);
    EXPECT_EQ(bench.view.Tool(), kToolPencil);
    // A right-button pick keeps the pick tool.
    bench.view.SelectTool(kToolPick);
    bench.view.MouseDown(bench.At(1, 1, kButtonRight));
    bench.view.MouseUp(bench.At(1, 1, kButtonRight));
    EXPECT_EQ(bench.view.Tool(), kToolPick);
    EXPECT_EQ(bench.view.PickedPoint(), (ZPoint{2, 2}));
}

TEST(ZStitchView, PickInQuarterModeReadsOneQuarter) {
    ViewBench bench(10, 10, 4);
    bench.view.Planes().Image().SetRaw(7, 9, 0x123456);
    bench.view.Planes().Attr1().SetRaw(7, 9, 12);
    bench.view.Planes().Attr2().SetRaw(7, 9, 3);
    bench.view.SetDrawTriple(ZValueTriple{0x0000FF, 1, 4});
    bench.view.SelectTool(kToolPick);
    // The window rectangle of quarters 6..7 × 8..9 is one cell. Its right-bottom corner lands in
    // quarter (7, 9), and the picked values are read from all three planes at that quarter.
    const ZRect cell = bench.view.BitmapToWindow(ZRect{6, 8, 7, 9});
    bench.view.MouseDown(ZMouse{cell.right, cell.bottom, kButtonRight, 0});
    bench.view.MouseUp(ZMouse{cell.right, cell.bottom, kButtonRight, 0});
    EXPECT_EQ(bench.view.PickedPoint(), (ZPoint{7, 9}));
    EXPECT_EQ(bench.view.SelectionRect(), (ZRect{6, 8, 7, 9}));
    EXPECT_EQ(bench.view.PickedValues(), (ZValueTriple{0x123456, 12, 3}));
}

TEST(ZStitchView, RulerClicksToggleGuideLines) {
    ViewBench bench(30, 30, 4);  // 8 pixels a cell, picture from (20, 20)
    // Window x 102 is 2 pixels past the boundary of column 10, at 20 + 80 = 100. A ruler press
    // toggles the nearest boundary, and MouseDown alone is enough.
    bench.view.MouseDown(ZMouse{20 + 8 * 10 + 2, 5, kButtonLeft, 0});
    bench.view.MouseUp(ZMouse{20 + 8 * 10 + 2, 5, kButtonLeft, 0});
    EXPECT_TRUE(bench.view.ColumnGuide(10));
    // y 49 is 3 pixels above boundary 4 (at 52) and y 53 is 1 below it, so both presses toggle row
    // 4: on, then off again.
    bench.view.MouseDown(ZMouse{5, 20 + 8 * 4 - 3, kButtonLeft, 0});
    EXPECT_TRUE(bench.view.RowGuide(4));
    bench.view.MouseDown(ZMouse{5, 20 + 8 * 4 + 1, kButtonLeft, 0});
    EXPECT_FALSE(bench.view.RowGuide(4));
    EXPECT_EQ(bench.view.SelectionState(), 0);
    // A new picture clears the guides.
    bench.view.ToggleColumnGuide(3);
    // Making new planes drops any guide lines already set.
    bench.view.CreatePlanes(20, 20);
    EXPECT_FALSE(bench.view.ColumnGuide(3));
}

TEST(ZStitchView, AutoScrollRunsWhileDraggingOutside) {
    ViewBench bench(500, 500, 4);
    bench.view.SetScroll(50, 50);
    bench.view.SelectTool(kToolRangeSelect);
    bench.view.MouseDown(bench.At(60, 60));
    bench.view.MouseMove(ZMouse{200, 150, kButtonLeft, 0});
    EXPECT_EQ(bench.view.AutoScrollInterval(), 0);
    // The interval shortens the farther the mouse is outside: 400 at 21 pixels and 300 at 60
    // pixels. It stays 0 while the mouse is inside the picture area.
    bench.view.MouseMove(ZMouse{420, 150, kButtonLeft, 0});  // 21 pixels right of the window
    EXPECT_EQ(bench.view.AutoScrollInterval(), 400);
    bench.view.MouseMove(ZMouse{200, -40, kButtonLeft, 0});  // 60 above the picture area
    EXPECT_EQ(bench.view.AutoScrollInterval(), 300);
    // Each tick scrolls one cell toward the mouse, here up from 50 to 49; the two ticks below move
    // right from 50 to 52.
    bench.view.AutoScrollTick();
    EXPECT_EQ(bench.view.ScrollY(), 49);
    bench.view.MouseMove(ZMouse{440, 150, kButtonLeft, 0});
    bench.view.AutoScrollTick();
    bench.view.AutoScrollTick();
    EXPECT_EQ(bench.view.ScrollX(), 52);
    // The selection follows the mouse into the scrolled-in cells.
    EXPECT_EQ(bench.view.SelectionRect().right / 2, bench.view.WindowToBitmap(440, 150).x / 2);
    bench.view.MouseUp(ZMouse{440, 150, kButtonLeft, 0});
    EXPECT_EQ(bench.view.AutoScrollInterval(), 0);
}

TEST(ZStitchView, WheelScrollsThreeCellsANotch) {
    ViewBench bench(500, 500, 4);
    bench.view.SetScroll(20, 20);
    // 120 wheel units make three cells. Negative values scroll down, and Shift turns the wheel
    // horizontal.
    bench.view.MouseWheel(-120, 0);
    EXPECT_EQ(bench.view.ScrollY(), 23);
    bench.view.MouseWheel(120, kModShift);
    EXPECT_EQ(bench.view.ScrollX(), 17);
    // Small deltas add up until they reach 40 units, one cell, so four steps of -10 scroll one
    // row.
    for (int i = 0; i < 4; ++i) bench.view.MouseWheel(-10, 0);  // a touch pad: 40 units = 1 cell
    EXPECT_EQ(bench.view.ScrollY(), 24);
}

TEST(ZStitchView, MouseMovesNotifyTheStatusBar) {
    ViewBench bench(10, 10, 4);
    bench.view.MouseMove(bench.At(1, 1, kButtonNone));
    EXPECT_EQ(bench.parent.codes, (std::vector<uint16_t>{kNotifyMouseMoved}));
}

TEST(ZStitchView, CursorsFollowToolAndPicture) {
    ViewBench bench(10, 10, 4);
    bench.view.SelectTool(kToolPencil);
    bench.view.MouseMove(bench.At(2, 2, kButtonNone));
    EXPECT_EQ(bench.host.cursor, ZViewCursor::kPencil);
    bench.view.MouseMove(ZMouse{390, 290, kButtonNone, 0});
    EXPECT_EQ(bench.host.cursor, ZViewCursor::kArrow);
    bench.view.SelectTool(kToolBackStitchLine);
    bench.view.MouseMove(bench.At(2, 2, kButtonNone));
    EXPECT_EQ(bench.host.cursor, ZViewCursor::kPencilVLine);
}

TEST(ZStitchView, BackStitchStatusShowsGridPointsInCells) {
    ViewBench bench(10, 10, 4);  // 8 pixels a cell
    bench.view.SelectTool(kToolBackStitchLine);
    // At 8 pixels a cell, x offset 28 gives 3.50 and y offset 16 gives 2.00. These grid points
    // start at 0, unlike the 1-based cell status.
    bench.view.MouseMove(ZMouse{20 + 8 * 3 + 4, 20 + 8 * 2, kButtonNone, 0});
    EXPECT_EQ(bench.view.StatusText(), "  (3.50,2.00)    : 10 x 10 ");
}

TEST(ZStitchView, RealViewHidesMeshAndCentreMarkAndGivesThemBack) {
    ViewBench bench(10, 10, 4);
    bench.view.SetShowMesh(true);
    bench.view.SetShowCentreMark(false);
    // Real view hides the mesh for a while. Leaving it restores the settings as they were before:
    // the mesh comes back on, and the centre mark stays off.
    bench.view.SetRealView(true);
    EXPECT_FALSE(bench.view.ShowMesh());
    bench.view.SetRealView(false);
    EXPECT_TRUE(bench.view.ShowMesh());
    EXPECT_FALSE(bench.view.ShowCentreMark());
}

TEST(ZStitchView, RecordedChangeIsUndoneThroughTheView) {
    ViewBench bench(10, 10, 4);
    ZPlaneSet blank;
    blank.CopyFrom(bench.view.Planes());
    bench.view.SetChangeLabel("Draw Pixel");
    // The quarter rectangle is recorded before and after the pixel change. ChangeRecorded then
    // makes one undo step, labels it, notifies the parent and sets the modified flag.
    ASSERT_TRUE(bench.view.History().RecordBefore(ZRect{4, 4, 5, 5}));
    bench.view.Planes().Image().SetRaw(4, 4, 0x0000FF);
    ASSERT_TRUE(bench.view.History().RecordAfter(ZRect{4, 4, 5, 5}));
    bench.view.ChangeRecorded();
    EXPECT_EQ(bench.view.RecordedLabel(), "Draw Pixel");
    EXPECT_TRUE(bench.parent.Got(kNotifyChangeRecorded));
    EXPECT_TRUE(bench.view.Modified());

    bench.view.SelectTool(kToolRangeSelect);
    bench.view.SetSelection(ZRect{0, 0, 3, 3});
    // Undo restores the blank planes and also ends the range selection made just before.
    ASSERT_TRUE(bench.view.UndoOneStep());
    EXPECT_TRUE(SamePlanes(bench.view.Planes(), blank));
    EXPECT_EQ(bench.view.SelectionState(), 0);
    ASSERT_TRUE(bench.view.RedoOneStep());
    EXPECT_EQ(bench.view.Planes().Image().GetRaw(4, 4), 0x0000FFu);
}

TEST(ZStitchView, UndoOfACropRestoresTheSizeAndClampsTheScroll) {
    ViewBench bench(200, 200, 4);
    bench.view.SetScroll(150, 150);
    ASSERT_TRUE(bench.view.History().RecordBeforeWhole());
    ZPlaneSet small;
    // Quarters 0 to 19 make a 10-cell crop of the 200-cell picture. Whole-picture recording lets
    // undo bring back the size as well as the pixels.
    ASSERT_TRUE(CopyPlanesRect(bench.view.Planes(), ZRect{0, 0, 19, 19}, small));
    bench.view.Planes().CopyFrom(small);
    bench.view.PictureChanged();
    ASSERT_TRUE(bench.view.History().RecordAfterWhole());
    bench.view.ChangeRecorded();
    EXPECT_EQ(bench.view.CellsX(), 10);
    ASSERT_TRUE(bench.view.UndoOneStep());
    EXPECT_EQ(bench.view.CellsX(), 200);
    ASSERT_TRUE(bench.view.RedoOneStep());
    EXPECT_EQ(bench.view.CellsX(), 10);
    // After redo, 10 cells fit in the window, so the scroll of 150 is clamped to 0.
    EXPECT_EQ(bench.view.ScrollX(), 0);
}

TEST(ZStitchView, AttachedPlanesAreShownAndEdited) {
    // The chart view is bound to its chart's planes; a plain picture view shows planes owned
    // elsewhere and goes back to its own.
    ZPlaneSet chart;
    // 8 × 6 quarters make 4 × 3 cells at the chart cell unit. After detaching, the view shows its
    // own 2 × 2 planes again, which is one cell.
    ASSERT_TRUE(chart.Create(8, 6, 0x00FFFF));
    ZPictureView view;
    view.SetCellUnit(ZChartView::kChartCellUnit);
    ASSERT_TRUE(view.CreatePlanes(2, 2));
    view.AttachPlanes(&chart);
    EXPECT_EQ(view.CellsX(), 4);
    EXPECT_EQ(view.CellsY(), 3);
    EXPECT_EQ(&view.Planes(), &chart);
    view.AttachPlanes(nullptr);
    EXPECT_EQ(view.CellsX(), 1);
}

TEST(ZStitchView, ShowsAndEditsItsChartsPlanesAndShapes) {
    ZChart chart;
    ASSERT_TRUE(chart.NewEmptyChart(8, 6));
    // The view holds no copies: it shows the chart's planes and shapes, and its history uses the
    // chart's steps.
    ZChartView view(chart);
    EXPECT_EQ(view.CellsX(), 4);
    EXPECT_EQ(view.CellsY(), 3);
    EXPECT_EQ(&view.Planes(), &chart.Planes());
    EXPECT_EQ(&view.Shapes(), &chart.Shapes());
    EXPECT_EQ(&view.History().Steps(), &chart.History());
}

}  // namespace
