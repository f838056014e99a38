/*
 * Tests the UI-language lexing helpers. Tokens are split on ';', fields on backticks and lists on
 * commas. Integers are read like atoi and clamped to 32 bits. Reals and whole integers are parsed
 * with a success flag. RRGGBB hex colours are packed with red in the low byte. UTF-8 characters
 * are stepped through beside a fixed-width text measure.
 */
#include "uilang/zuilex.h"

#include <gtest/gtest.h>

TEST(UiLex, TokensEndWithoutEmptyTrailingToken) {
    struct Case {
        const char* text;
        std::vector<std::string_view> tokens;
    };
    // A trailing ';' closes the last token without adding an empty one, while ';;' yields an empty
    // token between. A lone ';' yields one empty token, and empty text yields none.
    const Case cases[] = {
        {"a;b", {"a", "b"}}, {"a;b;", {"a", "b"}}, {"a;;b", {"a", "", "b"}}, {"", {}}, {";", {""}},
    };
    for (const Case& c : cases) {
        ZUiTokenReader reader(c.text);
        std::vector<std::string_view> got;
        std::string_view token;
        while (reader.Next(token)) got.push_back(token);
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

TEST(UiLex, FieldsAndListsKeepEmptyParts) {
    // Doubled backticks keep an empty field, and empty text gives one empty field rather than
    // none.
    EXPECT_EQ(ZUiFields("New`101``1"), (std::vector<std::string_view>{"New", "101", "", "1"}));
    EXPECT_EQ(ZUiList("1,8,2"), (std::vector<std::string_view>{"1", "8", "2"}));
    EXPECT_EQ(ZUiFields(""), (std::vector<std::string_view>{""}));
}

TEST(UiLex, NumbersReadLikeAtoi) {
    struct Case {
        const char* field;
        int32_t value;
    };
    // Reading stops at the first non-digit, and a leading space and sign are accepted. Values past
    // 32 bits clamp to INT32_MAX or INT32_MIN instead of wrapping.
    const Case cases[] = {{"101", 101},
                          {"", 0},
                          {"abc", 0},
                          {"12ab", 12},
                          {"-5", -5},
                          {" 7", 7},
                          {"1,8,2", 1},
                          {"99999999999", INT32_MAX},
                          {"-99999999999", INT32_MIN}};
    for (const Case& c : cases) EXPECT_EQ(ZUiNumber(c.field), c.value) << c.field;
    // Only the low 16 bits are kept: 70000 & 0xFFFF is 4464.
    EXPECT_EQ(ZUiId("70000"), uint16_t(70000 & 0xFFFF));
}

TEST(UiLex, RealsAndWholeIntegers) {
    bool ok = false;
    EXPECT_DOUBLE_EQ(ZUiReal("2.5", &ok), 2.5);
    EXPECT_TRUE(ok);
    // Trailing text still yields the leading number but clears ok, and "nan" gives 0 with ok
    // cleared.
    EXPECT_DOUBLE_EQ(ZUiReal("2.5x", &ok), 2.5);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(ZUiReal("nan", &ok), 0.0);
    EXPECT_FALSE(ok);
    int64_t v = 0;
    EXPECT_TRUE(ZUiParseWholeInt("-42", v));
    EXPECT_EQ(v, -42);
    // Fractions and empty text are rejected, and so is 99999999999 even though it fits in int64_t.
    EXPECT_FALSE(ZUiParseWholeInt("4.2", v));
    EXPECT_FALSE(ZUiParseWholeInt("", v));
    EXPECT_FALSE(ZUiParseWholeInt("99999999999", v));
}

TEST(UiLex, HexColourIsReadAsRrGgBb) {
    // The first byte pair is red and lands in the low byte, so FF0000 reads as 0x0000FF.
    // Lower-case hex is accepted, and unparsable text gives 0.
    EXPECT_EQ(ZUiHexRgb("FF0000"), 0x0000FFu);
    EXPECT_EQ(ZUiHexRgb("008000"), 0x008000u);
    EXPECT_EQ(ZUiHexRgb("0000ff"), 0xFF0000u);
    EXPECT_EQ(ZUiHexRgb("zz"), 0u);
}

TEST(UiLex, Utf8CharactersAndFixedMetrics) {
    const std::string text = "aの\xFF";
    // The character at offset 1 takes three bytes, and the stray 0xFF byte at offset 4 decodes as
    // U+FFFD.
    EXPECT_EQ(ZUiUtf8CharLength(text, 0), 1u);
    EXPECT_EQ(ZUiUtf8CharLength(text, 1), 3u);
    EXPECT_EQ(ZUiUtf8CharAt(text, 1), U'の');
    EXPECT_EQ(ZUiUtf8CharAt(text, 4), char32_t(0xFFFD));
    ZUiFixedTextMeasure measure(7, 16);
    // A narrow character counts as one 7-pixel cell, so "Set" is 3 × 7 = 21. Each of the three
    // wide characters counts as two, so 6 × 7 = 42.
    EXPECT_EQ(measure.TextWidth("Set", ZUiFontRole::kDialog), 21);
    EXPECT_EQ(measure.TextWidth("セット", ZUiFontRole::kDialog), 42);
}
