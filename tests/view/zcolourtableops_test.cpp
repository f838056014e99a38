// The colour table operations: what each does to the planes, shapes, mark table and colour list,
// the labels it records, and that one Undo takes it back whole.
#include "view/zcolourtableops.h"

#include <gtest/gtest.h>

#include "palette/zlinepattern.h"
#include "view/zcolourtable_fixture.h"
#include "document/zstitchcount.h"

namespace {

using namespace coltable;

// --- adding threads -------------------------------------------------------------------------------

TEST(ZColourTableOps, AddThreadRecordsMarkTableAndListAsOneStep) {
    // The continued flag decides how the list step ends: these tests read a trailing "+" as
    // joining a step to the next in one Undo and "." as closing the group, so with continued set
    // the group stays open for a following step such as the first stroke in that colour.
    struct Case {
        bool continued;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {false, {"MKT:SetClor +", "CLT:SetClor ."}},
        {true, {"MKT:SetClor +", "CLT:SetClor +"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continued);
        ColourChart chart;
        chart.StartHistory();
        const ChartState before = chart.State();
        // The first thread gets index 1 and the first mark of the mark sequence; 0 is what Find
        // gives for a colour without an entry, as later tests show.
        EXPECT_EQ(chart.ops.AddThread(kRed, "321", c.continued), 1);
        EXPECT_EQ(chart.Labels(), c.labels);
        ASSERT_EQ(chart.colours.Count(), 1);
        EXPECT_EQ(chart.colours.Row(0).threadCode, "321");
        EXPECT_EQ(chart.colours.Row(0).mark, MarkSequenceMark(1));
        EXPECT_EQ(chart.colours.Selected(), 0);
        EXPECT_TRUE(chart.view.Modified());
        // Only a closed group is checked as one Undo; a continued one is left open.
        if (!c.continued) chart.ExpectOneUndoStep(before, chart.State());
    }
}

TEST(ZColourTableOps, AddPaletteColourAddsOnlyExactPaletteColoursMissingFromTheList) {
    struct Case {
        const char* what;
        ZColour colour;
        bool added;
        const char* code;
    };
    // Only an exact palette colour missing from the list is added, as two history steps with the
    // code of its palette cell: kRed already has a row, kStray is in no cell and kBlue + 1 differs
    // from blue by one.
    const Case cases[] = {
        {"palette colour", kBlue, true, "820"},
        {"already in the list", kRed, false, ""},
        {"no palette cell has it", kStray, false, ""},
        {"one step off a palette colour", kBlue + 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColourChart chart;
        // Added with recording off, so the red row is part of the loaded chart and the history
        // starts empty.
        chart.Thread(kRed, "321");
        chart.StartHistory();
        EXPECT_EQ(chart.ops.AddPaletteColour(c.colour, true, false), c.added);
        EXPECT_EQ(chart.colours.Count(), c.added ? 2 : 1);
        EXPECT_EQ(chart.doc.History().Count(), c.added ? 2 : 0);
        if (c.added) {
            EXPECT_EQ(chart.colours.Row(1).threadCode, c.code);
            EXPECT_EQ(chart.marks.Find(c.colour), 2);
        }
        // Whether added or not, the palette is left without a selection.
        EXPECT_FALSE(chart.palette.HasSelection());
    }
}

TEST(ZColourTableOps, AddCurrentColourTakesThePaletteSelectionCodeAndNeverAddsTwice) {
    ColourChart chart;
    chart.StartHistory();
    // In cell-number order, column by column, cell (1, 0) is the third, blue with code "820";
    // AddCurrentColour takes the code from this selection.
    ASSERT_TRUE(chart.palette.SelectCell(1, 0));  // "820"
    EXPECT_EQ(chart.ops.AddCurrentColour(kBlue, true), 1);
    EXPECT_EQ(chart.colours.Row(0).threadCode, "820");
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"MKT:SetClor +", "CLT:SetClor +"}));
    // A colour already listed returns its existing index 1 and adds neither a row nor steps: still
    // one row and two steps.
    EXPECT_EQ(chart.ops.AddCurrentColour(kBlue, true), 1);
    EXPECT_EQ(chart.colours.Count(), 1);
    EXPECT_EQ(chart.doc.History().Count(), 2);
}

TEST(ZColourTableOps, FirstUseOfAColourJoinsTheDrawingStep) {
    ColourChart chart;
    // A window size, magnification and scroll make the mouse points land on plane cells, which the
    // pencil needs.
    chart.view.SetClientSize(400, 300);
    chart.view.SetMagnification(4, 0, 0);
    chart.view.SetScroll(0, 0);
    chart.StartHistory();
    const ChartState before = chart.State();

    // Added with continued set, the list step ends in "+", and the pencil stroke's "IMG:Draw Pixel
    // ." closes the group: one Undo removes both the stitch and the new thread.
    const int index = chart.ops.AddCurrentColour(kBlue, true);
    ASSERT_EQ(index, 1);
    chart.view.SetDrawTriple(ZValueTriple{kBlue, uint8_t(index), 0});
    chart.view.SelectTool(kToolPencil);
    // Plane pixels 4 .. 5 each way are cell (2, 2); its quarters get blue and the returned index
    // 1, and Recount gives the row a count of one cell.
    const ZRect cell = chart.view.BitmapToWindow(ZRect{4, 4, 5, 5});
    const ZMouse mouse{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, kButtonLeft, 0};
    chart.view.MouseDown(mouse);
    chart.view.MouseUp(mouse);
    chart.ops.Recount();
    EXPECT_EQ(chart.Column(0, kColumnCount), "1");
    ASSERT_EQ(chart.Colour(4, 4), kBlue);
    EXPECT_EQ(chart.Attr1(5, 5), 1u);
    EXPECT_EQ(chart.Labels(),
              (std::vector<std::string>{"MKT:SetClor +", "CLT:SetClor +", "IMG:Draw Pixel ."}));
    chart.ExpectOneUndoStep(before, chart.State());
}

// --- replace and change colour --------------------------------------------------------------------

TEST(ZColourTableOps, ChangeToAnUnusedPaletteColourKeepsRowNumberAndMark) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    // Red on cell (0, 0), plane pixels 0 .. 1, and green on cell (1, 0), pixels 2 .. 3 across,
    // each with its own mark-table index, 1 and 2.
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 0, kGreen);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(1);

    // The new colour takes over the row in place: sequence 2, its mark and mark-table index 2
    // stay, only colour and code change, and green no longer has an entry (Find gives 0).
    ASSERT_TRUE(chart.ops.ChangeColour(kBlue, "820"));
    ASSERT_EQ(chart.colours.Count(), 2);
    const ZColourListRow& row = chart.colours.Row(1);
    EXPECT_EQ(row.colour, kBlue);
    EXPECT_EQ(row.threadCode, "820");
    EXPECT_EQ(row.sequence, 2);
    EXPECT_EQ(row.mark, MarkSequenceMark(2));
    EXPECT_EQ(chart.Column(1, kColumnCode), "820");
    EXPECT_EQ(chart.Column(1, kColumnNumber), "2");
    EXPECT_EQ(chart.marks.Find(kBlue), 2);
    EXPECT_EQ(chart.marks.Find(kGreen), 0);
    // q % 2 and q / 2 walk the four quarters of a cell: the green cell's quarters turn blue and
    // keep index 2, the red cell stays red.
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(chart.Colour(2 + q % 2, q / 2), kBlue);
        EXPECT_EQ(chart.Attr1(2 + q % 2, q / 2), 2u);
        EXPECT_EQ(chart.Colour(q % 2, q / 2), kRed);
    }
    EXPECT_EQ(chart.Labels(),
              (std::vector<std::string>{"MKT:SetClor +", "CLT:SetClor +", "IMG:ColReplace ."}));
    // The history's current label is the last step's, the plane recolouring.
    EXPECT_EQ(chart.doc.History().CurrentLabel(), "ColReplace");
    chart.ExpectOneUndoStep(before, chart.State());
}

TEST(ZColourTableOps, ReplaceLeavesBareClothOfTheOldColour) {
    ColourChart chart;
    // A yellow cloth with a yellow thread stitched on cell (0, 0): only the stitched quarters
    // carry the thread's index.
    chart.doc.SetClothColour(kYellow, "307 (DMC)");
    chart.view.Planes().Image().Fill(kYellow);
    chart.Thread(kYellow, "307");
    chart.Cell(0, 0, kYellow);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(0);
    // Replace turns the thread's quarters blue, but bare yellow cloth, index 0, keeps its colour,
    // both next to the cell at (2, 0) and far off at (11, 11).
    ASSERT_TRUE(chart.ops.ReplaceColour(kBlue, "820"));
    EXPECT_EQ(chart.Colour(1, 1), kBlue);
    EXPECT_EQ(chart.Colour(2, 0), kYellow);
    EXPECT_EQ(chart.Colour(11, 11), kYellow);
    EXPECT_EQ(chart.colours.Count(), 1);
    chart.ExpectOneUndoStep(before, chart.State());
}

TEST(ZColourTableOps, ChangeToAColourInUseMergesIntoTheOlderRow) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Thread(kBlue, "820");
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 0, kGreen);
    chart.Cell(2, 0, kBlue);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(2);

    // The blue row goes into the older red row: two rows remain, green keeps sequence 2, the
    // counter stays at 3 rather than dropping, and blue's mark-table entry is freed.
    ASSERT_TRUE(chart.ops.ChangeColour(kRed, "321"));
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(0).colour, kRed);
    EXPECT_EQ(chart.colours.Row(1).colour, kGreen);
    EXPECT_EQ(chart.colours.Row(1).sequence, 2);
    EXPECT_EQ(chart.colours.Counter(), 3);
    EXPECT_EQ(chart.marks.Find(kBlue), 0);
    // Both cells now show the red thread: its colour and its index (its mark).
    for (int c : {0, 2}) {
        EXPECT_EQ(chart.Colour(2 * c, 0), kRed);
        EXPECT_EQ(chart.Attr1(2 * c + 1, 1), 1u);
    }
    EXPECT_EQ(chart.Column(0, kColumnCount), "2");
    // A merge records its steps in the order list, mark table, planes, all under the Combined
    // labels.
    EXPECT_EQ(chart.Labels(),
              (std::vector<std::string>{"CLT:Combined +", "MKT:Combined +", "IMG:Col Combined ."}));
    chart.ExpectOneUndoStep(before, chart.State());
}

TEST(ZColourTableOps, ChangeColourRecoloursTheThreadsShapesInTheSameStep) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kBlue, "820");
    // Shapes 0, 1 and 2 of the set: a red back stitch, a red French knot and a blue back stitch.
    chart.Cell(0, 0, kRed);
    chart.Shape(1, 1, kRed);
    chart.Shape(2, 2, kRed, kCategoryFrenchKnot);
    chart.Shape(3, 3, kBlue);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(0);

    ASSERT_TRUE(chart.ops.ChangeColour(kGreen, "700"));
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(0).colour, kGreen);
    EXPECT_EQ(chart.colours.FindRow(kRed), -1) << "the old colour does not come back as a row";
    EXPECT_EQ(chart.view.Shapes().At(0).penColour, kGreen);
    EXPECT_EQ(chart.view.Shapes().At(1).penColour, kGreen);
    EXPECT_EQ(chart.view.Shapes().At(2).penColour, kBlue);
    // The count column reads cells + shapes: one red cell and two red shapes.
    EXPECT_EQ(chart.Column(0, kColumnCount), "1+2");
    // The shape recolouring is its own step, the last of the group, after the plane step.
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"MKT:SetClor +", "CLT:SetClor +", "IMG:ColReplace +",
                                                        "IMG:VChgColor ."}));
    chart.ExpectOneUndoStep(before, chart.State());
}

TEST(ZColourTableOps, ChangeToAColourInUseMergesTheShapesToo) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kBlue, "820");
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 0, kBlue);
    chart.Shape(1, 1, kBlue);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(1);
    ASSERT_TRUE(chart.ops.ChangeColour(kRed, "321"));
    ASSERT_EQ(chart.colours.Count(), 1);
    EXPECT_EQ(chart.view.Shapes().At(0).penColour, kRed);
    // Two cells, the red and the merged blue, and the one shape now red.
    EXPECT_EQ(chart.Column(0, kColumnCount), "2+1");
    chart.ExpectOneUndoStep(before, chart.State());
}

TEST(ZColourTableOps, ChangeToAColourNoRowHoldsKeepsTheCellsAsTheRowsStitches) {
    // A colour in use without a row of its own: the row takes it and its cells keep their
    // stitches (index and mark), whether the colour was used by back stitches alone or by bare
    // cloth.
    struct Case {
        const char* what;
        bool backStitchInColour;
        ZColour colour;
        const char* code;
        const char* count;  // the row's count column; null: not looked at
    };
    const Case cases[] = {
        // The back stitches kept their colour when its thread was deleted.
        {"a colour only back stitches use", true, kBlue, "820", "1+1"},
        // White thread on white cloth.
        {"the cloth colour", false, kCloth, "B5200", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColourChart chart;
        chart.Thread(kRed, "321");
        chart.Cell(0, 0, kRed);
        // In the first case the colour lives on only in a back stitch; in the second it is the
        // cloth, covering every bare quarter.
        if (c.backStitchInColour) chart.Shape(2, 2, c.colour);
        chart.StartHistory();
        chart.colours.Select(0);
        ASSERT_TRUE(chart.ops.ChangeColour(c.colour, c.code));
        ASSERT_EQ(chart.colours.Count(), 1);
        EXPECT_EQ(chart.colours.Row(0).colour, c.colour);
        EXPECT_EQ(chart.Colour(0, 0), c.colour);
        // Both sampled quarters of cell (0, 0) keep index 1 and the mark table now maps the new
        // colour to entry 1: the cells stay the row's stitches rather than becoming bare cloth.
        EXPECT_EQ(chart.Attr1(0, 0), 1u);
        EXPECT_EQ(chart.Attr1(1, 1), 1u);
        EXPECT_EQ(chart.marks.Find(c.colour), 1);
        if (c.count != nullptr) {
            EXPECT_EQ(chart.Column(0, kColumnCount), c.count);
        }
    }
}

TEST(ZColourTableOps, RefusedChangesRecordNothing) {
    // One chart serves every case; each case resets the selection and compares with the state
    // before, so any change a refused call left behind shows at once.
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Cell(0, 0, kRed);
    chart.StartHistory();
    const ChartState before = chart.State();
    struct Case {
        const char* what;
        int selected;
        bool (*run)(ZColourTableOps&);
    };
    // Refused: no selected row; the row's own colour; replace by a colour another row holds; a
    // combine target with no row, the row itself or a row past the end; mark numbers 0 and 229,
    // and 2, which the green thread holds; line pattern entries 0 and 16; delete of a colour with
    // no row.
    const Case cases[] = {
        {"change colour without a selection", -1,
         [](ZColourTableOps& o) { return o.ChangeColour(kBlue, "820"); }},
        {"replace without a selection", -1, [](ZColourTableOps& o) { return o.ReplaceColour(kBlue, "820"); }},
        {"change mark without a selection", -1, [](ZColourTableOps& o) { return o.ChangeMark(5); }},
        {"delete without a selection", -1, [](ZColourTableOps& o) { return o.DeleteSelectedColour(); }},
        {"change to the row's own colour", 0, [](ZColourTableOps& o) { return o.ChangeColour(kRed, "321"); }},
        {"replace by another row's colour", 0,
         [](ZColourTableOps& o) { return o.ReplaceColour(kGreen, "700"); }},
        {"combine into a colour without a row", 0,
         [](ZColourTableOps& o) { return o.CombineColours(0, kBlue); }},
        {"combine a row into itself", 0, [](ZColourTableOps& o) { return o.CombineColours(0, kRed); }},
        {"combine a row that does not exist", 0, [](ZColourTableOps& o) { return o.CombineColours(5, kRed); }},
        {"mark number 0", 0, [](ZColourTableOps& o) { return o.ChangeMark(0); }},
        {"mark number 229", 0, [](ZColourTableOps& o) { return o.ChangeMark(229); }},
        {"mark of the other thread", 0, [](ZColourTableOps& o) { return o.ChangeMark(2); }},
        {"line pattern entry 0", 0, [](ZColourTableOps& o) { return o.ChangeLinePattern(0, kRed); }},
        {"line pattern entry 16", 0, [](ZColourTableOps& o) { return o.ChangeLinePattern(16, kRed); }},
        {"delete a colour without a row", 0, [](ZColourTableOps& o) { return o.DeleteColour(kBlue); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chart.colours.Select(c.selected);
        EXPECT_FALSE(c.run(chart.ops));
        EXPECT_EQ(chart.doc.History().Count(), 0);
        chart.colours.Select(-1);
        chart.ExpectState(before, c.what);
    }
}

// --- combine --------------------------------------------------------------------------------------

TEST(ZColourTableOps, CombineOfAThreadWithoutAnIndexLeavesBareQuartersBare) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 0, kGreen);
    // The green thread lost its entry (a full table would give it none): its quarters hold a
    // stale index.
    chart.marks.Free(kGreen);
    chart.StartHistory();
    // Green's quarters take red and red's index 1; the bare quarters elsewhere, index 0, stay 0
    // rather than gaining red's index.
    ASSERT_TRUE(chart.ops.CombineColours(1, kRed));
    EXPECT_EQ(chart.Colour(2, 0), kRed);
    EXPECT_EQ(chart.Attr1(2, 0), 1u);
    EXPECT_EQ(chart.Attr1(6, 6), 0u);
    EXPECT_EQ(chart.Attr1(11, 11), 0u);
}

// --- delete ---------------------------------------------------------------------------------------

TEST(ZColourTableOps, DeleteClearsCellsAndRemovesTheThreadsShapes) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Thread(kBlue, "820");
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 1, kGreen);
    // Pixel (6, 6) alone holds green with index 2 and kind 4, a single quarter apart from the
    // whole cells.
    chart.Quarter(6, 6, kGreen, 2, 4);  // half cross quarter
    chart.Cell(2, 2, kBlue);
    chart.Shape(3, 3, kGreen);
    chart.Shape(4, 4, kRed);
    chart.Shape(5, 5, kGreen, kCategoryFrenchKnot);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(1);

    // The green quarters, whole cell (1, 1) at pixels 2 .. 3 and the lone quarter (6, 6), go back
    // to cloth with index 0 and kind 0; blue keeps index 3 in the planes.
    ASSERT_TRUE(chart.ops.DeleteSelectedColour());
    for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {6, 6}}) {
        EXPECT_EQ(chart.Colour(x, y), kCloth);
        EXPECT_EQ(chart.Attr1(x, y), 0u);
        EXPECT_EQ(chart.Attr2(x, y), 0u);
    }
    EXPECT_EQ(chart.Colour(0, 0), kRed);
    EXPECT_EQ(chart.Attr1(4, 4), 3u);
    ASSERT_EQ(chart.view.Shapes().Count(), 1u);
    EXPECT_EQ(chart.view.Shapes().At(0).penColour, kRed);
    // Row numbers close up, blue's sequence falls from 3 to 2, while mark-table indices and marks
    // are not renumbered: green's mark, sequence mark 2, is free.
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.FindRow(kGreen), -1);
    EXPECT_EQ(chart.colours.Row(1).sequence, 2);
    EXPECT_EQ(chart.Column(1, kColumnNumber), "2");
    EXPECT_EQ(chart.marks.Find(kGreen), 0);
    EXPECT_FALSE(chart.marks.MarkInUse(MarkSequenceMark(2)));
    // The steps: mark table, list, planes and then the shape removal, one Undo group.
    EXPECT_EQ(chart.Labels(),
              (std::vector<std::string>{"MKT:DelColor +", "CLT:DelColor +", "IMG:DelColor +", "IMG:VDelColor ."}));
    chart.ExpectOneUndoStep(before, chart.State());
}

TEST(ZColourTableOps, DeleteOnACustomClothPaintsTheClothColour) {
    ColourChart chart;
    chart.doc.SetClothColour(kYellow, "307 (DMC)");
    chart.view.Planes().Image().Fill(kYellow);
    chart.Thread(kRed, "321");
    chart.Cell(1, 1, kRed);
    chart.StartHistory();
    // Delete by colour: the red quarters of cell (1, 1) take the cloth colour, yellow, not white.
    ASSERT_TRUE(chart.ops.DeleteColour(kRed));
    EXPECT_EQ(chart.Colour(3, 3), kYellow);
    EXPECT_EQ(chart.colours.Count(), 0);
}

TEST(ZColourTableOps, DeleteOfAColourNoCellUsesIsOneUndoStep) {
    // Used only by shapes (which go with it; deleted through the selected row) or not at all
    // (deleted by colour): still one step.
    struct Case {
        const char* what;
        bool shapes;
    };
    const Case cases[] = {{"only shapes use it", true}, {"unused", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColourChart chart;
        chart.Thread(kRed, "321");
        if (c.shapes) {
            chart.Shape(0, 0, kRed);
            chart.Shape(1, 0, kRed, kCategoryFrenchKnot);
        }
        chart.StartHistory();
        const ChartState before = chart.State();
        if (c.shapes) {
            chart.colours.Select(0);
            // Through the selected row or by colour, one Undo brings back the row and, in the
            // first case, both shapes; no cell counts, so the total is 0.
            ASSERT_TRUE(chart.ops.DeleteSelectedColour());
        } else {
            ASSERT_TRUE(chart.ops.DeleteColour(kRed));
        }
        EXPECT_EQ(chart.colours.Count(), 0);
        EXPECT_TRUE(chart.view.Shapes().Empty());
        EXPECT_EQ(chart.ops.LastCount().total, 0);
        chart.ExpectOneUndoStep(before, chart.State());
    }
}

// --- change mark ------------------------------------------------------------------------------

TEST(ZColourTableOps, ChangeMarkSetsTableRowAndLabel) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Cell(0, 0, kGreen);
    chart.StartHistory();
    const ChartState before = chart.State();
    chart.colours.Select(1);
    // Mark number 93 is the text mark 'a' of the mark sequence; the assert pins this before the
    // change.
    const ZMark letterA = MarkSequenceMark(93);
    ASSERT_EQ(letterA, (ZMark{'a', kMarkKindText}));

    ASSERT_TRUE(chart.ops.ChangeMark(93));
    EXPECT_EQ(chart.marks.MarkOf(2), letterA);
    EXPECT_EQ(chart.colours.Row(1).mark, letterA);
    EXPECT_EQ(chart.colours.Row(1).ColumnText(kColumnMark), MarkLabel(letterA));
    // Only the mark changes: the green cell keeps its mark-table index 2.
    EXPECT_EQ(chart.Attr1(0, 0), 2u);
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"MKT:ChgMark +", "CLT:ChgMark ."}));
    chart.ExpectOneUndoStep(before, chart.State());
}

// --- change line pattern ----------------------------------------------------------------------

TEST(ZColourTableOps, LinePatternEntriesReachTheTableAndTheColoursShapes) {
    struct Case {
        int entry;
        ZLinePattern pattern;
    };
    // Entries 1 .. 15 map to (type, a, b) patterns; RefusedChangesRecordNothing shows 0 and 16
    // refused.
    const Case cases[] = {
        {1, {0, 0, 0}}, {2, {2, 1, 0}}, {13, {2, 12, 0}}, {14, {1, 1, 2}}, {15, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ColourChart chart;
        chart.Thread(kRed, "321");
        chart.Thread(kGreen, "700");
        chart.Shape(0, 0, kRed);
        chart.Shape(1, 0, kGreen);
        chart.Shape(2, 0, kRed, kCategoryFrenchKnot);
        chart.StartHistory();
        const ChartState before = chart.State();

        ASSERT_TRUE(chart.ops.ChangeLinePattern(c.entry, kRed));
        ZLinePattern stored;
        EXPECT_EQ(chart.marks.Find(kRed, &stored), 1);
        EXPECT_EQ(stored, c.pattern);
        // Shapes 0 and 2 are red, a back stitch and a French knot; both take the pattern, while
        // the green shape 1 keeps its solid line.
        for (size_t i : {size_t(0), size_t(2)}) {
            const ZShape& shape = chart.view.Shapes().At(i);
            EXPECT_EQ(shape.lineStyle, c.pattern.type);
            EXPECT_EQ(shape.patternA, c.pattern.a);
            EXPECT_EQ(shape.patternB, c.pattern.b);
        }
        EXPECT_EQ(chart.view.Shapes().At(1).lineStyle, kShapeLineSolid);
        EXPECT_EQ(chart.view.Shapes().At(1).patternA, 0);
        // The shape step comes first and the mark-table step closes the group.
        EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"IMG:VChgLinePat +", "MKT:ChgLinePat ."}));
        chart.ExpectOneUndoStep(before, chart.State());
    }
}

TEST(ZColourTableOps, LinePatternChangeAsksForTheCurrentColourAgain) {
    // Counts the calls the colour table operations make to their listener.
    struct Listener : ZColourTableListener {
        void ColourTableCurrentColourChanged() override { ++current; }
        void ColourTableUndoRecorded() override { ++undo; }
        int current = 0, undo = 0;
    } listener;
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.ops.SetListener(&listener);
    chart.StartHistory();
    // A pattern change reports once that an undo step was recorded and once that the current
    // colour changed, so the caller reads it again.
    ASSERT_TRUE(chart.ops.ChangeLinePattern(15, kRed));
    EXPECT_EQ(listener.current, 1);
    EXPECT_EQ(listener.undo, 1);
}

// --- usage ------------------------------------------------------------------------------------

TEST(ZColourTableOps, ColourUsageLooksAtPixelsFirstThenShapes) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Cell(0, 0, kRed);
    chart.Shape(0, 0, kRed);
    chart.Shape(1, 1, kGreen);
    chart.Quarter(11, 11, kYellow, 0);  // bare quarter of an odd colour still counts as a pixel
    // Red is in a cell and a shape and counts as in cells, since pixels are looked at first; green
    // is only in a shape; blue is nowhere; the cloth colour covers the bare quarters.
    const std::pair<ZColour, ZColourUsage> cases[] = {
        {kRed, kColourInCells},    {kGreen, kColourInShapes}, {kBlue, kColourUnused},
        {kYellow, kColourInCells}, {kCloth, kColourInCells},
    };
    for (const auto& [colour, usage] : cases) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(chart.ops.ColourUsage(colour), usage);
    }
}

// --- recording off ----------------------------------------------------------------------------

TEST(ZColourTableOps, WithRecordingOffNothingIsRecordedAndTheChartStaysUnmodified) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Cell(0, 0, kRed);
    chart.StartHistory();
    // Recording off: the planes change, but neither history gets a step and the chart is not
    // marked modified.
    chart.ops.SetRecording(false);
    chart.colours.Select(0);
    ASSERT_TRUE(chart.ops.ChangeColour(kGreen, "700"));
    EXPECT_EQ(chart.doc.History().Count(), 0);
    EXPECT_FALSE(chart.view.History().CanUndo());
    EXPECT_FALSE(chart.doc.History().CanUndo());
    EXPECT_FALSE(chart.view.Modified());
    EXPECT_EQ(chart.Colour(0, 0), kGreen);
}

TEST(ZColourTableOps, PlaneChangesReachTheFreehandSnapshot) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Cell(0, 0, kRed);
    chart.StartHistory();
    chart.colours.Select(0);
    ASSERT_TRUE(chart.ops.ChangeColour(kGreen, "700"));
    // The colour change also updates the snapshot the view's own history keeps for drawing steps;
    // afterwards it equals the planes.
    EXPECT_TRUE(SamePlanes(chart.view.History().Snapshot(), chart.view.Planes()));
}

TEST(ZColourTableOps, TwoOperationsAreTwoUndoSteps) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    chart.Thread(kGreen, "700");
    chart.Cell(0, 0, kRed);
    chart.Cell(1, 0, kGreen);
    chart.StartHistory();
    const ChartState start = chart.State();
    chart.colours.Select(0);
    // ChangeMark and DeleteColour are separate groups: each undo, followed by a Recount, takes
    // back one.
    ASSERT_TRUE(chart.ops.ChangeMark(100));
    const ChartState marked = chart.State();
    ASSERT_TRUE(chart.ops.DeleteColour(kGreen));
    ASSERT_TRUE(chart.view.UndoOneStep());
    chart.ops.Recount();
    chart.ExpectState(marked, "one undo");
    ASSERT_TRUE(chart.view.UndoOneStep());
    chart.ops.Recount();
    chart.ExpectState(start, "two undos");
    EXPECT_FALSE(chart.doc.History().CanUndo());
}

TEST(ZColourTableOps, AHistoryStartedAgainNoLongerUndoesEarlierSteps) {
    ColourChart chart;
    chart.StartHistory();
    chart.ops.AddThread(kRed, "321");
    // Starting the history again drops the red add's step: undo finds nothing and the row stays; a
    // step made after it can still be undone, leaving red.
    chart.StartHistory();
    EXPECT_FALSE(chart.view.UndoOneStep());
    EXPECT_EQ(chart.colours.Count(), 1);
    chart.ops.AddThread(kGreen, "700");
    EXPECT_TRUE(chart.view.UndoOneStep());
    EXPECT_EQ(chart.colours.Count(), 1);
    EXPECT_EQ(chart.colours.Row(0).colour, kRed);
}

}  // namespace
