// Scripted mouse events through the back-stitch tools, checked on the shape set and the history.
#include "edit/zbackstitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/zspecialfigures.h"

namespace {

// A shape set with its history, shown at 8 screen pixels a cell (200 units), no scrolling.
class StitchBench : public ZBackStitchHost, public ZImageHistoryOwner {
public:
    // history and tool take the bench as owner and host; being declared after planes and set,
    // those are built first. A scale of 8 / 200 = 0.04 makes each 200-unit cell 8 pixels.
    StitchBench() : history(*this), tool(*this) {
        planes.Create(40, 40, 0xFFFFFF);
        transform.scaleX = transform.scaleY = 8.0 / 200.0;
    }

    // --- ZBackStitchHost
    ZShapeSet& Shapes() override { return set; }
    ZImageHistory& ShapeHistory() override { return history; }
    ZShapeTransform ShapeTransform() const override { return transform; }
    void ShapesRepaint() override { ++repaints; }
    void ShapesChanged(bool recorded) override {
        // Only recorded changes add a label, the history's latest, so labels holds one entry per
        // undo step.
        if (recorded) labels.push_back(history.LastLabel());
    }
    // The tests compare this sequence: 405 when a selection exists, 406 when none is left.
    void LineSelectionChanged(bool exists) override { notifications.push_back(exists ? 405 : 406); }

    // --- ZImageHistoryOwner
    ZPlaneSet& HistoryPlanes() override { return planes; }
    int32_t HistoryBeadParity() const override { return 0; }
    // The history's other callbacks do nothing here; only shapes are restored.
    void OnPlanesRestored(int32_t, bool) override {}
    void RestoreShapes(const ZShapeSetUndoItem& item) override { set.Restore(item); }
    void HistoryNotify(uint16_t) override {}

    // Each event carries the chart point and its window position under the bench scale, by default
    // a left press with no modifiers; 400 units land at 16 pixels.
    ZBackStitchEvent At(double x, double y, uint8_t mods = 0, ZMouseButton b = kButtonLeft) const {
        return ZBackStitchEvent{ZPointF{x, y}, transform.ToWindow(ZPointF{x, y}), b, mods};
    }
    // A full stroke: press, a drag through the midpoint, a drag to the end, and release there.
    void Draw(ZPointF a, ZPointF b) {
        tool.LinePress(At(a.x, a.y));
        tool.LineDrag(At((a.x + b.x) / 2, (a.y + b.y) / 2));
        tool.LineDrag(At(b.x, b.y));
        tool.LineRelease(At(b.x, b.y));
    }
    void Click(double x, double y, uint8_t mods = 0) {
        tool.SelectPress(At(x, y, mods));
        tool.SelectRelease(At(x, y, mods));
    }
    void Drag(ZPointF a, ZPointF b, uint8_t mods = 0) {
        tool.SelectPress(At(a.x, a.y, mods));
        tool.SelectDrag(At(b.x, b.y, mods));
        tool.SelectRelease(At(b.x, b.y, mods));
    }
    // The comma expression calls AfterRestore only when a step was undone or redone, and still
    // yields true.
    bool Undo() { return history.UndoStep() && (tool.AfterRestore(), true); }
    bool Redo() { return history.RedoStep() && (tool.AfterRestore(), true); }

    ZPlaneSet planes;
    ZShapeSet set;
    ZImageHistory history;
    ZShapeTransform transform;
    ZBackStitchTool tool;
    int repaints = 0;
    std::vector<std::string> labels;
    std::vector<int> notifications;
};

}  // namespace

TEST(ZBackStitchLine, DrawsABackStitchAndUndoesIt) {
    StitchBench bench;
    // ApplyThread takes the pen colour, then the line style and two pattern values, as the pattern
    // test shows.
    bench.tool.ApplyThread(0x336699, 0, 0, 0);
    bench.tool.LinePress(bench.At(400, 600));
    ASSERT_NE(bench.tool.RubberBand(), nullptr);
    bench.tool.LineDrag(bench.At(1000, 600));
    // A line frame holds its start point, then its offset to the end, 1000 − 400 = 600 across and
    // 0 down, with a zero second vector.
    EXPECT_EQ(bench.tool.RubberBand()->frame, (ZShapeFrame{400, 600, 600, 0, 0, 0}));
    bench.tool.LineRelease(bench.At(1000, 600));
    EXPECT_EQ(bench.tool.RubberBand(), nullptr);
    EXPECT_EQ(bench.tool.LastDrawResult(), ZBackStitchTool::DrawResult::kAdded);
    ASSERT_EQ(bench.set.Count(), 1u);
    const ZShape& s = bench.set.At(0);
    EXPECT_EQ(s.kind, kShapeLine);
    EXPECT_EQ(s.category, kCategoryBackStitch);
    EXPECT_EQ(s.frame, (ZShapeFrame{400, 600, 600, 0, 0, 0}));
    EXPECT_EQ(s.penColour, 0x336699u);
    // The first shape gets key 1, and drawing records one DrawLine step.
    EXPECT_EQ(s.key, 1);
    EXPECT_EQ(bench.labels, (std::vector<std::string>{"DrawLine"}));

    ASSERT_TRUE(bench.Undo());
    EXPECT_TRUE(bench.set.Empty());
    ASSERT_TRUE(bench.Redo());
    ASSERT_EQ(bench.set.Count(), 1u);
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{400, 600, 600, 0, 0, 0}));
}

TEST(ZBackStitchLine, SamePointAddsNothingAndEscapeEndsTheBand) {
    StitchBench bench;
    bench.Draw({200, 200}, {200, 200});
    EXPECT_EQ(bench.tool.LastDrawResult(), ZBackStitchTool::DrawResult::kSamePoint);
    bench.tool.LinePress(bench.At(0, 0));
    bench.tool.LineDrag(bench.At(400, 0));
    // End drops the band mid-drag, so the later release has nothing to add and records no step.
    bench.tool.End();
    bench.tool.LineRelease(bench.At(400, 0));
    EXPECT_TRUE(bench.set.Empty());
    EXPECT_TRUE(bench.labels.empty());
    EXPECT_FALSE(bench.history.CanUndo());
}

TEST(ZBackStitchLine, LinksToTheLinesItStartsAndEndsOn) {
    StitchBench bench;
    bench.Draw({0, 0}, {400, 0});
    bench.Draw({800, 0}, {1200, 0});
    bench.Draw({400, 0}, {800, 0});
    ASSERT_EQ(bench.set.Count(), 3u);
    // Links hold the keys of the touching lines: the middle line starts on key 1 and ends on key
    // 2, while 0 means no line meets the first one's start.
    EXPECT_EQ(bench.set.At(2).startLink, 1);
    EXPECT_EQ(bench.set.At(2).endLink, 2);
    EXPECT_EQ(bench.set.At(0).startLink, 0);
}

TEST(ZBackStitchLine, EveryOtherStitchItemDrawsItsShape) {
    for (int item = 1; item <= kOtherStitchItemCount; ++item) {
        const ZOtherStitchItem* choice = OtherStitchItem(item);
        ASSERT_NE(choice, nullptr);
        StitchBench bench;
        bench.tool.ApplyThread(0x00AA00, 0, 0, 0);
        ASSERT_TRUE(bench.tool.ChooseOtherStitch(item));
        EXPECT_EQ(bench.tool.GridStep(), choice->gridStep) << item;
        // Every item is drawn from (400, 400) back to (200, 200), against the usual direction.
        bench.Draw({400, 400}, {200, 200});
        ASSERT_EQ(bench.set.Count(), 1u) << item;
        const ZShape& s = bench.set.At(0);
        EXPECT_EQ(s.category, choice->category) << item;
        EXPECT_EQ(s.kind, choice->shapeKind) << item;
        if (s.kind == kShapeFigure) {
            std::vector<ZFigurePoint> expected;
            BuildSpecialFigure(choice->figureKind, choice->direction, expected);
            EXPECT_FALSE(expected.empty()) << item;
            EXPECT_EQ(s.points, expected) << item;
            EXPECT_EQ(s.frame, (ZShapeFrame{200, 200, 200, 0, 0, 200})) << item;  // normalised
            EXPECT_EQ(s.penColour, 0x00AA00u) << item;
            EXPECT_EQ(s.fillColour, 0x00AA00u) << item;
        } else if (s.category == kCategoryCutLine) {
            // A cut line ignores the thread and uses a fixed 0x0000FF pen, a 3/4 dash, width 1 and
            // the plain bit.
            EXPECT_EQ(s.penColour, 0x0000FFu);
            EXPECT_EQ(s.lineStyle, kShapeLineDash);
            EXPECT_EQ(s.patternA, 3);
            EXPECT_EQ(s.patternB, 4);
            EXPECT_EQ(s.lineWidth, 1.0);
            EXPECT_EQ(s.styleBits & kStylePlain, kStylePlain);
        } else {
            // Other lines keep the drawn direction: start (400, 400), offset (−200, −200).
            EXPECT_EQ(s.frame, (ZShapeFrame{400, 400, -200, -200, 0, 0})) << item;
            EXPECT_EQ(s.styleBits & kStylePlain, 0);
        }
    }
    StitchBench bench;
    // Item numbers outside the list, 0 and 21 here, are refused.
    EXPECT_FALSE(bench.tool.ChooseOtherStitch(0));
    EXPECT_FALSE(bench.tool.ChooseOtherStitch(21));
}

TEST(ZBackStitchLine, ThreadPatternsAndTheCutLineStaysRed) {
    StitchBench bench;
    bench.tool.ApplyThread(0x102030, kShapeLineDash, 0x0F, 5);
    EXPECT_EQ(bench.tool.Style().lineStyle, kShapeLineDash);
    EXPECT_EQ(bench.tool.Style().patternA, 0x0F);
    EXPECT_EQ(bench.tool.Style().patternB, 5);
    // Choosing a stitch resets the style, then the thread comes back.
    bench.tool.ChooseOtherStitch(2);
    EXPECT_EQ(bench.tool.Style().patternA, 0x0F);
    bench.tool.ApplyThread(0x102030, 0, 0, 0);
    bench.tool.ChooseOtherStitch(1);
    EXPECT_EQ(bench.tool.Style().lineStyle, kShapeLineSolid);
    // Item 12 is the cut line; a thread applied while it is chosen leaves its pen and its 3/4
    // pattern in place.
    bench.tool.ChooseOtherStitch(12);
    bench.tool.ApplyThread(0x445566, kShapeLineDash, 1, 1);
    EXPECT_EQ(bench.tool.Style().penColour, 0x0000FFu);
    EXPECT_EQ(bench.tool.Style().patternA, 3);
    // Going back to item 1 restores the last thread's pen, clears the plain bit and sets width 0.
    bench.tool.ChooseOtherStitch(1);
    EXPECT_EQ(bench.tool.Style().penColour, 0x445566u);
    EXPECT_EQ(bench.tool.Style().styleBits & kStylePlain, 0);
    EXPECT_EQ(bench.tool.Style().lineWidth, 0.0);
}

TEST(ZBackStitchLine, StampPlacesAFigureCentredOnTheGrid) {
    StitchBench bench;
    bench.tool.ChooseOtherStitch(2);  // French knot, grid step 50
    bench.tool.SetStampMode(true);
    bench.tool.LineHover(bench.At(333, 333));
    ASSERT_NE(bench.tool.StampShape(), nullptr);
    // A hover at (333, 333) places the 400-unit knot from 100 to 500 on both axes, centred on 300,
    // as a preview before any press.
    EXPECT_EQ(bench.tool.StampShape()->frame, (ZShapeFrame{100, 100, 400, 0, 0, 400}));
    bench.tool.LinePress(bench.At(333, 333));
    // A click in stamp mode adds the previewed figure as one DrawLine step.
    bench.tool.LineRelease(bench.At(333, 333));
    ASSERT_EQ(bench.set.Count(), 1u);
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{100, 100, 400, 0, 0, 400}));
    EXPECT_EQ(bench.labels, (std::vector<std::string>{"DrawLine"}));
    // Back stitches are never stamped.
    bench.tool.ChooseOtherStitch(1);
    bench.Draw({0, 0}, {200, 0});
    EXPECT_EQ(bench.set.At(1).kind, kShapeLine);
}

TEST(ZBackStitchSelect, ClickShiftClickAndRubberBand) {
    StitchBench bench;
    // The three lines lie 400 units, 16 pixels, apart.
    bench.Draw({0, 0}, {400, 0});
    bench.Draw({0, 400}, {400, 400});
    bench.Draw({0, 800}, {400, 800});
    bench.Click(200, 0);
    EXPECT_EQ(bench.set.At(0).selected, 1);
    EXPECT_EQ(bench.set.SelectedCount(), 1u);
    // One click on a line selects it alone and sends a single 405.
    EXPECT_EQ(bench.notifications, (std::vector<int>{405}));
    bench.Click(200, 400);  // without Shift the other one goes
    EXPECT_EQ(bench.set.At(0).selected, 0);
    EXPECT_EQ(bench.set.At(1).selected, 1);
    // Shift adds the line to the selection instead of replacing it.
    bench.Click(200, 800, kModShift);
    EXPECT_EQ(bench.set.SelectedCount(), 2u);
    bench.Click(200, 800, kModShift);  // toggled off again
    EXPECT_EQ(bench.set.SelectedCount(), 1u);
    EXPECT_EQ(bench.tool.Handles().size(), 2u);

    // A band around the first two lines selects exactly those.
    bench.Drag({-100, -100}, {500, 500});
    EXPECT_EQ(bench.set.At(0).selected, 1);
    EXPECT_EQ(bench.set.At(1).selected, 1);
    EXPECT_EQ(bench.set.At(2).selected, 0);
    // A band that touches no shape clears the selection; so does a click into space.
    bench.Drag({1000, 1000}, {1400, 1400});
    EXPECT_EQ(bench.set.SelectedCount(), 0u);
    EXPECT_EQ(bench.notifications.back(), 406);
    bench.Click(200, 0);
    // (200, 200) is 8 pixels from both nearest lines, outside the hit tolerance, so it counts as a
    // click into space.
    bench.Click(200, 200);
    EXPECT_EQ(bench.set.SelectedCount(), 0u);
}

TEST(ZBackStitchSelect, MovingSelectedLinesIsOneStep) {
    StitchBench bench;
    bench.Draw({0, 0}, {400, 0});
    bench.Draw({0, 400}, {400, 400});
    bench.Drag({-100, -100}, {500, 500});
    // Pressing on a selected line and dragging by (200, 200) moves both selected lines by that
    // amount in one "Line Moved" step.
    bench.Drag({200, 0}, {400, 200});
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{200, 200, 400, 0, 0, 0}));
    EXPECT_EQ(bench.set.At(1).frame, (ZShapeFrame{200, 600, 400, 0, 0, 0}));
    EXPECT_EQ(bench.labels.back(), "Line Moved");
    ASSERT_TRUE(bench.Undo());
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{0, 0, 400, 0, 0, 0}));
    EXPECT_EQ(bench.set.At(1).frame, (ZShapeFrame{0, 400, 400, 0, 0, 0}));
    // The undo also leaves nothing selected.
    EXPECT_EQ(bench.set.SelectedCount(), 0u);
}

TEST(ZBackStitchSelect, CtrlDragDuplicates) {
    StitchBench bench;
    bench.Draw({0, 0}, {400, 0});
    bench.Click(200, 0);
    bench.Drag({200, 0}, {200, 400}, kModCtrl);
    ASSERT_EQ(bench.set.Count(), 2u);
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{0, 0, 400, 0, 0, 0}));
    EXPECT_EQ(bench.set.At(1).frame, (ZShapeFrame{0, 400, 400, 0, 0, 0}));
    // The copy lands 400 units down and takes the selection from the original.
    EXPECT_EQ(bench.set.At(1).selected, 1);
    EXPECT_EQ(bench.set.At(0).selected, 0);
    EXPECT_EQ(bench.labels.back(), "Line Duplicated");
    ASSERT_TRUE(bench.Undo());
    EXPECT_EQ(bench.set.Count(), 1u);
    // A Ctrl drag that comes back to where it started leaves no copy behind.
    bench.Click(200, 0);
    bench.tool.SelectPress(bench.At(200, 0, kModCtrl));
    bench.tool.SelectDrag(bench.At(200, 400, kModCtrl));
    // Releasing at (200, 0) after dragging away gives a zero offset.
    bench.tool.SelectRelease(bench.At(200, 0, kModCtrl));
    EXPECT_EQ(bench.set.Count(), 1u);
}

TEST(ZBackStitchSelect, DraggingAnEndPointAndAFigureCorner) {
    StitchBench bench;
    bench.Draw({0, 0}, {400, 0});
    bench.Click(200, 0);
    bench.Drag({400, 0}, {400, 400});
    // With the line selected, pressing its end handle at (400, 0) moves only the end, so the
    // offset becomes (400, 400).
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{0, 0, 400, 400, 0, 0}));
    EXPECT_EQ(bench.labels.back(), "Modify Point");
    bench.Drag({0, 0}, {200, 0});  // the start handle
    // Moving the start to (200, 0) keeps the end at (400, 400), so the offset shrinks to (200,
    // 400).
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{200, 0, 200, 400, 0, 0}));
    ASSERT_TRUE(bench.Undo());
    EXPECT_EQ(bench.set.At(0).frame, (ZShapeFrame{0, 0, 400, 400, 0, 0}));

    StitchBench figure;
    figure.tool.ChooseOtherStitch(5);  // four-sided stitch
    figure.Draw({200, 200}, {400, 400});
    figure.Click(200, 300);  // on its left side
    ASSERT_EQ(figure.set.SelectedCount(), 1u);
    EXPECT_EQ(figure.tool.Handles().size(), 8u);
    figure.Drag({400, 400}, {600, 800});  // bottom-right corner
    // Dragging the corner from (400, 400) to (600, 800) keeps the top-left and makes the figure
    // 400 wide and 600 tall.
    EXPECT_EQ(figure.set.At(0).frame, (ZShapeFrame{200, 200, 400, 0, 0, 600}));
    // On the resized frame (200, 200) to (600, 800), the top-left corner gives the main diagonal,
    // the top edge's middle (400, 200) vertical, the left edge's middle (200, 500) horizontal, and
    // the top-right corner the anti-diagonal.
    EXPECT_EQ(figure.tool.SelectCursor(figure.At(200, 200)), ZViewCursor::kSizeDiagonalMain);
    EXPECT_EQ(figure.tool.SelectCursor(figure.At(400, 200)), ZViewCursor::kSizeVertical);
    EXPECT_EQ(figure.tool.SelectCursor(figure.At(200, 500)), ZViewCursor::kSizeHorizontal);
    EXPECT_EQ(figure.tool.SelectCursor(figure.At(600, 200)), ZViewCursor::kSizeDiagonalAnti);
}

TEST(ZBackStitchSelect, DeletingThreeLinesIsOneStep) {
    StitchBench bench;
    bench.Draw({0, 0}, {400, 0});
    bench.Draw({0, 400}, {400, 400});
    bench.Draw({0, 800}, {400, 800});
    bench.Draw({1000, 1000}, {1200, 1000});
    // The band reaches x = 500 and y = 900, so the fourth line at (1000, 1000) stays out.
    bench.Drag({-100, -100}, {500, 900});
    EXPECT_EQ(bench.set.SelectedCount(), 3u);
    ASSERT_TRUE(bench.tool.DeleteSelected());
    ASSERT_EQ(bench.set.Count(), 1u);
    EXPECT_EQ(bench.labels.back(), "Line Deleted");
    EXPECT_EQ(bench.notifications.back(), 406);
    // With nothing selected, deletion reports false.
    EXPECT_FALSE(bench.tool.DeleteSelected());
    ASSERT_TRUE(bench.Undo());
    EXPECT_EQ(bench.set.Count(), 4u);
    ASSERT_TRUE(bench.Undo());
    EXPECT_EQ(bench.set.Count(), 3u);  // the step before was drawing the fourth line
}

TEST(ZBackStitchSelect, HoverCursorsAndHighlight) {
    StitchBench bench;
    bench.Draw({0, 0}, {400, 0});
    // Over a line's end point the line tool shows the cross, and in empty space the pencil.
    EXPECT_EQ(bench.tool.LineCursor(bench.At(400, 0)), ZViewCursor::kCross);
    EXPECT_EQ(bench.tool.LineCursor(bench.At(600, 0)), ZViewCursor::kPencilVLine);
    bench.tool.LineHover(bench.At(200, 40));  // 1.6 screen pixels off the line
    EXPECT_EQ(bench.set.At(0).highlighted, 1);
    // 400 units is 16 pixels away, so the highlight goes.
    bench.tool.LineHover(bench.At(200, 400));
    EXPECT_EQ(bench.set.At(0).highlighted, 0);
    EXPECT_EQ(bench.tool.SelectCursor(bench.At(200, 0)), ZViewCursor::kRangeSelect);
    bench.Click(200, 0);
    // Once the line is selected its end handle shows the cross; 300 units off, 12 pixels, lies
    // past the move zone and gives range select again.
    EXPECT_EQ(bench.tool.SelectCursor(bench.At(0, 0)), ZViewCursor::kCross);
    EXPECT_EQ(bench.tool.SelectCursor(bench.At(200, 150)), ZViewCursor::kMove);  // 6 pixels away
    EXPECT_EQ(bench.tool.SelectCursor(bench.At(200, 300)), ZViewCursor::kRangeSelect);
    bench.tool.ClearSelection();
    EXPECT_EQ(bench.set.SelectedCount(), 0u);
}

TEST(ZShapeHit, NearestShapeWithinFourPixels) {
    ZShapeSet set;
    set.Append(ZShape::MakeLine(ZPointF{0, 0}, ZPointF{400, 0}));
    set.Append(ZShape::MakeLine(ZPointF{0, 100}, ZPointF{400, 100}));
    ZShapeTransform t;
    t.scaleX = t.scaleY = 0.04;  // 8 pixels a cell
    double d = 0;
    EXPECT_EQ(HitTestShapes(set, t, ZPointF{8, 1}, kHitTolerance, &d), 0);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_EQ(HitTestShapes(set, t, ZPointF{8, 3}), 1);  // 3 below the first, 1 above the second
    EXPECT_EQ(HitTestShapes(set, t, ZPointF{8, 9}), -1);
    // The line ends at 16 pixels, so (30, 0) is 14 pixels from the segment even though it lies on
    // the line's extension.
    EXPECT_EQ(HitTestShapes(set, t, ZPointF{30, 0}), -1);  // past the end
}
