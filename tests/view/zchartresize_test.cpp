// Changing the chart's size in the view: rows and columns added or cut at each side, shapes
// moving with the content, one undo step; and the data margins behind fitting to the data.
#include "view/zchartresize.h"

#include <gtest/gtest.h>

#include "document/zshapeset.h"
#include "edit/zselection_fixture.h"

namespace {

// Cell (c, r) of the area gets colour 0x10 * (1 + c + 3 r), index 1 + c + 3 r, kind r + 1.
CellValues Numbered(int c, int r) {
    return CellValues{ZColour(0x10 * (1 + c + 3 * r)), uint32_t(1 + c + 3 * r), uint32_t(r + 1)};
}

// A 3 x 2 cell area at cells (4, 5) .. (6, 6) of the 20 x 15 bench and a back stitch from grid
// point (4, 5) to (7, 5) (back-stitch units: 200 a cell).
void Prepare(SelectionBench& b) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) b.Stitch(4 + c, 5 + r, Numbered(c, r));
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{800, 1000}, ZPointF{1400, 1000}));
}

void ExpectOriginal(SelectionBench& b, const char* where) {
    EXPECT_EQ(b.view.CellsX(), 20) << where;
    EXPECT_EQ(b.view.CellsY(), 15) << where;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(b.At(4 + c, 5 + r), Numbered(c, r)) << where;
    EXPECT_EQ(b.At(3, 5), b.Sheet()) << where;
    ASSERT_EQ(b.view.Shapes().Count(), 1u) << where;
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 800) << where;
    EXPECT_EQ(b.view.Shapes().At(0).frame.oy, 1000) << where;
}

}  // namespace

TEST(ZChartResize, EveryAnchorEnlargingAndReducing) {
    struct Case {
        const char* name;
        int cellsW, cellsH;  // new size
        int offX, offY;      // where the old top-left cell lands
    };
    const Case cases[] = {
        {"enlarge top-left", 25, 18, 0, 0},     {"enlarge top", 26, 18, 3, 0},
        {"enlarge top-right", 25, 18, 5, 0},    {"enlarge left", 25, 19, 0, 2},
        {"enlarge centre", 24, 19, 2, 2},       {"enlarge right", 25, 19, 5, 2},
        {"enlarge bottom-left", 25, 18, 0, 3},  {"enlarge bottom", 26, 18, 3, 3},
        {"enlarge bottom-right", 25, 18, 5, 3}, {"reduce top-left", 10, 8, 0, 0},
        {"reduce top", 16, 8, -2, 0},           {"reduce top-right", 16, 12, -4, 0},
        {"reduce left", 16, 11, 0, -2},         {"reduce centre", 14, 9, -3, -3},
        {"reduce right", 16, 11, -4, -2},       {"reduce bottom-left", 16, 12, 0, -3},
        {"reduce bottom", 16, 12, -2, -3},      {"reduce bottom-right", 16, 12, -4, -3},
        {"wider and shorter", 30, 9, 6, -4},
    };
    for (const Case& c : cases) {
        SelectionBench b;
        Prepare(b);
        ASSERT_TRUE(b.view.ResizeChart(2 * c.cellsW, 2 * c.cellsH, 2 * c.offX, 2 * c.offY)) << c.name;
        EXPECT_EQ(b.view.CellsX(), c.cellsW) << c.name;
        EXPECT_EQ(b.view.CellsY(), c.cellsH) << c.name;
        EXPECT_EQ(b.view.PictureWidth(), 2 * c.cellsW) << c.name;
        for (int r = 0; r < 2; ++r)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(b.At(4 + c.offX + x, 5 + c.offY + r), Numbered(x, r)) << c.name;
        // Around the moved area only cloth: the old and the added cells alike.
        if (3 + c.offX >= 0) {
            EXPECT_EQ(b.At(3 + c.offX, 5 + c.offY), b.Sheet()) << c.name;
        }
        EXPECT_EQ(b.At(7 + c.offX, 6 + c.offY), b.Sheet()) << c.name;
        EXPECT_EQ(b.At(0, 0), b.Sheet()) << c.name;
        EXPECT_EQ(b.At(c.cellsW - 1, c.cellsH - 1), b.Sheet()) << c.name;
        EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 800 + 200 * c.offX) << c.name;
        EXPECT_EQ(b.view.Shapes().At(0).frame.oy, 1000 + 200 * c.offY) << c.name;
        EXPECT_EQ(b.view.RecordedLabel(), "Crop") << c.name;
        EXPECT_TRUE(b.view.Modified()) << c.name;

        // One step takes back planes, shapes and size together, and comes again.
        ASSERT_TRUE(b.view.UndoOneStep()) << c.name;
        ExpectOriginal(b, c.name);
        EXPECT_FALSE(b.view.History().CanUndo()) << c.name;
        ASSERT_TRUE(b.view.RedoOneStep()) << c.name;
        EXPECT_EQ(b.view.CellsX(), c.cellsW) << c.name;
        EXPECT_EQ(b.view.CellsY(), c.cellsH) << c.name;
        EXPECT_EQ(b.At(4 + c.offX, 5 + c.offY), Numbered(0, 0)) << c.name;
        EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 800 + 200 * c.offX) << c.name;
    }
}

TEST(ZChartResize, ReducingBelowTheStitchedAreaLosesOnlyTheCutPart) {
    SelectionBench b;
    Prepare(b);
    // Keep columns 0 .. 4 and rows 0 .. 5: of the area only its top-left cell stays.
    ASSERT_TRUE(b.view.ResizeChart(10, 12, 0, 0));
    EXPECT_EQ(b.view.CellsX(), 5);
    EXPECT_EQ(b.view.CellsY(), 6);
    EXPECT_EQ(b.At(4, 5), Numbered(0, 0));
    EXPECT_EQ(b.At(3, 5), b.Sheet());
    EXPECT_EQ(b.At(4, 4), b.Sheet());
    // Cut from the other side: rows and columns before the area go, the area stays whole.
    SelectionBench other;
    Prepare(other);
    ASSERT_TRUE(other.view.ResizeChart(2 * 5, 2 * 3, -8, -10));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(other.At(c, r), Numbered(c, r));
    EXPECT_EQ(other.At(3, 0), other.Sheet());
    EXPECT_EQ(other.At(0, 2), other.Sheet());
    ASSERT_TRUE(other.view.UndoOneStep());
    ExpectOriginal(other, "undo after cut");
}

TEST(ZChartResize, NothingToDoIsRefusedWithoutAStep) {
    struct Case {
        int w, h, x, y;
    };
    const Case cases[] = {{40, 30, 0, 0}, {0, 30, 0, 0}, {40, -2, 0, 0}};
    for (const Case& c : cases) {
        SelectionBench b;
        Prepare(b);
        EXPECT_FALSE(b.view.ResizeChart(c.w, c.h, c.x, c.y)) << c.w << "x" << c.h;
        EXPECT_FALSE(b.view.History().CanUndo());
        EXPECT_FALSE(b.view.Modified());
        ExpectOriginal(b, "refused");
    }
    // A pure shift at the same size is a change.
    SelectionBench b;
    Prepare(b);
    ASSERT_TRUE(b.view.ResizeChart(40, 30, 2, 0));
    EXPECT_EQ(b.At(5, 5), Numbered(0, 0));
}

TEST(ZChartResize, NewPlanesKeepAllThreeValuesAndFillWithTheCloth) {
    ZPlaneSet planes;
    ASSERT_TRUE(planes.Create(4, 2, 0x00FFFF));
    planes.Image().SetRaw(3, 1, 0x123456);
    planes.Attr1().SetRaw(3, 1, 9);
    planes.Attr2().SetRaw(3, 1, 4);
    ZPlaneSet out;
    ASSERT_TRUE(ResizePlanes(planes, 6, 5, 1, 2, 0xABCDEF, out));
    ASSERT_EQ(out.Width(), 6);
    ASSERT_EQ(out.Height(), 5);
    EXPECT_EQ(out.Image().GetColour(4, 3), 0x123456u);
    EXPECT_EQ(out.Attr1().GetRaw(4, 3), 9u);
    EXPECT_EQ(out.Attr2().GetRaw(4, 3), 4u);
    EXPECT_EQ(out.Image().GetColour(1, 2), 0x00FFFFu);  // old cloth stays old cloth
    EXPECT_EQ(out.Image().GetColour(0, 0), 0xABCDEFu);  // added pixels take the fill
    EXPECT_EQ(out.Image().GetColour(5, 4), 0xABCDEFu);
    EXPECT_EQ(out.Attr1().GetRaw(5, 4), 0u);
    EXPECT_FALSE(ResizePlanes(planes, 0, 5, 0, 0, 0, out));
    EXPECT_FALSE(out.HasPixels());
}

TEST(ZChartResize, DataMargins) {
    struct Case {
        const char* name;
        int stitchL, stitchT, stitchR, stitchB;  // stitched cells, -1 for none
        bool shape;                              // a back stitch from cell corner (70, 20) to (75, 20)
        ZDataMargins expected;
    };
    const Case cases[] = {
        {"stitches only", 10, 5, 59, 44, false, {true, 10, 5, 40, 35}},
        {"back stitch widens", 10, 5, 59, 44, true, {true, 10, 5, 25, 35}},
        {"back stitch alone", -1, -1, -1, -1, true, {true, 70, 20, 25, 60}},
        {"empty chart", -1, -1, -1, -1, false, {false, 0, 0, 0, 0}},
        {"one corner cell", 99, 79, 99, 79, false, {true, 99, 79, 0, 0}},
    };
    for (const Case& c : cases) {
        ZPlaneSet planes;
        ASSERT_TRUE(planes.Create(200, 160, 0xFFFFFF));
        if (c.stitchL >= 0) {
            // Only the first and last cells, so the box comes from the far pixels.
            planes.Image().SetRaw(2 * c.stitchL, 2 * c.stitchT, 0x0000FF);
            planes.Image().SetRaw(2 * c.stitchR + 1, 2 * c.stitchB + 1, 0x0000FF);
        }
        ZShapeSet shapes;
        if (c.shape) shapes.Append(ZShape::MakeLine(ZPointF{14000, 4000}, ZPointF{15000, 4000}));
        const ZDataMargins m = FindDataMargins(planes, 0xFFFFFF, &shapes, 0.01, 2);
        EXPECT_EQ(m.any, c.expected.any) << c.name;
        EXPECT_EQ(m.left, c.expected.left) << c.name;
        EXPECT_EQ(m.top, c.expected.top) << c.name;
        EXPECT_EQ(m.right, c.expected.right) << c.name;
        EXPECT_EQ(m.bottom, c.expected.bottom) << c.name;
    }
}

// A smaller chart keeps the shapes wholly inside it; shapes outside or across the new edge go,
// and come back with the one undo step.
TEST(ZChartResize, ShrinkingDropsShapesOutsideAndAcrossTheNewEdge) {
    SelectionBench b;
    Prepare(b);  // the back stitch runs from cell corner (4, 5) to (7, 5)
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{200, 200}, ZPointF{600, 200}));
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{3000, 2000}, ZPointF{3400, 2000}));
    // 6 x 6 cells from the top-left: the first line crosses the right edge at 6, the second
    // stays, the third lies outside.
    ASSERT_TRUE(b.view.ResizeChart(12, 12, 0, 0));
    ASSERT_EQ(b.view.Shapes().Count(), 1u);
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 200);
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.view.Shapes().Count(), 3u);
    // Growing keeps every shape.
    ASSERT_TRUE(b.view.ResizeChart(60, 60, 0, 0));
    EXPECT_EQ(b.view.Shapes().Count(), 3u);
}
