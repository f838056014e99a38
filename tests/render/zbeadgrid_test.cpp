// The bead grid and the chart placement: which lines shift, where the planes keep a shifted cell,
// where it is drawn, and the truncating pixel arithmetic of the placement.
#include "render/zbeadgrid.h"

#include <gtest/gtest.h>

#include "render/zchartplacement.h"

TEST(ZBeadGrid, OfKeepsOnlyTheTwoShiftedModesAndOneParityBit) {
    const struct {
        int32_t mode, parity;
        int32_t wantMode, wantParity;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 1, 2, 1}, {3, 1, 0, 1}, {-1, 2, 0, 0}, {1, 3, 1, 1}};
    for (const auto& c : cases) {
        const ZBeadGrid grid = ZBeadGrid::Of(c.mode, c.parity, 2);
        EXPECT_EQ(grid.mode, c.wantMode) << c.mode;
        EXPECT_EQ(grid.parity, c.wantParity) << c.parity;
    }
}

TEST(ZBeadGrid, ShiftedLinesDifferFromTheParityAlsoBelowZero) {
    const ZBeadGrid even{1, 0, 2};
    const ZBeadGrid odd{1, 1, 2};
    for (int32_t i = -3; i <= 4; ++i) {
        const bool oddIndex = ((i % 2) + 2) % 2 == 1;
        EXPECT_EQ(even.IsShiftedLine(i), oddIndex) << i;
        EXPECT_EQ(odd.IsShiftedLine(i), !oddIndex) << i;
    }
}

TEST(ZBeadGrid, PlaneOffsetAndCellRectPerMode) {
    const ZRect square{10, 20, 17, 29};  // 8 x 10 pixels
    const struct {
        int32_t mode, column, row;
        ZPoint offset;
        ZRect rect;
    } cases[] = {
        {0, 1, 1, {0, 0}, square},
        {1, 0, 1, {0, 0}, square},                // unshifted column
        {1, 1, 0, {0, 1}, {10, 25, 17, 34}},      // shifted column: half the height down
        {2, 1, 0, {0, 0}, square},                // unshifted row
        {2, 0, 1, {1, 0}, {14, 20, 21, 29}},      // shifted row: half the width right
        {2, 1, 1, {1, 0}, {14, 20, 21, 29}},
    };
    for (const auto& c : cases) {
        const ZBeadGrid grid{c.mode, 0, 2};
        const ZPoint offset = grid.PlaneOffset(c.column, c.row);
        EXPECT_EQ(offset.x, c.offset.x) << c.mode << " " << c.column << " " << c.row;
        EXPECT_EQ(offset.y, c.offset.y) << c.mode << " " << c.column << " " << c.row;
        EXPECT_EQ(grid.CellRect(c.column, c.row, square), c.rect) << c.mode << " " << c.column << " " << c.row;
        EXPECT_EQ(grid.IsShiftedCell(c.column, c.row), !(c.rect == square));
    }
}

TEST(ZChartPlacement, TruncatesEachPixelEdgeFromTheFirstPixel) {
    ZChartPlacement p;
    p.originX = 20, p.originY = 5;
    p.firstX = 4, p.firstY = 2;
    p.scaleX = 2.5, p.scaleY = 3.0;
    EXPECT_EQ(p.X(4), 20);
    EXPECT_EQ(p.X(5), 22);  // trunc(2.5)
    EXPECT_EQ(p.X(6), 25);
    EXPECT_EQ(p.X(3), 18);  // trunc(-2.5) toward zero, as the view draws
    EXPECT_EQ(p.Y(4), 11);
    EXPECT_EQ(p.SquareCell(2, 1), (ZRect{20, 5, 24, 10}));
    p.grid = ZBeadGrid{1, 0, 2};
    EXPECT_EQ(p.Cell(3, 1), (ZRect{25, 8, 29, 13}));  // column 3 shifted by half its 6 rows
    EXPECT_EQ(p.CellCentre(2, 1).x, 22);
    const ZShapeTransform t = p.ShapeTransform();
    EXPECT_DOUBLE_EQ(t.ToWindow(ZPointF{400, 200}).x, 20.0);  // shape units: hundredths of a pixel
    EXPECT_DOUBLE_EQ(t.ToWindow(ZPointF{600, 200}).x, 25.0);
    EXPECT_DOUBLE_EQ(t.ToWindow(ZPointF{400, 200}).y, 5.0);
}
