// Painting of the chart view into its back buffer: quarter blocks, mesh and its emphasised lines,
// centre mark, rulers, guides, selection frame, floating area, bead offset mesh.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

constexpr ZColour kFace = 0xF0F0F0;

// A chart whose cell (c, r) has the colour c * 16 + r * 0x1000 in all quarters, quarter (1, 1) of
// cell (0, 0) red.
void FillCells(ZChartView& view) {
    ZDIB& image = view.Planes().Image();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.SetRaw(x, y, ZColour((x / 2) * 16 + (y / 2) * 0x1000));
    image.SetRaw(1, 1, 0x0000FF);
}

TEST(ZStitchPaint, MagnificationOneShowsQuartersAsPixelsAndNoMesh) {
    ViewBench bench(30, 20, 1);
    FillCells(bench.view);
    bench.view.SetShowMesh(true);
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    EXPECT_EQ(b.Pixel(20, 20), 0u);
    EXPECT_EQ(b.Pixel(21, 21), 0x0000FFu);
    EXPECT_EQ(b.Pixel(20 + 2 * 5, 20 + 2 * 3 + 1), ZColour(5 * 16 + 3 * 0x1000));
    EXPECT_EQ(b.Pixel(20 + 59, 20 + 39), ZColour(29 * 16 + 19 * 0x1000));
    EXPECT_EQ(b.Pixel(20 + 60, 30), kFace);  // beside the picture
    EXPECT_EQ(b.Pixel(30, 20 + 40), kFace);
}

TEST(ZStitchPaint, MeshDotsEveryCellBoundary) {
    ViewBench bench(30, 20, 4);  // 8 pixels a cell
    FillCells(bench.view);
    bench.view.SetShowMesh(true);
    bench.view.SetEmphasiseTenth(false);
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    const int x = 20 + 8 * 3;  // boundary of column 3
    for (int y = 20 + 8 * 2 + 1; y < 20 + 8 * 2 + 7; ++y) {
        EXPECT_EQ(b.Pixel(x, y), (y & 1) ? 0xC0C0C0u : 0xFFFFFFu) << y;
    }
    // Inside the cell the quarters show.
    EXPECT_EQ(b.Pixel(x + 3, 20 + 8 * 2 + 3), ZColour(3 * 16 + 2 * 0x1000));
    // The closing line lies on the picture's last pixel column.
    EXPECT_NE(b.Pixel(20 + 8 * 30 - 1, 20 + 8 * 5 + 3), ZColour(29 * 16 + 5 * 0x1000));
}

// Emphasised vertical lines of the first row band: which boundaries are dashed grey.
std::vector<int> EmphasisedColumns(ViewBench& bench, int cells) {
    std::vector<int> out;
    const ZBackBuffer& b = bench.view.BackBuffer();
    for (int k = 0; k < cells; ++k) {
        const int x = bench.view.Geometry().WindowX(2 * k);
        const int y = 20 + 8;  // rows 28, 29 are one dash run
        if (b.Pixel(x, y) == 0x808080u || b.Pixel(x, y + 2) == 0x808080u) out.push_back(k);
    }
    return out;
}

TEST(ZStitchPaint, TenthLinesCountFromTheCentreOrTheStart) {
    ViewBench bench(25, 25, 4);
    bench.view.SetShowMesh(true);
    bench.view.Paint(nullptr);
    EXPECT_EQ(EmphasisedColumns(bench, 25), (std::vector<int>{2, 12, 22}));
    bench.view.SetCountFromCentre(false);
    bench.view.Paint(nullptr);
    EXPECT_EQ(EmphasisedColumns(bench, 25), (std::vector<int>{0, 10, 20}));
    // Dashes run two pixels each way.
    const ZBackBuffer& b = bench.view.BackBuffer();
    const int x = bench.view.Geometry().WindowX(20);
    EXPECT_EQ(b.Pixel(x, 32), 0xFFFFFFu);
    EXPECT_EQ(b.Pixel(x, 33), 0xFFFFFFu);
    EXPECT_EQ(b.Pixel(x, 34), 0x808080u);
    EXPECT_EQ(b.Pixel(x, 35), 0x808080u);
}

TEST(ZStitchPaint, GuideLinesAreGreen) {
    ViewBench bench(25, 25, 4);
    bench.view.SetShowMesh(true);
    bench.view.ToggleColumnGuide(7);
    bench.view.ToggleRowGuide(3);
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    const int x = 20 + 8 * 7;
    EXPECT_TRUE(b.Pixel(x, 50) == 0x008000u || b.Pixel(x, 52) == 0x008000u);
    const int y = 20 + 8 * 3;
    EXPECT_TRUE(b.Pixel(70, y) == 0x008000u || b.Pixel(72, y) == 0x008000u);
    // Marked in the rulers too.
    EXPECT_EQ(b.Pixel(x, 18), 0x008000u);
    EXPECT_EQ(b.Pixel(18, y), 0x008000u);
    bench.view.SetShowGuides(false);
    bench.view.Paint(nullptr);
    EXPECT_NE(b.Pixel(x, 50), 0x008000u);
    EXPECT_NE(b.Pixel(x, 52), 0x008000u);
}

TEST(ZStitchPaint, CentreMarkOutlinesTheCentre) {
    struct Case {
        int magnification;
        int half;
    };
    // Half size = 2 x m x 0.5 + 2, replaced by 4 below 8.
    const Case cases[] = {{1, 4}, {4, 4}, {6, 8}, {10, 12}};
    for (const Case& c : cases) {
        ViewBench bench(24, 16, c.magnification, 600, 400);
        bench.view.SetShowCentreMark(true);
        bench.view.Paint(nullptr);
        const ZBackBuffer& b = bench.view.BackBuffer();
        const int cx = 20 + 24 * c.magnification;  // pixel 24 of 48 at scale m
        const int cy = 20 + 16 * c.magnification;
        EXPECT_EQ(b.Pixel(cx - c.half, cy), 0x808080u) << c.magnification;
        EXPECT_EQ(b.Pixel(cx + c.half, cy), 0x808080u) << c.magnification;
        EXPECT_EQ(b.Pixel(cx, cy - c.half), 0x808080u) << c.magnification;
        EXPECT_EQ(b.Pixel(cx, cy + c.half), 0x808080u) << c.magnification;
        EXPECT_EQ(b.Pixel(cx, cy), 0xFFFFFFu) << c.magnification;
    }
}

TEST(ZStitchPaint, RulersTickEveryFiveCells) {
    ViewBench bench(40, 40, 4);
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    EXPECT_EQ(b.Pixel(20 + 8 * 10, 2), 0x808080u);  // a tenth: the full strip
    EXPECT_EQ(b.Pixel(20 + 8 * 5, 2), kFace);       // a fifth: half of it
    EXPECT_EQ(b.Pixel(20 + 8 * 5, 15), 0x808080u);
    EXPECT_EQ(b.Pixel(20 + 8 * 6, 15), kFace);
    EXPECT_EQ(b.Pixel(2, 20 + 8 * 20), 0x808080u);
    EXPECT_EQ(b.Pixel(15, 20 + 8 * 15), 0x808080u);
    EXPECT_EQ(b.Pixel(5, 5), kFace);  // the corner
}

TEST(ZStitchPaint, RulerMarksTheMouseCellInRed) {
    ViewBench bench(40, 40, 4);
    bench.view.MouseMove(bench.At(6, 9, kButtonNone));
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    EXPECT_EQ(b.Pixel(20 + 8 * 6 + 4, 5), 0x0000FFu);
    EXPECT_EQ(b.Pixel(5, 20 + 8 * 9 + 4), 0x0000FFu);
    bench.view.MouseLeave();
    bench.view.Paint(nullptr);
    EXPECT_NE(b.Pixel(20 + 8 * 6 + 4, 5), 0x0000FFu);
}

TEST(ZStitchPaint, ScrolledViewStartsAtTheScrollCell) {
    ViewBench bench(200, 200, 2);
    FillCells(bench.view);
    bench.view.SetScroll(37, 11);
    bench.view.Paint(nullptr);
    EXPECT_EQ(bench.view.BackBuffer().Pixel(20 + 1, 20 + 1), ZColour(37 * 16 + 11 * 0x1000));
}

TEST(ZStitchPaint, SelectionFrameIsDashedAroundTheRectangle) {
    ViewBench bench(20, 20, 4);
    bench.view.SelectTool(kToolRangeSelect);
    bench.view.SetFocus(true);
    bench.view.SetSelection(ZRect{4, 4, 9, 7});  // cells (2, 2) .. (4, 3)
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    const int left = 20 + 16;
    int black = 0, white = 0;
    for (int y = 20 + 16; y < 20 + 32; ++y) {
        black += b.Pixel(left - 1, y) == 0 ? 1 : 0;
        white += b.Pixel(left - 1, y) == 0xFFFFFF ? 1 : 0;
    }
    EXPECT_EQ(black, 8);
    EXPECT_EQ(white, 8);
    EXPECT_EQ(b.Pixel(left - 2, 20 + 16 + 2), b.Pixel(left - 1, 20 + 16 + 2));
    bench.view.SetFocus(false);
    bench.view.Paint(nullptr);
    EXPECT_TRUE(b.Pixel(left - 1, 40) == 0xC0C0C0u || b.Pixel(left - 1, 42) == 0xC0C0C0u);
}

// Without a chart the view shows the window's face, not an empty sheet of the cloth colour.
TEST(ZStitchPaint, NoPictureShowsTheFaceColourNotASheet) {
    ViewBench bench(10, 10, 4);
    bench.view.ReleasePlanes();
    bench.view.SetBackgroundColour(0x336699);
    bench.view.SetFaceColour(0xEEDDCC);
    bench.view.Paint(nullptr);
    EXPECT_EQ(bench.view.BackBuffer().Pixel(100, 100), 0xEEDDCCu);
}

TEST(ZStitchPaint, BeadOffsetShiftsTheHorizontalLinesOfOddColumns) {
    ViewBench bench(10, 10, 4);
    bench.view.SetShowMesh(true);
    bench.view.SetEmphasiseTenth(false);
    bench.view.SetBeadOffset(1, 0);
    bench.view.Paint(nullptr);
    const ZBackBuffer& b = bench.view.BackBuffer();
    const int y = 20 + 8 * 2;
    // Column 0: border at the grid row; column 1: half a cell (4 pixels) lower.
    EXPECT_TRUE(b.Pixel(20 + 3, y) == 0xC0C0C0u || b.Pixel(20 + 4, y) == 0xC0C0C0u);
    EXPECT_TRUE(b.Pixel(20 + 8 + 3, y + 4) == 0xC0C0C0u || b.Pixel(20 + 8 + 4, y + 4) == 0xC0C0C0u);
    EXPECT_EQ(b.Pixel(20 + 8 + 3, y), 0xFFFFFFu);
    EXPECT_EQ(b.Pixel(20 + 8 + 4, y), 0xFFFFFFu);
}

// The selection code sets the floating state after a drag; here it is set directly.
// The chart a test view stands on, made before the view that is bound to it.
struct HeldChart {
    ZChart heldChart;
};

class FloatingView : private HeldChart, public ZChartView {
public:
    FloatingView() : ZChartView(heldChart) {}
    void SetSelectionState(int16_t state) { MutableSelection().SetState(state); }
};

TEST(ZStitchPaint, FloatingAreaShowsThroughItsMask) {
    FloatingView view;
    view.SetShowRulers(true);
    view.SetClientSize(200, 200);
    ASSERT_TRUE(view.CreatePlanes(20, 20));
    view.SetMagnification(4, 0, 0);
    view.SelectTool(kToolRangeSelect);
    ZPlaneSet& work = view.FloatingPlanes();
    ASSERT_TRUE(work.Create(4, 2, 0x00FF00));
    ZDIB& mask = view.FloatingMask();
    ASSERT_TRUE(mask.Create(4, 2, 1));
    mask.Fill(0);
    mask.SetRaw(0, 0, 1);  // transparent
    view.SetSelection(ZRect{2, 2, 5, 3});
    view.SetSelectionState(4);
    view.Paint(nullptr);
    const ZBackBuffer& b = view.BackBuffer();
    EXPECT_EQ(b.Pixel(20 + 4 * 2 + 1, 20 + 4 * 2 + 1), 0xFFFFFFu);  // masked pixel: picture below
    EXPECT_EQ(b.Pixel(20 + 4 * 3 + 1, 20 + 4 * 2 + 1), 0x00FF00u);
    EXPECT_EQ(b.Pixel(20 + 4 * 5 + 1, 20 + 4 * 3 + 1), 0x00FF00u);
    // Only while the range tool is active.
    view.SelectTool(kToolPencil);
    view.SetSelection(ZRect{2, 2, 5, 3});
    view.SetSelectionState(4);
    view.Paint(nullptr);
    EXPECT_EQ(b.Pixel(20 + 4 * 3 + 1, 20 + 4 * 2 + 1), 0xFFFFFFu);
}

}  // namespace

// The rulers' long ticks stand where the mesh's tenth lines are, in both countings.
TEST(ZStitchPaint, RulerTicksAgreeWithTheTenthLines) {
    ViewBench bench(25, 25, 4);
    bench.view.SetShowMesh(true);
    for (bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre);
        bench.view.SetCountFromCentre(fromCentre);
        bench.view.Paint(nullptr);
        const ZBackBuffer& b = bench.view.BackBuffer();
        const std::vector<int> tenth = EmphasisedColumns(bench, 25);
        std::vector<int> longTicks, leftLongTicks;
        for (int k = 0; k <= 25; ++k) {
            if (b.Pixel(20 + 8 * k, 2) == 0x808080u) longTicks.push_back(k);
            if (b.Pixel(2, 20 + 8 * k) == 0x808080u) leftLongTicks.push_back(k);
        }
        EXPECT_EQ(longTicks, tenth);
        EXPECT_EQ(leftLongTicks, tenth);
        EXPECT_EQ(tenth, fromCentre ? (std::vector<int>{2, 12, 22}) : (std::vector<int>{0, 10, 20}));
    }
}
