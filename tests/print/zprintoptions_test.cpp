/*
 * Checks the print option switches and the view mode kept in the "[Print]" section of a ZIniFile.
 * Loading starts from kPrintOptionsInitial and changes a bit only for a stored "1" or "0". Storing
 * accepts only the switches that are kept in this section. The view mode must lie from 1 to 7, and
 * anything else reads as 1.
 */
#include "print/zprintoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/zinifile.h"

namespace {

using Entries = std::vector<std::pair<const char*, const char*>>;

TEST(PrintOptions, SwitchesFromTheStore) {
    const struct {
        const char* what;
        Entries entries;
        unsigned expected;
    } rows[] = {
        {"nothing stored", {}, 0x300},
        {"all on",
         {{"Fill", "1"}, {"BeadsTable", "1"}, {"Mark", "1"}, {"Mesh", "1"}, {"FinishedImage", "1"}},
         0x350},
        {"all off", {{"Fill", "0"}, {"BeadsTable", "0"}, {"Mark", "0"}, {"Mesh", "0"}}, 0},
        {"other texts", {{"Fill", "yes"}, {"BeadsTable", "2"}, {"Mark", ""}, {"Mesh", "off"}}, 0x300},
        {"mark off only", {{"Mark", "0"}}, 0x200},
    };
    for (const auto& row : rows) {
        ZIniFile store;
        for (const auto& [key, value] : row.entries) store.SetValue("[Print]", key, value);
        store.SetValue("[Default]", "Mesh", "0");  // another section is not read
        EXPECT_EQ(LoadPrintOptionSwitches(store), row.expected) << row.what;
    }
}

TEST(PrintOptions, StoreSwitches) {
    ZIniFile store;
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptFill, true));
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptMesh, false));
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptFinishedImage, true));
    // Separate-table and comment-page switches are not kept in this section, so storing them
    // returns false and writes nothing.
    EXPECT_FALSE(StorePrintOptionSwitch(store, kPrintOptSeparateTable, true));
    EXPECT_FALSE(StorePrintOptionSwitch(store, kPrintOptCommentPages, true));
    // The keys share one "[Print]" header and appear in the order they were first written.
    EXPECT_EQ(store.Lines(), (std::vector<std::string>{"[Print]", "Fill=1", "Mesh=0", "FinishedImage=1"}));
    // FinishedImage was stored as on but does not come back as a loaded bit.
    EXPECT_EQ(LoadPrintOptionSwitches(store), unsigned(kPrintOptFill | kPrintOptMark));
    EXPECT_EQ(kPrintOptionsInitial, 0x300u);
}

TEST(PrintOptions, ViewMode) {
    // Only 1 to 7 are kept. Out-of-range numbers, trailing text and empty text all read as 1.
    const std::pair<const char*, int> rows[] = {{"1", 1},  {"4", 4}, {"7", 7},  {"0", 1},  {"8", 1},
                                                {"-3", 1}, {"", 1},  {"2x", 1}, {"abc", 1}};
    for (const auto& [text, expected] : rows) {
        ZIniFile store;
        store.SetValue("[Print]", "ViewMode", text);
        EXPECT_EQ(LoadPrintViewMode(store), expected) << text;
    }
    ZIniFile store;
    EXPECT_EQ(LoadPrintViewMode(store), 1);
    EXPECT_TRUE(StorePrintViewMode(store, 5));
    EXPECT_EQ(LoadPrintViewMode(store), 5);
    // Storing 12 reports success, but it reads back as 1.
    EXPECT_TRUE(StorePrintViewMode(store, 12));
    EXPECT_EQ(LoadPrintViewMode(store), 1);
}

}  // namespace

namespace {

// The colour table's Skeins column is off until switched on, and kept in "[Print]" as "Skeins".
TEST(PrintOptions, SkeinsSwitchIsOffByDefaultAndKept) {
    ZIniFile store;
    EXPECT_EQ(LoadPrintOptionSwitches(store) & kPrintOptSkeins, 0u);
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptSkeins, true));
    EXPECT_EQ(store.Lines(), (std::vector<std::string>{"[Print]", "Skeins=1"}));
    EXPECT_EQ(LoadPrintOptionSwitches(store) & kPrintOptSkeins, unsigned(kPrintOptSkeins));
    EXPECT_TRUE(StorePrintOptionSwitch(store, kPrintOptSkeins, false));
    EXPECT_EQ(LoadPrintOptionSwitches(store) & kPrintOptSkeins, 0u);
}

}  // namespace
