// View geometry: mapping between window and bitmap pixels at every magnification and cloth
// count ratio, scroll limits, centring, back-stitch grid and bead offset columns.
#include "edit/zviewgeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/zchart.h"

namespace {

// One cell is two bitmap pixels. The client area is 800 x 600, and the ruler, when present, takes
// kRulerThickness from the left and top. A snap of 100 is half a cell in the back-stitch units,
// since one cell is 200 units.
ZViewGeometry ChartGeometry(int cellsX, int cellsY, double scaleX, double scaleY, bool rulers = true) {
    ZViewGeometry g;
    g.unit = 2;
    g.fine = 0.01;
    g.snapX = g.snapY = 100;
    g.scaleX = scaleX;
    g.scaleY = scaleY;
    g.pictureWidth = cellsX * 2;
    g.pictureHeight = cellsY * 2;
    g.clientWidth = 800;
    g.clientHeight = 600;
    g.ruler = rulers ? ZViewGeometry::kRulerThickness : 0;
    return g;
}

TEST(ZViewGeometry, EveryDrawnWindowPixelMapsBackToItsCell) {
    const int magnifications[] = {1, 2, 4, 6, 8, 10, 14};
    const double counts[][2] = {{14, 14}, {14, 16}, {14, 18}, {0, 0}};
    for (int m : magnifications) {
        for (const auto& count : counts) {
            // VerticalScale takes the magnification and the two counts. The test runs every count
            // pair, including 0 and 0, at every magnification.
            ZViewGeometry g = ChartGeometry(300, 300, m, VerticalScale(m, count[0], count[1]));
            g.scrollX = 7;
            g.scrollY = 3;
            // With scrollX 7 and scrollY 3, cell column 7 and cell row 3 are the first drawn. Both
            // the first and the last window pixel of each cell must map back to the cell's first
            // bitmap pixel. The ASSERT checks that a cell is at least one pixel wide.
            for (int c = 7; c < 60; ++c) {
                const int left = g.WindowX(2 * c);
                const int right = g.WindowX(2 * c + 2) - 1;
                ASSERT_LE(left, right) << "m=" << m;
                for (int wx : {left, right}) {
                    EXPECT_EQ(g.WindowToBitmap(wx, g.WindowY(2 * 5)).x, 2 * c) << "m=" << m << " c=" << c;
                }
            }
            for (int r = 3; r < 60; ++r) {
                const int top = g.WindowY(2 * r);
                const int bottom = g.WindowY(2 * r + 2) - 1;
                for (int wy : {top, bottom}) {
                    EXPECT_EQ(g.WindowToBitmap(g.WindowX(2 * 8), wy).y, 2 * r)
                        << "m=" << m << " count " << count[0] << "/" << count[1] << " r=" << r;
                }
            }
        }
    }
}

// Without rulers, one bitmap pixel is one window pixel. Window x 3 lies in cell 1 and maps to that
// cell's first pixel, 2.
TEST(ZViewGeometry, MagnificationOneDrawsCellsAsTwoByTwo) {
    const ZViewGeometry g = ChartGeometry(10, 10, 1, 1, false);
    EXPECT_EQ(g.BitmapToWindow(ZRect{0, 0, 1, 1}), (ZRect{0, 0, 1, 1}));
    EXPECT_EQ(g.BitmapToWindow(ZRect{6, 4, 7, 5}), (ZRect{6, 4, 7, 5}));
    EXPECT_EQ(g.WindowToBitmap(3, 1).x, 2);
}

TEST(ZViewGeometry, FourteenBySixteenCountMakesTallerCells) {
    const ZViewGeometry g = ChartGeometry(10, 10, 8, VerticalScale(8, 14, 16), false);
    // 8 * 14 / 16 = 7. Cell 1 covers bitmap pixels 2..3, which map to window x 16..31 at 8 per
    // pixel and window y 14..27 at 7 per pixel.
    EXPECT_DOUBLE_EQ(g.scaleY, 7.0);
    EXPECT_EQ(g.BitmapToWindow(ZRect{2, 2, 3, 3}), (ZRect{16, 14, 31, 27}));
    const ZViewGeometry h = ChartGeometry(10, 10, 6, VerticalScale(6, 14, 18), false);
    // 6 * 14 / 18 = 4.667. A fractional vertical scale must still give every window row exactly
    // one cell.
    EXPECT_NEAR(h.scaleY, 4.6667, 1e-3);
    // Cell row 1 spans window rows trunc(2 * 4.667) = 9 .. trunc(4 * 4.667) - 1 = 17.
    EXPECT_EQ(h.WindowToBitmap(0, 8).y, 0);
    EXPECT_EQ(h.WindowToBitmap(0, 9).y, 2);
    EXPECT_EQ(h.WindowToBitmap(0, 17).y, 2);
    EXPECT_EQ(h.WindowToBitmap(0, 18).y, 4);
}

TEST(ZViewGeometry, PointsBeforeThePictureMapToNegativeCells) {
    struct Case {
        double scale;
        int wx;
        int cell;
    };
    // The ruler puts the picture at window 20. At scale 1 a cell is 2 pixels: x 17 is 3 pixels
    // before the picture, so floor(-3 / 2) = -2. At scale 4 a cell is 8 pixels: x 12 is 8 pixels
    // before (-1), while x 11 is 9 pixels before (-2). At scale 6, x 20 is cell 0.
    const Case cases[] = {{1, 19, -1}, {1, 18, -1}, {1, 17, -2}, {4, 19, -1},
                          {4, 12, -1}, {4, 11, -2}, {6, 20, 0}};
    for (const Case& c : cases) {
        const ZViewGeometry g = ChartGeometry(10, 10, c.scale, c.scale);
        EXPECT_EQ(g.WindowToBitmap(c.wx, 30).x / 2, c.cell) << c.scale << " " << c.wx;
    }
}

TEST(ZViewGeometry, ScrollOffsetAddsWholeCells) {
    ZViewGeometry g = ChartGeometry(100, 100, 4, 4);
    g.scrollX = 10;
    g.scrollY = 5;
    // At scale 4 a cell is 8 window pixels. Window (20, 20) is the origin, which shows cell (10,
    // 5), that is, bitmap pixel (20, 10).
    EXPECT_EQ(g.WindowToBitmap(20, 20), (ZPoint{20, 10}));
    EXPECT_EQ(g.WindowX(20), 20);
    // Pixels 22..23 are cell 11, one cell after the first visible cell 10, so they map to window
    // 20 + 8 = 28 through 35.
    EXPECT_EQ(g.BitmapToWindow(ZRect{22, 10, 23, 11}), (ZRect{28, 20, 35, 27}));
}

TEST(ZViewGeometry, ScrollLimitsFollowTheWholeCellsThatFit) {
    ZViewGeometry g = ChartGeometry(60, 40, 2, 2);
    g.clientWidth = 200;
    g.clientHeight = 100;
    // The window minus the ruler gives 180 x 80 pixels, which at 4 pixels per cell fits 45 x 20
    // whole cells. The maximum scroll is 60 - 45 = 15 and 40 - 20 = 20.
    EXPECT_EQ(g.PageCellsX(), 45);  // 180 / 4
    EXPECT_EQ(g.PageCellsY(), 20);  // 80 / 4
    EXPECT_EQ(g.MaxScrollX(), 15);
    EXPECT_EQ(g.MaxScrollY(), 20);
    g.scrollX = 1000;
    g.scrollY = -4;
    g.ClampScroll();
    EXPECT_EQ(g.scrollX, 15);
    EXPECT_EQ(g.scrollY, 0);
    // When the whole picture fits, the maximum scroll is 0.
    g.clientWidth = 2000;
    EXPECT_EQ(g.MaxScrollX(), 0);
}

TEST(ZViewGeometry, SmallPictureIsCentredWhenAsked) {
    // 10 cells at 8 pixels each make 80. Without centring, the picture starts right after the
    // 20-pixel ruler.
    ZViewGeometry g = ChartGeometry(10, 10, 4, 4);  // 80 x 80 window pixels
    EXPECT_EQ(g.OriginX(), 20);
    g.centre = true;
    // With centring, the picture is placed in the middle of the 780 x 580 pixels left after the
    // ruler.
    EXPECT_EQ(g.OriginX(), 20 + (780 - 80) / 2);
    EXPECT_EQ(g.OriginY(), 20 + (580 - 80) / 2);
    EXPECT_EQ(g.WindowToBitmap(g.OriginX(), g.OriginY()), (ZPoint{0, 0}));
}

TEST(ZViewGeometry, FreePixelModeAddressesQuarters) {
    const ZViewGeometry g = ChartGeometry(10, 10, 4, 4, false);
    ZMapOptions free;
    free.freePixel = true;
    // A bitmap pixel is 4 window pixels at this scale, so in free-pixel mode (5, 3) gives quarter
    // (1, 0). The default mapping gives the first pixel of the cell, (0, 0).
    EXPECT_EQ(g.WindowToBitmap(5, 3, free), (ZPoint{1, 0}));
    EXPECT_EQ(g.WindowToBitmap(5, 3), (ZPoint{0, 0}));
}

TEST(ZViewGeometry, BackStitchPointsSnapToTheGrid) {
    ZViewGeometry g = ChartGeometry(10, 10, 4, 4, false);  // one cell = 8 window pixels = 200 units
    EXPECT_EQ(g.WindowToBackStitch(0, 0, true).x, 0);
    // One window pixel is 25 units here. The result is floor(units / snap + 0.4) * snap, so 200
    // units gives 200 and 100 units gives 100.
    EXPECT_EQ(g.WindowToBackStitch(8, 0, true).x, 200);
    EXPECT_EQ(g.WindowToBackStitch(4, 0, true).x, 100);  // half a cell
    EXPECT_EQ(g.WindowToBackStitch(2, 0, true).x, 0);    // 50 units: 0.5 + 0.4 floors to 0
    EXPECT_EQ(g.WindowToBackStitch(3, 0, true).x, 100);  // 75 units: 0.75 + 0.4 -> 1
    g.scrollX = 3;
    // 8 window pixels are 200 units, and three scrolled cells add 600, for 800.
    EXPECT_EQ(g.WindowToBackStitch(8, 0, true).x, 800);
    g.scrollX = 0;
    g.snapX = 20;  // cut lines: 25 units snap to 20
    // 1 pixel is 25 units: 25 / 20 + 0.4 = 1.65, which floors to 1, giving 20.
    EXPECT_EQ(g.WindowToBackStitch(1, 0, true).x, 20);
}

TEST(ZViewGeometry, BeadOffsetColumnsMapToTheirShiftedCells) {
    ZViewGeometry g = ChartGeometry(10, 10, 4, 4, false);
    g.beadMode = 1;
    g.beadParity = 0;  // odd columns are shifted half a cell (one bitmap pixel) down
    // Column 0 is not shifted.
    EXPECT_EQ(g.WindowToBitmap(2, 9), (ZPoint{0, 2}));
    // Column 1: its cells start at window rows 4, 12, ...; the top half of the first row shows
    // nothing of the picture (cell -1 there).
    EXPECT_EQ(g.WindowToBitmap(10, 5), (ZPoint{2, 1}));
    // Column 1 is 4 window pixels lower. Window y 5 and 11 are 1 and 7 pixels into its first cell,
    // which gives bitmap y 1. Window y 12 is the second cell, bitmap y 3.
    EXPECT_EQ(g.WindowToBitmap(10, 11), (ZPoint{2, 1}));
    EXPECT_EQ(g.WindowToBitmap(10, 12), (ZPoint{2, 3}));
    // Window y 2 is 2 pixels above the shifted column's first cell, so the row floors to -1 and
    // bitmap y is -1.
    EXPECT_EQ(g.WindowToBitmap(10, 2), (ZPoint{2, -1}));
    // In mode 2 the shift is sideways: odd rows move 4 pixels right. At row y 10, x 5 is 1 pixel
    // into the shifted cell 0, giving pixel 1, while x 3 is 1 pixel before it, giving pixel -1.
    g.beadMode = 2;
    EXPECT_EQ(g.WindowToBitmap(5, 10), (ZPoint{1, 2}));
    EXPECT_EQ(g.WindowToBitmap(3, 10), (ZPoint{-1, 2}));
}

TEST(ZViewGeometry, VisibleCellsFollowTheWindowNotTheChart) {
    ZViewGeometry g = ChartGeometry(500, 500, 2, 2);
    g.scrollX = 100;
    g.scrollY = 490;
    const ZRect cells = g.VisibleCells();
    EXPECT_EQ(cells.left, 100);
    EXPECT_EQ(cells.top, 490);
    // 780 pixels across at 4 per cell is 195 cells after the first visible column.
    EXPECT_EQ(cells.right, 100 + 780 / 4);
    // The window could show 145 rows below row 490, but the chart ends at row 499.
    EXPECT_EQ(cells.bottom, 499);
    // The pixel rectangle is the cell rectangle doubled: cell 100 starts at pixel 200.
    EXPECT_EQ(g.VisiblePixels().left, 200);
}

TEST(ZViewGeometry, FloorDivisionRoundsDown) {
    // These differ from C++ / and %, which truncate toward zero: -1 / 2 is 0 in C++ but -1 here,
    // and -3 % 10 is -3 but FloorMod gives 7.
    EXPECT_EQ(FloorDiv(-1, 2), -1);
    EXPECT_EQ(FloorDiv(-4, 2), -2);
    EXPECT_EQ(FloorDiv(5, 2), 2);
    EXPECT_EQ(FloorMod(-1, 2), 1);
    EXPECT_EQ(FloorMod(-3, 10), 7);
}

}  // namespace
