// The chart information dialog (mode 2), Cancel, and entries OK refuses.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/zchartsettingsdialog.h"
#include "document/zchart.h"
#include "newimage_test_support.h"

namespace {

using dialogstest::ScriptedRunner;

// Drives ZChartSettingsDialog in its chart-information mode against one chart record. Open builds
// the dialog for direct field checks, while ChartInfoDialog and NewChartDialog, given a
// ScriptedRunner, cover a whole run with OK or Cancel. SetUp gives every test the same record: a
// 50 x 40 size, Aida at 14 and 16 per inch, two threads, a password, two timestamps and a saved
// file name, so each expected text can be traced back to these values. Tests that loop over cases
// call SetUp again so every case starts from that record. The runner's script stands in for the
// user, and runner.runs shows whether the dialog was shown at all.
class ChartInfo : public dialogstest::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // The 50 x 40 set here is the size every summary string and Width check below expects.
        doc_.NewChartInfo(2, 50, 40);
        ASSERT_TRUE(doc_.NewEmptyChart(100, 80));
        ZChartInfo& info = doc_.Info();
        info.title = "Roses";
        info.author = "Ann";
        info.clothName = "Belfast";
        info.password = "secret";
        // Two threads per stitch only matter once the cloth is linen; with Aida the summary
        // ignores them.
        info.threadsPerStitch = 2;
        // countUnit 1 selects kNiPerInch and 0 selects kNiPerCentimetre, as the tests check.
        info.countUnit = 1;
        info.settings.clothKind = kClothAida;
        // Horizontal 14 and vertical 16 differ, so the separate-vertical box opens checked and the
        // vertical field enabled.
        info.settings.horizontalCount = 14;
        info.settings.verticalCount = 16;
        info.created = ZDateTime{2024, 3, 5, 14, 7, 9, 0};
        info.updated = ZDateTime{2025, 11, 30, 8, 0, 59, 0};
        // A non-empty file name is what makes the modified time show as a time instead of "-".
        doc_.SetFileName("roses.sth");  // a chart that was saved
    }
    // Builds the dialog as a runner would, without running it, so its fields can be read right
    // after opening.
    std::unique_ptr<ZChartSettingsDialog> Open() {
        // The picture size is 0 because this mode does not show it. 1234 and 5 reach the size
        // summary ("1234 Ct.") and the colours text ("5"), and the last string is shown as it is
        // in the kNiDmc text.
        auto dlg = std::make_unique<ZChartSettingsDialog>(kNewImageChartInfo, doc_, 0, 0, 1234, 5, "DMC");
        dlg->SetTextMeasure(&dialogstest::Measure());
        dlg->BuildForm();
        return dlg;
    }
    ZChart doc_;
};

}  // namespace

TEST_F(ChartInfo, ShowsTheChartInBothLanguages) {
    struct Case {
        int language;
        const char* colours;
        const char* password;
    };
    // Only the colours and password texts depend on the language. Counts, sizes and times read the
    // same in both.
    const Case cases[] = {{kLangEnglish, "Total 5 Colors", "On"}, {kLangJapanese, "全 5 色", "有り"}};
    for (const Case& c : cases) {
        SetLanguage(c.language);
        auto dlg = Open();
        EXPECT_EQ(dlg->GetText(kNiTitle), "Roses");
        // Aida per inch covers one thread per stitch: 50 / 14 x 2.54 = 9.07 cm and 40 / 16 x 2.54
        // = 6.35 cm.
        EXPECT_EQ(dlg->GetText(kNiSizeSummary), "50w x 40h  :  1234 Ct.  :  9.07 cm x 6.35 cm");
        EXPECT_EQ(dlg->GetText(kNiColours), c.colours);
        // Timestamps are shown year/month/day and hour:minute:second, with every field after the
        // year zero-padded to two digits.
        EXPECT_EQ(dlg->GetText(kNiCreated), "2024/03/05 14:07:09");
        EXPECT_EQ(dlg->GetText(kNiUpdated), "2025/11/30 08:00:59");
        EXPECT_EQ(dlg->GetText(kNiPassword), c.password);
        EXPECT_EQ(dlg->GetText(kNiDmc), "DMC");
        // Counts are shown with two decimals even though they were stored as whole numbers.
        EXPECT_EQ(dlg->GetText(kNiCountH), "14.00");
        EXPECT_EQ(dlg->GetText(kNiCountV), "16.00");
        EXPECT_TRUE(dlg->GetCheck(kNiSeparateVertical));
        EXPECT_TRUE(dlg->IsEnabled(kNiCountV));
        EXPECT_EQ(dlg->GetText(kNiThreadsPerStitch), "2");
        EXPECT_EQ(dlg->GetRadio(kNiUnitGroup), kNiPerInch);
        EXPECT_EQ(dlg->GetRadio(kNiClothGroup), kNiAida);
        EXPECT_EQ(dlg->GetText(kNiClothName), "Belfast");
        EXPECT_TRUE(dlg->OkEnabled());
    }
}

TEST_F(ChartInfo, NoPasswordAndNoVerticalCount) {
    doc_.Info().password.clear();
    // A vertical count of 0 means it follows the horizontal one, so the box opens unchecked and
    // the field shows "14.00".
    doc_.Info().settings.verticalCount = 0;
    doc_.Info().countUnit = 0;
    doc_.Info().settings.clothKind = kClothLinen;
    auto dlg = Open();
    EXPECT_EQ(dlg->GetText(kNiPassword), "Off");
    EXPECT_FALSE(dlg->GetCheck(kNiSeparateVertical));
    EXPECT_FALSE(dlg->IsEnabled(kNiCountV));
    EXPECT_EQ(dlg->GetText(kNiCountV), "14.00");
    EXPECT_EQ(dlg->GetRadio(kNiUnitGroup), kNiPerCentimetre);
    EXPECT_EQ(dlg->GetRadio(kNiClothGroup), kNiLinen);
    // Linen over two threads, 14 per centimetre: 50 / 7 and 40 / 7.
    EXPECT_EQ(dlg->GetText(kNiSizeSummary), "50w x 40h  :  1234 Ct.  :  7.14 cm x 5.71 cm");
}

// The size summary is recomputed on each field change, not only when the dialog opens.
TEST_F(ChartInfo, SizeSummaryFollowsTheCounts) {
    struct Case {
        uint16_t id;
        const char* text;
        const char* summary;
    };
    const Case cases[] = {
        {kNiCountH, "10", "50w x 40h  :  1234 Ct.  :  12.70 cm x 6.35 cm"},
        {kNiCountV, "8", "50w x 40h  :  1234 Ct.  :  9.07 cm x 12.70 cm"},
        // Aida covers one thread whatever the field says.
        {kNiThreadsPerStitch, "4", "50w x 40h  :  1234 Ct.  :  9.07 cm x 6.35 cm"},
    };
    for (const Case& c : cases) {
        auto dlg = Open();
        // Goes through the user-input path, so the same reactions fire as for typing.
        dlg->UserSetText(c.id, c.text);
        EXPECT_EQ(dlg->GetText(kNiSizeSummary), c.summary) << c.id;
    }
    // A fresh dialog, so the unit and cloth changes below start from the SetUp values.
    auto dlg = Open();
    // Per centimetre with Aida: 50 / 14 = 3.57 cm and 40 / 16 = 2.50 cm.
    dlg->UserSelectRadio(kNiPerCentimetre);
    EXPECT_EQ(dlg->GetText(kNiSizeSummary), "50w x 40h  :  1234 Ct.  :  3.57 cm x 2.50 cm");
    // Linen with two threads doubles the cloth per stitch: 50 / 14 x 2 = 7.14 and 40 / 16 x 2 =
    // 5.00.
    dlg->UserSelectRadio(kNiLinen);
    EXPECT_EQ(dlg->GetText(kNiSizeSummary), "50w x 40h  :  1234 Ct.  :  7.14 cm x 5.00 cm");
}

TEST_F(ChartInfo, OkStoresTheEntriesAndEmptiesTheAuthor) {
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        dlg.UserSetText(kNiTitle, "Roses in June");
        dlg.UserSetText(kNiClothName, "Lugana");
        dlg.UserSelectRadio(kNiLinen);
        dlg.UserSelectRadio(kNiPerCentimetre);
        dlg.UserSetText(kNiThreadsPerStitch, "0");  // below 1 becomes 1
        dlg.UserSetText(kNiCountH, "0.5");          // below 1 becomes 1
        dlg.UserSetText(kNiCountV, "12");
        dlg.UserPressRowButton(kMsgResultOk);
    });
    // Snapshot taken so fields that OK must leave alone can be compared afterwards.
    const ZChartInfo before = doc_.Info();
    // True here because entries changed the record.
    EXPECT_TRUE(ChartInfoDialog(runner, doc_, 1234, 5, "DMC"));
    const ZChartInfo& info = doc_.Info();
    // OK empties the author, which no field of this form shows.
    EXPECT_EQ(info.author, "");
    EXPECT_EQ(info.title, "Roses in June");
    EXPECT_EQ(info.clothName, "Lugana");
    EXPECT_EQ(info.settings.clothKind, kClothLinen);
    EXPECT_EQ(info.countUnit, 0);
    EXPECT_EQ(info.threadsPerStitch, 1);
    EXPECT_FLOAT_EQ(info.settings.horizontalCount, 1);
    EXPECT_FLOAT_EQ(info.settings.verticalCount, 12);
    // Nothing else of the record moves, and the settings store is not touched.
    EXPECT_EQ(info.password, before.password);
    EXPECT_TRUE(info.created == before.created);
    EXPECT_EQ(doc_.Width(), 50);
    EXPECT_EQ(ImageSetting("CTPI_H"), "<none>");
}

TEST_F(ChartInfo, OkReportsWhetherTheInformationChanged) {
    struct Case {
        const char* name;
        const char* author;
        std::vector<std::pair<uint16_t, const char*>> entries;
        bool changed;
    };
    // Emptying a non-empty author counts as a change. Counts are compared as numbers, so "16.0"
    // against the stored 16 is no change. A vertical count typed equal to the horizontal 14
    // replaces the stored 16, so it is a change.
    const Case cases[] = {
        {"nothing entered, no author", "", {}, false},
        {"nothing entered, an author to empty", "Ann", {}, true},
        {"vertical count made equal", "", {{kNiCountV, "14"}}, true},
        {"a new title", "", {{kNiTitle, "Tulips"}}, true},
        {"the same counts typed again", "", {{kNiCountH, "14"}, {kNiCountV, "16.0"}}, false},
    };
    for (const Case& c : cases) {
        // Restores the record before each case, since the previous run may have changed it.
        SetUp();
        doc_.Info().author = c.author;
        // Bytes of the system code page that the dialog shows as Unicode: kept as they are.
        doc_.Info().title = "Caf\xe9";
        ScriptedRunner runner([&c](ZChartSettingsDialog& dlg) {
            for (const auto& [id, text] : c.entries) dlg.UserSetText(id, text);
            dlg.UserPressRowButton(kMsgResultOk);
        });
        // The stitch and colour counts do not matter for the result, so zeros are passed.
        EXPECT_EQ(ChartInfoDialog(runner, doc_, 0, 0, "DMC"), c.changed) << c.name;
        // With nothing typed, the title must come back with its exact bytes and not count as a
        // change (first case). Cases that type a title replace it, so only these are checked.
        if (c.entries.empty()) {
            EXPECT_EQ(doc_.Info().title, "Caf\xe9") << c.name;
        }
        // The author is emptied on every OK, including cases that report no change.
        EXPECT_EQ(doc_.Info().author, "") << c.name;
    }
}

// Entries typed before Cancel must leave the record equal to its snapshot.
TEST_F(ChartInfo, CancelChangesNothing) {
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        dlg.UserSetText(kNiTitle, "Tulips");
        dlg.UserSetText(kNiCountH, "18");
        dlg.UserPressRowButton(kMsgResultCancel);
    });
    const ZChartInfo before = doc_.Info();
    EXPECT_FALSE(ChartInfoDialog(runner, doc_, 0, 0, "DMC"));
    EXPECT_TRUE(doc_.Info() == before);
    // Shown exactly once.
    EXPECT_EQ(runner.runs, 1);
}

// A read-only chart returns false without showing the dialog (runs stays 0), so the scripted OK
// never happens.
TEST_F(ChartInfo, AReadOnlyChartIsNotOffered) {
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        dlg.UserSetText(kNiTitle, "Tulips");
        dlg.UserPressRowButton(kMsgResultOk);
    });
    doc_.SetReadOnly(true);
    const ZChartInfo before = doc_.Info();
    EXPECT_FALSE(ChartInfoDialog(runner, doc_, 0, 0, "DMC"));
    EXPECT_EQ(runner.runs, 0);
    EXPECT_TRUE(doc_.Info() == before);
}

// On Cancel the output arguments keep their incoming 7s and no size is written to the store.
TEST_F(ChartInfo, NewChartCancelLeavesTheChartAndSettings) {
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        dlg.UserSetText(kNiWidth, "80");
        dlg.UserPressRowButton(kMsgResultCancel);
    });
    const ZChartInfo before = doc_.Info();
    int colours = 7, palette = 7;
    EXPECT_FALSE(NewChartDialog(runner, doc_, false, 0, 0, colours, palette));
    EXPECT_TRUE(doc_.Info() == before);
    EXPECT_EQ(doc_.Width(), 50);
    EXPECT_EQ(colours, 7);
    EXPECT_EQ(palette, 7);
    EXPECT_EQ(ImageSetting("LastSize_W"), "<none>");
}

TEST_F(ChartInfo, OkIsRefusedForSizesAndColoursOutOfRange) {
    struct Case {
        bool import;
        uint16_t id;
        const char* text;
        bool accepted;
        int width;  // of the chart made
    };
    // Widths and heights are accepted from 1 to 500, and colours on import from 1 to 228. The
    // accepted import case makes the 300-stitch chart proposed for a 640 x 480 picture. The 0.2 cm
    // case works out as 0.2 / 2.54 x 14 stitches per inch (28 per inch over two threads), about
    // 1.1, which gives 1 stitch.
    const Case cases[] = {
        {false, kNiWidth, "600", false, 0},
        {false, kNiWidth, "0", false, 0},
        {false, kNiHeight, "501", false, 0},
        {false, kNiWidth, "500", true, 500},
        {false, kNiWidth, "1", true, 1},
        {true, kNiColours, "0", false, 0},
        {true, kNiColours, "229", false, 0},
        {true, kNiColours, "228", true, 300},
        // A few stitches on a fine cloth are less than a centimetre: still a chart.
        {false, kNiWidthCm, "0.2", true, 1},
    };
    for (const Case& c : cases) {
        // Restores the record between cases, since an accepted case replaces the chart.
        SetUp();
        ScriptedRunner runner([&c](ZChartSettingsDialog& dlg) {
            dlg.UserSetText(c.id, c.text);
            // The OK state follows the entry at once, before any button is pressed.
            EXPECT_EQ(dlg.OkEnabled(), c.accepted) << c.id << " " << c.text;
            dlg.UserPressRowButton(kMsgResultOk);
        });
        int colours = 0, palette = 0;
        // When OK is refused the press does not accept, so the call returns false.
        EXPECT_EQ(NewChartDialog(runner, doc_, c.import, 640, 480, colours, palette), c.accepted)
            << c.id << " " << c.text;
        // A refused case leaves the 50-wide record from SetUp.
        EXPECT_EQ(doc_.Width(), c.accepted ? c.width : 50) << c.id << " " << c.text;
        if (c.import && c.accepted) {
            EXPECT_EQ(colours, 228);
        }
    }
}

// A chart never saved shows "-" for its modified time.
TEST_F(ChartInfo, NeverSavedChartShowsADashForTheModifiedTime) {
    // An empty file name counts as a chart never saved.
    doc_.SetFileName("");
    auto dlg = Open();
    EXPECT_EQ(dlg->GetText(kNiUpdated), "-");
    EXPECT_EQ(dlg->GetText(kNiCreated), "2024/03/05 14:07:09");
}
