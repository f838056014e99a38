// The chart information dialog driven through its notify path: opening from the settings store or
// the chart, the reactions of its fields, OK and Cancel in each mode.
#include "dialogs/zchartsettingsdialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/zchart.h"
#include "lib/zinifile.h"
#include "newimage_test_support.h"
#include "palette/zpaletteinfo.h"

namespace {

using dialogstest::ScriptedRunner;

// Exercises the new-chart and import modes of ZChartSettingsDialog. It covers how fields are
// filled from the image settings store and the picture size, how each user action recomputes the
// linked stitch, centimetre and count fields, and what OK writes to the chart, the output
// arguments and the store. Open builds a dialog for direct field checks, while NewChartDialog with
// a ScriptedRunner covers a full run; SetImageSetting before either changes what the dialog reads.
// Field, Action, ExpectFields and Play turn each case into a list of user steps and expected
// texts. Stitches are centimetres / 2.54 x count / threads for a per-inch count, or centimetres x
// count / threads per centimetre, truncated, with threads counting only on linen.
class NewImage : public dialogstest::SettingsFixture {
protected:
    // A dialog built as a runner would build it, ready for user input.
    std::unique_ptr<ZChartSettingsDialog> Open(int mode, int pictureW = 0, int pictureH = 0) {
        // Same constructor the runner path uses. The measure is set before BuildForm so the form
        // is built with the shared test measure.
        auto dlg = std::make_unique<ZChartSettingsDialog>(mode, doc_, pictureW, pictureH, 1234, 5, "DMC");
        dlg->SetTextMeasure(&dialogstest::Measure());
        dlg->BuildForm();
        return dlg;
    }
    ZChart doc_;
};

// Expected texts are compared as strings, so the formatting (two decimals, or the text as typed)
// is part of each expectation.
struct Field {
    uint16_t id;
    const char* text;
};

// Every mismatch names the case and the field id, since one case checks several fields.
void ExpectFields(const ZChartSettingsDialog& dlg, const std::vector<Field>& fields, const std::string& where) {
    for (const Field& f : fields) EXPECT_EQ(dlg.GetText(f.id), f.text) << where << ": field " << f.id;
}

// One user action: select a radio button, set a check box, or type a text.
struct Action {
    // kCheck and kUncheck both call UserSetCheck and differ only in the value passed.
    enum Kind { kRadio, kCheck, kUncheck, kType } kind;
    uint16_t id;
    // Used only by kType. The other kinds ignore it.
    const char* text = "";
};

// Applies the actions in order through the user-input calls, so each step triggers the dialog's
// reactions before the next one.
void Play(ZChartSettingsDialog& dlg, const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        switch (a.kind) {
            case Action::kRadio:
                dlg.UserSelectRadio(a.id);
                break;
            case Action::kCheck:
                dlg.UserSetCheck(a.id, true);
                break;
            case Action::kUncheck:
                dlg.UserSetCheck(a.id, false);
                break;
            case Action::kType:
                dlg.UserSetText(a.id, a.text);
                break;
        }
    }
}

}  // namespace

TEST_F(NewImage, FreshSettingsOpenANewChartOfTwentyOnTwentyEightPerInchLinen) {
    auto dlg = Open(kNewImageNewChart);
    EXPECT_EQ(dlg->Title(), "New Chart");
    ExpectFields(*dlg,
                 {{kNiWidth, "20"},
                  {kNiHeight, "20"},     // the height follows the width, counts equal
                  {kNiWidthCm, "3.63"},  // 20 / (28 / 2) x 2.54
                  {kNiHeightCm, "3.63"},
                  {kNiCountH, "28.00"},
                  {kNiCountV, "28.00"},
                  {kNiThreadsPerStitch, "2"},  // the chart's current value
                  {kNiTitle, ""},
                  {kNiClothName, ""}},
                 "fresh");
    // Fresh settings mean linen, a per-inch count and the first palette.
    EXPECT_EQ(dlg->GetRadio(kNiClothGroup), kNiLinen);
    EXPECT_EQ(dlg->GetRadio(kNiUnitGroup), kNiPerInch);
    EXPECT_EQ(dlg->GetRadio(kNiPaletteGroup), kNiDmc);
    // The two counts are equal, so the box is unchecked and the vertical field disabled.
    EXPECT_FALSE(dlg->GetCheck(kNiSeparateVertical));
    EXPECT_FALSE(dlg->IsEnabled(kNiCountV));
    EXPECT_TRUE(dlg->OkEnabled());
    EXPECT_EQ(dlg->FirstFocusControl(), kNiTitle);
}

TEST_F(NewImage, SettingsAreReadWithTheirRangeChecks) {
    struct Case {
        const char* key;
        const char* value;
        // Picks the one field a case checks, so a single table covers every key.
        std::function<double(const ZImageSettings&)> get;
        double expected;
    };
    auto width = [](const ZImageSettings& s) { return double(s.width); };
    auto height = [](const ZImageSettings& s) { return double(s.height); };
    auto widthCm = [](const ZImageSettings& s) { return s.widthCm; };
    auto heightCm = [](const ZImageSettings& s) { return s.heightCm; };
    auto colours = [](const ZImageSettings& s) { return double(s.colours); };
    auto countH = [](const ZImageSettings& s) { return s.countH; };
    auto countV = [](const ZImageSettings& s) { return s.countV; };
    auto unit = [](const ZImageSettings& s) { return double(s.unit); };
    auto dft = [](const ZImageSettings& s) { return double(s.danishFlowerThread); };
    auto aida = [](const ZImageSettings& s) { return double(s.aida); };
    // Entries out of range or not integer fall back to defaults. Width falls back to 20 (1 to
    // 500), height to 30, and the centimetre sizes to 8 and 10 (above 0, up to 500). Colours fall
    // back to 32 (1 to 228), the horizontal count to 28 (1 to 1000) and the vertical count to 0.
    // UNIT reads per inch when empty, 1 or not numeric, and per centimetre for any other number.
    // Palette sets dft only for "2", and SheetType sets aida only for "1".
    const Case cases[] = {
        {"LastSize_W", "12", width, 12},
        {"LastSize_W", "500", width, 500},
        {"LastSize_W", "501", width, 20},
        {"LastSize_W", "0", width, 20},
        {"LastSize_W", "abc", width, 20},
        {"LastSize_W", "12.5", width, 20},
        {"LastSize_H", "7", height, 7},
        {"LastSize_H", "-3", height, 30},
        {"LastSize_RW", "12.5", widthCm, 12.5},
        {"LastSize_RW", "0", widthCm, 8},
        {"LastSize_RW", "500.5", widthCm, 8},
        {"LastSize_RH", "x", heightCm, 10},
        {"LastSize_RH", "500", heightCm, 500},
        {"Colors", "228", colours, 228},
        {"Colors", "229", colours, 32},
        {"Colors", "0", colours, 32},
        {"CTPI_H", "18", countH, 18},
        {"CTPI_H", "0", countH, 28},
        {"CTPI_H", "1001", countH, 28},
        {"CTPI_H", "1000", countH, 1000},
        {"CTPI_V", "", countV, 0},
        {"CTPI_V", "14", countV, 14},
        {"CTPI_V", "1001", countV, 0},
        {"UNIT", "", unit, kCountPerInch},
        {"UNIT", "0", unit, kCountPerCentimetre},
        {"UNIT", "1", unit, kCountPerInch},
        {"UNIT", "5", unit, kCountPerCentimetre},  // a number other than 0 or 1 reads as "0"
        {"UNIT", "cm", unit, kCountPerInch},
        {"Palette", "2", dft, 1},
        {"Palette", "1", dft, 0},
        {"Palette", "20", dft, 0},
        {"SheetType", "1", aida, 1},
        {"SheetType", "", aida, 0},
        {"SheetType", "0", aida, 0},
    };
    for (const Case& c : cases) {
        SetImageSetting(c.key, c.value);
        // Opened after the write, so each read sees the value just stored.
        const ZIniFile store(GetAppPath(kAppPathSettingsFile));
        EXPECT_DOUBLE_EQ(c.get(ReadImageSettings(store)), c.expected) << c.key << "=" << c.value;
        // Writing an empty value puts the key back to its default, so the next case starts clean.
        SetImageSetting(c.key, "");
    }
}

TEST_F(NewImage, StoredSettingsFillTheFields) {
    SetImageSetting("LastSize_W", "40");
    SetImageSetting("LastSize_H", "90");  // the height entered last
    SetImageSetting("CTPI_H", "28");
    SetImageSetting("CTPI_V", "14");
    SetImageSetting("SheetType", "1");
    SetImageSetting("UNIT", "0");
    SetImageSetting("Palette", "2");
    SetImageSetting("ClothName", "Belfast");
    // Threads per stitch come from the chart, not from the store.
    doc_.Info().threadsPerStitch = 3;
    auto dlg = Open(kNewImageNewChart);
    ExpectFields(*dlg,
                 {{kNiWidth, "40"},
                  {kNiHeight, "90"},
                  {kNiWidthCm, "1.43"},   // Aida: 40 / 28 per centimetre
                  {kNiHeightCm, "6.43"},  // 90 / 14
                  {kNiCountH, "28.00"},
                  {kNiCountV, "14.00"},
                  {kNiThreadsPerStitch, "3"},
                  {kNiClothName, "Belfast"}},
                 "stored");
    // Stored counts 28 and 14 differ, so the box opens checked.
    EXPECT_TRUE(dlg->GetCheck(kNiSeparateVertical));
    EXPECT_TRUE(dlg->IsEnabled(kNiCountV));
    EXPECT_EQ(dlg->GetRadio(kNiClothGroup), kNiAida);
    EXPECT_EQ(dlg->GetRadio(kNiUnitGroup), kNiPerCentimetre);
    // Palette "2" selects the second palette radio.
    EXPECT_EQ(dlg->GetRadio(kNiPaletteGroup), kNiDanishFlowerThread);
}

TEST_F(NewImage, ImportProposesASizeFromThePicture) {
    struct Case {
        int pictureW, pictureH;
        bool aida18;  // Aida, 18 per inch, instead of the fresh settings
        const char* width;
        const char* height;
        const char* widthCm;
        const char* heightCm;
    };
    // The longer picture side is capped at 300 stitches and the other is scaled in proportion: 640
    // x 480 gives 300 and 480 x 300 / 640 = 225. For 1000 x 1 the short side becomes 0.3 and is
    // raised to 1, and an empty picture gives 1 x 1. Centimetres use 28 per inch over two threads:
    // 300 / 14 x 2.54 = 54.43; Aida at 18 gives 300 / 18 x 2.54 = 42.33.
    const Case cases[] = {
        {640, 480, false, "300", "225", "54.43", "40.82"},
        {480, 640, false, "225", "300", "40.82", "54.43"},  // higher than wide: height drives
        {200, 100, false, "200", "100", "36.29", "18.14"},  // small pictures keep their size
        {1000, 1, false, "300", "1", "54.43", "0.05"},      // never below one stitch
        {0, 0, false, "1", "1", "0.18", "0.18"},
        // 300 stitches are 42.33 cm shown, 42.3333 kept: the proposal keeps its 300.
        {640, 480, true, "300", "225", "42.33", "31.75"},
    };
    for (const Case& c : cases) {
        // These settings stay written for the rest of the test. They come last in the table so the
        // earlier cases still read fresh settings.
        if (c.aida18) {
            SetImageSetting("SheetType", "1");
            SetImageSetting("CTPI_H", "18");
        }
        auto dlg = Open(kNewImageImport, c.pictureW, c.pictureH);
        const std::string where = std::to_string(c.pictureW) + "x" + std::to_string(c.pictureH);
        ExpectFields(*dlg,
                     {{kNiWidth, c.width},
                      {kNiHeight, c.height},
                      {kNiWidthCm, c.widthCm},
                      {kNiHeightCm, c.heightCm},
                      {kNiColours, "32"}},
                     where);
        EXPECT_TRUE(dlg->OkEnabled()) << where;
    }
    // Only the picture-size texts are checked here, so the Aida settings left from the last case
    // do not matter.
    auto dlg = Open(kNewImageImport, 640, 480);
    EXPECT_EQ(dlg->GetText(kNiPictureWidth), "Org. Width(dot):  640 ");
    EXPECT_EQ(dlg->GetText(kNiPictureHeight), "Org. Height(dot):  480 ");
}

TEST_F(NewImage, FieldChangesInANewChart) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<Field> expected;
    };
    // Fresh settings give 14 stitches per inch. Per centimetre, 28 / 2 = 14 a cm, so 100 stitches
    // are 7.14 cm. 10 cm is 10 / 2.54 x 14 = 55.1, giving 55, and the typed "10" stays as typed. A
    // new unit keeps 3.6286 cm, and 3.6286 x 14 = 50.8 gives 50. One thread gives 3.6286 / 2.54 x
    // 28 = 40. A height of 40 is 40 / 14 x 2.54 = 7.26 cm. A vertical count of 14 over two threads
    // gives 20 / 7 x 2.54 = 7.26.
    const Case cases[] = {
        {"linen 2 threads 28 per cm, 100 stitches",
         {{Action::kRadio, kNiPerCentimetre}, {Action::kType, kNiWidth, "100"}},
         {{kNiWidth, "100"}, {kNiWidthCm, "7.14"}}},
        {"Aida 14 per inch, 140 stitches",
         {{Action::kRadio, kNiAida}, {Action::kType, kNiCountH, "14"}, {Action::kType, kNiWidth, "140"}},
         {{kNiWidthCm, "25.40"}, {kNiCountV, "14.00"}}},
        {"centimetres give stitches",
         {{Action::kType, kNiWidthCm, "10"}},
         {{kNiWidth, "55"}, {kNiWidthCm, "10"}}},
        {"a new unit keeps the cloth size",
         {{Action::kRadio, kNiPerCentimetre}},
         {{kNiWidthCm, "3.63"}, {kNiWidth, "50"}, {kNiHeight, "50"}}},
        {"a new thread count keeps the cloth size",
         {{Action::kType, kNiThreadsPerStitch, "1"}},
         {{kNiWidthCm, "3.63"}, {kNiWidth, "40"}}},
        {"the height alone, no proportions in a new chart",
         {{Action::kType, kNiHeight, "40"}},
         {{kNiWidth, "20"}, {kNiHeightCm, "7.26"}}},
        {"a separate vertical count",
         {{Action::kCheck, kNiSeparateVertical},
          {Action::kType, kNiCountV, "14"},
          {Action::kType, kNiHeight, "20"}},
         {{kNiCountV, "14"}, {kNiHeightCm, "7.26"}, {kNiWidthCm, "3.63"}}},
        {"unchecked, the vertical count follows the horizontal one",
         {{Action::kCheck, kNiSeparateVertical},
          {Action::kType, kNiCountV, "14"},
          {Action::kUncheck, kNiSeparateVertical},
          {Action::kType, kNiCountH, "32"}},
         {{kNiCountV, "32.00"}}},
        {"centimetres keep the value they were computed with",
         {{Action::kRadio, kNiAida},
          {Action::kType, kNiCountH, "18"},
          {Action::kType, kNiWidth, "300"},
          {Action::kRadio, kNiPerCentimetre}},
         {{kNiWidthCm, "42.33"}, {kNiWidth, "762"}}},  // 18 x 42.3333, not 18 x 42.33 = 761.94
        {"typed centimetres count as typed",
         {{Action::kRadio, kNiAida},
          {Action::kType, kNiCountH, "18"},
          {Action::kType, kNiWidthCm, "42.33"},
          {Action::kRadio, kNiPerCentimetre}},
         {{kNiWidthCm, "42.33"}, {kNiWidth, "761"}}},
        {"an entry that is no number leaves the other fields",
         {{Action::kType, kNiWidth, ""}},
         {{kNiWidth, ""}, {kNiWidthCm, "3.63"}, {kNiHeight, "20"}}},
    };
    // A fresh dialog per case, and only the listed fields are checked.
    for (const Case& c : cases) {
        auto dlg = Open(kNewImageNewChart);
        Play(*dlg, c.actions);
        ExpectFields(*dlg, c.expected, c.name);
    }
}

TEST_F(NewImage, VerticalCountFieldIsEnabledOnlyWhileChecked) {
    auto dlg = Open(kNewImageNewChart);
    dlg->UserSetCheck(kNiSeparateVertical, true);
    EXPECT_TRUE(dlg->IsEnabled(kNiCountV));
    // 300 is above the 200 allowed for a count.
    dlg->UserSetText(kNiCountV, "300");  // out of its range while enabled: OK is refused
    EXPECT_FALSE(dlg->OkEnabled());
    dlg->UserSetCheck(kNiSeparateVertical, false);
    EXPECT_FALSE(dlg->IsEnabled(kNiCountV));
    // Unchecking copies the horizontal count back in its two-decimal form, and the disabled field
    // no longer blocks OK.
    EXPECT_EQ(dlg->GetText(kNiCountV), "28.00");
    EXPECT_TRUE(dlg->OkEnabled());
}

TEST_F(NewImage, FieldChangesKeepThePictureProportionsOnImport) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<Field> expected;
    };
    // A 640 x 480 picture keeps 4:3. Width 200 gives 150 and height 300 gives 400. 20 cm wide
    // gives 15 cm high, and 20 / 2.54 x 14 = 110.2 and 82.7 give 110 and 82 stitches. 10 cm high
    // gives 13.33 cm wide, and 73.5 and 55.1 give 73 and 55.
    const Case cases[] = {
        {"width in stitches",
         {{Action::kType, kNiWidth, "200"}},
         {{kNiHeight, "150"}, {kNiWidthCm, "36.29"}, {kNiHeightCm, "27.21"}}},
        {"height in stitches",
         {{Action::kType, kNiHeight, "300"}},
         {{kNiWidth, "400"}, {kNiWidthCm, "72.57"}, {kNiHeightCm, "54.43"}}},
        {"width in centimetres",
         {{Action::kType, kNiWidthCm, "20"}},
         {{kNiHeightCm, "15.00"}, {kNiWidth, "110"}, {kNiHeight, "82"}}},
        {"height in centimetres",
         {{Action::kType, kNiHeightCm, "10"}},
         {{kNiWidthCm, "13.33"}, {kNiWidth, "73"}, {kNiHeight, "55"}}},
    };
    for (const Case& c : cases) {
        auto dlg = Open(kNewImageImport, 640, 480);
        Play(*dlg, c.actions);
        ExpectFields(*dlg, c.expected, c.name);
    }
}

TEST_F(NewImage, OkMakesTheNewChartAndRemembersTheEntries) {
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        dlg.UserSetText(kNiTitle, "Rose garden");
        dlg.UserSetText(kNiClothName, "Zweigart");
        dlg.UserSelectRadio(kNiAida);
        dlg.UserSetText(kNiCountH, "14");
        dlg.UserSetCheck(kNiSeparateVertical, true);
        dlg.UserSetText(kNiCountV, "16");
        dlg.UserSetText(kNiWidth, "50");
        dlg.UserSetText(kNiHeight, "40");
        dlg.UserSelectRadio(kNiDanishFlowerThread);
        dlg.UserPressRowButton(kMsgResultOk);
    });
    // Set so the run can show that OK empties it.
    doc_.Info().author = "Someone";
    int colours = -1, palette = -1;
    ASSERT_TRUE(NewChartDialog(runner, doc_, false, 0, 0, colours, palette));
    // A new chart reports 0 colours; only import passes a colour count out.
    EXPECT_EQ(colours, 0);
    // The second palette radio gives 2, the same id stored in paletteId and in the Palette
    // setting.
    EXPECT_EQ(palette, 2);
    EXPECT_EQ(doc_.Width(), 50);
    EXPECT_EQ(doc_.Height(), 40);
    EXPECT_TRUE(doc_.ChartPresent());
    EXPECT_FALSE(doc_.ReadOnly());
    const ZChartInfo& info = doc_.Info();
    EXPECT_EQ(info.width, 50);
    EXPECT_EQ(info.height, 40);
    EXPECT_EQ(info.title, "Rose garden");
    EXPECT_EQ(info.clothName, "Zweigart");
    EXPECT_EQ(info.author, "");
    EXPECT_FLOAT_EQ(info.settings.horizontalCount, 14);
    EXPECT_FLOAT_EQ(info.settings.verticalCount, 16);
    EXPECT_EQ(info.settings.clothKind, kClothAida);
    EXPECT_EQ(info.countUnit, kCountPerInch);
    EXPECT_EQ(info.threadsPerStitch, 2);
    EXPECT_EQ(info.settings.paletteId, 2);
    EXPECT_EQ(info.settings.beadOffsetMode, 0);
    const std::vector<std::pair<const char*, const char*>> stored = {
        {"LastSize_W", "50"}, {"LastSize_H", "40"},      {"LastSize_RW", "9.07"}, {"LastSize_RH", "6.35"},
        {"Author", ""},       {"ClothName", "Zweigart"}, {"Palette", "2"},        {"SheetType", "1"},
        {"CTPI_H", "14"},     {"CTPI_V", "16"},          {"UNIT", "1"},           {"Colors", "<none>"},
    };
    for (const auto& [key, value] : stored) EXPECT_EQ(ImageSetting(key), value) << key;
}

TEST_F(NewImage, VerticalCountEqualToTheHorizontalIsStoredAsNone) {
    struct Case {
        bool separate;
        const char* vertical;
        float stored;
        const char* setting;
    };
    // "28" and "28.00" both equal the horizontal 28, so the chart and the store get 0, as they do
    // for "0" and for an unchecked box. Only 30.5 is kept.
    const Case cases[] = {
        {true, "28", 0, "0"}, {true, "28.00", 0, "0"}, {true, "30.5", 30.5f, "30.5"},
        {true, "0", 0, "0"},  {false, "", 0, "0"},
    };
    for (const Case& c : cases) {
        ScriptedRunner runner([&c](ZChartSettingsDialog& dlg) {
            if (c.separate) {
                dlg.UserSetCheck(kNiSeparateVertical, true);
                dlg.UserSetText(kNiCountV, c.vertical);
            }
            dlg.UserPressRowButton(kMsgResultOk);
        });
        int colours = 0, palette = 0;
        // Each case replaces the chart, so no reset is needed between cases.
        ASSERT_TRUE(NewChartDialog(runner, doc_, false, 0, 0, colours, palette)) << c.vertical;
        EXPECT_FLOAT_EQ(doc_.Info().settings.verticalCount, c.stored) << c.vertical;
        EXPECT_EQ(ImageSetting("CTPI_V"), c.setting) << c.vertical;
        EXPECT_EQ(ImageSetting("CTPI_H"), "28") << c.vertical;
    }
}

TEST_F(NewImage, ImportOkGivesTheColoursAndPalette) {
    // Within 1 to 228, so the stored value is shown and OK is allowed.
    SetImageSetting("Colors", "220");  // above the form's old limit of 214, within 228
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        EXPECT_EQ(dlg.GetText(kNiColours), "220");
        EXPECT_TRUE(dlg.OkEnabled());
        dlg.UserSetText(kNiColours, "40");
        dlg.UserPressRowButton(kMsgResultOk);
    });
    int colours = 0, palette = 0;
    ASSERT_TRUE(NewChartDialog(runner, doc_, true, 640, 480, colours, palette));
    EXPECT_EQ(colours, 40);
    // The first palette radio gives 1.
    EXPECT_EQ(palette, 1);
    EXPECT_EQ(doc_.Width(), 300);
    EXPECT_EQ(doc_.Height(), 225);
    // Import stores its colour count, unit, palette and cloth (SheetType "0" for linen) but not
    // the size, which follows the picture.
    EXPECT_EQ(ImageSetting("Colors"), "40");
    EXPECT_EQ(ImageSetting("UNIT"), "1");
    EXPECT_EQ(ImageSetting("Palette"), "1");
    EXPECT_EQ(ImageSetting("SheetType"), "0");
    EXPECT_EQ(ImageSetting("LastSize_W"), "<none>");
}

// The New Chart dialog offers the width and height entered last (60 x 40 gives 60 x 40 again).
TEST_F(NewImage, NextNewChartOffersTheSizeEnteredLast) {
    // The first run stores the entered size, and the second Open reads it back.
    ScriptedRunner first([](ZChartSettingsDialog& dlg) {
        dlg.UserSetText(kNiWidth, "60");
        dlg.UserSetText(kNiHeight, "40");
        dlg.UserPressRowButton(kMsgResultOk);
    });
    int colours = -1, palette = -1;
    ASSERT_TRUE(NewChartDialog(first, doc_, false, 0, 0, colours, palette));
    ASSERT_EQ(ImageSetting("LastSize_H"), "40");
    auto dlg = Open(kNewImageNewChart);
    // A stored height is shown as stored even though the counts are equal, unlike the fresh case
    // where the height follows the width.
    ExpectFields(*dlg, {{kNiWidth, "60"}, {kNiHeight, "40"}}, "second New");
}

// Both chart dialogs offer the four palettes; a bead palette brings the bead layout and the
// real-beads view, which the chart information keeps and the settings remember.
TEST_F(NewImage, BeadChartsCanBeStartedWithTheirLayout) {
    // The palette and bead controls behave the same in both modes.
    for (int mode : {int(kNewImageNewChart), int(kNewImageImport)}) {
        SCOPED_TRACE(mode);
        auto dlg = Open(mode, 640, 480);
        for (uint16_t id : {kNiDmc, kNiDanishFlowerThread, kNiDelica, kNiTohoBest}) {
            ASSERT_NE(dlg->FindControl(id), nullptr) << id;
        }
        // The first palette is selected by default.
        EXPECT_EQ(dlg->GetRadio(kNiPaletteGroup), kNiDmc);
        // The layout choices wait for a bead palette.
        EXPECT_FALSE(dlg->IsEnabled(kNiBeadColumns));
        EXPECT_FALSE(dlg->IsEnabled(kNiRealBeads));
        // A bead palette enables both the layout radios and the real-beads box.
        dlg->UserSelectRadio(kNiDelica);
        EXPECT_TRUE(dlg->IsEnabled(kNiBeadColumns));
        EXPECT_TRUE(dlg->IsEnabled(kNiRealBeads));
        // Going back to the first palette disables the layout again.
        dlg->UserSelectRadio(kNiDmc);
        EXPECT_FALSE(dlg->IsEnabled(kNiBeadRows));
    }
    ScriptedRunner runner([](ZChartSettingsDialog& dlg) {
        dlg.UserSelectRadio(kNiTohoBest);
        dlg.UserSelectRadio(kNiBeadColumns);
        dlg.UserSetCheck(kNiRealBeads, true);
        dlg.UserPressRowButton(kMsgResultOk);
    });
    int colours = -1, palette = -1;
    ASSERT_TRUE(NewChartDialog(runner, doc_, false, 0, 0, colours, palette));
    // The fourth palette radio is reported through the output argument and the chart alike, and is
    // stored as "21".
    EXPECT_EQ(palette, kPaletteTohoBest);
    EXPECT_EQ(doc_.Info().settings.paletteId, kPaletteTohoBest);
    // The shifted-columns radio gives bead offset mode 1 and BeadLayout "1".
    EXPECT_EQ(doc_.Info().settings.beadOffsetMode, 1);
    EXPECT_TRUE(doc_.Info().settings.RealBeads());
    EXPECT_EQ(ImageSetting("Palette"), "21");
    EXPECT_EQ(ImageSetting("BeadLayout"), "1");
    EXPECT_EQ(ImageSetting("RealBeads"), "1");
    // The next dialog offers the same again.
    auto again = Open(kNewImageNewChart);
    // The stored palette, layout and real-beads choice are all offered again at the next open.
    EXPECT_EQ(again->GetRadio(kNiPaletteGroup), kNiTohoBest);
    EXPECT_EQ(again->GetRadio(kNiBeadLayoutGroup), kNiBeadColumns);
    EXPECT_TRUE(again->GetCheck(kNiRealBeads));
    // A DMC chart keeps the plain grid and no real beads, whatever the bead choices say.
    ScriptedRunner dmc([](ZChartSettingsDialog& dlg) {
        dlg.UserSelectRadio(kNiDmc);
        dlg.UserPressRowButton(kMsgResultOk);
    });
    // The store still holds shifted columns and real beads, yet a first-palette chart gets mode 0
    // and no real beads.
    ASSERT_TRUE(NewChartDialog(dmc, doc_, false, 0, 0, colours, palette));
    EXPECT_EQ(palette, kPaletteDmc);
    EXPECT_EQ(doc_.Info().settings.beadOffsetMode, 0);
    EXPECT_FALSE(doc_.Info().settings.RealBeads());
    EXPECT_EQ(ImageSetting("Palette"), "1");
}

// A palette known to hold no thread is offered greyed out, with a tip that says why.
TEST_F(NewImage, PaletteWithoutThreadsIsGreyedOutWithATip) {
    // The stored choice is the second palette, which is then noted as holding no threads.
    SetImageSetting("Palette", "2");
    // The note is read each time a dialog opens, so it affects every later Open until it changes.
    NotePaletteThreads(kPaletteDanishFlowerThread, false);
    auto dlg = Open(kNewImageNewChart);
    EXPECT_FALSE(dlg->IsEnabled(kNiDanishFlowerThread));
    // The tip is checked by the phrase "colour data" it must contain.
    EXPECT_NE(dlg->FindControl(kNiDanishFlowerThread)->toolTip.find("colour data"), std::string::npos);
    EXPECT_EQ(dlg->GetRadio(kNiPaletteGroup), kNiDmc) << "the stored choice falls back to DMC";
    EXPECT_TRUE(dlg->IsEnabled(kNiDelica));
    // Enabled palettes carry no tip.
    EXPECT_TRUE(dlg->FindControl(kNiDelica)->toolTip.empty());
    NotePaletteThreads(kPaletteDanishFlowerThread, true);
    // With threads noted again, the next dialog enables the radio.
    auto later = Open(kNewImageNewChart);
    EXPECT_TRUE(later->IsEnabled(kNiDanishFlowerThread));
}
