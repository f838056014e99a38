#include "dialogs/zthreadcolourdialog.h"

#include <gtest/gtest.h>

#include "dialogs/zdlg_selpalette.h"
#include "lib/zlanguage.h"
#include "zdlg_sel_fixture.h"

using namespace seltest;

namespace {

// The colour dialog over the small palette, red to be changed, grey and blue in the colour list.
struct ColourDialog {
    std::unique_ptr<ZPaletteWindow> main = SmallPaletteWindow();
    ZThreadColourDialog dialog{*main, kRed, {kGrey, kBlue}};
    RecordingView view;
    ColourDialog() {
        SetLanguage(kLangEnglish);
        dialog.BuildForm();
        dialog.AttachView(&view);
    }
    ~ColourDialog() {
        dialog.AttachView(nullptr);
        ResetLanguageForTests();
    }
};

}  // namespace

TEST(SelColourDialog, MarksTheColourToChangeAndTheColoursInUse) {
    ColourDialog d;
    const ZPalette& p = d.dialog.Palette();
    // Both red cells carry the red cross, the used grey and blue the blue frame; the exclusion
    // read again from the code text stays.
    const struct {
        int x, y;
        uint8_t flag;
    } cases[] = {{0, 1, kCellFlagCurrent}, {1, 3, kCellFlagCurrent},  {1, 0, kCellFlagUsed},
                 {0, 3, kCellFlagUsed},    {1, 1, kCellFlagExcluded}, {0, 0, kCellFlagNone},
                 {2, 2, kCellFlagNone}};
    for (const auto& c : cases) EXPECT_EQ(p.CellFlag(c.x, c.y), c.flag) << c.x << "," << c.y;
    EXPECT_EQ(p.Geometry(), kDialogCellGeometry);
    EXPECT_EQ(p.CellCode(0, 3), "820");
}

TEST(SelColourDialog, PreselectsTheFirstOfferedCellButWaitsForAChoice) {
    ColourDialog d;
    // (0,0) is white, (0,1) the colour to change, (0,2) holds the hidden code "0": blue (0,3).
    EXPECT_EQ(d.dialog.Palette().Selected(), (ZPaletteCell{0, 3}));
    EXPECT_FALSE(d.dialog.CanConfirm());
    EXPECT_EQ(RunsOf(d.dialog.StatusText()),
              (std::vector<std::pair<int, std::string>>{{32, "Color Selected: "}}));
    d.dialog.UserPressRowButton(kMsgResultOk);
    EXPECT_EQ(d.view.closedWith, 0);
}

TEST(SelColourDialog, ClicksChooseOnlyCellsThatHoldAThreadOtherThanTheOneToChange) {
    const struct {
        int x, y;
        bool chosen;
        ZColour colour;
        const char* code;
        ZPaletteCell selected;  // the palette window's selection afterwards
    } cases[] = {
        {0, 1, false, 0, "", {0, 3}},          // the colour to be changed: not even selected
        {1, 3, false, 0, "", {0, 3}},          // the same colour in another cell
        {0, 2, false, 0, "", {0, 3}},          // hidden code "0"
        {1, 2, false, 0, "", {1, 2}},          // empty cell: selected, but no thread to hand back
        {7, 1, false, 0, "", {0, 3}},          // outside the grid
        {1, 0, true, kGrey, "414", {1, 0}},    // in use: chosen (the rows are then combined)
        {1, 1, true, kYellow, "444", {1, 1}},  // excluded from picture conversion only
        {0, 0, true, 0xFFFFFF, "B5200", {0, 0}},
    };
    for (const auto& c : cases) {
        ColourDialog d;
        d.dialog.UserClickCell(c.x, c.y);
        EXPECT_EQ(d.dialog.CanConfirm(), c.chosen) << c.x << "," << c.y;
        EXPECT_EQ(d.view.okEnabled, c.chosen) << c.x << "," << c.y;
        EXPECT_EQ(d.dialog.Palette().Selected(), c.selected) << c.x << "," << c.y;
        if (!c.chosen) continue;
        EXPECT_EQ(d.dialog.ChosenColour(), c.colour);
        EXPECT_EQ(d.dialog.ChosenCode(), c.code);
    }
}

TEST(SelColourDialog, AClickOnAnEmptyCellTakesBackAnEarlierChoice) {
    ColourDialog d;
    d.dialog.UserClickCell(1, 0);
    ASSERT_TRUE(d.dialog.CanConfirm());
    d.dialog.UserClickCell(0, 1);  // the colour to be changed: the choice stays
    EXPECT_TRUE(d.dialog.CanConfirm());
    EXPECT_EQ(d.dialog.ChosenCode(), "414");
    d.dialog.UserClickCell(1, 2);  // selected by the palette window, but empty
    EXPECT_FALSE(d.dialog.CanConfirm());
    EXPECT_FALSE(d.view.okEnabled);
}

TEST(SelColourDialog, SearchChoosesTheCellOfAFoundCodeOrFallsBackWithoutAChoice) {
    const struct {
        const char* text;
        ZPaletteCell selected;
        bool chosen;
    } cases[] = {
        {"820", {0, 3}, true},  {"444", {1, 1}, true},
        {"321", {0, 1}, false},  // found, but it is the colour to be changed
        {"999", {0, 0}, false},  // no such code: the first cell with a real code
        {"", {0, 0}, false},     // an empty text does not find the empty cell
        {"0", {0, 0}, false},    // the hidden code "0" names no thread
        {"82", {0, 0}, false},   // codes are compared whole
    };
    for (const auto& c : cases) {
        ColourDialog d;
        d.dialog.UserClickCell(1, 0);  // an earlier choice
        d.dialog.UserSetText(ZThreadColourDialog::kSearchId, c.text);
        EXPECT_EQ(d.dialog.Palette().Selected(), c.selected) << c.text;
        EXPECT_EQ(d.dialog.CanConfirm(), c.chosen) << c.text;
        EXPECT_EQ(d.view.okEnabled, c.chosen) << c.text;
    }
}

TEST(SelColourDialog, StatusLineShowsTheSwatchGlyphInTheChosenColourAndTheCode) {
    ColourDialog d;
    d.dialog.UserClickCell(0, 3);
    const std::string expected =
        "Color Selected: "
        "\x1B\xFF\x20"
        "C#0000FF"
        "\x1B\x20\xFF"
        "\x1B\xFD\x20"
        "\x20\x24"
        "\x1B\x20\xFD"
        "\x1B\xFF\x20"
        "C00"
        "\x1B\x20\xFF"
        " 820";
    EXPECT_EQ(d.dialog.StatusText().Bytes(), expected);
}

TEST(SelColourDialog, LegendCarriesTheTwoGlyphsInBlueAndRed) {
    ColourDialog d;
    const std::vector<std::pair<int, std::string>> expected = {
        {32, "e.g."},
        {255, "C#0000FF"},
        {253, std::string("\x20\x71", 2)},
        {255, "C00"},
        {32, "Used Color  "},
        {255, "C#FF0000"},
        {253, std::string("\x20\x74", 2)},
        {255, "C00"},
        {32, ":Color to be changed"},
    };
    EXPECT_EQ(RunsOf(d.dialog.Legend()), expected);
}

TEST(SelColourDialog, TitlesAndPromptsInBothLanguages) {
    const struct {
        int language;
        const char* title;
        const char* prompt;
        const char* search;
    } cases[] = {{kLangEnglish, "Color Selection", "Please select new color.", "Search"},
                 {kLangJapanese, "色の選択", "色を選択してください。", "検索:"}};
    for (const auto& c : cases) {
        SetLanguage(c.language);
        ZThreadColourDialog dialog(*SmallPaletteWindow(), kRed, {});
        dialog.BuildForm();
        EXPECT_EQ(dialog.Title(), c.title);
        ASSERT_GE(dialog.Form().controls.size(), 3u);
        EXPECT_EQ(dialog.Form().controls[0].text, c.prompt);
        EXPECT_EQ(dialog.Form().controls[1].text, c.search);
        EXPECT_EQ(dialog.Form().controls[2].id, ZThreadColourDialog::kSearchId);
        EXPECT_EQ(dialog.FirstFocusControl(), ZThreadColourDialog::kSearchId);
        // The hosted areas lie inside the body, one under the other, and the palette window has
        // its size.
        EXPECT_EQ(dialog.PaletteRect().Width(), 480);
        EXPECT_EQ(dialog.PaletteRect().Height(), 230);
        EXPECT_GT(dialog.PaletteRect().top, dialog.Form().controls[2].rect.bottom);
        EXPECT_GT(dialog.StatusRect().top, dialog.PaletteRect().bottom);
        EXPECT_LT(dialog.StatusRect().bottom, dialog.Form().bodyBottom);
        EXPECT_LT(dialog.PaletteRect().right, dialog.Form().clientWidth);
        ResetLanguageForTests();
    }
}

TEST(SelColourDialog, RunHandsBackTheChosenColourAndCode) {
    ZColourList list;
    list.AddRow(ZColourListRow::ForThread(kGrey, MarkSequenceMark(1), "414", 1));
    const struct {
        std::function<void(ZDialogBox&, RecordingView&)> script;
        bool ok;
        ZColour colour;
        const char* code;
    } cases[] = {
        {[](ZDialogBox& d, RecordingView&) {
             static_cast<ZThreadColourDialog&>(d).UserClickCell(0, 3);
             d.UserPressRowButton(kMsgResultOk);
         },
         true, kBlue, "820"},
        {[](ZDialogBox& d, RecordingView&) {
             d.UserSetText(ZThreadColourDialog::kSearchId, "414");
             d.UserPressRowButton(kMsgResultOk);
         },
         true, kGrey, "414"},
        // OK without a choice keeps the dialog open; it then ends with Cancel.
        {[](ZDialogBox& d, RecordingView&) { d.UserPressRowButton(kMsgResultOk); }, false, 0, ""},
        {[](ZDialogBox& d, RecordingView&) {
             static_cast<ZThreadColourDialog&>(d).UserClickCell(0, 3);
             d.UserPressRowButton(kMsgResultCancel);
         },
         false, 0, ""},
    };
    for (const auto& c : cases) {
        ScriptRunner runner(c.script);
        const ZSelColourResult result = RunSelColourDialog(runner, *SmallPaletteWindow(), kRed, list);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.colour, c.colour);
        EXPECT_EQ(result.code, c.code);
    }
}

TEST(SelColourDialog, EmptyPaletteOffersNothing) {
    ZThreadColourDialog dialog(ZPaletteWindow(), kRed, {});
    dialog.BuildForm();
    EXPECT_FALSE(dialog.Palette().HasSelection());
    dialog.UserClickCell(0, 0);
    dialog.Search("310");
    EXPECT_FALSE(dialog.CanConfirm());
}

TEST(SelColourDialog, MouseOnTheDialogsPaletteWindowChoosesCells) {
    const struct {
        int x, y;
        bool chosen;
        const char* code;
    } cases[] = {{1, 0, true, "414"}, {0, 1, false, ""}, {1, 2, false, ""}, {0, 0, true, "B5200"}};
    for (const auto& c : cases) {
        ColourDialog d;
        ZPaletteWindow& window = d.dialog.PaletteWindow();
        window.SetClientSize(ZThreadColourDialog::kPaletteWidth, ZThreadColourDialog::kPaletteHeight);
        const ZRect cell = window.CellLayout(c.x, c.y).cell;
        const ZMouse mouse{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, kButtonLeft, 0};
        window.MouseDown(mouse);
        window.MouseUp(mouse);
        EXPECT_EQ(d.dialog.CanConfirm(), c.chosen) << c.x << "," << c.y;
        if (c.chosen) {
            EXPECT_EQ(d.dialog.ChosenCode(), c.code);
        }
    }
}

TEST(SelColourDialog, DoubleClickOnACellChoosesAndConfirms) {
    const struct {
        int x, y;
        int closedWith;  // 0: the dialog stays open
        const char* code;
    } cases[] = {{0, 3, kMsgResultOk, "820"}, {0, 1, 0, ""}, {1, 2, 0, ""}, {0, 2, 0, ""}};
    for (const auto& c : cases) {
        ColourDialog d;
        ZPaletteWindow& window = d.dialog.PaletteWindow();
        window.SetClientSize(ZThreadColourDialog::kPaletteWidth, ZThreadColourDialog::kPaletteHeight);
        const ZRect cell = window.CellLayout(c.x, c.y).cell;
        window.DoubleClick(
            ZMouse{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, kButtonLeft, 0});
        EXPECT_EQ(d.view.closedWith, c.closedWith) << c.x << "," << c.y;
        if (c.closedWith != 0) {
            EXPECT_EQ(d.dialog.ChosenCode(), c.code);
        }
    }
}
