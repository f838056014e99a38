// The current colour: taken from the palette window, from the colour list and from the search
// field, handed to the current colour window and the chart view, and put into the colour table
// before drawing.
#include "view/zcurrentcolour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/zchart.h"
#include "palette/zcurcolwin.h"
#include "palette/zmarktable.h"
#include "view/zpalettewindow.h"
#include "view/zcolourtableops.h"
#include "view/zchartview.h"
#include "history_steps.h"
#include "lib/zvaritem.h"

namespace {

constexpr ZColour kRed = 0x0000FF;
constexpr ZColour kGreen = 0x00A000;
constexpr ZColour kBlue = 0xC00000;
constexpr ZColour kGrey = 0x808080;
constexpr ZColour kYellow = 0x00FFFF;
constexpr ZColour kNavy = 0x800000;
constexpr ZColour kPink = 0xCCCCFF;  // in no cell of the palette

// 4 columns of 2 rows, codes in cell-number order: "0" first and an empty cell second.
ZPalette TestPalette() {
    const std::vector<ZColour> colours = {kGrey, kYellow, kRed, kGreen, kBlue, kNavy, 0xFFFFFF, 0x101010};
    ZDIB image;
    EXPECT_TRUE(image.Create(4, 2, 24));
    for (size_t i = 0; i < colours.size(); ++i) image.SetRaw(int32_t(i / 2), int32_t(i % 2), colours[i]);
    ZPalette palette;
    EXPECT_TRUE(palette.SetColourImage(image));
    palette.SetCodeText("0\n\n321\n700\n820\n336\nBlanc\n310");
    palette.SetGeometry(kLoadedCellGeometry);
    return palette;
}

struct Bench {
    Bench() {
        palette.SetPalette(TestPalette());
        palette.SetClientSize(60, 20);  // one cell: selecting scrolls
        current.SetView(&view);
        current.SetWindow(&window);
    }
    ZPaletteWindow palette;
    ZChart chart;
    // The chart's thread table, under the names the tests use.
    ZMarkTable& marks = chart.Threads().Slots();
    ZColourList& list = chart.Threads().List();
    ZChartView view{chart};
    ZCurColWin window;
    ZCurrentColour current{palette, marks, list};
};

const ZLinePattern kDash{kLineDash, 3, 4};

}  // namespace

TEST(ZCurrentColour, FromThePalette) {
    Bench b;
    EXPECT_FALSE(b.current.FromPalette());  // nothing selected yet
    EXPECT_FALSE(b.current.IsSet());

    AddThread(b.marks, b.list, kBlue, "820");
    AddThread(b.marks, b.list, kGreen, "700");
    b.marks.SetLinePatternOf(kGreen, kDash);
    struct Case {
        ZPaletteCell cell;
        int index;
        ZColour colour;
        const char* code;
        ZLinePattern pattern;
    };
    const Case cases[] = {
        {{1, 0}, 0, kRed, "321", {}},       // not in the table
        {{2, 0}, 1, kBlue, "820", {}},      // colour index 1, plain line
        {{1, 1}, 2, kGreen, "700", kDash},  // colour index 2 with its dash pattern
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(b.palette.SelectCell(c.cell.x, c.cell.y, false));
        ASSERT_TRUE(b.current.FromPalette());
        EXPECT_EQ(b.current.Index(), c.index) << c.code;
        EXPECT_EQ(b.current.Colour(), c.colour) << c.code;
        EXPECT_EQ(b.current.Code(), c.code);
        EXPECT_EQ(b.current.Pattern(), c.pattern) << c.code;
        // The current colour window and the chart view follow.
        EXPECT_EQ(b.window.ThreadColour(), c.colour);
        EXPECT_EQ(b.window.Code(), ZStr(c.code));
        EXPECT_EQ(b.view.DrawTriple().colour, c.colour);
        EXPECT_EQ(b.view.DrawTriple().index, c.index);
        EXPECT_EQ(b.view.BackStitchTool().Style().penColour, c.colour);
    }
    // The dash thread handed its bits and last bit number to the back-stitch tool.
    EXPECT_EQ(b.view.BackStitchTool().Style().lineStyle, kLineDash);
    EXPECT_EQ(b.view.BackStitchTool().Style().patternA, 3);
    EXPECT_EQ(b.view.BackStitchTool().Style().patternB, 4);
}

TEST(ZCurrentColour, FromTheColourList) {
    struct Case {
        int row;  // -1: no row selected
        ZColour colour;
        const char* code;
        ZPaletteCell paletteCell;  // the palette's selection afterwards
    };
    // Rows: blue (its palette cell is (2, 0)), pink (in no cell), navy with a code of its own.
    const Case cases[] = {
        {0, kBlue, "820", {2, 0}},
        {1, kPink, "3713", {1, 0}},  // the palette keeps its selection, the row gives the code
        {2, kNavy, "336", {2, 1}},   // the code comes from the palette cell
        {-1, kRed, "321", {1, 0}},   // no row: the palette's selection
    };
    for (const Case& c : cases) {
        Bench b;
        AddThread(b.marks, b.list, kBlue, "820");
        AddThread(b.marks, b.list, kPink, "3713");
        AddThread(b.marks, b.list, kNavy, "old336");
        b.palette.SelectCell(1, 0, false);  // red
        b.list.Select(c.row);
        ASSERT_TRUE(b.current.FromColourList());
        EXPECT_EQ(b.current.Colour(), c.colour) << c.row;
        EXPECT_EQ(b.current.Code(), c.code) << c.row;
        EXPECT_EQ(b.current.Index(), c.row < 0 ? 0 : c.row + 1) << c.row;
        EXPECT_EQ(b.palette.Selected(), c.paletteCell) << c.row;
        EXPECT_EQ(b.view.DrawTriple().colour, c.colour);
    }
}

TEST(ZCurrentColour, ListSelectionScrollsThePaletteCellIntoView) {
    Bench b;
    AddThread(b.marks, b.list, 0x101010, "310");  // cell (3, 1)
    ASSERT_EQ(b.palette.ScrollX(), 0);
    ASSERT_TRUE(b.current.FromColourList());
    EXPECT_EQ(b.palette.Selected(), (ZPaletteCell{3, 1}));
    EXPECT_EQ(b.palette.ScrollX(), 3);
    EXPECT_EQ(b.palette.ScrollY(), 1);
}

TEST(ZCurrentColour, NoRowAndNoPaletteSelectionChangesNothing) {
    Bench b;
    EXPECT_FALSE(b.current.FromColourList());
    EXPECT_FALSE(b.current.IsSet());
    EXPECT_EQ(b.window.Code(), ZStr(""));
}

TEST(ZCurrentColour, SearchSetsTheColourFromThePalette) {
    struct Case {
        const char* text;
        bool found;
        ZColour colour;
        const char* code;
    };
    const Case cases[] = {
        {"820", true, kBlue, "820"},   {"Blanc", true, 0xFFFFFF, "Blanc"},
        {"blanc", false, kRed, "321"},  // case counts; the miss takes the first real code
        {"0", false, kRed, "321"},      // never the hidden "0"
        {"", false, kRed, "321"},
    };
    for (const Case& c : cases) {
        Bench b;
        EXPECT_EQ(b.current.Search(c.text), c.found) << c.text;
        EXPECT_EQ(b.current.Colour(), c.colour) << c.text;
        EXPECT_EQ(b.current.Code(), c.code) << c.text;
        EXPECT_EQ(b.window.Code(), ZStr(c.code)) << c.text;
    }
}

TEST(ZCurrentColour, EnsureInTableSelectsTheRowOfAColourAlreadyThere) {
    Bench b;
    AddThread(b.marks, b.list, kBlue, "820");
    AddThread(b.marks, b.list, kGreen, "700");
    b.palette.SelectCell(2, 0, false);  // blue, colour index 1
    b.current.FromPalette();
    b.list.Select(1);
    EXPECT_EQ(b.current.EnsureInTable(false), 1);
    EXPECT_EQ(b.list.Count(), 2);
    EXPECT_EQ(b.list.Selected(), 0);
    EXPECT_EQ(b.current.Index(), 1);
}

TEST(ZCurrentColour, EnsureInTableTakesTheIndexOfARowAddedSincePicking) {
    Bench b;
    b.palette.SelectCell(1, 1, false);  // green
    b.current.FromPalette();
    ASSERT_EQ(b.current.Index(), 0);
    AddThread(b.marks, b.list, kRed, "321");
    AddThread(b.marks, b.list, kGreen, "700");
    b.marks.SetLinePatternOf(kGreen, kDash);
    EXPECT_EQ(b.current.EnsureInTable(true), 2);
    EXPECT_EQ(b.list.Count(), 2);
    EXPECT_EQ(b.current.Pattern(), kDash);
    EXPECT_EQ(b.view.DrawTriple().index, 2);
}

TEST(ZCurrentColour, EnsureInTableAddsTheThreadWithUndoLabels) {
    Bench b;
    ZChartHistory history;
    history.SetThreadTable(&b.chart.Threads());
    history.Reset();
    b.current.SetUndo(ZColourTableUndo{&history, false});
    AddThread(b.marks, b.list, kBlue, "820");

    b.palette.SelectCell(1, 0, false);  // red "321"
    b.current.FromPalette();
    ASSERT_EQ(b.current.Index(), 0);
    EXPECT_EQ(b.current.EnsureInTable(false), 2);
    ASSERT_EQ(b.list.Count(), 2);
    EXPECT_EQ(b.list.Row(1).colour, kRed);
    EXPECT_EQ(b.list.Row(1).threadCode, "321");
    EXPECT_EQ(b.list.Selected(), 1);
    EXPECT_EQ(b.marks.Find(kRed), 2);
    EXPECT_EQ(b.current.Index(), 2);
    EXPECT_EQ(b.view.DrawTriple().index, 2);
    EXPECT_EQ(HistoryStepTexts(history), (std::vector<std::string>{"MKT:SetClor +", "CLT:SetClor ."}));
    EXPECT_EQ(history.CurrentLabel(), "SetClor");
    EXPECT_EQ(history.Count(), 2);
    // A second call finds the row.
    EXPECT_EQ(b.current.EnsureInTable(false), 2);
    EXPECT_EQ(b.list.Count(), 2);
    EXPECT_EQ(history.Count(), 2);
}

TEST(ZCurrentColour, EnsureInTableGoesThroughThePluggedOperation) {
    struct Call {
        ZColour colour;
        std::string code;
        bool join;
    };
    for (const bool join : {false, true}) {
        Bench b;
        std::vector<Call> calls;
        b.current.SetAddThread([&](ZColour colour, const std::string& code, bool joinNextStep) {
            calls.push_back(Call{colour, code, joinNextStep});
            return AddThread(b.marks, b.list, colour, code);
        });
        b.palette.SelectCell(2, 1, false);  // navy "336"
        b.current.FromPalette();
        EXPECT_EQ(b.current.EnsureInTable(join), 1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].colour, kNavy);
        EXPECT_EQ(calls[0].code, "336");
        EXPECT_EQ(calls[0].join, join);
    }
}

TEST(ZCurrentColour, EnsureInTableWithoutAColourOrWithAFullTable) {
    Bench b;
    EXPECT_EQ(b.current.EnsureInTable(false), 0);
    EXPECT_EQ(b.list.Count(), 0);

    for (int i = 1; i <= ZMarkTable::kSize; ++i)
        b.marks.SetEntry(i, ZColour(0x010000 + i), ZMark{uint32_t(i), 95});
    b.palette.SelectCell(1, 0, false);
    b.current.FromPalette();
    EXPECT_EQ(b.current.EnsureInTable(false), 0);
    EXPECT_EQ(b.list.Count(), 1);  // the row is there, with the space mark
    EXPECT_EQ(b.current.Index(), 0);
    EXPECT_EQ(b.current.Colour(), kRed);
}

TEST(ZCurrentColour, TheCodeOfAColourPickedFromTheListWithoutPaletteCell) {
    // Pink is not in the palette; the row was deleted after picking: the addition keeps the
    // row's code instead of taking the code of an unrelated palette selection.
    Bench b;
    AddThread(b.marks, b.list, kPink, "3713");
    b.palette.SelectCell(1, 0, false);
    b.list.Select(0);
    b.current.FromColourList();
    b.marks.Free(kPink);
    b.list.DeleteRow(0);
    EXPECT_EQ(b.current.EnsureInTable(false), 1);
    ASSERT_EQ(b.list.Count(), 1);
    EXPECT_EQ(b.list.Row(0).colour, kPink);
    EXPECT_EQ(b.list.Row(0).threadCode, "3713");
}

TEST(ZCurrentColour, EnsureInTableThroughTheColourTableOperations) {
    struct Case {
        bool join;
        std::vector<std::string> labels;  // text and join flag of each recorded label
    };
    const Case cases[] = {
        {false, {"MKT:SetClor +", "CLT:SetClor ."}},  // on the palette's request 12: closed
        {true, {"MKT:SetClor +", "CLT:SetClor +"}},   // before drawing: continued into the step
    };
    for (const Case& c : cases) {
        Bench b;
        b.view.CreatePlanes(8, 8, 0xFFFFFF);
        ZColourTableOps ops(b.chart, b.view);
        ops.SetPalette(&b.palette.Palette());
        b.view.ClearAndEnableUndo();
        b.current.SetColourTableOps(&ops);

        b.palette.SelectCell(2, 1, false);  // navy "336"
        b.current.FromPalette();
        EXPECT_EQ(b.current.EnsureInTable(c.join), 1);
        ASSERT_EQ(b.list.Count(), 1);
        EXPECT_EQ(b.list.Row(0).threadCode, "336");
        EXPECT_EQ(b.view.DrawTriple().index, 1);
        EXPECT_EQ(HistoryStepTexts(b.chart.History()), c.labels);
    }
}

TEST(ZCurColWin, DefaultsSwatchPlacesAndChangeReports) {
    ZCurColWin window;
    EXPECT_EQ(window.ClothColour(), 0xFFFFFFu);
    EXPECT_TRUE(window.ShowThread());
    EXPECT_TRUE(window.ShowCloth());
    struct Case {
        int32_t height;
        ZRect thread, cloth;
    };
    const Case cases[] = {
        {28, {3, 3, 23, 22}, {85, 3, 105, 22}},
        {40, {3, 3, 23, 34}, {85, 3, 105, 34}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZCurColWin::ThreadSwatch(c.height), c.thread);
        EXPECT_EQ(ZCurColWin::ClothSwatch(c.height), c.cloth);
    }
    int changes = 0;
    window.SetChangedCallback([&changes] { ++changes; });
    window.SetThread(0x0000FF, ZStr("321"));
    window.SetCloth(0x3D3D3D, ZStr("Black"));
    window.SetShowCloth(false);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(window.ThreadColour(), 0x0000FFu);
    EXPECT_EQ(window.ClothName(), ZStr("Black"));
    EXPECT_FALSE(window.ShowCloth());
}
