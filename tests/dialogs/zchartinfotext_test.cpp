/*
 * Checks the chart information text built from a chart: the exact lines in English and Japanese,
 * how the count unit, vertical count, cloth and password change single lines, where the bold label
 * spans fall in the plain text, and the styled byte form. One fixture chart is set up before each
 * test, and the variant test changes its info fields between cases. Japanese adds a palette line,
 * so the cloth line index moves from 5 to 6.
 */
#include "dialogs/zchartinfotext.h"

#include <gtest/gtest.h>

#include "document/zchart.h"
#include "lib/zlanguage.h"

namespace {

class InfoText : public ::testing::Test {
protected:
    void SetUp() override {
        doc_.NewChartInfo(2, 60, 45);
        ASSERT_TRUE(doc_.NewEmptyChart(120, 90));
        ZChartInfo& info = doc_.Info();
        info.title = "Roses";
        info.author = "Ann";
        // The cloth name is empty, so the text falls back to the name of the cloth kind.
        info.clothName = "";
        info.password = "x";
        info.countUnit = 1;
        info.settings.clothKind = kClothLinen;
        info.settings.horizontalCount = 28;
        // A vertical count of 0 is shown as the horizontal 28, as the expected "28.00w, 28.00h"
        // lines show.
        info.settings.verticalCount = 0;
        info.created = ZDateTime{2024, 3, 5, 14, 7, 9, 0};
        info.updated = ZDateTime{2025, 11, 30, 8, 0, 59, 0};
    }
    ZChart doc_;
};

}  // namespace

TEST_F(InfoText, EnglishLines) {
    // The 777 appears as the count in the chart size line and the 12 as the number of colours; the
    // palette name shows only in Japanese.
    const ZChartInfoText text = ChartInfoText(doc_, 777, 12, "DMC", kLangEnglish);
    EXPECT_EQ(text.Plain(),
              "     Title:  Roses\n"
              "    Author:  Ann\n"
              "Chart Size:  60w x 45h  :  777 Ct.\n"
              "     Count:  28.00w, 28.00h (ct/inch)\n"
              "     Colors:  12\n"
              "      Cloth:  Linen\n"
              "    Created:2024/03/05 14:07:09\n"
              "    Updated:2025/11/30 08:00:59\n"
              "   Password:  On\n");
    EXPECT_STREQ(ChartInfoCaption(kLangEnglish), "Chart Information");
}

TEST_F(InfoText, JapaneseLinesShowThePalette) {
    const ZChartInfoText text = ChartInfoText(doc_, 777, 12, "DMC", kLangJapanese);
    EXPECT_EQ(text.Plain(),
              "　　作品名:  Roses\n"
              "　　作者名:  Ann\n"
              "図案サイズ:  60w x 45h  :  777 Ct.\n"
              "布のカウント数:  28.00w, 28.00h (ct/inch)\n"
              "   パレット:  DMC\n"
              "　　　色数:  12 色\n"
              "　　　   布:  リネン\n"
              "   作成日時:  2024/03/05 14:07:09\n"
              "   更新日時:  2025/11/30 08:00:59\n"
              "パスワード:  有り\n");
    EXPECT_STREQ(ChartInfoCaption(kLangJapanese), "図案情報");
}

TEST_F(InfoText, CountsClothAndPasswordVariants) {
    struct Case {
        int language;
        int unit;
        float vertical;
        int16_t clothKind;
        const char* clothName;
        const char* password;
        size_t countLine, clothLine;
        const char* count;
        const char* cloth;
        const char* passwordValue;
    };
    // Unit 0 gives per-centimetre text and unit 1 per-inch text. An empty password reads Off and
    // any non-empty one On, and a non-empty cloth name replaces the kind's name.
    const Case cases[] = {
        {kLangEnglish, 0, 30, kClothLinen, "", "", 3, 5, "28.00w, 30.00h (ME/cm)", "Linen", "Off"},
        {kLangJapanese, 0, 0, kClothAida, "", "", 3, 6, "28.00w, 28.00h (目/cm)", "アイーダ", "無し"},
        {kLangEnglish, 1, 0, kClothAida, "", "p", 3, 5, "28.00w, 28.00h (ct/inch)", "Aida", "On"},
        {kLangEnglish, 1, 0, kClothAida, "Belfast", "", 3, 5, "28.00w, 28.00h (ct/inch)", "Belfast", "Off"},
    };
    for (const Case& c : cases) {
        ZChartInfo& info = doc_.Info();
        info.countUnit = int16_t(c.unit);
        info.settings.verticalCount = c.vertical;
        info.settings.clothKind = c.clothKind;
        info.clothName = c.clothName;
        info.password = c.password;
        const ZChartInfoText text = ChartInfoText(doc_, 0, 0, "DMC", c.language);
        // The size check guards the index reads below.
        ASSERT_GT(text.lines.size(), c.clothLine);
        EXPECT_EQ(text.lines[c.countLine].value, c.count) << c.count;
        EXPECT_EQ(text.lines[c.clothLine].value, c.cloth) << c.cloth;
        // The password is always the last line in both languages.
        EXPECT_EQ(text.lines.back().value, c.passwordValue) << c.passwordValue;
    }
}

TEST_F(InfoText, LabelsAreTheBoldSpans) {
    const ZChartInfoText text = ChartInfoText(doc_, 777, 12, "DMC", kLangEnglish);
    const std::string plain = text.Plain();
    const std::vector<ZChartInfoText::Span> spans = text.BoldSpans();
    ASSERT_EQ(spans.size(), text.lines.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(plain.substr(spans[i].offset, spans[i].length), text.lines[i].label) << i;
        // Each span starts a line.
        EXPECT_TRUE(spans[i].offset == 0 || plain[spans[i].offset - 1] == '\n') << i;
    }
    // The first line is 5 spaces, "Title:", 2 spaces, "Roses" and a newline: 5+6+2+5+1 = 19. The
    // label is 4+7+2 = 13 characters.
    EXPECT_EQ(spans[1], (ZChartInfoText::Span{19, 13}));  // "    Author:  " after "     Title:  Roses\n"
}

TEST_F(InfoText, StyledTextSwitchesBoldAroundEachLabel) {
    ZChartInfoText text;
    text.lines = {{"A:", "1"}, {"B:", "2"}};
    // Each label is preceded by one style sequence and followed by a different one, and each value
    // ends with a newline.
    const std::string expected =
        "\x1b\xff b\x1b \xff"
        "A:"
        "\x1b\xff b-\x1b \xff"
        "1\n"
        "\x1b\xff b\x1b \xff"
        "B:"
        "\x1b\xff b-\x1b \xff"
        "2\n";
    EXPECT_EQ(text.Styled().Bytes(), expected);
}
