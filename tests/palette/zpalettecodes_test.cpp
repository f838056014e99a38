/*
 * Checks the palette code-text helpers against tables of inputs. Reading text into lines drops
 * lines that begin with '#', keeps blank ones and accepts LF, CRLF and lone CR endings. Joining
 * puts line feeds between lines. Parsing splits a line at '|' into a code and an exclusion flag,
 * and only an exact "!" attribute sets the flag. Formatting a line and parsing it again gives back
 * the same line.
 */
#include "palette/zpalettecodes.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(PaletteCodeText, DropsCommentLinesAndKeepsEmptyOnes) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // Only a '#' in the first column starts a comment, so the leading space keeps that line. A
    // final line ending adds no empty line, which is why "310\n" gives one line and "\n\n" gives
    // two.
    const Case cases[] = {
        {"", {}},
        {"310", {"310"}},
        {"310\n", {"310"}},
        {"# header\n310\n# note\n\n666\n", {"310", "", "666"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n\n", {"", ""}},
        {" # not a comment\n#\n", {" # not a comment"}},
        {"#only\r\n#comments\r\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadCodeTextLines(c.text), c.lines) << c.text;
}

TEST(PaletteCodeText, JoinsKeptLinesWithLineFeeds) {
    EXPECT_EQ(JoinCodeTextLines({}), "");
    EXPECT_EQ(JoinCodeTextLines({"310", "", "666|!"}), "310\n\n666|!");
}

TEST(PaletteCodeText, AttributeBangExcludesAnyOtherIsIgnored) {
    struct Case {
        const char* line;
        const char* code;
        bool excluded;
    };
    // Any text after '|' other than exactly "!" leaves the line included. That covers "!!", " !"
    // and "x|!". "|!" on its own gives an empty code that is excluded.
    const Case cases[] = {
        {"310", "310", false},    {"310|!", "310", true},   {"310|", "310", false},
        {"310|!!", "310", false}, {"310| !", "310", false}, {"310|x|!", "310", false},
        {"|!", "", true},         {"", "", false},          {"BLANC|White", "BLANC", false},
    };
    for (const Case& c : cases) {
        const ZPaletteCodeLine parsed = ParseCodeLine(c.line);
        EXPECT_EQ(parsed.code, c.code) << c.line;
        EXPECT_EQ(parsed.excluded, c.excluded) << c.line;
    }
}

TEST(PaletteCodeText, FormattedLinesReadBack) {
    for (const ZPaletteCodeLine& line : {ZPaletteCodeLine{"310", false}, ZPaletteCodeLine{"DB-0010", true}}) {
        EXPECT_EQ(ParseCodeLine(FormatCodeLine(line)), line);
    }
    EXPECT_EQ(FormatCodeLine({"666", true}), "666|!");
}

}  // namespace
