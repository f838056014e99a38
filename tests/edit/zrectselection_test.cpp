// The selected rectangle on its own: dragging a new one, its states, the cells it covers, its
// status text and the snapping of a rectangle to whole cells.
#include "edit/zrectselection.h"

#include <gtest/gtest.h>

namespace {

TEST(ZRectSelection, DragFollowsTheCornerAndRemembersWhetherItMoved) {
    ZRectSelection s;
    EXPECT_FALSE(s.Active());
    s.BeginDrag(ZPoint{10, 12});
    EXPECT_EQ(s.State(), ZRectSelection::kDragging);
    EXPECT_EQ(s.Rect(), (ZRect{10, 12, 10, 12}));
    EXPECT_FALSE(s.Dragged());
    EXPECT_FALSE(s.DragTo(ZPoint{10, 12}));  // the same point changes nothing
    EXPECT_FALSE(s.Dragged());
    EXPECT_TRUE(s.DragTo(ZPoint{4, 18}));
    EXPECT_EQ(s.Rect(), (ZRect{10, 12, 4, 18}));  // corners as dragged, not normalised
    EXPECT_TRUE(s.Dragged());
    // Back to the start: still a drag that moved.
    EXPECT_TRUE(s.DragTo(ZPoint{10, 12}));
    EXPECT_TRUE(s.Dragged());
    // A new drag starts afresh.
    s.BeginDrag(ZPoint{0, 0});
    EXPECT_FALSE(s.Dragged());
}

TEST(ZRectSelection, DragToDoesNothingOutsideADrag) {
    ZRectSelection s;
    EXPECT_FALSE(s.DragTo(ZPoint{3, 3}));
    EXPECT_EQ(s.Rect(), (ZRect{0, 0, 0, 0}));
    s.Select(ZRect{2, 2, 5, 5});
    EXPECT_FALSE(s.DragTo(ZPoint{8, 8}));
    EXPECT_EQ(s.Rect(), (ZRect{2, 2, 5, 5}));
    EXPECT_EQ(s.State(), ZRectSelection::kSelected);
}

TEST(ZRectSelection, StatesTellWhatTheAreaIsDoing) {
    struct Case {
        int16_t state;
        bool active, hasArea, lifted;
    };
    const Case cases[] = {{ZRectSelection::kNone, false, false, false},
                          {ZRectSelection::kDragging, true, false, false},
                          {ZRectSelection::kSelected, true, true, false},
                          {ZRectSelection::kLiftedMoving, true, true, true},
                          {ZRectSelection::kFloating, true, true, true},
                          {ZRectSelection::kFloatingMoving, true, true, true}};
    for (const Case& c : cases) {
        ZRectSelection s;
        s.SetRect(ZRect{2, 2, 5, 5});
        s.SetState(c.state);
        EXPECT_EQ(s.Active(), c.active) << c.state;
        EXPECT_EQ(s.HasArea(), c.hasArea) << c.state;
        EXPECT_EQ(s.Lifted(), c.lifted) << c.state;
        // Only an area holds points; a rectangle being dragged does not.
        EXPECT_EQ(s.Contains(3, 3), c.hasArea) << c.state;
        EXPECT_FALSE(s.Contains(6, 3)) << c.state;
    }
}

TEST(ZRectSelection, ClearSaysWhetherOneExistedAndResetsTheRectangle) {
    ZRectSelection s;
    EXPECT_FALSE(s.Clear());
    s.Select(ZRect{4, 6, 9, 11});
    EXPECT_TRUE(s.Clear());
    EXPECT_EQ(s.State(), ZRectSelection::kNone);
    EXPECT_EQ(s.Rect(), (ZRect{0, 0, 0, 0}));
    // A rectangle left behind without a state goes as well.
    s.SetRect(ZRect{1, 1, 3, 3});
    EXPECT_FALSE(s.Clear());
    EXPECT_EQ(s.Rect(), (ZRect{0, 0, 0, 0}));
}

TEST(ZRectSelection, CellsAndStatusTextOfTheRectangle) {
    struct Case {
        ZRect rect;
        int32_t unit;
        ZRect cells;
        const char* text;
    };
    const Case cases[] = {
        {{10, 12, 17, 19}, 2, {5, 6, 8, 9}, "(6,7)-(9,10) [4,4]"},
        {{16, 12, 10, 18}, 2, {5, 6, 8, 9}, "(9,7)-(6,10) [4,4]"},  // dragged up-left: as dragged
        {{0, 0, 0, 0}, 2, {0, 0, 0, 0}, "(1,1)-(1,1) [1,1]"},
        {{3, 0, 3, 0}, 1, {3, 0, 3, 0}, "(4,1)-(4,1) [1,1]"},       // one palette cell
        {{-3, -1, 1, 1}, 2, {-2, -1, 0, 0}, "(-1,0)-(1,1) [3,2]"},  // cells before the picture
    };
    for (const Case& c : cases) {
        ZRectSelection s;
        s.Select(c.rect);
        EXPECT_EQ(s.Cells(c.unit), c.cells) << c.text;
        EXPECT_EQ(s.Describe(c.unit), c.text);
    }
}

TEST(ZRectSelection, SnapToCellsWidensToWholeCells) {
    struct Case {
        ZRect rect;
        int32_t unit;
        ZRect snapped;
    };
    const Case cases[] = {{{10, 12, 17, 19}, 2, {10, 12, 17, 19}},
                          {{11, 13, 14, 14}, 2, {10, 12, 15, 15}},
                          {{14, 14, 11, 13}, 2, {10, 12, 15, 15}},
                          {{-1, -3, 0, 0}, 2, {-2, -4, 1, 1}},
                          {{5, 7, 5, 7}, 1, {5, 7, 5, 7}},
                          {{5, 7, 5, 7}, 4, {4, 4, 7, 7}}};
    for (const Case& c : cases) EXPECT_EQ(SnapToCells(c.rect, c.unit), c.snapped);
}

}  // namespace
