/*
 * Drives the cloth colour dialog the way a user would and checks what it shows. The ClothDialog
 * helper builds the form over the small fixture palette in English and attaches a RecordingView.
 * Each test opens the dialog with a chart's index, colour and name, then picks a row, cell or tab,
 * or double-clicks. It then checks the selected tab, row and cell, whether OK may be pressed, the
 * chosen index, colour and name, and the status runs. One test goes through RunSelBackColourDialog
 * with a ScriptRunner and a data file instead. Indexes 0 to 7 are rows of the built-in list, and
 * every palette cell gives index 255.
 */
#include "dialogs/zclothcolourdialog.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"
#include "palette/zcloth.h"
#include "palette/zpaletteload.h"
#include "zdlg_sel_fixture.h"

using namespace seltest;

namespace {

// Holds a dialog together with the view it reports to. The dialog is declared first, so it is
// built first, and the constructor body attaches the view once both exist.
struct ClothDialog {
    ZClothColourDialog dialog;
    RecordingView view;
    ClothDialog(int index, ZColour colour, const std::string& name)
        : dialog((SetLanguage(kLangEnglish), index), colour, name, SmallPalette()) {
        dialog.BuildForm();
        dialog.AttachView(&view);
    }
    // The view member is destroyed before the dialog, in reverse declaration order, so detaching
    // here keeps the dialog from pointing at a dead view during its own destruction.
    ~ClothDialog() {
        dialog.AttachView(nullptr);
        ResetLanguageForTests();
    }
};

}  // namespace

TEST(SelBackColourDialog, OpensWithTheChartsClothColourChosen) {
    // Index 3 with an empty name takes "Black" from the built-in list. Index 255 opens on the DMC
    // tab with the cell of its colour selected, if there is one. Index 9 is past the eight rows
    // and 0x112233 matches no cell, so nothing is chosen.
    const struct {
        int index;
        ZColour colour;
        const char* name;  // as the chart holds it
        int tab;
        int row;
        ZPaletteCell cell;
        bool chosen;
        const char* chosenName;
    } cases[] = {
        {0, 0xFFFFFF, "White", ZClothColourDialog::kTabStandard, 0, {}, true, "White"},
        {3, 0x3D3D3D, "", ZClothColourDialog::kTabStandard, 3, {}, true, "Black"},
        {7, 0xDCDCFF, "Light Pink", ZClothColourDialog::kTabStandard, 7, {}, true, "Light Pink"},
        {255, kBlue, "820 (DMC)", ZClothColourDialog::kTabDmc, -1, {0, 3}, true, "820 (DMC)"},
        {255, kGrey, "414 (DMC)", ZClothColourDialog::kTabDmc, -1, {1, 0}, true, "414 (DMC)"},
        // A chart without the name gets it from the cell of its colour.
        {255, kGrey, "", ZClothColourDialog::kTabDmc, -1, {1, 0}, true, "414 (DMC)"},
        // A thread colour the palette no longer has keeps its name; no cell is selected.
        {255, 0x010203, "3865 (DMC)", ZClothColourDialog::kTabDmc, -1, {}, true, "3865 (DMC)"},
        {9, 0x112233, "", ZClothColourDialog::kTabStandard, -1, {}, false, ""},
    };
    for (const auto& c : cases) {
        ClothDialog d(c.index, c.colour, c.name);
        EXPECT_EQ(d.dialog.ActiveTab(), c.tab) << c.index;
        // -1 means no list row is selected, and a default ZPaletteCell means no cell is.
        EXPECT_EQ(d.dialog.List().Selected(), c.row) << c.index;
        EXPECT_EQ(d.dialog.Palette().Selected(), c.cell) << c.index;
        EXPECT_EQ(d.dialog.CanConfirm(), c.chosen) << c.index;
        // The chosen values are only meaningful when a choice exists.
        if (!c.chosen) continue;
        EXPECT_EQ(d.dialog.ChosenIndex(), c.index);
        EXPECT_EQ(d.dialog.ChosenColour(), c.colour);
        EXPECT_EQ(d.dialog.ChosenName(), c.chosenName);
    }
}

TEST(SelBackColourDialog, RowsAndCellsGiveIndexColourAndName) {
    // Cells are given as column, then row, as laid out in the fixture. (0,3) is blue with code
    // 820, shown as "820 (DMC)". (0,2) has code "0", which the dialog hides. (1,2) has an empty
    // code, and (2,3) lies past the last code line.
    const struct {
        int row;  // -1: a cell instead
        int x, y;
        bool chosen;
        int index;
        ZColour colour;
        const char* name;
    } cases[] = {
        {1, 0, 0, true, 1, 0xBCFAFF, "Off White"},
        {5, 0, 0, true, 5, 0xB43C3C, "Navy Blue"},
        {8, 0, 0, false, 0, 0, ""},  // no such row
        {-1, 0, 3, true, 255, kBlue, "820 (DMC)"},
        {-1, 0, 0, true, 255, 0xFFFFFF, "B5200 (DMC)"},
        {-1, 0, 2, false, 0, 0, ""},  // hidden code "0"
        {-1, 1, 2, false, 0, 0, ""},  // empty cell
        {-1, 2, 3, false, 0, 0, ""},  // empty cell past the code text
    };
    for (const auto& c : cases) {
        // Index 9 with colour 0 opens with no choice, so each case's result comes only from its
        // one user action.
        ClothDialog d(9, 0, "");
        if (c.row >= 0)
            d.dialog.UserSelectRow(c.row);
        else
            d.dialog.UserClickCell(c.x, c.y);
        EXPECT_EQ(d.dialog.CanConfirm(), c.chosen) << c.row << " " << c.x << "," << c.y;
        // OK counts as enabled only if the view was told so at least once, so a choice that never
        // reached the view fails here.
        EXPECT_EQ(d.view.okEnabled && d.view.okReports > 0, c.chosen);
        if (!c.chosen) continue;
        EXPECT_EQ(d.dialog.ChosenIndex(), c.index);
        EXPECT_EQ(d.dialog.ChosenColour(), c.colour);
        EXPECT_EQ(d.dialog.ChosenName(), c.name);
    }
}

TEST(SelBackColourDialog, ACellAfterARowReleasesTheRow) {
    ClothDialog d(2, 0x82BFD4, "Unbleached");
    // Cell (1,0) is grey "414". Clicking it drops the list selection, so the choice becomes a
    // palette index even though the dialog opened on row 2.
    d.dialog.UserClickCell(1, 0);
    EXPECT_EQ(d.dialog.List().Selected(), -1);
    EXPECT_EQ(d.dialog.ChosenIndex(), 255);
    // A row picked afterwards replaces the cell choice again.
    d.dialog.UserSelectRow(4);
    EXPECT_EQ(d.dialog.ChosenIndex(), 4);
    // Colours keep red in the lowest byte, as the fixture's kRed = 0x0000FF shows.
    EXPECT_EQ(d.dialog.ChosenColour(), 0x3C3CB4u);
}

TEST(SelBackColourDialog, StatusLineNamesTheChoice) {
    const struct {
        int row;
        int x, y;
        const char* tail;  // the text after the swatch glyph
        const char* command;
    } cases[] = {
        {3, 0, 0, " Black", "C#3D3D3D"},
        {-1, 0, 3, " 820 (DMC)", "C#0000FF"},
        {-1, 1, 0, " 414 (DMC)", "C#808080"},
    };
    for (const auto& c : cases) {
        ClothDialog d(9, 0, "");
        // Before any choice, the status holds only the label run.
        EXPECT_EQ(RunsOf(d.dialog.StatusText()),
                  (std::vector<std::pair<int, std::string>>{{32, "Color Selected: "}}));
        if (c.row >= 0)
            d.dialog.UserSelectRow(c.row);
        else
            d.dialog.UserClickCell(c.x, c.y);
        // After a choice there are five runs: the label, a colour command, a fixed glyph run, a
        // "C00" run, and the name with a leading space. The command spells the colour red first,
        // so kBlue 0xFF0000 becomes C#0000FF, while the greys read the same either way.
        const std::vector<std::pair<int, std::string>> expected = {
            {32, "Color Selected: "}, {255, c.command}, {253, "\x20\x24"}, {255, "C00"}, {32, c.tail}};
        EXPECT_EQ(RunsOf(d.dialog.StatusText()), expected);
    }
}

TEST(SelBackColourDialog, BuiltInNamesFollowTheLanguage) {
    const struct {
        int language;
        const char* title;
        const char* name3;
        const char* status;
    } cases[] = {{kLangEnglish, "Back Color Setting", "Black", "Color Selected: "},
                 {kLangJapanese, "背景色の設定", "黒", nullptr}};
    for (const auto& c : cases) {
        SetLanguage(c.language);
        // An empty ZPalette is enough, because only the list rows, the texts and the layout are
        // checked.
        ZClothColourDialog dialog(3, 0x3D3D3D, "", ZPalette());
        dialog.BuildForm();
        EXPECT_EQ(dialog.Title(), c.title);
        EXPECT_EQ(dialog.List().CellText(3, 1).Bytes(), c.name3);
        EXPECT_EQ(dialog.ChosenName(), c.name3);
        // Column titles and widths are the same in both languages.
        EXPECT_EQ(dialog.List().Columns()[0].title, "Col");
        EXPECT_EQ(dialog.List().Columns()[0].width, 50);
        EXPECT_EQ(dialog.List().Columns()[1].title, "Name");
        EXPECT_EQ(dialog.List().Columns()[1].width, 114);
        // The Japanese status text is not compared, because its case holds nullptr.
        if (c.status) {
            EXPECT_EQ(dialog.StatusText().Runs()[0].bytes, c.status);
        }
        // Tabs come above the status line, and the status line ends above the bottom of the form
        // body.
        EXPECT_LT(dialog.TabsRect().bottom, dialog.StatusRect().top);
        EXPECT_LT(dialog.StatusRect().bottom, dialog.Form().bodyBottom);
        ResetLanguageForTests();
    }
}

TEST(SelBackColourDialog, RunReadsTheDmcPaletteFromTheDataFile) {
    testsupport::ScratchDir dir;
    // The data file holds the palette image under "C11B" and the code text under "C12", the same
    // content as SmallPalette.
    const std::string path = palettetest::MakeDataFile(
        dir, {{"C11B", palettetest::Png(SmallPaletteImage())}, {"C12", SmallPaletteCodes()}});
    // With the file, clicking cell (1,0) chooses grey "414", while selecting the DMC tab alone
    // keeps the chart's entry. Without the file, the status is not-extracted and the click finds
    // no cell, so OK returns the opening values.
    const struct {
        std::string path;
        int status;
        bool clickCell;
        bool ok;
        int index;
        ZColour colour;
        const char* name;
    } cases[] = {
        {path, kPaletteLoadOk, true, true, 255, kGrey, "414 (DMC)"},
        {path, kPaletteLoadOk, false, true, 6, 0xFAFAD2, "Light Blue"},
        // Without the data file the DMC tab is empty: its cells choose nothing.
        {dir.file("missing.dat"), kPaletteLoadNotExtracted, true, true, 6, 0xFAFAD2, "Light Blue"},
    };
    for (const auto& c : cases) {
        // The script selects the DMC tab, optionally clicks, and presses OK; the runner returns
        // what the dialog closed with.
        ScriptRunner runner([&](ZDialogBox& d, RecordingView&) {
            auto& dialog = static_cast<ZClothColourDialog&>(d);
            dialog.UserSelectTab(ZClothColourDialog::kTabDmc);
            if (c.clickCell) dialog.UserClickCell(1, 0);
            d.UserPressRowButton(kMsgResultOk);
        });
        // Starts at -1 so that a status the call never writes fails the check.
        int status = -1;
        const ZSelBackColourResult result =
            RunSelBackColourDialog(runner, 6, 0xFAFAD2, "Light Blue", c.path, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.index, c.index);
        EXPECT_EQ(result.colour, c.colour);
        EXPECT_EQ(result.name, c.name);
    }
}

TEST(SelBackColourDialog, DoubleClickOnACellChoosesAndConfirms) {
    // The grey cell (1,0) chooses and closes with OK. The empty cell (1,2) and the hidden-code
    // cell (0,2) do nothing, so the opening row 2 stays chosen and the view is never closed.
    const struct {
        int x, y;
        int closedWith;  // 0: the dialog stays open
        int index;
    } cases[] = {{1, 0, kMsgResultOk, 255}, {1, 2, 0, 2}, {0, 2, 0, 2}};
    for (const auto& c : cases) {
        ClothDialog d(2, 0x82BFD4, "Unbleached");
        ZPaletteWindow& window = d.dialog.PaletteWindow();
        // Sizing the window to the tab area gives cells real rectangles to aim at.
        window.SetClientSize(ZClothColourDialog::kTabsWidth, ZClothColourDialog::kTabsHeight);
        const ZRect cell = window.CellLayout(c.x, c.y).cell;
        // The double click lands on the integer centre of the cell's rectangle.
        window.DoubleClick(
            ZMouse{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, kButtonLeft, 0});
        EXPECT_EQ(d.view.closedWith, c.closedWith) << c.x << "," << c.y;
        EXPECT_EQ(d.dialog.ChosenIndex(), c.index) << c.x << "," << c.y;
    }
}
