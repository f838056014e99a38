/*
 * Checks how the four print margins and their unit are read from and written to the "[Print]"
 * section of a ZIniFile. Loading falls back to the language's defaults when a key is missing.
 * Values that fail to parse or fall outside the allowed range are replaced one at a time. The
 * tests also cover conversion to hundredths of a millimetre, changing unit without changing
 * lengths, and the two-decimal text of stored values.
 */
#include "print/zprintmargins.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "test_paths.h"

namespace {

using Entries = std::vector<std::pair<const char*, const char*>>;

// A store holding the given "[Print]" entries (and an unrelated section).
void Fill(ZIniFile& store, const Entries& entries) {
    // The same key in another section shows that only "[Print]" is read.
    store.SetValue("[Default]", "PrintMarginX1", "99");
    for (const auto& [key, value] : entries) store.SetValue("[Print]", key, value);
}

struct LoadRow {
    const char* what;
    Entries entries;
    int language;
    ZPrintMarginSettings expected;
};

TEST(PrintMargins, Load) {
    using U = ZMarginUnit;
    const LoadRow rows[] = {
        {"nothing stored, English", {}, kLangEnglish, {1, 1, 1, 1, U::kInch}},
        {"nothing stored, Japanese", {}, kLangJapanese, {15, 15, 15, 20, U::kMm}},
        {"all four in mm",
         {{"PrintMarginX1", "10.5"},
          {"PrintMarginY1", "12"},
          {"PrintMarginX2", "0"},
          {"PrintMarginY2", "25.25"},
          {"PrintMarginUnit", "mm"}},
         kLangEnglish,
         {10.5, 12, 0, 25.25, U::kMm}},
        {"all four in inches",
         {{"PrintMarginX1", "0.5"},
          {"PrintMarginY1", "0.75"},
          {"PrintMarginX2", " 1.25 "},
          {"PrintMarginY2", "2"},
          {"PrintMarginUnit", "inch"}},
         kLangJapanese,
         {0.5, 0.75, 1.25, 2, U::kInch}},
        {"only three keys: defaults of the stored unit",
         {{"PrintMarginX1", "3"}, {"PrintMarginY1", "3"}, {"PrintMarginX2", "3"}, {"PrintMarginUnit", "mm"}},
         kLangEnglish,
         {15, 15, 15, 20, U::kMm}},
        {"no unit key: the language's unit and its defaults",
         {{"PrintMarginX1", "3"}, {"PrintMarginY1", "3"}, {"PrintMarginX2", "3"}, {"PrintMarginY2", "3"}},
         kLangJapanese,
         {15, 15, 15, 20, U::kMm}},
        {"unknown unit text",
         {{"PrintMarginX1", "3"},
          {"PrintMarginY1", "3"},
          {"PrintMarginX2", "3"},
          {"PrintMarginY2", "3"},
          {"PrintMarginUnit", "cm"}},
         kLangEnglish,
         {1, 1, 1, 1, U::kInch}},
        {"values out of range or not numbers replaced one by one",
         {{"PrintMarginX1", "-1"},
          {"PrintMarginY1", "abc"},
          {"PrintMarginX2", "200.5"},
          {"PrintMarginY2", "200"},
          {"PrintMarginUnit", "mm"}},
         kLangEnglish,
         {15, 15, 15, 200, U::kMm}},
        {"inches beyond 200 mm, exponents, empty text",
         {{"PrintMarginX1", "7.9"},
          {"PrintMarginY1", "1e1"},
          {"PrintMarginX2", ""},
          {"PrintMarginY2", "nan"},
          {"PrintMarginUnit", "inch"}},
         kLangEnglish,
         {1, 1, 1, 1, U::kInch}},
    };
    for (const LoadRow& row : rows) {
        ZIniFile store;
        Fill(store, row.entries);
        EXPECT_EQ(LoadPrintMargins(store, row.language), row.expected) << row.what;
    }
}

TEST(PrintMargins, ToHundredthsMm) {
    EXPECT_EQ((ZPrintMarginSettings{15, 15, 15, 20, ZMarginUnit::kMm}.ToHundredthsMm()),
              (ZPrintMargins{1500, 1500, 1500, 2000}));
    // Inches are multiplied by 2540, so 0.75 inch gives 1905.
    EXPECT_EQ((ZPrintMarginSettings{1, 0.5, 0.75, 0, ZMarginUnit::kInch}.ToHundredthsMm()),
              (ZPrintMargins{2540, 1270, 1905, 0}));
    // Values are rounded to the nearest hundredth: 10.556 gives 1056 and 0.004 gives 0.
    EXPECT_EQ((ZPrintMarginSettings{10.556, 0.004, 3.333, 1, ZMarginUnit::kMm}.ToHundredthsMm()),
              (ZPrintMargins{1056, 0, 333, 100}));
}

TEST(PrintMargins, ChangeOfUnitKeepsLengths) {
    const ZPrintMarginSettings inches{1, 0.5, 2, 0, ZMarginUnit::kInch};
    const ZPrintMarginSettings mm = inches.InUnit(ZMarginUnit::kMm);
    EXPECT_EQ(mm.unit, ZMarginUnit::kMm);
    EXPECT_DOUBLE_EQ(mm.left, 25.4);
    EXPECT_DOUBLE_EQ(mm.top, 12.7);
    // Because lengths are kept, both units give the same hundredths of a millimetre.
    EXPECT_EQ(mm.ToHundredthsMm(), inches.ToHundredthsMm());
    EXPECT_DOUBLE_EQ(mm.InUnit(ZMarginUnit::kInch).right, 2.0);
}

TEST(PrintMargins, StoreWritesFourNumbersAndTheUnit) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("settings.ini");
    {
        ZIniFile store(path);
        EXPECT_TRUE(StorePrintMargins(store, ZPrintMarginSettings{12.5, 0, 7.125, 20, ZMarginUnit::kMm}));
    }
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text,
              "[Print]\r\nPrintMarginX1=12.50\r\nPrintMarginY1=0.00\r\nPrintMarginX2=7.12\r\n"
              "PrintMarginY2=20.00\r\nPrintMarginUnit=mm\r\n");

    ZIniFile again(path);
    EXPECT_EQ(LoadPrintMargins(again, kLangEnglish),
              (ZPrintMarginSettings{12.5, 0, 7.12, 20, ZMarginUnit::kMm}));
}

TEST(PrintMargins, NumberText) {
    double value = -1;
    // A leading "+" is accepted. A decimal comma, a unit suffix, hex, "inf", a doubled sign and
    // blank text are not.
    EXPECT_TRUE(ParseMarginNumber("+0.5", value));
    EXPECT_DOUBLE_EQ(value, 0.5);
    for (const char* bad : {"", " ", "1,5", "1.5mm", "0x10", "inf", "--1"})
        EXPECT_FALSE(ParseMarginNumber(bad, value)) << bad;
    EXPECT_EQ(FormatMarginNumber(1), "1.00");
    EXPECT_EQ(FormatMarginNumber(25.4), "25.40");
    // FormatMarginNumber gives 0.755 as "0.76".
    EXPECT_EQ(FormatMarginNumber(0.755), "0.76");
}

}  // namespace
