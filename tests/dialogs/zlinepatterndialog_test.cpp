/*
 * Tests the line-pattern selection dialog: which of its fifteen entries a current pattern
 * preselects, the two-column list it shows, what a scripted run hands back and the title and
 * prompt in each language. Runs go through ScriptRunner and RecordingView from zdlg_sel_fixture.h,
 * where a script plays the user and presses a button.
 */
#include "dialogs/zlinepatterndialog.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"
#include "zdlg_sel_fixture.h"

using namespace seltest;

// Only three shapes of pattern are preselected: type 0 with a and b zero gives entry 1, type 2
// gives entry a+1 for a from 1 to 12 (a=5 gives 6), and type 1 with a,b of 1,2 or 3,4 gives
// entries 14 and 15. Anything else, such as type 2 with a=13, selects nothing, and then OK cannot
// be confirmed.
TEST(SelLinePatDialog, PreselectsTheEntryOfTheCurrentPattern) {
    const struct {
        ZLinePattern current;
        int entryNumber;  // 0: none selected
    } cases[] = {
        {{0, 0, 0}, 1},  {{2, 1, 0}, 2}, {{2, 5, 0}, 6},  {{2, 12, 0}, 13}, {{1, 1, 2}, 14},
        {{1, 3, 4}, 15}, {{1, 3, 5}, 0}, {{2, 13, 0}, 0}, {{0, 1, 0}, 0},   {{1, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        ZLinePatternDialog dialog(c.current);
        EXPECT_EQ(dialog.SelectedEntryNumber(), c.entryNumber)
            << c.current.type << " " << c.current.a << " " << c.current.b;
        EXPECT_EQ(dialog.CanConfirm(), c.entryNumber != 0);
    }
}

// Row values run from 1 to 15, one above the row index, so a row's value is the entry number
// handed back. The first thirteen rows show BS: with the row index; the last two show PT: with a
// and b zero-padded to eight and two digits.
TEST(SelLinePatDialog, ListsTheFifteenEntriesWithTheirTexts) {
    ZLinePatternDialog dialog(ZLinePattern{});
    const ZSelList& list = dialog.List();
    ASSERT_EQ(list.Count(), 15);
    const struct {
        int row;
        const char* number;
        const char* pattern;
    } cases[] = {{0, "1", "BS:0"},
                 {1, "2", "BS:1"},
                 {12, "13", "BS:12"},
                 {13, "14", "PT:00000001:02"},
                 {14, "15", "PT:00000003:04"}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.CellText(c.row, 0).Bytes(), c.number);
        EXPECT_EQ(list.CellText(c.row, 1).Bytes(), c.pattern);
        EXPECT_EQ(list.Row(c.row).value, c.row + 1);
    }
    EXPECT_EQ(list.Columns()[0].title, "No.");
    EXPECT_EQ(list.Columns()[0].width, 40);
    EXPECT_EQ(list.Columns()[0].align, kAlignRight);
    EXPECT_EQ(list.Columns()[1].title, "Pattern");
    EXPECT_EQ(list.Columns()[1].width, 130);
}

// A chosen row overrides the preselection; Cancel gives not-ok and entry 0 even with a row chosen,
// and OK with neither a preselection nor a choice also gives not-ok.
TEST(SelLinePatDialog, RunHandsBackTheEntryNumberFromOne) {
    const struct {
        ZLinePattern current;
        int row;  // -1: keep the preselection
        int button;
        bool ok;
        int entryNumber;
    } cases[] = {
        {{1, 3, 4}, -1, kMsgResultOk, true, 15},
        {{0, 0, 0}, 13, kMsgResultOk, true, 14},
        {{0, 0, 0}, 4, kMsgResultCancel, false, 0},
        {{7, 7, 7}, -1, kMsgResultOk, false, 0},  // nothing preselected, nothing chosen
    };
    for (const auto& c : cases) {
        ScriptRunner runner([&](ZDialogBox& d, RecordingView&) {
            // The script receives the base dialog, so it casts to reach UserSelectRow.
            if (c.row >= 0) static_cast<ZLinePatternDialog&>(d).UserSelectRow(c.row);
            d.UserPressRowButton(c.button);
        });
        const ZSelLinePatResult result = RunSelLinePatDialog(runner, c.current);
        EXPECT_EQ(result.ok, c.ok) << c.row;
        EXPECT_EQ(result.entryNumber, c.entryNumber) << c.row;
    }
}

// The language is a global setting, so each case sets it and resets it at the end. The list's
// rectangle is the same in both languages and ends above the body's bottom.
TEST(SelLinePatDialog, TitleAndPromptInBothLanguages) {
    const struct {
        int language;
        const char* title;
        const char* prompt;
    } cases[] = {{kLangEnglish, "Line Pattern Selection", "Please select new line pattern."},
                 {kLangJapanese, "線種の選択", "線種を選択してください。"}};
    for (const auto& c : cases) {
        SetLanguage(c.language);
        ZLinePatternDialog dialog(ZLinePattern{});
        dialog.BuildForm();
        EXPECT_EQ(dialog.Title(), c.title);
        ASSERT_EQ(dialog.Form().controls.size(), 1u);
        EXPECT_EQ(dialog.Form().controls[0].text, c.prompt);
        EXPECT_EQ(dialog.ListRect(), ZRect::FromSize(20, 85, 240, 170));
        EXPECT_LT(dialog.ListRect().bottom, dialog.Form().bodyBottom);
        ResetLanguageForTests();
    }
}
