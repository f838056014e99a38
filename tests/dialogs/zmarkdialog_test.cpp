/*
 * Tests the mark selection dialog, which lists only the marks no entry of a mark table uses, each
 * row holding the sequence number and the mark's label. Cases fill a ZMarkTable, build the dialog
 * from it and read its list; run cases go through ScriptRunner from zdlg_sel_fixture.h, which
 * plays the user and watches what the view is told about the OK button. Title, prompt, buttons and
 * list placement are checked in both languages.
 */
#include "dialogs/zmarkdialog.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"
#include "palette/zcolourlistrow.h"
#include "zdlg_sel_fixture.h"

using namespace seltest;

// With nothing used the list has 228 rows; each number in use removes its row, and the first row
// is the lowest free number. Worked example: 1 and 228 in use leave 226 rows starting at 2.
// Nothing is selected at first, so OK cannot be confirmed.
TEST(SelMarkDialog, ListsTheMarksNoEntryUses) {
    const struct {
        std::vector<int> used;  // sequence numbers held by the table
        int firstRow;
        int rows;
        std::vector<int> absent;
    } cases[] = {
        {{}, 1, 228, {}},
        {{1, 2, 3}, 4, 225, {1, 2, 3}},
        {{2, 5}, 1, 226, {2, 5}},
        // Mark 89 is the same character as mark 88: in use with it.
        {{88}, 1, 226, {88, 89}},
        {{1, 228}, 2, 226, {1, 228}},
    };
    for (const auto& c : cases) {
        ZMarkTable marks;
        // Table entries are numbered from 1 and each gets its own colour, so every used mark is
        // held by a separate entry.
        int index = 0;
        for (int number : c.used) {
            ++index;
            marks.SetEntry(index, ZColour(0x101010 * index), MarkSequenceMark(number));
        }
        ZMarkDialog dialog(marks);
        const ZSelList& list = dialog.List();
        ASSERT_EQ(list.Count(), c.rows);
        EXPECT_EQ(list.Row(0).value, c.firstRow);
        for (int number : c.absent) EXPECT_EQ(list.FindValue(number), -1) << number;
        EXPECT_EQ(list.Selected(), -1);
        EXPECT_FALSE(dialog.CanConfirm());
    }
}

TEST(SelMarkDialog, RowsHoldTheNumberAndTheMarkLabel) {
    ZMarkTable marks;
    // The three assigned colours take marks 1 to 3, which is why the first row holds mark 4.
    for (int i = 1; i <= 3; ++i) marks.Assign(ZColour(i));
    ZMarkDialog dialog(marks);
    const ZSelList& list = dialog.List();
    const struct { int number; } cases[] = {{4}, {85}, {93}, {165}};
    for (const auto& c : cases) {
        // Rows are found by value rather than position, since used marks shift the positions.
        const int row = list.FindValue(c.number);
        ASSERT_GE(row, 0) << c.number;
        EXPECT_EQ(list.CellText(row, 0).Bytes(), std::to_string(c.number)) << c.number;
        EXPECT_EQ(list.CellText(row, 1), MarkLabel(MarkSequenceMark(c.number))) << c.number;
    }
    // Mark 4 is the built-in glyph 0x2021: its label is the glyph alone.
    EXPECT_EQ(RunsOf(list.CellText(0, 1)), (std::vector<std::pair<int, std::string>>{{253, "\x20\x21"}}));
    ASSERT_EQ(list.Columns().size(), 2u);
    EXPECT_EQ(list.Columns()[0].title, "No.");
    EXPECT_EQ(list.Columns()[0].width, 40);
    EXPECT_EQ(list.Columns()[0].align, kAlignCentre);
    EXPECT_EQ(list.Columns()[1].title, "Mark");
    EXPECT_EQ(list.Columns()[1].width, 50);
}

// With marks 1 to 3 taken, row r hands back number r+4 (row 2 gives 6). A row outside the 225
// remaining ones chooses nothing, so OK gives no result.
TEST(SelMarkDialog, RunHandsBackTheChosenSequenceNumber) {
    ZMarkTable marks;
    for (int i = 1; i <= 3; ++i) marks.Assign(ZColour(i));
    const struct {
        int row;  // -1: no choice
        int button;
        bool ok;
        int number;
        bool okEnabled;
    } cases[] = {
        {0, kMsgResultOk, true, 4, true},
        {2, kMsgResultOk, true, 6, true},
        {-1, kMsgResultOk, false, 0, true},  // OK without a row leaves the dialog open
        {1, kMsgResultCancel, false, 0, true},
        {500, kMsgResultOk, false, 0, true},  // a row that does not exist chooses nothing
    };
    for (const auto& c : cases) {
        bool okAfterChoice = false;
        ScriptRunner runner([&](ZDialogBox& d, RecordingView& view) {
            auto& dialog = static_cast<ZMarkDialog&>(d);
            if (c.row >= 0) dialog.UserSelectRow(c.row);
            // Captured before the press: true only when the view has had at least one report and
            // its OK state is enabled.
            okAfterChoice = view.okReports > 0 && view.okEnabled;
            d.UserPressRowButton(c.button);
        });
        const ZSelMarkResult result = RunSelMarkDialog(runner, marks);
        EXPECT_EQ(result.ok, c.ok) << c.row;
        EXPECT_EQ(result.markNumber, c.number) << c.row;
        // 225 is the 228 rows less the three marks in use.
        EXPECT_EQ(okAfterChoice, c.row >= 0 && c.row < 225) << c.row;
    }
}

// The form has OK and Cancel buttons, and the list fits inside the body both downwards and across.
TEST(SelMarkDialog, TitleAndPromptInBothLanguages) {
    const struct {
        int language;
        const char* title;
        const char* prompt;
    } cases[] = {{kLangEnglish, "Mark Selection", "Please select new mark."},
                 {kLangJapanese, "マークの選択", "マークを選択してください。"}};
    for (const auto& c : cases) {
        SetLanguage(c.language);
        ZMarkDialog dialog{ZMarkTable()};
        dialog.BuildForm();
        EXPECT_EQ(dialog.Title(), c.title);
        ASSERT_EQ(dialog.Form().controls.size(), 1u);
        EXPECT_EQ(dialog.Form().controls[0].text, c.prompt);
        EXPECT_EQ(dialog.Form().buttonSet, kFormButtonsOkCancel);
        EXPECT_EQ(dialog.ListRect(), ZRect::FromSize(20, 85, 240, 270));
        EXPECT_LT(dialog.ListRect().bottom, dialog.Form().bodyBottom);
        EXPECT_LT(dialog.ListRect().right, dialog.Form().clientWidth);
        ResetLanguageForTests();
    }
}
