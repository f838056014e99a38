// The tools wired into the chart view: window mouse events in, planes, shapes, history and
// notifications out.
#include "view/zchartview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/znotify.h"

namespace {

// Keeps every notification code in the order it arrived; Count tells how many times one code came,
// so a test can check that an action sent exactly one.
struct Parent : ZNotifyTarget {
    void OnChildNotify(uint16_t code, uint16_t) override { codes.push_back(code); }
    int Count(uint16_t code) const { return int(std::count(codes.begin(), codes.end(), code)); }
    std::vector<uint16_t> codes;
};

// A 20 x 15 cell chart at magnification 4 (8 screen pixels a cell), rulers on.
struct ToolViewBench {
    // The parent is set first and its list is cleared last, so the tests count only what their own
    // events send. The planes are 40 x 30 pixels, two a cell each way, one pixel for each quarter
    // of a cell.
    ToolViewBench() {
        view.SetParent(&parent);
        view.SetShowRulers(true);
        view.SetKeyboardEditing(true);
        view.SetClientSize(400, 300);
        view.CreatePlanes(40, 30, 0xFFFFFF);
        view.SetBackgroundColour(0xFFFFFF);
        view.SetMagnification(4, 0, 0);
        view.SetScroll(0, 0);
        // Blue with index 3 and kind 0: the pencil test looks for exactly these two values in the
        // Image and Attr1 planes.
        view.SetDrawTriple(ZValueTriple{0x0000FF, 3, 0});
        // The history starts from the blank white chart, so one undo of a test's first step brings
        // white and index 0 back.
        view.ClearAndEnableUndo();
        view.History().UpdateSnapshot();
        parent.codes.clear();
    }
    // The window point in the middle of a cell, and the one on a cell's top-left corner.
    ZMouse Cell(int c, int r, ZMouseButton b = kButtonLeft, uint8_t mods = 0) const {
        // Cell (c, r) covers plane pixels 2c .. 2c + 1 and 2r .. 2r + 1; the point comes from
        // BitmapToWindow, so the view itself accounts for rulers and scroll.
        const ZRect w = view.BitmapToWindow(ZRect{2 * c, 2 * r, 2 * c + 1, 2 * r + 1});
        return ZMouse{(w.left + w.right) / 2, (w.top + w.bottom) / 2, b, mods};
    }
    // The top-left window pixel of the cell, a grid point for the tools that snap to cell corners,
    // such as the back stitch line.
    ZMouse Corner(int c, int r, ZMouseButton b = kButtonLeft, uint8_t mods = 0) const {
        const ZRect w = view.BitmapToWindow(ZRect{2 * c, 2 * r, 2 * c + 1, 2 * r + 1});
        return ZMouse{w.left, w.top, b, mods};
    }
    // A press, one move to the end point and a release; with from equal to to it is a single
    // click.
    void Stroke(const ZMouse& from, const ZMouse& to) {
        view.MouseDown(from);
        ZMouse move = to;
        view.MouseMove(move);
        view.MouseUp(to);
    }
    Parent parent;
    ZChart chart;
    ZChartView view{chart};
};

}  // namespace

TEST(ZChartView, PencilThroughTheViewRecordsAndUndoes) {
    ToolViewBench bench;
    bench.view.SelectTool(kToolPencil);
    bench.Stroke(bench.Cell(3, 5), bench.Cell(3, 5));
    const ZPlaneSet& planes = bench.view.Planes();
    // Cell (3, 5) is plane pixels x 6 .. 7, y 10 .. 11: with kind 0 the click fills all four
    // quarters, not one.
    for (ZPoint q : {ZPoint{6, 10}, ZPoint{7, 10}, ZPoint{6, 11}, ZPoint{7, 11}}) {
        EXPECT_EQ(planes.Image().GetRaw(q.x, q.y), 0x0000FFu);
        EXPECT_EQ(planes.Attr1().GetRaw(q.x, q.y), 3u);
    }
    EXPECT_EQ(bench.parent.Count(kNotifyChangeRecorded), 1);
    EXPECT_EQ(bench.view.RecordedLabel(), "Draw Pixel");
    EXPECT_TRUE(bench.view.Modified());
    // One undo takes the stitch back to the cloth colour and index 0 of the snapshot made in the
    // bench's constructor.
    ASSERT_TRUE(bench.view.UndoOneStep());
    EXPECT_EQ(planes.Image().GetRaw(6, 10), 0xFFFFFFu);
    EXPECT_EQ(planes.Attr1().GetRaw(6, 10), 0u);
}

TEST(ZChartView, QuarterModeAddressesQuartersForTheFigureTools) {
    ToolViewBench bench;
    bench.view.SetDrawTriple(ZValueTriple{0x00FF00, 2, kPartialQuarter});
    bench.view.SelectTool(kToolBoxFill);
    const ZRect cell = bench.view.BitmapToWindow(ZRect{4, 4, 5, 5});
    // The last window pixel inside cell (2, 2), plane pixels 4 .. 5, falls in its bottom-right
    // quarter, plane pixel (5, 5); a box from there to there covers only that quarter, so (4, 4)
    // keeps kind 0.
    const ZMouse bottomRight{cell.right - 1, cell.bottom - 1, kButtonLeft, 0};
    bench.Stroke(bottomRight, bottomRight);
    const ZPlaneSet& planes = bench.view.Planes();
    EXPECT_EQ(planes.Attr2().GetRaw(5, 5), 2u);
    EXPECT_EQ(planes.Attr2().GetRaw(4, 4), 0u);
    EXPECT_EQ(bench.view.RecordedLabel(), "Img_BoxFill");
}

TEST(ZChartView, BoxPreviewIsPaintedBeforeTheRelease) {
    ToolViewBench bench;
    bench.view.SelectTool(kToolBoxFill);
    bench.view.MouseDown(bench.Cell(2, 2));
    bench.view.MouseMove(bench.Cell(4, 3));
    // Paint renders into the back buffer while the button is still down: the box from cell (2, 2)
    // to (4, 3) already shows at cell (3, 3) on screen, though plane pixel (6, 6) of that cell is
    // still cloth.
    bench.view.Paint(nullptr);
    const ZMouse inside = bench.Cell(3, 3);
    EXPECT_EQ(bench.view.BackBuffer().Pixel(inside.x, inside.y), 0x0000FFu);
    EXPECT_EQ(bench.view.Planes().Image().GetRaw(6, 6), 0xFFFFFFu);  // not yet in the planes
    // Escape before the release drops the drag, so the release commits nothing: the next paint
    // shows cloth again and no change is recorded.
    bench.view.KeyDown(ZViewKey::kEscape, 0);
    bench.view.MouseUp(bench.Cell(4, 3));
    bench.view.Paint(nullptr);
    EXPECT_EQ(bench.view.BackBuffer().Pixel(inside.x, inside.y), 0xFFFFFFu);
    EXPECT_EQ(bench.parent.Count(kNotifyChangeRecorded), 0);
}

TEST(ZChartView, BackStitchLineSelectDeleteAndUndo) {
    ToolViewBench bench;
    bench.view.SetThread(0x800000, 4, 0, 0, 0);
    bench.view.SelectTool(kToolBackStitchLine);
    // From the corner of cell (2, 3) to that of (5, 3): at 200 units a cell the frame starts at
    // (400, 600) and spans 3 x 200 = 600 across, 0 down.
    bench.Stroke(bench.Corner(2, 3), bench.Corner(5, 3));
    ASSERT_EQ(bench.view.Shapes().Count(), 1u);
    EXPECT_EQ(bench.view.Shapes().At(0).frame, (ZShapeFrame{400, 600, 600, 0, 0, 0}));
    EXPECT_EQ(bench.view.Shapes().At(0).penColour, 0x800000u);
    EXPECT_EQ(bench.view.RecordedLabel(), "DrawLine");

    bench.view.SelectTool(kToolLineSelect);
    // A click at the corner of cell (3, 3) lies on the line, which selects it and notifies the
    // parent once.
    bench.Stroke(bench.Corner(3, 3), bench.Corner(3, 3));
    EXPECT_EQ(bench.view.Shapes().SelectedCount(), 1u);
    EXPECT_EQ(bench.parent.Count(kNotifyLineSelectionMade), 1);
    EXPECT_TRUE(bench.view.KeyDown(ZViewKey::kDelete, 0));
    EXPECT_TRUE(bench.view.Shapes().Empty());
    EXPECT_EQ(bench.view.RecordedLabel(), "Line Deleted");
    // Two undos go back one step each, the delete and then the draw; redo draws the line again.
    ASSERT_TRUE(bench.view.UndoOneStep());
    EXPECT_EQ(bench.view.Shapes().Count(), 1u);
    ASSERT_TRUE(bench.view.UndoOneStep());
    EXPECT_TRUE(bench.view.Shapes().Empty());
    ASSERT_TRUE(bench.view.RedoOneStep());
    EXPECT_EQ(bench.view.Shapes().Count(), 1u);
}

TEST(ZChartView, FrenchKnotGridIsAQuarterCell) {
    ToolViewBench bench;
    ASSERT_TRUE(bench.view.ChooseOtherStitch(2));
    bench.view.SelectTool(kToolBackStitchLine);
    // Two screen pixels into the cell from its corner: the nearest quarter-cell point is the corner.
    const ZMouse corner = bench.Corner(4, 4);
    // At 8 screen pixels a cell a quarter cell is 2 screen pixels: the press 1 pixel in snaps to
    // the corner of cell (4, 4), (800, 800), and the release 8 pixels on to the corner of cell (5,
    // 5), a frame one cell, 200 units, each way.
    bench.Stroke(ZMouse{corner.x + 1, corner.y + 1, kButtonLeft, 0},
                 ZMouse{corner.x + 8, corner.y + 8, kButtonLeft, 0});
    ASSERT_EQ(bench.view.Shapes().Count(), 1u);
    EXPECT_EQ(bench.view.Shapes().At(0).frame, (ZShapeFrame{800, 800, 200, 0, 0, 200}));
    EXPECT_EQ(bench.view.Shapes().At(0).category, kCategoryFrenchKnot);
}

TEST(ZChartView, StatusTextShowsTheSelectedLinesBox) {
    ToolViewBench bench;
    bench.view.SelectTool(kToolBackStitchLine);
    bench.Stroke(bench.Corner(2, 3), bench.Corner(5, 4));
    bench.view.SelectTool(kToolLineSelect);
    // A click on the line's start point selects it; the status text gives its box in cells with
    // two decimals, its size [3.00,1.00] as (5 - 2, 4 - 3), and the chart's 20 x 15 cells.
    bench.Stroke(bench.Corner(2, 3), bench.Corner(2, 3));
    ASSERT_EQ(bench.view.Shapes().SelectedCount(), 1u);
    EXPECT_EQ(bench.view.StatusText(), "* (2.00,3.00)-(5.00,4.00) [3.00,1.00]    : 20 x 15 ");
}

// One click of the Half Cross tool writes the whole diagonal: both quarters of it hold the
// half-cross kind, "\" from the top-left or bottom-right quarter, "/" from the other two.
TEST(ZChartView, HalfCrossClickWritesTheWholeDiagonal) {
    struct Case {
        int dx, dy;           // the quarter clicked in cell (4, 4)
        ZPoint other;         // its diagonal partner, in plane pixels
        ZPoint untouched[2];  // the other diagonal
    };
    const Case cases[] = {
        {0, 0, {9, 9}, {{9, 8}, {8, 9}}},
        {1, 1, {8, 8}, {{9, 8}, {8, 9}}},
        {1, 0, {8, 9}, {{8, 8}, {9, 9}}},
        {0, 1, {9, 8}, {{8, 8}, {9, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        ToolViewBench bench;
        bench.view.SetDrawTriple(ZValueTriple{0x00FF00, 2, kPartialHalf});
        bench.view.SelectTool(kToolPencil);
        // Cell (4, 4) is plane pixels 8 .. 9; a rectangle with equal corners is one plane pixel,
        // the quarter picked by dx and dy, and its window middle is the click point.
        const ZRect quarter = bench.view.BitmapToWindow(ZRect{8 + c.dx, 8 + c.dy, 8 + c.dx, 8 + c.dy});
        const ZMouse at{(quarter.left + quarter.right) / 2, (quarter.top + quarter.bottom) / 2, kButtonLeft, 0};
        bench.Stroke(at, at);
        const ZPlaneSet& planes = bench.view.Planes();
        for (ZPoint q : {ZPoint{8 + c.dx, 8 + c.dy}, c.other}) {
            EXPECT_EQ(planes.Image().GetRaw(q.x, q.y), 0x00FF00u) << q.x << "," << q.y;
            EXPECT_EQ(planes.Attr2().GetRaw(q.x, q.y), uint32_t(kPartialHalf)) << q.x << "," << q.y;
        }
        for (ZPoint q : c.untouched) {
            EXPECT_EQ(planes.Image().GetRaw(q.x, q.y), 0xFFFFFFu);
            EXPECT_EQ(planes.Attr2().GetRaw(q.x, q.y), 0u);
        }
        // One undo step takes both quarters back.
        ASSERT_TRUE(bench.view.UndoOneStep());
        EXPECT_EQ(planes.Attr2().GetRaw(c.other.x, c.other.y), 0u);
    }
}

// A drag of the Half Cross tool makes a whole diagonal in every cell it passes; the quarter
// stitch stays a single quarter.
TEST(ZChartView, HalfCrossDragMakesWholeDiagonalsAndQuarterStaysSingle) {
    ToolViewBench bench;
    bench.view.SetDrawTriple(ZValueTriple{0x00FF00, 2, kPartialHalf});
    bench.view.SelectTool(kToolPencil);
    const ZRect first = bench.view.BitmapToWindow(ZRect{4, 4, 4, 4});    // top-left quarter of cell (2, 2)
    const ZRect last = bench.view.BitmapToWindow(ZRect{10, 4, 10, 4});   // top-left quarter of cell (5, 2)
    const ZMouse from{(first.left + first.right) / 2, (first.top + first.bottom) / 2, kButtonLeft, 0};
    const ZMouse to{(last.left + last.right) / 2, (last.top + last.bottom) / 2, kButtonLeft, 0};
    // The press is in the top-left quarter of cell (2, 2) and each move goes one cell right along
    // plane row 4 to cell (5, 2), so cells 2 .. 5 each get the "\" diagonal: (2c, 4) and (2c + 1,
    // 5) hold the half kind and (2c + 1, 4) keeps 0.
    bench.view.MouseDown(from);
    for (int x = 6; x <= 10; x += 2) {
        const ZRect w = bench.view.BitmapToWindow(ZRect{x, 4, x, 4});
        bench.view.MouseMove(ZMouse{(w.left + w.right) / 2, (w.top + w.bottom) / 2, kButtonLeft, 0});
    }
    bench.view.MouseUp(to);
    const ZPlaneSet& planes = bench.view.Planes();
    for (int c = 2; c <= 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(planes.Attr2().GetRaw(2 * c, 4), uint32_t(kPartialHalf));
        EXPECT_EQ(planes.Attr2().GetRaw(2 * c + 1, 5), uint32_t(kPartialHalf));
        EXPECT_EQ(planes.Attr2().GetRaw(2 * c + 1, 4), 0u);
    }

    // Quarter kind: a click on plane pixel (20, 20), the top-left quarter of cell (10, 10), writes
    // that quarter alone; its diagonal partner (21, 21) stays 0.
    bench.view.SetDrawTriple(ZValueTriple{0x00FF00, 2, kPartialQuarter});
    const ZRect q = bench.view.BitmapToWindow(ZRect{20, 20, 20, 20});
    const ZMouse at{(q.left + q.right) / 2, (q.top + q.bottom) / 2, kButtonLeft, 0};
    bench.Stroke(at, at);
    EXPECT_EQ(planes.Attr2().GetRaw(20, 20), uint32_t(kPartialQuarter));
    EXPECT_EQ(planes.Attr2().GetRaw(21, 21), 0u);
}
