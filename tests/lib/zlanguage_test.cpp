/*
 * Checks the code page and language taken from LC_ALL, LC_MESSAGES and LANG, earlier names winning
 * over later ones. It also checks that SetLanguage pins a valid choice, and the values
 * CodePageClass returns. The fixture sets or unsets all three variables together and resets the
 * language state after each change and each test.
 */
#include "lib/zlanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Locale : public ::testing::Test {
protected:
    void SetEnv(const char* all, const char* messages, const char* lang) {
        // A null value unsets the variable, so a case can leave any of the three undefined.
        for (auto [name, value] : {std::pair{"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}}) {
            if (value) setenv(name, value, 1); else unsetenv(name);
        }
        // Without this reset, the next query would not reflect the environment just set.
        ResetLanguageForTests();
    }
    void TearDown() override { ResetLanguageForTests(); }
};

TEST_F(Locale, CodePageAndLanguageFollowTheLocale) {
    struct Case {
        const char *all, *messages, *lang;
        int codePage, language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", 932, kLangJapanese},
        {nullptr, nullptr, "en_US.UTF-8", 1252, kLangEnglish},
        {"C", nullptr, "ja_JP.UTF-8", 1252, kLangEnglish},
        {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", 932, kLangJapanese},
        {"", "", "", 1252, kLangEnglish},
        {nullptr, nullptr, nullptr, 1252, kLangEnglish},
    };
    for (const Case& c : cases) {
        SetEnv(c.all, c.messages, c.lang);
        EXPECT_EQ(SystemCodePage(), c.codePage) << (c.lang ? c.lang : "-");
        EXPECT_EQ(GetLanguage(), c.language) << (c.lang ? c.lang : "-");
    }
}

TEST_F(Locale, SetLanguageOverridesAndStaysFixed) {
    SetEnv(nullptr, nullptr, "ja_JP.UTF-8");
    SetLanguage(kLangEnglish);
    EXPECT_EQ(GetLanguage(), kLangEnglish);
    SetLanguage(7);  // not a language: ignored
    EXPECT_EQ(GetLanguage(), kLangEnglish);
    // Tr returns the argument for the current language, here the second.
    EXPECT_STREQ(Tr("日本語", "English"), "English");
}

TEST(CodePageClass, MapsTheFourEastAsianCodePages) {
    EXPECT_EQ(CodePageClass(932), 512);
    EXPECT_EQ(CodePageClass(949), 513);
    EXPECT_EQ(CodePageClass(936), 514);
    EXPECT_EQ(CodePageClass(950), 515);
    EXPECT_EQ(CodePageClass(1252), 256);
}

}  // namespace
