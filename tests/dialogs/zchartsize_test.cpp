// The change-size dialog: its form texts byte for byte, the arithmetic of the six fields, the
// limits, and the whole command on a chart view (cells, shapes, undo).
#include "dialogs/zchartsize.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/zchart.h"
#include "lib/zlanguage.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"
#include "document/zshapeset.h"
#include "view/zchartview.h"

namespace {

// Plays the user on the dialog instead of showing it.
class ScriptedRunner : public ZDialogRunner {
public:
    // Keeps the script that is run in place of a modal loop.
    explicit ScriptedRunner(std::function<void(ZChartSizeDialog&)> script) : script_(std::move(script)) {}
    // Counts the run, lets the script drive the dialog through its User calls and returns whatever
    // result those calls left, 0 when none closed it. The cast holds only because this runner is
    // handed the change-size dialog.
    int RunModal(ZDialogBox& dialog) override {
        ++runs;
        script_(static_cast<ZChartSizeDialog&>(dialog));
        return dialog.Result();
    }
    // Gives the dialog the same fixed measure (7, 16) that the direct tests set with
    // SetTextMeasure.
    ZUiTextMeasure* TextMeasure() override { return &measure_; }
    // Read by the tests to see whether the command showed the dialog at all.
    int runs = 0;

private:
    std::function<void(ZChartSizeDialog&)> script_;
    ZUiFixedTextMeasure measure_{7, 16};
};

// Each test starts in English and TearDown resets the language, so a test that switches to
// Japanese does not carry it into the next one.
class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(kLangEnglish); }
    void TearDown() override { ResetLanguageForTests(); }
};

const ZDataMargins kMargins{true, 10, 5, 40, 35};  // stitches in columns 10 .. 59, rows 5 .. 44 of 100 x 80

// The six fields in the order Shown reads them; the defaulted == lets EXPECT_EQ compare them, and
// the operator<< below prints them in failure messages.
struct Fields {
    int top, bottom, left, right, width, height;
    bool operator==(const Fields&) const = default;
};

Fields Shown(const ZChartSizeDialog& d) {
    return Fields{d.GetInt(kRsTop),   d.GetInt(kRsBottom), d.GetInt(kRsLeft),
                  d.GetInt(kRsRight), d.GetInt(kRsWidth),  d.GetInt(kRsHeight)};
}

std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << "top " << f.top << " bottom " << f.bottom << " left " << f.left << " right " << f.right
              << " size " << f.width << " x " << f.height;
}

}  // namespace

using ChartSizeDialog = LanguageFixture;

// Semicolons separate the controls and backquotes their parts. The difference fields run -1000 ..
// 1000 from 0, the size fields 1 .. 500 from the chart's size, and the data text lists the margins
// as top, bottom, left, right.
TEST_F(ChartSizeDialog, FormTextsInBothLanguages) {
    EXPECT_EQ(ZChartSizeDialog::FormText(kLangEnglish, 100, 80, kMargins),
              "@TYPE`OKCANCEL;@SETTAB`130;@TITLE`Crossloom: Change the Chart Size;@BODY;"
              "HEADER`Org. Size;@BR;LABEL`Width x Height:;TEXT`100 x 80`108;@BR;"
              "HEADER`Diff. with data;@BR;LABEL`Empty:;TEXT`Top 5  Bottom 35  Left 10  Right 40`109;"
              "BUTTON`Fit to data size`107;@BR;"
              "HEADER`Specify Diff.;@BR;"
              "LABEL`Top:;EDIT`S,I,0,-1000,1000`101`60;TEXT`Bottom:``60;EDIT`S,I,0,-1000,1000`102`60;@BR;"
              "LABEL`Left:;EDIT`S,I,0,-1000,1000`103`60;TEXT`Right:``60;EDIT`S,I,0,-1000,1000`104`60;@BR;"
              "HEADER`Specify New Size;@BR;"
              "LABEL`Width:;EDIT`S,I,100,1,500`105`60;TEXT`Height:``60;EDIT`S,I,80,1,500`106`60;@BR;"
              "TEXT``110`400;@BR;@TABORDER`101,102,103,104,105,106,107;@FIRST`101;");
    // With default margins the data text shows the no-data wording instead of four margins, and
    // the size fields start at 20 and 30.
    EXPECT_EQ(ZChartSizeDialog::FormText(kLangJapanese, 20, 30, ZDataMargins{}),
              "@TYPE`OKCANCEL;@SETTAB`130;@TITLE`Crossloom: 図案のサイズ変更;@BODY;"
              "HEADER`現図案サイズ;@BR;LABEL`幅 x 高さ:;TEXT`20 x 30`108;@BR;"
              "HEADER`データサイズと差;@BR;LABEL`空き:;TEXT`データなし`109;"
              "BUTTON`データに合せる`107;@BR;"
              "HEADER`現図案との差指定;@BR;"
              "LABEL`上:;EDIT`S,I,0,-1000,1000`101`60;TEXT`下:``60;EDIT`S,I,0,-1000,1000`102`60;@BR;"
              "LABEL`左:;EDIT`S,I,0,-1000,1000`103`60;TEXT`右:``60;EDIT`S,I,0,-1000,1000`104`60;@BR;"
              "HEADER`新図案サイズ指定;@BR;"
              "LABEL`幅:;EDIT`S,I,20,1,500`105`60;TEXT`高さ:``60;EDIT`S,I,30,1,500`106`60;@BR;"
              "TEXT``110`400;@BR;@TABORDER`101,102,103,104,105,106,107;@FIRST`101;");
    // Margins given as left 0, top 1, right 2, bottom 3 are listed top, bottom, left, right.
    EXPECT_EQ(ZChartSizeDialog::FormText(kLangEnglish, 5, 5, ZDataMargins{true, 0, 1, 2, 3})
                      .find("TEXT`Top 1  Bottom 3  Left 0  Right 2`109;") != std::string::npos,
              true);
}

TEST_F(ChartSizeDialog, FormReadsWithTitleFieldsAndKeyboardOrder) {
    ZUiFixedTextMeasure measure(7, 16);
    for (int language : {kLangEnglish, kLangJapanese}) {
        // The language set here decides the texts that BuildForm uses; the fixture resets it
        // afterwards.
        SetLanguage(language);
        ZChartSizeDialog dialog(100, 80, kMargins);
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        EXPECT_EQ(dialog.Title(), language == kLangEnglish ? "Crossloom: Change the Chart Size"
                                                           : "Crossloom: 図案のサイズ変更");
        for (uint16_t id : {kRsTop, kRsBottom, kRsLeft, kRsRight, kRsWidth, kRsHeight}) {
            const ZFormControl* c = dialog.FindControl(id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_EQ(c->kind, ZFormControlKind::kSpin) << id;
        }
        EXPECT_EQ(dialog.FindControl(kRsTop)->minimum, -1000);
        EXPECT_EQ(dialog.FindControl(kRsTop)->maximum, 1000);
        EXPECT_EQ(dialog.FindControl(kRsWidth)->minimum, 1);
        EXPECT_EQ(dialog.FindControl(kRsWidth)->maximum, 500);
        // All differences start at 0 and the size at the chart's own 100 x 80.
        EXPECT_EQ(Shown(dialog), (Fields{0, 0, 0, 0, 100, 80}));
        EXPECT_EQ(dialog.FirstFocusControl(), kRsTop);
        EXPECT_EQ(dialog.GetText(kRsMessage), "");
        EXPECT_TRUE(dialog.IsEnabled(kRsFit));
        EXPECT_TRUE(dialog.OkEnabled());
    }
}

TEST_F(ChartSizeDialog, FieldArithmetic) {
    struct Step {
        uint16_t id;  // a field, or kRsFit for the button
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Fields expected;
        ZRect cells;
    };
    // Positive differences add cells on their side and negative ones remove them. A size entry
    // keeps the old top-left and puts the whole change at the right and bottom on both axes: after
    // left 4 and top 2, height 90 shows left 0, right 4, width 104, top 0, bottom 10. Fit negates
    // the margins, giving cells 10 .. 59 by 5 .. 44, and a later right 0 puts the right edge back
    // at 99.
    const Case cases[] = {
        {"right and bottom", {{kRsRight, "10"}, {kRsBottom, "-5"}}, {0, -5, 0, 10, 110, 75}, {0, 0, 109, 74}},
        {"left adds at the left", {{kRsLeft, "3"}}, {0, 0, 3, 0, 103, 80}, {-3, 0, 99, 79}},
        {"top removes at the top", {{kRsTop, "-7"}}, {-7, 0, 0, 0, 100, 73}, {0, 7, 99, 79}},
        {"width keeps the top-left", {{kRsWidth, "50"}}, {0, 0, 0, -50, 50, 80}, {0, 0, 49, 79}},
        {"size after differences",
         {{kRsLeft, "4"}, {kRsTop, "2"}, {kRsHeight, "90"}},
         {0, 10, 0, 4, 104, 90},
         {0, 0, 103, 89}},
        {"fit to data", {{kRsFit, ""}}, {-5, -35, -10, -40, 50, 40}, {10, 5, 59, 44}},
        {"difference after fit", {{kRsFit, ""}, {kRsRight, "0"}}, {-5, -35, -10, 0, 90, 40}, {10, 5, 99, 44}},
        {"half-typed entries change nothing",
         {{kRsLeft, "-"}, {kRsWidth, ""}},
         {0, 0, 0, 0, 100, 80},
         {0, 0, 99, 79}},
    };
    ZUiFixedTextMeasure measure(7, 16);
    for (const Case& c : cases) {
        ZChartSizeDialog dialog(100, 80, kMargins);
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        for (const Step& s : c.steps) {
            if (s.id == kRsFit) {
                dialog.UserPressButton(kRsFit);
            } else {
                dialog.UserSetText(s.id, s.text);
            }
        }
        // The last step's text decides whether the shown fields are compared.
        const std::string typed = c.steps.back().text;
        const ZResizeRect& r = dialog.Rect();
        EXPECT_EQ(r.cells, c.cells) << c.name;
        EXPECT_EQ(r.TopDifference(), c.expected.top) << c.name;
        EXPECT_EQ(r.NewWidth(), c.expected.width) << c.name;
        EXPECT_EQ(r.NewHeight(), c.expected.height) << c.name;
        // For a lone minus sign or an empty field only the rectangle is checked, and it stays 0 ..
        // 99 by 0 .. 79.
        if (typed == "-" || typed.empty()) continue;  // the field keeps what is being typed
        EXPECT_EQ(Shown(dialog), c.expected) << c.name;
    }
}

TEST_F(ChartSizeDialog, FitOnAChartWithoutDataChangesNothing) {
    ZUiFixedTextMeasure measure(7, 16);
    ZChartSizeDialog dialog(100, 80, ZDataMargins{});
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    // Default margins disable Fit.
    EXPECT_FALSE(dialog.IsEnabled(kRsFit));
    dialog.UserSetText(kRsRight, "4");
    // Calling FitToData directly, past the disabled button, still keeps right 4 and width 104.
    dialog.FitToData();
    EXPECT_EQ(Shown(dialog), (Fields{0, 0, 0, 4, 104, 80}));
}

TEST_F(ChartSizeDialog, SizeLimits) {
    struct Case {
        const char* name;
        uint16_t id;
        const char* text;
        bool okEnabled;  // the fields themselves accept the entry
        bool closes;     // OK closes the dialog
    };
    // Width 0 and 501 and the difference 1001 fall outside the spin ranges; right -99 leaves width
    // 1 but -100 leaves none; left 401 is within its field's range yet makes the width 501.
    const Case cases[] = {
        {"width 500", kRsWidth, "500", true, true},
        {"width 1", kRsWidth, "1", true, true},
        {"width 0", kRsWidth, "0", false, false},
        {"width 501", kRsWidth, "501", false, false},
        {"height 501", kRsHeight, "501", false, false},
        {"difference 1001", kRsLeft, "1001", false, false},
        {"right -99 leaves one column", kRsRight, "-99", true, true},
        {"right -100 leaves none", kRsRight, "-100", false, false},
        {"left -60 and right -40 in sum", kRsLeft, "-60", true, true},
        {"enlarged beyond 500", kRsLeft, "401", false, false},
    };
    ZUiFixedTextMeasure measure(7, 16);
    for (const Case& c : cases) {
        ZChartSizeDialog dialog(100, 80, kMargins);
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        dialog.UserSetText(c.id, c.text);
        // This case is picked out by its name: left -60 followed by right -40 gives 100 - 60 - 40
        // = 0.
        if (std::string(c.name).find("in sum") != std::string::npos) {
            dialog.UserSetText(kRsRight, "-40");  // width 0 from two fields each in range
            EXPECT_EQ(dialog.Rect().NewWidth(), 0);
            EXPECT_FALSE(dialog.OkEnabled()) << c.name;  // the width field shows 0
            // Even if OK were pressed, the rectangle is refused and the dialog stays open.
            dialog.UserPressRowButton(kMsgResultOk);
            EXPECT_EQ(dialog.Result(), 0) << c.name;
            // The refused press writes the size message into the message text.
            EXPECT_EQ(dialog.GetText(kRsMessage), ZChartSizeDialog::SizeMessage(kLangEnglish)) << c.name;
            continue;
        }
        EXPECT_EQ(dialog.OkEnabled(), c.okEnabled) << c.name;
        dialog.UserPressRowButton(kMsgResultOk);
        EXPECT_EQ(dialog.Result(), c.closes ? kMsgResultOk : 0) << c.name;
        // The message is present exactly when the rectangle's size is refused.
        EXPECT_EQ(dialog.GetText(kRsMessage).empty(), dialog.Rect().SizeAllowed()) << c.name;
    }
}

TEST_F(ChartSizeDialog, SizeMessageInBothLanguages) {
    EXPECT_EQ(ZChartSizeDialog::SizeMessage(kLangEnglish),
              "The new chart must be 1 to 500 stitches wide and high.");
    EXPECT_EQ(ZChartSizeDialog::SizeMessage(kLangJapanese), "新しい図案の幅と高さは1から500目にしてください。");
}

// --- the command on a chart view -------------------------------------------------------------

namespace {

// A 20 x 15 chart drawn two pixels a cell (a 40 x 30 picture), with undo on, one red cell and one
// back stitch, as the starting state for each command test.
struct ChartBench {
    ChartBench() {
        doc.NewChartInfo(2, 20, 15);
        view.SetClientSize(400, 300);
        EXPECT_TRUE(doc.NewEmptyChart(40, 30));
        view.PictureChanged();
        view.SetBackgroundColour(0xFFFFFF);
        view.SetMagnification(4, 0, 0);
        view.ClearAndEnableUndo();
        // Cell (5, 6) red with index 3; a back stitch along the top of cells 5 .. 6 of row 6.
        for (int q = 0; q < 4; ++q) {
            // Pixels 10 .. 11 by 12 .. 13 are cell (5, 6) at two pixels a cell.
            view.Planes().Image().SetRaw(10 + q % 2, 12 + q / 2, 0x0000FF);
            view.Planes().Attr1().SetRaw(10 + q % 2, 12 + q / 2, 3);
        }
        // Shape coordinates run 200 to a cell, so x 1000 is column 5's left edge and y 1200 row
        // 6's top.
        view.Shapes().Append(ZShape::MakeLine(ZPointF{1000, 1200}, ZPointF{1400, 1200}));
        // The snapshot is taken after the direct edits, so they belong to the starting state.
        view.History().UpdateSnapshot();
    }
    // Reads the top-left one of the cell's two-by-two pixels.
    ZColour CellColour(int c, int r) const { return view.Planes().Image().GetColour(2 * c, 2 * r); }
    ZChart doc;
    ZChartView view{doc};
};

}  // namespace

TEST_F(ChartSizeDialog, CommandMovesStitchesAndBackStitchesAndUndoes) {
    ChartBench b;
    ScriptedRunner runner([](ZChartSizeDialog& d) {
        // The fields open on the view's 20 x 15 chart with no differences.
        EXPECT_EQ(Shown(d), (Fields{0, 0, 0, 0, 20, 15}));
        d.UserSetText(kRsLeft, "3");
        d.UserSetText(kRsBottom, "-2");
        d.UserPressRowButton(kMsgResultOk);
    });
    // Left 3 and bottom -2 give 23 x 13, and everything moves 3 cells right.
    ASSERT_TRUE(ChangeSizeCommand(runner, b.doc, b.view));
    EXPECT_EQ(b.view.CellsX(), 23);
    EXPECT_EQ(b.view.CellsY(), 13);
    EXPECT_EQ(b.doc.Info().width, 23);
    EXPECT_EQ(b.doc.Info().height, 13);
    EXPECT_EQ(b.doc.Width(), 23);  // the view works on the chart's own planes
    // Cell (5, 6) is now (8, 6), i.e. pixels 16 .. 17 by 12 .. 13, and index 3 moved with it.
    EXPECT_EQ(b.CellColour(8, 6), 0x0000FFu);
    EXPECT_EQ(b.view.Planes().Attr1().GetRaw(17, 13), 3u);
    // The vacated cell shows the white background set in ChartBench.
    EXPECT_EQ(b.CellColour(5, 6), 0xFFFFFFu);
    // 3 cells × 200 = 600 to the right; the top difference of 0 leaves y alone.
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 1000 + 600);
    EXPECT_EQ(b.view.Shapes().At(0).frame.oy, 1200);
    EXPECT_EQ(b.view.RecordedLabel(), "Crop");
    EXPECT_TRUE(b.view.Modified());
    // One undo step restores the size, the cells and the shapes.
    ASSERT_TRUE(b.view.UndoOneStep());
    EXPECT_EQ(b.view.CellsX(), 20);
    EXPECT_EQ(b.view.CellsY(), 15);
    EXPECT_EQ(b.CellColour(5, 6), 0x0000FFu);
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 1000);
}

TEST_F(ChartSizeDialog, CommandFitsToTheDataWithTheBackStitches) {
    ChartBench b;
    // The red cell (5, 6), the back stitch on its top edge (inside the cell's row) and one from
    // grid point (7, 5) to (9, 5), which widens the data to columns 5 .. 8 and rows 5 .. 6.
    b.view.Shapes().Append(ZShape::MakeLine(ZPointF{1400, 1000}, ZPointF{1800, 1000}));
    ScriptedRunner runner([](ZChartSizeDialog& d) {
        // The data spans columns 5 .. 8 and rows 5 .. 6 of 20 x 15, so right is 20 - 9 = 11 and
        // bottom 15 - 7 = 8.
        EXPECT_EQ(d.GetText(kRsDataMargins), "Top 5  Bottom 8  Left 5  Right 11");
        d.UserPressButton(kRsFit);
        // Fit negates the margins: 20 - 5 - 11 = 4 wide and 15 - 5 - 8 = 2 high.
        EXPECT_EQ(Shown(d), (Fields{-5, -8, -5, -11, 4, 2}));
        d.UserPressRowButton(kMsgResultOk);
    });
    ASSERT_TRUE(ChangeSizeCommand(runner, b.doc, b.view));
    EXPECT_EQ(b.view.CellsX(), 4);
    EXPECT_EQ(b.view.CellsY(), 2);
    // The red cell lands at (0, 1) because the data now starts at row 5.
    EXPECT_EQ(b.CellColour(0, 1), 0x0000FFu);
    EXPECT_EQ(b.CellColour(0, 0), 0xFFFFFFu);
    // Both shapes shift by 5 cells, i.e. 1000, on each axis: (1000, 1200) becomes (0, 200) and
    // (1400, 1000) becomes (400, 0).
    EXPECT_EQ(b.view.Shapes().At(0).frame.ox, 0);
    EXPECT_EQ(b.view.Shapes().At(0).frame.oy, 200);
    EXPECT_EQ(b.view.Shapes().At(1).frame.ox, 400);
    EXPECT_EQ(b.view.Shapes().At(1).frame.oy, 0);
}

TEST_F(ChartSizeDialog, CommandDoesNothingWithoutAChange) {
    struct Case {
        const char* name;
        std::function<void(ZChartSizeDialog&)> script;
        bool readOnly;
        int runs;
    };
    // Cancel, OK with no difference and a width typed back to 20 each run the dialog once and
    // change nothing; on a read-only chart the dialog is never run.
    const Case cases[] = {
        {"cancel",
         [](ZChartSizeDialog& d) { d.UserSetText(kRsLeft, "3"), d.UserPressRowButton(kMsgResultCancel); }, false,
         1},
        {"OK without a difference", [](ZChartSizeDialog& d) { d.UserPressRowButton(kMsgResultOk); }, false, 1},
        {"changed back",
         [](ZChartSizeDialog& d) {
             d.UserSetText(kRsWidth, "30");
             d.UserSetText(kRsWidth, "20");
             d.UserPressRowButton(kMsgResultOk);
         },
         false, 1},
        {"read-only chart", [](ZChartSizeDialog& d) { d.UserPressRowButton(kMsgResultOk); }, true, 0},
    };
    for (const Case& c : cases) {
        ChartBench b;
        b.doc.SetReadOnly(c.readOnly);
        ScriptedRunner runner(c.script);
        // In every case the command reports false and leaves the width, the undo history and the
        // modified flag as they were.
        EXPECT_FALSE(ChangeSizeCommand(runner, b.doc, b.view)) << c.name;
        EXPECT_EQ(runner.runs, c.runs) << c.name;
        EXPECT_EQ(b.view.CellsX(), 20) << c.name;
        EXPECT_FALSE(b.view.History().CanUndo()) << c.name;
        EXPECT_FALSE(b.view.Modified()) << c.name;
    }
}
