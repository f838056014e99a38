// A floating area of the range selection is drawn as its cells will look once put down: partial
// stitches, marks and the real view come out pixel for pixel as after putting the area down, and
// its masked pixels show the picture underneath. Also the plain merging of an area into a window
// of the picture that the drawing reads.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>

#include "document/zcell.h"
#include "palette/zmarktable.h"
#include "palette/zpalettedatafile.h"
#include "palette/ztexturegen.h"
#include "support/test_paths.h"
#include "view/qt/zviewrender.h"
#include "edit/zselection_fixture.h"

namespace {

constexpr ZColour kBlueThread = ZRgb(40, 60, 200);
constexpr ZColour kRedThread = ZRgb(210, 30, 40);
constexpr ZColour kGreenThread = ZRgb(30, 160, 60);

const ZDIB& Textures() {
    static ZDIB textures;
    if (!textures.HasPixels()) {
        const std::string path = std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT";
        if (!std::filesystem::exists(path) ||
            ReadPaletteDataPicture(path, "RIMG", textures) != kPaletteDataOk)
            MakeTextureImage(textures);
    }
    return textures;
}

int Differences(const QImage& a, const QImage& b, const ZRect& r) {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// One quarter of cell (c, r): 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
void SetQuarter(ZPlaneSet& planes, int c, int r, int quarter, ZColour colour, uint32_t index, uint32_t kind) {
    const int x = 2 * c + (quarter & 1), y = 2 * r + (quarter >> 1);
    planes.Image().SetRaw(x, y, colour);
    planes.Attr1().SetRaw(x, y, index);
    planes.Attr2().SetRaw(x, y, kind);
}

void SetCell(ZPlaneSet& planes, int c, int r, ZColour colour, uint32_t index, uint32_t kind) {
    for (int q = 0; q < 4; ++q) SetQuarter(planes, c, r, q, colour, index, kind);
}

struct FloatCase {
    const char* name;
    int magnification;
    bool real;
    bool copy;     // Ctrl-drag (the source stays) or a move (the source is cleared)
    int beadMode;  // 0 square grid; 1 shifted columns; 2 shifted rows
    // The area (cells 2..5, 2..3) is grabbed at its cell (grab, 2) and dropped on cell (toColumn,
    // toRow); the view scrolled by whole cells first.
    int grab = 2;
    int toColumn = 11;
    int toRow = 5;
    int scrollX = 0;
    int scrollY = 0;
};

// The chart of the test: a field of marked blue crosses (cells 10..12, 4..6) and, at cells
// 2..5, 2..3, the cells that are carried: half crosses of both slants, a marked red cross, a
// three-quarter stitch, a quarter stitch and empty cells (masked once lifted).
struct FloatBench {
    explicit FloatBench(const FloatCase& c) {
        ZChartView& view = bench.view;
        EXPECT_EQ(marks.Assign(kRedThread), 1);
        EXPECT_EQ(marks.Assign(kBlueThread), 2);
        EXPECT_EQ(marks.Assign(kGreenThread), 3);
        view.SetBeadOffset(c.beadMode, 0);
        view.SetMagnification(c.magnification, 0, 0);
        view.SetScroll(0, 0);
        view.SetShowMarks(true);
        view.SetRealView(c.real);
        view.SetTextures(&Textures());
        ZPlaneSet& planes = view.Planes();
        for (int r = 4; r <= 6; ++r)
            for (int col = 10; col <= 12; ++col) SetCell(planes, col, r, kBlueThread, 2, 0);
        SetQuarter(planes, 2, 2, kQuarterTR, kRedThread, 1, kPartialHalf);  // "/"
        SetQuarter(planes, 2, 2, kQuarterBL, kRedThread, 1, kPartialHalf);
        SetCell(planes, 3, 2, kRedThread, 1, 0);
        SetQuarter(planes, 5, 2, kQuarterBR, kGreenThread, 3, kPartialThreeQuarter);
        SetQuarter(planes, 2, 3, kQuarterTL, kGreenThread, 3, kPartialHalf);  // "\"
        SetQuarter(planes, 2, 3, kQuarterBR, kGreenThread, 3, kPartialHalf);
        SetCell(planes, 4, 3, kRedThread, 1, 0);
        SetQuarter(planes, 5, 3, kQuarterTL, kBlueThread, 2, kPartialQuarter);
        view.History().UpdateSnapshot();
    }
    SelectionBench bench;
    ZMarkTable& marks = bench.chart.Threads().Slots();
};

// A point in the lower right of cell (c, r): inside the cell on a square grid and on a bead grid,
// whose shifted cells lie half a cell lower (or further right) than the square grid's.
ZMouse Inside(const ZChartView& view, int c, int r, uint8_t mods = 0) {
    const ZRect w = view.BitmapToWindow(ZRect{2 * c, 2 * r, 2 * c + 1, 2 * r + 1});
    return ZMouse{w.left + (w.right - w.left) * 3 / 4, w.top + (w.bottom - w.top) * 3 / 4, kButtonLeft, mods};
}

}  // namespace

TEST(ZFloatPaint, FloatingCellsDrawAsTheyWillOncePutDown) {
    // At magnifications 1 and 2 marks are not drawn, so the area shows its colour blocks only.
    const FloatCase cases[] = {
        {"marks_m4", 4, false, true, 0},
        {"marks_m10", 10, false, true, 0},
        {"real_m4", 4, true, true, 0},
        {"real_m10", 10, true, false, 0},
        {"marks_m10_move", 10, false, false, 0},
        {"marks_m10_beads1", 10, false, true, 1},
        {"real_m10_beads2", 10, true, true, 2},
        {"plain_m1", 1, false, true, 0},
        {"plain_m2_move", 2, false, false, 0},
        {"real_m2", 2, true, true, 0},
        // Half of the area beyond the picture's left edge; a scrolled view.
        {"marks_m10_edge", 10, false, true, 0, 4, 0, 5},
        {"real_m10_scrolled", 10, true, true, 0, 2, 11, 5, 3, 2},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        FloatBench fb(c);
        SelectionBench& b = fb.bench;
        b.view.SetScroll(c.scrollX, c.scrollY);
        const QImage before = PaintView(b.view).copy();

        // Cells 2..5, 2..3 carried to 11..14, 5..6: over the blue field's corner and beyond it.
        b.view.SelectTool(kToolRangeSelect);
        b.Drag(Inside(b.view, 2, 2), Inside(b.view, 5, 3));
        const uint8_t mods = c.copy ? uint8_t(kModCtrl) : uint8_t(0);
        b.Drag(Inside(b.view, c.grab, 2, mods), Inside(b.view, c.toColumn, c.toRow, mods));
        ASSERT_TRUE(b.view.HasFloatingArea());
        const int left = 2 * (c.toColumn - (c.grab - 2)), top = 2 * c.toRow;
        ASSERT_EQ(b.view.SelectionRect(), (ZRect{left, top, left + 7, top + 3}));
        const ZRect area{std::max(left, 0), top, left + 7, top + 3};  // its part on the picture
        const QImage floating = PaintView(b.view).copy();

        ASSERT_TRUE(b.view.PutDownFloating());
        const QImage putDown = PaintView(b.view).copy();
        floating.save(QString::fromStdString(
            testsupport::OutputPath(std::string("floatpaint_") + c.name + "_floating.png")));
        putDown.save(QString::fromStdString(
            testsupport::OutputPath(std::string("floatpaint_") + c.name + "_putdown.png")));

        const ZRect window = b.view.BitmapToWindow(area);
        EXPECT_EQ(Differences(floating, putDown, window), 0);
        // The area changed the picture there, so the comparison above is not of two empty places.
        EXPECT_GT(Differences(before, putDown, window), 0);
        // Cell (12, 6) of the blue field lies under an empty (masked) cell of the area: it shows
        // the picture as it was, mark and all.
        if (c.beadMode == 0 && c.toColumn == 11 && c.toRow == 5) {
            const ZRect hidden = b.view.BitmapToWindow(ZRect{24, 12, 25, 13});
            EXPECT_EQ(Differences(floating, before, hidden), 0);
        }
        // The selection frame lies on top, around the area.
        if (c.beadMode == 0) {
            EXPECT_GT(Differences(floating, putDown,
                                  ZRect{window.left - 2, window.top - 2, window.right + 2, window.top - 1}),
                      0);
        }
    }
}

TEST(ZFloatPaint, HalfCrossFloatsAsAFigureNotAsASquare) {
    // A half cross carried over the sheet: its two empty quarters are masked, its two stitched
    // quarters show the diagonal leg on the sheet, so the cell's centre region holds sheet pixels
    // on the side away from the leg, not the thread colour of a full square.
    FloatBench fb(FloatCase{"half", 10, false, true, 0});
    SelectionBench& b = fb.bench;
    b.Select(2, 2, 2, 2);
    b.Drag(b.Cell(2, 2, kButtonLeft, kModCtrl), b.Cell(7, 8, kButtonLeft, kModCtrl));
    ASSERT_TRUE(b.view.HasFloatingArea());
    const QImage floating = PaintView(b.view).copy();
    const ZRect cell = b.view.BitmapToWindow(ZRect{14, 16, 15, 17});
    // "/" runs from the bottom-left to the top-right corner. In the top-right quarter the leg's
    // pixels are thread, the rest of the quarter away from the leg is sheet; the masked top-left
    // and bottom-right quarters show the empty picture underneath.
    const auto colour = [&](int x, int y) {
        const QRgb p = floating.pixel(x, y);
        return ZRgb(uint32_t(qRed(p)), uint32_t(qGreen(p)), uint32_t(qBlue(p)));
    };
    const ZColour sheet = b.view.BackgroundColour();
    const int cx = cell.left + (cell.right - cell.left + 1) / 2;
    const int cy = cell.top + (cell.bottom - cell.top + 1) / 2;
    EXPECT_EQ(colour(cell.right - 1, cell.top + 1), kRedThread);
    EXPECT_EQ(colour(cell.right - 1, cy - 1), sheet);  // below the leg
    EXPECT_EQ(colour(cx + 1, cell.top + 1), sheet);    // above the leg
    EXPECT_EQ(colour(cell.left + 1, cell.bottom - 1), kRedThread);
    EXPECT_EQ(colour(cell.left + 1, cell.top + 1), sheet);
    EXPECT_EQ(colour(cell.right - 1, cell.bottom - 1), sheet);
}

TEST(ZFloatPaint, MergeReadsOnlyTheWindowAndLeavesMaskedPixels) {
    ZPlaneSet picture;
    ASSERT_TRUE(picture.Create(8, 6, 0xFFFFFF));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            picture.Image().SetRaw(x, y, ZRgb(uint32_t(x * 10), uint32_t(y * 10), 0));
            picture.Attr1().SetRaw(x, y, uint32_t(x + 1));
        }
    ZPlaneSet area;
    ASSERT_TRUE(area.Create(2, 2, 0));
    SetCell(area, 0, 0, kRedThread, 9, kPartialHalf);
    ZDIB mask;
    ASSERT_TRUE(mask.Create(2, 2, 1));
    mask.Fill(0);
    mask.SetRaw(1, 1, 1);  // the bottom-right pixel stays the picture's

    struct Case {
        ZRect window;
        ZPoint areaAt;
        bool ok;
        ZRect expectedWindow;  // clamped to the picture
    };
    const Case cases[] = {
        {ZRect{2, 2, 5, 5}, ZPoint{4, 2}, true, ZRect{2, 2, 5, 5}},
        {ZRect{-2, -2, 3, 3}, ZPoint{-1, -1}, true, ZRect{0, 0, 3, 3}},
        {ZRect{6, 4, 11, 9}, ZPoint{7, 5}, true, ZRect{6, 4, 7, 5}},
        {ZRect{9, 0, 12, 3}, ZPoint{0, 0}, false, ZRect{}},
    };
    for (const Case& c : cases) {
        ZFloatingCells out;
        ASSERT_EQ(MergeFloatingCells(picture, c.window, area, mask, c.areaAt, out), c.ok);
        if (!c.ok) continue;
        const ZRect w = c.expectedWindow;
        ASSERT_EQ(out.cells.Width(), w.right - w.left + 1);
        ASSERT_EQ(out.cells.Height(), w.bottom - w.top + 1);
        EXPECT_EQ(out.origin, (ZPoint{w.left, w.top}));
        for (int y = w.top; y <= w.bottom; ++y) {
            for (int x = w.left; x <= w.right; ++x) {
                const int ax = x - c.areaAt.x, ay = y - c.areaAt.y;
                const bool fromArea = ax >= 0 && ay >= 0 && ax < 2 && ay < 2 && !(ax == 1 && ay == 1);
                const int lx = x - w.left, ly = y - w.top;
                EXPECT_EQ(out.cells.Image().GetColour(lx, ly),
                          fromArea ? kRedThread : picture.Image().GetColour(x, y))
                    << x << "," << y;
                EXPECT_EQ(out.cells.Attr1().GetRaw(lx, ly), fromArea ? 9u : uint32_t(x + 1)) << x << "," << y;
                EXPECT_EQ(out.cells.Attr2().GetRaw(lx, ly), fromArea ? uint32_t(kPartialHalf) : 0u)
                    << x << "," << y;
            }
        }
    }
}
