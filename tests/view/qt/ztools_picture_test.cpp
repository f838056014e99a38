// A chart drawn only through scripted mouse events of every tool and every "Other Stitch" kind,
// rendered to test-output/ztools_picture.png for a human look.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "lib/znotify.h"
#include "test_paths.h"
#include "view/qt/zviewrender.h"
#include "view/zchartview.h"

namespace {

// A 48 × 40 cell chart. At magnification 8 each cell is 16 window pixels, which Cell and Point
// assume.
constexpr int kCells = 48;
constexpr int kRows = 40;
constexpr ZColour kRed = 0x2020D0, kGreen = 0x30A030, kBlue = 0xC05020, kGold = 0x20A0E0, kPurple = 0x903080;

// Counts only recorded changes, so the final check sees how many strokes changed the chart.
struct Parent : ZNotifyTarget {
    void OnChildNotify(uint16_t code, uint16_t) override {
        if (code == kNotifyChangeRecorded) ++changes;
    }
    int changes = 0;
};

class Painter {
public:
    Painter() {
        view.SetParent(&parent);
        view.SetShowRulers(true);
        // The client area is the 20-pixel ruler plus 16 pixels per cell, so the whole chart fits
        // unscrolled.
        view.SetClientSize(20 + kCells * 16, 20 + kRows * 16);
        view.CreatePlanes(kCells * 2, kRows * 2, 0xFFFFFF);
        view.SetMagnification(8, 0, 0);
        view.SetShowMesh(true);
        view.SetScroll(0, 0);
        // Undo is enabled and the history snapshot taken before any stroke, so later strokes are
        // recorded against it.
        view.ClearAndEnableUndo();
        view.History().UpdateSnapshot();
    }
    ZMouse Cell(double c, double r, ZMouseButton b = kButtonLeft, uint8_t mods = 0) const {
        // Cell (0, 0)'s window rectangle gives the grid's origin, and adding 8 puts the point in
        // the centre of cell (c, r).
        const ZRect w = view.BitmapToWindow(ZRect{0, 0, 1, 1});
        return ZMouse{w.left + int32_t(c * 16) + 8, w.top + int32_t(r * 16) + 8, b, mods};
    }
    // A grid point: (c, r) in cells, halves and quarters allowed.
    ZMouse Point(double c, double r, uint8_t mods = 0) const {
        const ZRect w = view.BitmapToWindow(ZRect{0, 0, 1, 1});
        // There is no 8-pixel offset, so the point lies on grid lines. For example, (1.5, 2) is
        // the middle of the top edge of cell (1, 2).
        return ZMouse{w.left + int32_t(c * 16), w.top + int32_t(r * 16), kButtonLeft, mods};
    }
    void Stroke(int tool, const std::vector<ZMouse>& points) {
        view.SelectTool(tool);
        // The first point is both the press and the first move, and the last is both the last move
        // and the release, so a one-point list makes a click.
        view.MouseDown(points.front());
        for (const ZMouse& p : points) view.MouseMove(p);
        view.MouseUp(points.back());
    }
    void Colour(ZColour colour, uint8_t index, uint8_t kind = 0) {
        // The draw triple is set on both sides of SetThread, so whatever SetThread leaves in it,
        // the triple given here is the one in force.
        view.SetDrawTriple(ZValueTriple{colour, index, kind});
        view.SetThread(colour, index, 0, 0, 0);
        view.SetDrawTriple(ZValueTriple{colour, index, kind});
    }
    ZColour ScreenAt(const QImage& image, const ZMouse& m) const {
        // Reads the window pixel under a mouse position and packs its channels back into a ZColour
        // for comparing with the colour constants.
        const QRgb rgb = image.pixel(m.x, m.y);
        return ZRgb(uint32_t(qRed(rgb)), uint32_t(qGreen(rgb)), uint32_t(qBlue(rgb)));
    }

    Parent parent;
    ZChart chart;
    ZChartView view{chart};
};

}  // namespace

TEST(ZToolsPicture, EveryToolAndEveryOtherStitch) {
    Painter p;
    ZChartView& view = p.view;

    // --- raster tools, top left -----------------------------------------------------------------
    p.Colour(kRed, 1);
    p.Stroke(kToolPencil, {p.Cell(1, 1), p.Cell(4, 3), p.Cell(8, 2)});
    p.Colour(kGreen, 2, kPartialHalf);  // half crosses "/" quarter by quarter
    // Clicks 4 pixels up-right and then down-left of the centre set the top-right and bottom-left
    // quarters, which together make a "/" half cross.
    p.Stroke(kToolPencil, {ZMouse{p.Cell(1, 5).x + 4, p.Cell(1, 5).y - 4, kButtonLeft, 0}});
    p.Stroke(kToolPencil, {ZMouse{p.Cell(1, 5).x - 4, p.Cell(1, 5).y + 4, kButtonLeft, 0}});
    p.Colour(kBlue, 3);
    // Brush and line pattern item names are passed as they stand.
    view.RasterTools().SetBrushItem("R003");
    p.Stroke(kToolBrush, {p.Cell(3, 7), p.Cell(9, 8)});
    view.RasterTools().SetBrushItem("E004");
    p.Stroke(kToolBrush, {p.Cell(13, 3)});
    view.RasterTools().SetBrushItem("/004");
    p.Stroke(kToolBrush, {p.Cell(18, 3)});
    view.RasterTools().SetBrushItem("R001");
    // The eraser runs along row 8 of the brush stroke, which the later checks of cells (5, 8) and
    // (5, 7) rely on.
    p.Stroke(kToolEraser, {p.Cell(3, 8), p.Cell(9, 8)});

    p.Colour(kPurple, 4);
    view.RasterTools().SetLinePatternItem("11001100");
    p.Stroke(kToolLine, {p.Cell(1, 11), p.Cell(20, 13)});
    view.RasterTools().SetLinePatternItem("11111111");
    p.Stroke(kToolLine, {p.Cell(1, 14), p.Cell(20, 15, kButtonLeft, kModShift)});
    p.Colour(kGold, 5);
    p.Stroke(kToolBoxFill, {p.Cell(22, 1), p.Cell(26, 4)});
    view.RasterTools().SetLinePatternItem("10101010");
    p.Stroke(kToolFrame, {p.Cell(28, 1), p.Cell(34, 5)});
    view.RasterTools().SetLinePatternItem("11111111");
    p.Colour(kRed, 1);
    p.Stroke(kToolFrame, {p.Cell(36, 1), p.Cell(42, 6)});
    p.Colour(kGreen, 2);
    // The point lies inside the red frame of cells 36..42 × 1..6, which bounds the fill.
    p.Stroke(kToolFloodFill, {p.Cell(39, 3)});
    p.Colour(kBlue, 3);
    p.Stroke(kToolEllipseFill, {p.Cell(22, 7), p.Cell(30, 13)});
    p.Colour(kPurple, 4);
    p.Stroke(kToolEllipse, {p.Cell(32, 7), p.Cell(42, 14)});

    // --- back-stitch tools, bottom half ---------------------------------------------------------
    p.Colour(0x202020, 6);
    view.ChooseOtherStitch(1);
    // These six back-stitch lines and the cut line below are the 7 lines in the final shape count.
    p.Stroke(kToolBackStitchLine, {p.Point(22, 1), p.Point(27, 5)});  // over the gold box
    p.Stroke(kToolBackStitchLine, {p.Point(1, 17), p.Point(6, 17)});
    p.Stroke(kToolBackStitchLine, {p.Point(6, 17), p.Point(6, 20)});
    p.Stroke(kToolBackStitchLine, {p.Point(6, 20), p.Point(1, 20)});
    p.Stroke(kToolBackStitchLine, {p.Point(1, 20), p.Point(1, 17)});
    view.SetThread(0x2050E0, 7, kShapeLineDash, 0x0F, 5);
    p.Stroke(kToolBackStitchLine, {p.Point(8, 17), p.Point(14, 20)});
    view.ChooseOtherStitch(12);  // cut line
    p.Stroke(kToolBackStitchLine, {p.Point(16, 17), p.Point(22, 17)});
    view.SetThread(0x208040, 8, 0, 0, 0);

    // Items 2..20 (item 12, the cut line, above), one figure each, two cells square.
    int placed = 0;
    // Figures go nine to a row, 5 cells apart, in rows 5 cells apart from row 23. Skipping item 12
    // leaves the 18 figures counted at the end.
    for (int item = 2; item <= kOtherStitchItemCount; ++item) {
        if (item == 12) continue;
        ASSERT_TRUE(view.ChooseOtherStitch(item));
        const double c = 1 + (placed % 9) * 5, r = 23 + (placed / 9) * 5;
        p.Stroke(kToolBackStitchLine, {p.Point(c, r), p.Point(c + 3, r + 3)});
        ++placed;
    }
    // Stamps of French knots along a row.
    view.ChooseOtherStitch(2);
    view.BackStitchTool().SetStampMode(true);
    view.BackStitchTool().SetStampSize(0.5, 0.5);
    // Six one-point strokes, one stamp each, at quarter-cell positions 1.5 cells apart.
    for (int i = 0; i < 6; ++i) p.Stroke(kToolBackStitchLine, {p.Point(30.25 + i * 1.5, 18.25)});
    view.BackStitchTool().SetStampMode(false);

    // Selection: move the first square's right side down by a cell, duplicate the dashed line.
    view.ChooseOtherStitch(1);
    // A click at x 6, half-way down the first square's right side (rows 17..20), selects that
    // side. The next drag moves it one cell right and one down.
    p.Stroke(kToolLineSelect, {p.Point(6, 18.5), p.Point(6, 18.5)});
    p.Stroke(kToolLineSelect, {p.Point(6, 18.5), p.Point(7, 19.5)});
    // (11, 18.5) lies on the dashed line from (8, 17) to (14, 20). The Ctrl drag that follows adds
    // the one copy counted at the end.
    p.Stroke(kToolLineSelect, {p.Point(11, 18.5), p.Point(11, 18.5)});
    p.Stroke(kToolLineSelect, {p.Point(11, 18.5, kModCtrl), p.Point(11, 19.5, kModCtrl)});
    view.SelectTool(kToolPencil);

    const QImage image = PaintView(view);
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputPath("ztools_picture.png"))));

    EXPECT_EQ(p.ScreenAt(image, p.Cell(24, 2)), kGold);     // box fill
    EXPECT_EQ(p.ScreenAt(image, p.Cell(39, 3)), kGreen);    // flood fill inside the red frame
    EXPECT_EQ(p.ScreenAt(image, p.Cell(26, 10)), kBlue);    // ellipse fill
    EXPECT_EQ(p.ScreenAt(image, p.Cell(5, 8)), 0xFFFFFFu);  // erased through the brush stroke
    EXPECT_EQ(p.ScreenAt(image, p.Cell(5, 7)), kBlue);
    // 7 lines, 18 figures, 6 stamps and 1 duplicate. The moved side stays one shape.
    EXPECT_EQ(view.Shapes().Count(), 7u + 18 + 6 + 1);
    EXPECT_GE(p.parent.changes, 40);
}

// The line selection tool's feedback: handles of selected lines and figures, a rubber band being
// dragged; and a box being dragged with the box fill tool, shown as its preview.
TEST(ZToolsPicture, SelectionHandlesRubberBandAndPreview) {
    Painter p;
    ZChartView& view = p.view;
    p.Colour(0x202020, 6);
    view.ChooseOtherStitch(1);
    p.Stroke(kToolBackStitchLine, {p.Point(2, 2), p.Point(10, 6)});
    p.Stroke(kToolBackStitchLine, {p.Point(2, 8), p.Point(10, 8)});
    view.ChooseOtherStitch(6);  // eyelet
    p.Stroke(kToolBackStitchLine, {p.Point(14, 2), p.Point(20, 8)});
    view.ChooseOtherStitch(1);
    view.SelectTool(kToolLineSelect);
    // (6, 4) is the middle of the first line. Shift adds the eyelet, clicked on its left edge at x
    // 14, to the selection.
    for (const ZMouse& click : {p.Point(6, 4), p.Point(14, 5, kModShift)}) {
        view.MouseDown(click);
        view.MouseUp(click);
    }
    ASSERT_EQ(view.Shapes().SelectedCount(), 2u);
    // A Shift drag from empty space is left open, so the rubber band shows in the painted picture.
    // The button is released only after painting.
    view.MouseDown(p.Point(24, 12, kModShift));
    view.MouseMove(p.Point(34, 20, kModShift));

    const QImage selecting = PaintView(view);
    ASSERT_TRUE(selecting.save(QString::fromStdString(testsupport::OutputPath("ztools_selection.png"))));
    // A handle at the line's end: white frame, black inside.
    const ZMouse end = p.Point(10, 6);
    // The handle's centre is black, and 3 pixels out is its white frame.
    EXPECT_EQ(p.ScreenAt(selecting, end), 0x000000u);
    EXPECT_EQ(p.ScreenAt(selecting, ZMouse{end.x + 3, end.y, kButtonNone, 0}), 0xFFFFFFu);
    view.MouseUp(p.Point(34, 20, kModShift));

    p.Colour(0x30A030, 2);
    view.SelectTool(kToolBoxFill);
    view.MouseDown(p.Cell(2, 12));
    view.MouseMove(p.Cell(12, 18));
    const QImage previewing = PaintView(view);
    ASSERT_TRUE(previewing.save(QString::fromStdString(testsupport::OutputPath("ztools_preview.png"))));
    EXPECT_EQ(p.ScreenAt(previewing, p.Cell(7, 15)), 0x30A030u);
    // While the box is still being dragged only the preview shows it: bitmap pixel (14, 30), in
    // cell (7, 15), stays white until the release.
    EXPECT_EQ(view.Planes().Image().GetRaw(14, 30), 0xFFFFFFu);
    view.MouseUp(p.Cell(12, 18));
    EXPECT_EQ(view.Planes().Image().GetRaw(14, 30), 0x30A030u);
}
