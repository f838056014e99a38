// Scripted mouse events through the raster tools, checked on the three planes and the undo steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/zplaneops.h"
#include "edit/ztoolbox.h"

namespace {

constexpr ZColour kCloth = 0xFFFFFF;
// The default drawing value. The cell-mode pencil test writes all four quarters of a cell with it,
// so this value keeps ToolQuarterMode false.
constexpr ZQuarter kRed{0x0000FF, 5, 0};

// A chart of cells x rows cells (2 x 2 quarters each) with its image history.
class ToolBench : public ZToolHost, public ZImageHistoryOwner {
public:
    // The members are built in declaration order: planes, then history, then tools. Both helpers
    // get *this as their host. Each cell is 2 x 2 bitmap pixels, so a 10 x 10 chart makes 20 x 20
    // planes. The snapshot is refreshed here and again in ToolChanged, so it follows the planes
    // after every change.
    ToolBench(int cells, int rows) : history(*this), tools(*this) {
        planes.Create(cells * 2, rows * 2, kCloth);
        history.UpdateSnapshot();
    }

    // --- ZToolHost
    ZPlaneSet& ToolPlanes() override { return planes; }
    // The tools record their undo steps into this history, and the tests undo and redo through the
    // same object.
    ZImageHistory& ToolHistory() override { return history; }
    // This is the number of bitmap pixels per cell side, the same factor of 2 that Create, Stroke,
    // Q and CellsWith use.
    int32_t ToolCellUnit() const override { return 2; }
    // Quarter mode is on whenever the drawing value has a nonzero kind. The quarter test sets
    // kPartialHalf to turn it on.
    bool ToolQuarterMode() const override { return draw.kind != 0; }
    int32_t ToolBeadMode() const override { return beadMode; }
    // The right button always gets the erase value and every other button gets the drawing value.
    // This is how a right-button pencil click clears a cell in the pencil tests.
    ZQuarter ToolValue(ZMouseButton button) const override {
        return button == kButtonRight ? ToolEraseValue() : draw;
    }
    ZQuarter ToolEraseValue() const override { return ZQuarter{kCloth, 0, 0}; }
    // This counts redraw requests; no test shown checks the count.
    void ToolInvalidate(const ZRect&) override { ++invalidations; }
    // Every change refreshes the snapshot, but only a recorded change appends the history's last
    // label. The labels vector therefore lists the undo steps in the order they were made.
    void ToolChanged(bool recorded) override {
        history.UpdateSnapshot();
        if (recorded) labels.push_back(history.LastLabel());
    }

    // --- ZImageHistoryOwner
    ZPlaneSet& HistoryPlanes() override { return planes; }
    // The history owner hooks do nothing here. The parity is fixed at 0 and restores are not
    // reported back.
    int32_t HistoryBeadParity() const override { return 0; }
    void OnPlanesRestored(int32_t, bool) override {}
    void RestoreShapes(const ZShapeSetUndoItem&) override {}
    void HistoryNotify(uint16_t) override {}

    // Events at bitmap pixels (the view has already mapped the mouse).
    static ZToolEvent At(int x, int y, ZMouseButton b = kButtonLeft, uint8_t mods = 0) {
        // Coordinates are bitmap pixels, not cells. Pixel (7, 10) is quarter (1, 0) of cell (3,
        // 5).
        return ZToolEvent{ZPoint{x, y}, b, mods};
    }
    // A drag through cells: press at the first, moves through the middle, release at the last.
    void Stroke(int tool, const std::vector<ZPoint>& cells, ZMouseButton b = kButtonLeft, uint8_t mods = 0) {
        // Cell coordinates are doubled, so each event lands on the top-left quarter of its cell:
        // cell (3, 5) becomes pixel (6, 10). With a single cell there is no Drag, only a press and
        // a release at the same point.
        tools.Press(tool, At(cells.front().x * 2, cells.front().y * 2, b, mods));
        for (size_t i = 1; i < cells.size(); ++i)
            tools.Drag(tool, At(cells[i].x * 2, cells[i].y * 2, b, mods));
        tools.Release(tool, At(cells.back().x * 2, cells.back().y * 2, b, mods));
    }

    // This splits a pixel into a cell and a quarter: (7, 11) becomes cell (3, 5), quarter (1, 1).
    // It assumes non-negative coordinates, because / and % truncate toward zero.
    ZQuarter Q(int x, int y) const { return ReadQuarter(planes, x / 2, y / 2, x % 2, y % 2); }
    // A cell matches only if all four of its quarters equal v. A cell with one drawn quarter does
    // not match.
    bool CellIs(int c, int r, const ZQuarter& v) const {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (!(ReadQuarter(planes, c, r, dx, dy) == v)) return false;
        return true;
    }
    // The cells holding the value, as "c,r" texts in row order.
    std::vector<std::string> CellsWith(const ZQuarter& v) const {
        std::vector<std::string> out;
        // The loop runs rows first, so the expected lists are sorted by row and then column: "4,2"
        // comes after "3,2" and before "0,3".
        for (int r = 0; r < planes.Height() / 2; ++r)
            for (int c = 0; c < planes.Width() / 2; ++c)
                if (CellIs(c, r, v)) out.push_back(std::to_string(c) + "," + std::to_string(r));
        return out;
    }

    ZPlaneSet planes;
    ZImageHistory history;
    ZToolBox tools;
    ZQuarter draw = kRed;
    int32_t beadMode = 0;
    int invalidations = 0;
    std::vector<std::string> labels;
};

bool SameAs(const ZPlaneSet& a, const ZPlaneSet& b) {
    return SamePlanes(a, b);
}

// This fills a separate ZPlaneSet through CopyFrom, to serve as a reference state for comparison
// after later strokes and undos.
ZPlaneSet CopyOf(const ZPlaneSet& p) {
    ZPlaneSet copy;
    copy.CopyFrom(p);
    return copy;
}

}  // namespace

TEST(ZToolPencil, CellModeWritesTheFourQuartersOfEveryPlane) {
    ToolBench bench(10, 10);
    // A single click at cell (3, 5) is a press and release at pixel (6, 10). In cell mode it
    // covers pixels 6..7 by 10..11.
    bench.Stroke(kToolPencil, {{3, 5}});
    for (ZPoint q : {ZPoint{6, 10}, ZPoint{7, 10}, ZPoint{6, 11}, ZPoint{7, 11}})
        EXPECT_EQ(bench.Q(q.x, q.y), kRed);
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"3,5"}));
    EXPECT_EQ(bench.labels, (std::vector<std::string>{"Draw Pixel"}));
}

// Events go straight to the tools, not through Stroke, so the click hits pixel (7, 10) and only
// quarter (1, 0) of cell (3, 5) is written.
TEST(ZToolPencil, QuarterModeWritesOneQuarterWithItsKind) {
    ToolBench bench(10, 10);
    bench.draw = ZQuarter{0x00FF00, 2, kPartialHalf};
    bench.tools.Press(kToolPencil, ToolBench::At(7, 10));
    bench.tools.Release(kToolPencil, ToolBench::At(7, 10));
    EXPECT_EQ(bench.Q(7, 10), (ZQuarter{0x00FF00, 2, 4}));
    // The neighbouring quarters of the same cell stay at the cloth value.
    EXPECT_EQ(bench.Q(6, 10), (ZQuarter{kCloth, 0, 0}));
    EXPECT_EQ(bench.Q(7, 11), (ZQuarter{kCloth, 0, 0}));
}

TEST(ZToolPencil, FastStrokeIsJoinedAndUndoneAsOneStep) {
    ToolBench bench(12, 6);
    const ZPlaneSet before = CopyOf(bench.planes);
    // Cells 0,0 and 4,2 are far apart, yet the cells between them are filled. This yields 0,0 1,1
    // 2,1 3,2 4,2, then 5..8 on row 2.
    bench.Stroke(kToolPencil, {{0, 0}, {4, 2}, {8, 2}});
    EXPECT_EQ(bench.CellsWith(kRed),
              (std::vector<std::string>{"0,0", "1,1", "2,1", "3,2", "4,2", "5,2", "6,2", "7,2", "8,2"}));
    const ZPlaneSet after = CopyOf(bench.planes);
    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_TRUE(SameAs(bench.planes, before));
    // A single undo brings back the blank planes and leaves nothing more to undo, so the whole
    // drag was one step.
    EXPECT_FALSE(bench.history.CanUndo());
    ASSERT_TRUE(bench.history.RedoStep());
    EXPECT_TRUE(SameAs(bench.planes, after));
}

TEST(ZToolPencil, LeavingThePictureBreaksTheLineAndRightButtonErases) {
    ToolBench bench(10, 4);
    // The middle event is at cell 20, pixel 40, past the 20-pixel width. No line is drawn to it or
    // back from it, so only the end cells 0,0 and 4,0 are painted.
    bench.Stroke(kToolPencil, {{0, 0}, {20, 0}, {4, 0}});
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"0,0", "4,0"}));
    bench.Stroke(kToolPencil, {{4, 0}}, kButtonRight);
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"0,0"}));
    // Two strokes, two recorded steps: one for the drawing and one for the right-button erase.
    EXPECT_EQ(bench.labels.size(), 2u);
}

TEST(ZToolPencil, BeadOffsetModeWritesPointsAlone) {
    ToolBench bench(10, 4);
    // In bead mode 1 the drag points are not joined, so cells 1..3 between 0,0 and 4,0 stay blank.
    bench.beadMode = 1;
    bench.Stroke(kToolPencil, {{0, 0}, {4, 0}});
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"0,0", "4,0"}));
}

TEST(ZToolBrush, SizesShapesAndExtents) {
    struct Case {
        const char* item;
        std::vector<std::string> cells;
    };
    // Each item is a shape character followed by a three-digit size. Even sizes extend past the
    // click: R002 at 10 covers 10..11, and -004 covers 9..12, that is one cell before and two
    // after, matching Before 1 and After 2 for size 4.
    const Case cases[] = {
        {"R002", {"10,10", "11,10", "10,11", "11,11"}},
        {"R001", {"10,10"}},
        {"E001", {"10,10"}},  // size 1 is always the square
        {"R003", {"9,9", "10,9", "11,9", "9,10", "10,10", "11,10", "9,11", "10,11", "11,11"}},
        {"/003", {"11,9", "10,10", "9,11"}},
        {"\\003", {"9,9", "10,10", "11,11"}},
        {"-004", {"9,10", "10,10", "11,10", "12,10"}},
        {"|004", {"10,9", "10,10", "10,11", "10,12"}},
        {"E003", {"10,9", "9,10", "10,10", "11,10", "10,11"}},
    };
    for (const Case& c : cases) {
        // A fresh bench for each case keeps one case's cells and labels out of the next.
        ToolBench bench(20, 20);
        bench.tools.SetBrushItem(c.item);
        bench.Stroke(kToolBrush, {{10, 10}});
        EXPECT_EQ(bench.CellsWith(kRed), c.cells) << c.item;
        EXPECT_EQ(bench.labels, (std::vector<std::string>{"Draw Brush"})) << c.item;
    }
}

TEST(ZToolBrush, ParsesItemsAndClampsSizes) {
    EXPECT_EQ(ParseBrushItem("R004"), (ZBrushSpec{kBrushSquare, 4}));
    // A size of 9 is clamped to 4.
    EXPECT_EQ(ParseBrushItem("E009"), (ZBrushSpec{kBrushEllipse, 4}));
    // A zero size and an empty text both give size 1. At size 1 the shape becomes the square, even
    // when | was given.
    EXPECT_EQ(ParseBrushItem("|000"), (ZBrushSpec{kBrushSquare, 1}));
    EXPECT_EQ(ParseBrushItem(""), (ZBrushSpec{kBrushSquare, 1}));
    const ZBrushSpec four{kBrushSquare, 4};
    // For size 4 the cells are 1 before the point, the point itself, and 2 after it, so 1 + 1 + 2
    // = 4.
    EXPECT_EQ(four.Before(), 1);
    EXPECT_EQ(four.After(), 2);
}

TEST(ZToolBrush, StrokeLeavesNoGapsAndHoverOnlyPreviews) {
    ToolBench bench(20, 6);
    bench.tools.SetBrushItem("R001");
    // A hover with no button at pixel (2, 2) targets cell (1, 1). Preview coverage is in pixels,
    // so Covers(3, 3) is the far quarter of that cell.
    bench.tools.Hover(kToolBrush, ToolBench::At(2, 2, kButtonNone));
    const ZRasterTool* brush = bench.tools.Tool(kToolBrush);
    EXPECT_TRUE(brush->HasPreview());
    EXPECT_TRUE(brush->Preview().Covers(3, 3));
    EXPECT_TRUE(bench.CellsWith(kRed).empty());
    // A one-cell brush dragged from cell 1 to cell 6 leaves every cell between painted. The
    // release also clears the hover preview.
    bench.Stroke(kToolBrush, {{1, 1}, {6, 1}});
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"1,1", "2,1", "3,1", "4,1", "5,1", "6,1"}));
    EXPECT_FALSE(brush->HasPreview());
}

TEST(ZToolEraser, AlwaysErasesWithTheSheetColourAndSharesTheBrush) {
    ToolBench bench(10, 10);
    bench.tools.SetBrushItem("R004");
    // R004 at cell 4 covers cells 3..6 in both directions, which is 16 cells.
    bench.Stroke(kToolBrush, {{4, 4}});
    EXPECT_EQ(bench.CellsWith(kRed).size(), 16u);
    bench.tools.SetBrushItem("R002");
    // The eraser takes the brush item set last. R002 at cell 4 clears cells 4..5 by 4..5, so 16 -
    // 4 = 12 cells are left.
    bench.Stroke(kToolEraser, {{4, 4}});
    EXPECT_EQ(bench.CellsWith(kRed).size(), 12u);
    EXPECT_TRUE(bench.CellIs(4, 4, ZQuarter{kCloth, 0, 0}));
    EXPECT_TRUE(bench.CellIs(5, 5, ZQuarter{kCloth, 0, 0}));
    EXPECT_EQ(bench.labels.back(), "Draw Brush");
}

TEST(ZToolFigure, LineWithPatternDrawsItsOnCells) {
    ToolBench bench(12, 4);
    // Each pattern character is one cell along the line. From cell 0 to cell 9 the cells run on
    // 0,1, off 2,3, on 4,5, off 6,7, then the pattern starts again with 8,9 on.
    bench.tools.SetLinePatternItem("11001100");
    bench.Stroke(kToolLine, {{0, 0}, {9, 0}});
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"0,0", "1,0", "4,0", "5,0", "8,0", "9,0"}));
    EXPECT_EQ(bench.labels, (std::vector<std::string>{"Img_Line"}));
}

TEST(ZToolFigure, PreviewFollowsTheDragAndTheReleaseDraws) {
    ToolBench bench(12, 12);
    // The press at pixel (2, 2) is cell (1, 1) and the drag to pixel (6, 4) is cell (3, 2). The
    // preview reaches pixel (7, 5), the last quarter of cell (3, 2), but not pixel 8, which
    // belongs to cell 4.
    bench.tools.Press(kToolBoxFill, ToolBench::At(2, 2));
    bench.tools.Drag(kToolBoxFill, ToolBench::At(6, 4));
    const ZRasterTool* box = bench.tools.Tool(kToolBoxFill);
    EXPECT_TRUE(box->Preview().Covers(7, 5));
    EXPECT_FALSE(box->Preview().Covers(8, 5));
    EXPECT_TRUE(bench.CellsWith(kRed).empty());  // nothing drawn before the release
    bench.tools.Release(kToolBoxFill, ToolBench::At(6, 4));
    // The release paints cells 1..3 by 1..2 and clears the preview.
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"1,1", "2,1", "3,1", "1,2", "2,2", "3,2"}));
    EXPECT_FALSE(box->HasPreview());
}

TEST(ZToolFigure, EscapeDiscardsTheRubberBand) {
    ToolBench bench(12, 12);
    bench.tools.Press(kToolFrame, ToolBench::At(2, 2));
    bench.tools.Drag(kToolFrame, ToolBench::At(10, 10));
    // End cancels the rubber band before the release, so the release that follows draws nothing
    // and records no step.
    bench.tools.End(kToolFrame);
    bench.tools.Release(kToolFrame, ToolBench::At(10, 10));
    EXPECT_TRUE(bench.CellsWith(kRed).empty());
    EXPECT_TRUE(bench.labels.empty());
}

TEST(ZToolFigure, ShiftSquaresBoxesAndStraightensLinesInEveryDirection) {
    struct Case {
        int tool;
        ZPoint end;       // cell, anchor at (10, 10)
        ZRect expectBox;  // cells covered (inclusive)
    };
    const Case cases[] = {
        {kToolBoxFill, {15, 13}, {10, 10, 15, 15}},  // dx 5, dy 3: a 6 x 6 box
        {kToolBoxFill, {13, 4}, {10, 4, 16, 10}},    // up and right: square up and right
        {kToolBoxFill, {7, 8}, {7, 7, 10, 10}},      // up and left
        {kToolLine, {16, 12}, {10, 10, 16, 10}},     // mostly right: horizontal
        {kToolLine, {11, 4}, {10, 4, 10, 10}},       // straight up: vertical, full length
        {kToolLine, {3, 9}, {3, 10, 10, 10}},        // left: horizontal
    };
    for (const Case& c : cases) {
        ToolBench bench(20, 20);
        bench.Stroke(c.tool, {{10, 10}, c.end}, kButtonLeft, kModShift);
        const std::vector<std::string> got = bench.CellsWith(kRed);
        std::vector<std::string> want;
        // The expected cells are built row by row so they match the order of CellsWith. A box case
        // lists every cell of the filled square, and a line case lists a one-cell-wide box.
        for (int r = c.expectBox.top; r <= c.expectBox.bottom; ++r)
            for (int col = c.expectBox.left; col <= c.expectBox.right; ++col)
                want.push_back(std::to_string(col) + "," + std::to_string(r));
        EXPECT_EQ(got, want) << c.tool << " to " << c.end.x << "," << c.end.y;
    }
}

TEST(ZToolFigure, FrameAndEllipsesAndTheirUndo) {
    ToolBench bench(16, 16);
    const ZPlaneSet empty = CopyOf(bench.planes);
    // A frame from (1, 1) to (4, 3) paints only its border, so cells 2,2 and 3,2 inside it stay
    // blank.
    bench.Stroke(kToolFrame, {{1, 1}, {4, 3}});
    EXPECT_EQ(bench.CellsWith(kRed), (std::vector<std::string>{"1,1", "2,1", "3,1", "4,1", "1,2", "4,2",
                                                               "1,3", "2,3", "3,3", "4,3"}));
    bench.Stroke(kToolEllipseFill, {{6, 6}, {10, 10}}, kButtonLeft);
    // A 5 x 5 filled ellipse: a plus-shaped disc without its corners.
    for (int r = 6; r <= 10; ++r)
        for (int c = 6; c <= 10; ++c) {
            const bool corner = (r == 6 || r == 10) && (c == 6 || c == 10);
            EXPECT_EQ(bench.CellIs(c, r, kRed), !corner) << c << "," << r;
        }
    // The outline is drawn on a separate bench so that the filled ellipse above cannot hide its
    // empty middle.
    ToolBench ring(16, 16);
    ring.Stroke(kToolEllipse, {{6, 6}, {10, 10}});
    EXPECT_FALSE(ring.CellIs(8, 8, kRed));  // the outline leaves the middle
    EXPECT_TRUE(ring.CellIs(8, 6, kRed));
    EXPECT_TRUE(ring.CellIs(6, 8, kRed));
    EXPECT_EQ(bench.labels, (std::vector<std::string>{"Img_Frame", "Img_EllipseFill"}));
    // Two undos leave the planes as they were created: the frame and the filled ellipse were one
    // step each.
    ASSERT_TRUE(bench.history.UndoStep());
    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_TRUE(SameAs(bench.planes, empty));
}

TEST(ZToolFill, FillsEachPlaneFromTheSeedAndRecordsOneStep) {
    ToolBench bench(10, 10);
    // This frame encloses cells 3..5 by 3..5, nine cells in all.
    bench.Stroke(kToolFrame, {{2, 2}, {6, 6}});  // a closed frame
    const ZPlaneSet framed = CopyOf(bench.planes);
    const ZQuarter green{0x00FF00, 9, 0};
    bench.draw = green;
    // Pixel (8, 8) is cell (4, 4), inside the frame. The fill spreads until it reaches the frame's
    // cells, so cell 0,0 outside keeps the cloth value.
    bench.tools.Press(kToolFloodFill, ToolBench::At(8, 8));
    bench.tools.Release(kToolFloodFill, ToolBench::At(8, 8));
    EXPECT_EQ(bench.CellsWith(green).size(), 9u);  // the inside of the frame
    EXPECT_TRUE(bench.CellIs(0, 0, ZQuarter{kCloth, 0, 0}));
    EXPECT_EQ(bench.labels.back(), "Img_Fill");
    ASSERT_TRUE(bench.history.UndoStep());
    EXPECT_TRUE(SameAs(bench.planes, framed));
}

TEST(ZToolFill, SeedAlreadyHoldingTheValueChangesNothing) {
    ToolBench bench(6, 6);
    bench.Stroke(kToolPencil, {{1, 1}});
    const ZPlaneSet before = CopyOf(bench.planes);
    // The drawing value is still kRed and cell 1,1 was just painted with it, so this fill has
    // nothing to change.
    bench.tools.Press(kToolFloodFill, ToolBench::At(2, 2));
    EXPECT_TRUE(SameAs(bench.planes, before));
    bench.tools.Press(kToolFloodFill, ToolBench::At(-2, 2));  // outside: nothing at all
    // The press outside the planes adds no label to those already recorded.
    EXPECT_EQ(bench.labels.size(), 2u);
}
