// The change-size dialog's diagram: placement, the data area, the handles, dragging in whole cells
// with the limits, and the fields following a drag and the outline following the fields.
#include "dialogs/zchartsize_diagram.h"

#include <gtest/gtest.h>

#include "dialogs/zchartsize.h"
#include "lib/zlanguage.h"
#include "uilang/zuilex.h"

namespace {

// Margins in the order data flag, left, top, right, bottom: the stitches fill columns 10 .. 59 and
// rows 5 .. 44, so the form lists them as Top 5 Bottom 35 Left 10 Right 40.
const ZDataMargins kMargins{true, 10, 5, 40, 35};

// A 100 x 80 chart: 1.5 pixels a cell, the old chart 150 x 120 pixels at (125, 81).
ZResizeDiagram Diagram100x80() {
    ZResizeDiagram d;
    d.Open(100, 80, kMargins);
    return d;
}

ZPoint Centre(const ZRect& r) {
    // Integer division rounds the midpoint down, e.g. a handle from 120 to 131 gives (120 + 131) /
    // 2 = 125.
    return ZPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

TEST(ZResizeDiagram, PlacesTheOldChartTheDataAndTheOutline) {
    const ZResizeDiagram d = Diagram100x80();
    // The longer side is drawn 150 pixels long: 100 cells at 1.5 pixels here, and 300 cells at 0.5
    // for the tall chart below.
    EXPECT_DOUBLE_EQ(d.Scale(), 1.5);
    EXPECT_EQ(d.Origin(), (ZPoint{125, 81}));
    EXPECT_EQ(d.OldChartRect(), (ZRect{125, 81, 275, 201}));
    // Before any drag the outline coincides with the old chart.
    EXPECT_EQ(d.Outline(), d.OldChartRect());
    EXPECT_TRUE(d.HasData());
    // The margins are scaled from the origin: 125 + 10 × 1.5 = 140, 81 + 5 × 1.5 = 88.5 kept as
    // 88, 125 + 60 × 1.5 = 215, 81 + 45 × 1.5 = 148.5 kept as 148.
    EXPECT_EQ(d.DataRect(), (ZRect{140, 88, 215, 148}));
    // Cells are inclusive indices, so 0 .. 99 by 0 .. 79 is the old 100 x 80.
    EXPECT_EQ(d.Cells(), (ZRect{0, 0, 99, 79}));
    // A tall chart: the scale follows the longer side.
    ZResizeDiagram tall;
    // Default margins carry no data flag, so HasData is false.
    tall.Open(50, 300, ZDataMargins{});
    EXPECT_DOUBLE_EQ(tall.Scale(), 0.5);
    // 50 × 0.5 = 25 pixels wide and 300 × 0.5 = 150 high.
    EXPECT_EQ(tall.OldChartRect(), (ZRect{166, 71, 191, 221}));
    EXPECT_FALSE(tall.HasData());
}

TEST(ZResizeDiagram, HandlesAndTheirCursors) {
    const ZResizeDiagram d = Diagram100x80();
    struct Case {
        ZPoint point;
        ZResizeHandle handle;
        ZResizeCursor cursor;
    };
    // The hit points lie on, or up to 3 pixels off, the corners and edge midpoints, e.g. (200, 78)
    // is 3 above the top edge; (279, 141) is 4 right of the right edge and hits nothing, like the
    // chart's inside at (200, 141). Opposite corners share one diagonal cursor.
    const Case cases[] = {
        {{125, 81}, ZResizeHandle::kTopLeft, ZResizeCursor::kNorthWestSouthEast},
        {{200, 78}, ZResizeHandle::kTop, ZResizeCursor::kNorthSouth},
        {{278, 84}, ZResizeHandle::kTopRight, ZResizeCursor::kNorthEastSouthWest},
        {{275, 141}, ZResizeHandle::kRight, ZResizeCursor::kWestEast},
        {{272, 204}, ZResizeHandle::kBottomRight, ZResizeCursor::kNorthWestSouthEast},
        {{200, 201}, ZResizeHandle::kBottom, ZResizeCursor::kNorthSouth},
        {{125, 201}, ZResizeHandle::kBottomLeft, ZResizeCursor::kNorthEastSouthWest},
        {{122, 141}, ZResizeHandle::kLeft, ZResizeCursor::kWestEast},
        {{200, 141}, ZResizeHandle::kNone, ZResizeCursor::kArrow},
        {{279, 141}, ZResizeHandle::kNone, ZResizeCursor::kArrow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.HandleAt(c.point), c.handle) << c.point.x << "," << c.point.y;
        EXPECT_EQ(CursorForHandle(c.handle), c.cursor) << c.point.x << "," << c.point.y;
    }
}

TEST(ZResizeDiagram, DraggingMovesTheHandlesEdgesInWholeCells) {
    struct Case {
        const char* name;
        ZResizeHandle handle;
        int dx, dy;  // screen pixels
        ZRect cells;
    };
    // At 1.5 pixels a cell, 15 pixels are 10 cells, -6 are -4, 3 are 2, and -30, -45 are -20, -30;
    // 1 pixel is two thirds of a cell and rounds to one. An edge handle ignores the other axis, as
    // the 7 on the right handle shows. Inward drags stop at one column or row, outward ones at 500
    // cells, so -900 pixels leftwards end at -400 .. 99.
    const Case cases[] = {
        {"right by 15 pixels", ZResizeHandle::kRight, 15, 7, {0, 0, 109, 79}},
        {"left outwards", ZResizeHandle::kLeft, -6, 0, {-4, 0, 99, 79}},
        {"top-left in and up", ZResizeHandle::kTopLeft, 3, -3, {2, -2, 99, 79}},
        {"bottom by half a cell rounds", ZResizeHandle::kBottom, 1, 1, {0, 0, 99, 80}},
        {"bottom-right inwards", ZResizeHandle::kBottomRight, -30, -45, {0, 0, 79, 49}},
        {"left past the right edge keeps one column", ZResizeHandle::kLeft, 400, 0, {99, 0, 99, 79}},
        {"top past the bottom keeps one row", ZResizeHandle::kTopRight, 0, 300, {0, 79, 99, 79}},
        {"right at most 500 cells", ZResizeHandle::kRight, 900, 0, {0, 0, 499, 79}},
        {"left at most 500 cells", ZResizeHandle::kLeft, -900, 0, {-400, 0, 99, 79}},
    };
    for (const Case& c : cases) {
        ZResizeDiagram d = Diagram100x80();
        // Pressing at the middle of a handle's rectangle grabs that handle.
        const ZPoint start = Centre(d.HandleRect(c.handle));
        ASSERT_TRUE(d.Press(start)) << c.name;
        EXPECT_EQ(d.DraggedHandle(), c.handle) << c.name;
        // Moved in two steps: the distance counts from the press.
        d.Move(ZPoint{start.x + c.dx / 2, start.y + c.dy / 2});
        d.Move(ZPoint{start.x + c.dx, start.y + c.dy});
        EXPECT_EQ(d.Cells(), c.cells) << c.name;
        // Back to the press point: the rectangle is the old one exactly.
        EXPECT_EQ(d.Move(start), true) << c.name;
        EXPECT_EQ(d.Cells(), (ZRect{0, 0, 99, 79})) << c.name;
        d.Release();
        // After Release a move is ignored and reports false.
        EXPECT_FALSE(d.Move(ZPoint{start.x + c.dx, start.y + c.dy})) << c.name;
    }
    ZResizeDiagram d = Diagram100x80();
    // A press on no handle starts no drag, so the following move also reports false.
    EXPECT_FALSE(d.Press(ZPoint{200, 141}));  // inside, on no handle
    EXPECT_FALSE(d.Move(ZPoint{250, 141}));
}

TEST(ZResizeDiagram, TheDialogsFieldsAndDiagramFollowEachOther) {
    SetLanguage(kLangEnglish);
    ZUiFixedTextMeasure measure(7, 16);
    ZChartSizeDialog dialog(100, 80, kMargins);
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    // Dragging the right handle 15 pixels, i.e. 10 cells, writes right 10 and width 110 into the
    // fields.
    const ZPoint right = Centre(dialog.Diagram().HandleRect(ZResizeHandle::kRight));
    ASSERT_TRUE(dialog.DiagramPress(right));
    ASSERT_TRUE(dialog.DiagramMove(ZPoint{right.x + 15, right.y}));
    dialog.DiagramRelease();
    EXPECT_EQ(dialog.GetInt(kRsRight), 10);
    EXPECT_EQ(dialog.GetInt(kRsWidth), 110);
    EXPECT_EQ(dialog.Rect().cells, (ZRect{0, 0, 109, 79}));
    // A field moves the outline: three cells at the left are 4.5 pixels.
    dialog.UserSetText(kRsLeft, "3");
    EXPECT_EQ(dialog.Diagram().Cells(), (ZRect{-3, 0, 109, 79}));
    // 125 - 4.5 = 120.5, kept as 120.
    EXPECT_EQ(dialog.Diagram().Outline().left, 120);
    dialog.UserPressButton(kRsFit);
    // Fit makes the outline the data rectangle.
    EXPECT_EQ(dialog.Diagram().Outline(), dialog.Diagram().DataRect());
    // Undoes the SetLanguage above for the tests that follow.
    ResetLanguageForTests();
}

TEST(ZResizeDiagram, ALoadedChartLargerThanTheLimitMayKeepItsSize) {
    SetLanguage(kLangEnglish);
    ZUiFixedTextMeasure measure(7, 16);
    ZChartSizeDialog dialog(800, 300, ZDataMargins{});
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    EXPECT_TRUE(dialog.OkEnabled());
    // An 800-wide loaded chart raises the width maximum to its own 800; the height of 300 keeps
    // the usual 500.
    EXPECT_EQ(dialog.FindControl(kRsWidth)->maximum, 800);
    EXPECT_EQ(dialog.FindControl(kRsHeight)->maximum, 500);
    dialog.UserSetText(kRsBottom, "10");  // 800 x 310
    EXPECT_TRUE(dialog.OkEnabled());
    EXPECT_TRUE(dialog.Rect().SizeAllowed());
    dialog.UserSetText(kRsRight, "1");  // 801 wide: never larger than it was
    EXPECT_FALSE(dialog.OkEnabled());
    // The refused size also turns OK off.
    EXPECT_FALSE(dialog.Rect().SizeAllowed());
    ResetLanguageForTests();
}
