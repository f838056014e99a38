/*
 * Checks the paper tables of print/zpaper.h in both directions: name to kind, code to name, and
 * paper position to name. It also covers the orientation letters and the page-options word, which
 * packs a paper position and an orientation into one int. That word decodes back to positions,
 * with the display language choosing the fallback paper.
 */
#include "print/zpaper.h"

#include <gtest/gtest.h>

#include "lib/zlanguage.h"

namespace {

// width and length are 0 for fixed-size kinds. Code-256 kinds carry their own size, which fits
// tenths of a millimetre: 4X6 is 1016 × 1524, that is 101.6 × 152.4 mm.
struct PaperRow {
    const char* name;
    int code;
    int32_t width, length;
};

TEST(PaperKind, EveryNameSelectsItsCode) {
    const PaperRow rows[] = {
        {"LETTER", 1, 0, 0},   {"LEGAL", 5, 0, 0},      {"A3", 8, 0, 0},          {"A4", 9, 0, 0},
        {"A5", 11, 0, 0},      {"B4", 12, 0, 0},        {"B5", 13, 0, 0},         {"A2", 66, 0, 0},
        {"HAGAKI", 69, 0, 0},  {"A6", 70, 0, 0},        {"4X6", 256, 1016, 1524}, {"5X7", 256, 1270, 1778},
        {"L", 256, 890, 1270}, {"2L", 256, 1270, 1780},
    };
    for (const PaperRow& row : rows) {
        ZPaperKind kind;
        // ASSERT stops at the first name that is missing, since the checks after it would read a
        // kind that was not filled.
        ASSERT_TRUE(FindPaperKind(row.name, kind)) << row.name;
        EXPECT_EQ(kind.name, row.name);
        EXPECT_EQ(kind.code, row.code) << row.name;
        EXPECT_EQ(kind.customWidth, row.width) << row.name;
        EXPECT_EQ(kind.customLength, row.length) << row.name;
    }
}

TEST(PaperKind, UnknownNamesAreNotFoundAndLeaveTheKind) {
    // Matching is exact. Lower case, a trailing space, and "CUSTOM" all fail, even though
    // PaperNameOfCode returns "CUSTOM".
    for (const char* name : {"", "a4", "A1", "CUSTOM", "LETTER ", "B6"}) {
        ZPaperKind kind{"A5", 11, 0, 0};
        EXPECT_FALSE(FindPaperKind(name, kind)) << name;
        // A failed lookup leaves the caller's kind as it was.
        EXPECT_EQ(kind.code, 11);
    }
}

TEST(PaperKind, NameOfCode) {
    const std::pair<int, const char*> rows[] = {
        {1, "LETTER"},   {5, "LEGAL"},  {8, "A3"},     {9, "A4"},      {11, "A5"},
        {12, "B4"},      {13, "B5"},    {66, "A2"},    {69, "HAGAKI"}, {70, "A6"},
        {256, "CUSTOM"}, {0, "CUSTOM"}, {7, "CUSTOM"}, {-1, "CUSTOM"},
    };
    // Any code not in the table maps to "CUSTOM", including 256 itself, 0 and negative codes.
    for (const auto& [code, name] : rows) EXPECT_EQ(PaperNameOfCode(code), name) << code;
}

TEST(PaperKind, DefaultByLanguage) {
    EXPECT_EQ(DefaultPaperName(kLangJapanese), "A4");
    EXPECT_EQ(DefaultPaperName(kLangEnglish), "LETTER");
}

// The rows show the rules. A name starting with "L" or "H" (case sensitive) gives 2, landscape.
// "X" keeps the current value. Anything else, empty included, gives 1, portrait.
TEST(Orientation, FromName) {
    const struct {
        const char* name;
        int current, expected;
    } rows[] = {
        {"P", 2, 1}, {"L", 1, 2}, {"H", 1, 2},        {"Landscape", 1, 2}, {"X", 2, 2},
        {"X", 1, 1}, {"", 2, 1},  {"Portrait", 2, 1}, {"l", 1, 1},         {"Q", 2, 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OrientationFromName(row.name, row.current), row.expected) << row.name << " " << row.current;
    EXPECT_EQ(OrientationName(1), "P");
    EXPECT_EQ(OrientationName(2), "L");
}

TEST(PageOptions, WordFromPositions) {
    // One base per paper position 1 to 10; the word is the base plus orientation − 1. For example,
    // position 8 with orientation 2 gives 0x230 + 1 = 0x231.
    const int values[] = {0x100, 0x110, 0x260, 0x250, 0x350, 0x240, 0x340, 0x230, 0x400, 0x1000};
    for (int position = 1; position <= 10; ++position) {
        for (int orientation = 1; orientation <= 3; ++orientation) {
            EXPECT_EQ(PageOptionsFromPositions(position, orientation, kLangEnglish),
                      values[position - 1] + orientation - 1);
        }
    }
    // Position 0 falls back to the language's paper. For Japanese that is A4, position 6, so 0x240
    // + 2 − 1 = 0x241.
    EXPECT_EQ(PageOptionsFromPositions(0, 2, kLangJapanese), 0x241);
    EXPECT_EQ(PageOptionsFromPositions(0, 1, kLangEnglish), 0x100);
    // Position 11 with orientation 0 gives 0x100, so neither out-of-range value is used as given.
    EXPECT_EQ(PageOptionsFromPositions(11, 0, kLangEnglish), 0x100);
}

// Each word is matched to its paper base and the remainder gives the orientation. For example,
// 0x1001 is 0x1000 + 1, which is position 10 with orientation 2. An unmatched word such as 0x500
// or 0 falls back to the language's position (6 or 1). 0x23F lands on position 8 with orientation
// 1.
TEST(PageOptions, PositionsFromWord) {
    const struct {
        int word, language;
        ZPageOptionPositions expected;
    } rows[] = {
        {0x100, kLangEnglish, {1, 1}},  {0x111, kLangEnglish, {2, 2}},   {0x262, kLangJapanese, {3, 3}},
        {0x240, kLangEnglish, {6, 1}},  {0x1001, kLangEnglish, {10, 2}}, {0x400, kLangJapanese, {9, 1}},
        {0x500, kLangJapanese, {6, 1}}, {0x500, kLangEnglish, {1, 1}},   {0, kLangEnglish, {1, 1}},
        {0x23F, kLangEnglish, {8, 1}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PositionsFromPageOptions(row.word, row.language), row.expected) << row.word;
}

TEST(PageOptions, NamesAtPositions) {
    EXPECT_EQ(PaperNameAtPosition(1), "LETTER");
    EXPECT_EQ(PaperNameAtPosition(6), "A4");
    EXPECT_EQ(PaperNameAtPosition(9), "HAGAKI");
    EXPECT_EQ(PaperNameAtPosition(10), "CUSTOM");
    // Positions run from 1 to 10, and anything outside gives an empty name.
    EXPECT_EQ(PaperNameAtPosition(0), "");
    EXPECT_EQ(PaperNameAtPosition(11), "");
}

}  // namespace
