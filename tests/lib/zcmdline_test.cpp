/*
 * Checks how a command line is split into arguments, and how the language switch and the file to
 * open are picked from them, with the first argument taken as the program and skipped.
 */
#include "lib/zcmdline.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"

namespace {

TEST(CommandLine, SplitsAtBlanksKeepingQuotedStretches) {
    EXPECT_EQ(SplitCommandLine("prog  -Leng \"my chart.sth\" 'a b' c"),
              (std::vector<std::string>{"prog", "-Leng", "my chart.sth", "a b", "c"}));
    EXPECT_EQ(SplitCommandLine("   "), std::vector<std::string>{});
    // An unclosed quote takes the rest of the line as one argument, without the quote.
    EXPECT_EQ(SplitCommandLine("p \"open"), (std::vector<std::string>{"p", "open"}));
}

TEST(CommandLine, LanguageSwitch) {
    struct Case {
        std::vector<std::string> args;
        int language;
    };
    // Only "-L" followed by a lower-case code, with or without a colon, selects a language. The
    // first "-L" argument decides, even when its code is unknown.
    const Case cases[] = {
        {{"p", "-Leng"}, kLangEnglish},
        {{"p", "-L:eng"}, kLangEnglish},
        {{"p", "-Ljpn"}, kLangJapanese},
        {{"p", "-L:jpn"}, kLangJapanese},
        {{"p", "-leng"}, kLangUndecided},   // lower-case l
        {{"p", "-LENG"}, kLangUndecided},   // upper-case word
        {{"p", "-Lfra", "-Leng"}, kLangUndecided},  // the first -L argument decides
        {{"-Leng"}, kLangUndecided},        // the program itself is not an argument
        {{"p", "file.sth", "-Ljpn"}, kLangJapanese},
        {{"p"}, kLangUndecided},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFromArguments(c.args), c.language) << c.args.back();
}

TEST(CommandLine, FileArgumentIsTheFirstNonOption) {
    // Options are skipped and the first remaining argument is the file; with none left the result
    // is empty.
    EXPECT_EQ(FileFromArguments({"p", "-Leng", "a.sth", "b.sth"}), "a.sth");
    EXPECT_EQ(FileFromArguments({"p", "-Leng"}), "");
}

}  // namespace
