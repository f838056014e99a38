// The code page of chart texts from the other language: Japanese text (code page 932) on a
// Western system and Western text (1252) on a Japanese one, decided from the bytes alone.
#include "lib/ztextencoding.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/zstr.h"
#include "lib/zstrunicode.h"

namespace {

struct Case {
    const char* what;
    std::string bytes;  // ordinary text (kind 32) of one chart text
    int system;         // the system's code page
    int expected;
};

class TextCodePage : public ::testing::TestWithParam<Case> {};

TEST_P(TextCodePage, IsDecidedFromTheBytes) {
    const Case& c = GetParam();
    EXPECT_EQ(GuessTextCodePage({c.bytes}, c.system), c.expected) << c.what;
}

// "ひまわり", "花", "大薔薇の刺繍", half-width "ｶﾀｶﾅ" in code page 932; Western words in 1252.
const Case kCases[] = {
    {"plain ASCII, Western system", "Rose garden", 1252, 1252},
    {"plain ASCII, Japanese system", "Rose garden", 932, 932},
    {"hiragana on a Western system", "\x82\xd0\x82\xdc\x82\xed\x82\xe8", 1252, 932},
    {"one kanji on a Western system", "\x89\xd4", 1252, 932},
    {"kanji and kana with ASCII", "No.3 \x91\xe5\xe5\x4b\xe5\x4e\x82\xcc\x8e\x68\x8f\x4a", 1252, 932},
    {"half-width katakana", "\xb6\xc0\xb6\xc5", 1252, 932},
    {"Japanese on a Japanese system", "\x82\xd0\x82\xdc\x82\xed\x82\xe8", 932, 932},
    {"German on a Western system", "Gr\xf6\xdf" "e", 1252, 1252},
    {"French with quotes", "\x93\xe9t\xe9\x94", 1252, 1252},
    {"accents inside a word that is valid 932", "\xe9l\xe9gant", 1252, 1252},
    {"Danish town", "\xc6r\xf8sk\xf8" "bing", 1252, 1252},
    {"accent at the end", "caf\xe9", 1252, 1252},
    {"German on a Japanese system", "Gr\xf6\xdf" "e", 932, 1252},
    {"accent at the end on a Japanese system", "caf\xe9", 932, 1252},
    {"accents inside words on a Japanese system", "r\xe9sum\xe9 du jour", 932, 1252},
    {"damaged Japanese stays Japanese", "\x82\xd0\x82\xdc\x82\xed\x82", 932, 932},
    {"byte undefined in 1252 keeps 932", "\x81", 932, 932},
    {"other system code pages are left alone", "\x82\xd0\x82\xdc", 936, 936},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextCodePage, ::testing::ValuesIn(kCases));

TEST(TextCodePageOfStyledText, OnlyOrdinaryTextCountsAndAllTextsTogether) {
    // Unicode runs (kind 95, as this program writes Japanese) are no evidence either way.
    const std::string unicode = ZStrFromUtf8("ひまわり").Bytes();
    EXPECT_EQ(GuessTextCodePage({unicode}, 1252), 1252);
    // The title alone is short; the comment adds the evidence.
    ZStr mixed = ZStrFromUtf8("Title ");
    mixed.AppendText(std::string_view("\x82\xd0\x82\xdc\x82\xed\x82\xe8"));
    EXPECT_EQ(GuessTextCodePage({"Sunflowers", mixed.Bytes()}, 1252), 932);
    EXPECT_EQ(GuessTextCodePage({}, 1252), 1252);
}

TEST(TextCodePageOfStyledText, TheGuessDecodesTheMojibakeOfTheIssue) {
    // A Japanese title read as 1252 showed "Žh\ufffdJ...": read in the guessed page it is Japanese.
    const std::string title = "\x8e\x68\x8f\x4a\x82\xcc\x90\x7d\x88\xc4";  // "刺繍の図案"
    const int codePage = GuessTextCodePage({title}, 1252);
    ASSERT_EQ(codePage, 932);
    EXPECT_EQ(ZStrToUtf8(ZStr(std::string_view(title)), codePage), "刺繍の図案");
    EXPECT_NE(ZStrToUtf8(ZStr(std::string_view(title)), 1252), "刺繍の図案");
}

}  // namespace
