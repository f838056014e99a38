// The recent-file list: how a path enters the list, what is stored in "[FileHist]" and read back,
// and what the File menu of the main window shows for it.
#include "dialogs/zrecentfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "test_paths.h"
#include "uilang/zmainwintexts.h"
#include "uilang/zmenu.h"

namespace {

using Entries = std::vector<std::string>;

// Five entries, the free ones empty.
Entries Padded(Entries entries) {
    // Resizing pads with empty strings up to kRecentCapacity, so an expected list matches the
    // full-length vector that Entries() returns in these tests.
    entries.resize(kRecentCapacity);
    return entries;
}

// Each test gets its own scratch directory. Every helper opens the same settings.ini there, so a
// ZRecentFileList built on Settings() and direct ZIniFile access read and write the same keys.
class RecentFiles : public ::testing::Test {
protected:
    std::string Settings() const { return dir_.file("settings.ini"); }

    // Writes the keys of "[FileHist]" as given (key, value).
    void Store(const std::vector<std::pair<std::string, std::string>>& keys) {
        ZIniFile store(Settings());
        // ASSERT_TRUE inside a void helper only returns from Store, not from the calling test, so
        // later checks in the test still run after a failed write.
        for (const auto& [key, value] : keys) ASSERT_TRUE(store.SetValue("[FileHist]", key, value));
    }
    // Entry i of `entries` stored under File_0i.
    void StoreList(const Entries& entries) {
        std::vector<std::pair<std::string, std::string>> keys;
        // Keys are built as "File_0" plus the one-based index, so entry 0 goes to File_01. The
        // name only stays two digits for lists of up to nine entries.
        for (size_t i = 0; i < entries.size(); ++i)
            keys.push_back({"File_0" + std::to_string(i + 1), entries[i]});
        Store(keys);
    }
    std::string Stored(const std::string& key) const {
        std::string value;
        const ZIniFile store(Settings());
        if (!store.GetValue("[FileHist]", key, value)) return "<none>";
        return value;
    }
    Entries Reloaded() const {
        // A fresh list on the same file, so comparing its entries checks what reached the file,
        // not the state of the list under test.
        ZRecentFileList list(Settings());
        list.Load();
        return list.Entries();
    }

    testsupport::ScratchDir dir_;
};

// The real File menu of the main window, in one language.
ZMenu MainMenu(const char* text) {
    ZMenu menu;
    menu.Parse(text);
    return menu;
}

const ZMenuItemData& Item(const ZMenu& menu, uint16_t id) {
    static const ZMenuItemData missing;
    // A missing id fails the test through EXPECT_NE but still hands back a default item, so
    // callers can read its fields without a null check. The static object outlives the returned
    // reference.
    const ZMenuItemData* item = menu.FindItem(1, id);
    EXPECT_NE(item, nullptr) << id;
    return item ? *item : missing;
}

bool Shown(const ZMenu& menu, uint16_t id) {
    // An item counts as shown when it lacks the kMenuHidden flag.
    return !Item(menu, id).Has(kMenuHidden);
}

}  // namespace

TEST_F(RecentFiles, AddFollowsTheExchangeRule) {
    struct Case {
        const char* what;
        Entries before;
        std::string added;
        Entries after;
    };
    // Worked example of the exchange rule: with A, B, C, adding C swaps C with entry 1, giving C,
    // B, A, not C, A, B. Adding F to a full list of five pushes the others down, and E falls off.
    // Paths are compared byte for byte: letter case and "./" make distinct entries.
    const Case cases[] = {
        {"first path", {}, "A", {"A"}},
        {"new path pushes the others down", {"A", "B"}, "C", {"C", "A", "B"}},
        {"known path changes places with entry 1", {"A", "B", "C"}, "C", {"C", "B", "A"}},
        {"entry 1 again moves nothing", {"A", "B", "C"}, "A", {"A", "B", "C"}},
        {"full list: the last drops out", {"A", "B", "C", "D", "E"}, "F", {"F", "A", "B", "C", "D"}},
        {"full list: a known path exchanges", {"F", "A", "B", "C", "D"}, "D", {"D", "A", "B", "C", "F"}},
        {"letter case makes a new entry",
         {"/c/Rose.sth", "B"},
         "/c/rose.sth",
         {"/c/rose.sth", "/c/Rose.sth", "B"}},
        {"no normalisation of the path", {"/c/rose.sth"}, "/c/./rose.sth", {"/c/./rose.sth", "/c/rose.sth"}},
        {"empty path", {"A", "B"}, "", {"A", "B"}},
        {"blank path", {"A", "B"}, "   ", {"A", "B"}},
        {"line end inside the path", {"A"}, "/x\n[Default]\nMode=1", {"A"}},
    };
    for (const Case& c : cases) {
        // Deleting the file makes each case start from its own `before` list alone. Removing a
        // file that does not exist just returns false.
        std::filesystem::remove(Settings());
        StoreList(c.before);
        ZRecentFileList list(Settings());
        list.Load();
        // Add also writes the list. The Reloaded check sees the new order without any explicit
        // Save call.
        list.Add(c.added);
        EXPECT_EQ(list.Entries(), Padded(c.after)) << c.what;
        // What is stored reads back as the same list.
        EXPECT_EQ(Reloaded(), Padded(c.after)) << c.what;
    }
}

TEST_F(RecentFiles, AddingTheSamePathTwiceChangesNothingTheSecondTime) {
    StoreList({"A", "B", "C"});
    ZRecentFileList list(Settings());
    list.Load();
    list.Add("C");
    const Entries once = list.Entries();
    // C is already entry 1 after the first add, so exchanging it with entry 1 moves nothing.
    list.Add("C");
    EXPECT_EQ(list.Entries(), once);
    EXPECT_EQ(once, Padded({"C", "B", "A"}));
}

TEST_F(RecentFiles, AnIgnoredPathWritesNothing) {
    ZRecentFileList list(Settings());
    list.Load();
    // Empty paths and paths with a carriage return are rejected before anything is written, so the
    // settings file is never created.
    list.Add("");
    list.Add("a\rb");
    EXPECT_FALSE(std::filesystem::exists(Settings()));
}

TEST_F(RecentFiles, LoadClosesGapsAndSkipsWhatCannotBeAnEntry) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> keys;
        Entries expected;
    };
    // Load reads File_01 to File_05 in key order, whatever order they were written in. It skips
    // empty and blank values, keeps the first copy of a repeated path, and packs the rest to the
    // front. File_06 and File_1 are never read.
    const Case cases[] = {
        {"nothing stored", {}, {}},
        {"only File_03", {{"File_03", "/charts/rose.sth"}}, {"/charts/rose.sth"}},
        {"gaps close up in key order",
         {{"File_05", "E"}, {"File_02", ""}, {"File_01", "A"}, {"File_04", "D"}},
         {"A", "D", "E"}},
        {"blank values", {{"File_01", "   "}, {"File_02", "B"}}, {"B"}},
        {"a path stored twice counts once",
         {{"File_01", "A"}, {"File_02", "B"}, {"File_03", "A"}},
         {"A", "B"}},
        {"keys beyond the capacity", {{"File_06", "F"}, {"File_1", "G"}}, {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Settings());
        Store(c.keys);
        EXPECT_EQ(Reloaded(), Padded(c.expected)) << c.what;
    }
}

TEST_F(RecentFiles, LoadWithoutSettingsFileGivesAnEmptyList) {
    // The folder is missing, so Load yields an empty list and Add still works in memory. Save then
    // reports failure instead of creating the folder.
    ZRecentFileList list(dir_.file("missing/settings.ini"));
    list.Load();
    EXPECT_EQ(list.Entries(), Padded({}));
    list.Add("/a.sth");
    EXPECT_EQ(list.Entries(), Padded({"/a.sth"}));
    EXPECT_FALSE(list.Save());  // the folder does not exist
}

TEST_F(RecentFiles, SaveEmptiesTheKeysAfterTheLastEntry) {
    // A list loaded from File_03 alone is entry 1; after the next add the old key must not read
    // back as a second copy.
    Store({{"File_03", "X"}});
    // File_03 loads as entry 1, and Add("Y") pushes it to entry 2. Save therefore writes File_01
    // and File_02 and blanks File_03. File_04 was never present, so it is not created.
    ZRecentFileList list(Settings());
    list.Load();
    list.Add("Y");
    EXPECT_EQ(Stored("File_01"), "Y");
    EXPECT_EQ(Stored("File_02"), "X");
    EXPECT_EQ(Stored("File_03"), "");
    EXPECT_EQ(Stored("File_04"), "<none>");  // never written, nothing to empty
    EXPECT_EQ(Reloaded(), Padded({"Y", "X"}));
}

TEST_F(RecentFiles, PersistsAcrossLoadsWithOtherSettingsKept) {
    // This key under [Default] must survive the saves, which shows that saving touches only
    // [FileHist].
    ASSERT_TRUE(ZIniFile(Settings()).SetValue("[Default]", "NormalView_Mag", "6"));
    {
        ZRecentFileList list(Settings());
        list.Load();
        // Trace: after /e.sth the list is e, d, c, b, a; /f.sth drops a, giving f, e, d, c, b; the
        // repeated /c.sth then exchanges with f.
        for (const char* path : {"/a.sth", "/b.sth", "/c.sth", "/d.sth", "/e.sth", "/f.sth", "/c.sth"})
            list.Add(path);
    }
    EXPECT_EQ(Reloaded(), Padded({"/c.sth", "/e.sth", "/d.sth", "/f.sth", "/b.sth"}));
    std::string mag;
    EXPECT_TRUE(ZIniFile(Settings()).GetValue("[Default]", "NormalView_Mag", mag));
    EXPECT_EQ(mag, "6");
}

TEST_F(RecentFiles, ClearEmptiesEveryKeyAndHidesTheMenuPart) {
    StoreList({"A", "B", "C"});
    ZMenu menu = MainMenu(kMainMenuEnglish);
    ZRecentFileList list(Settings());
    list.Attach(menu);
    // Refresh shows the stored entries without an earlier Load, so it reads the settings itself.
    list.Refresh();
    ASSERT_TRUE(Shown(menu, kRecentCaptionId));
    EXPECT_TRUE(list.Clear());
    EXPECT_EQ(list.Entries(), Padded({}));
    // Clear blanks all five keys, not only the three that held entries.
    for (const char* key : {"File_01", "File_02", "File_03", "File_04", "File_05"})
        EXPECT_EQ(Stored(key), "") << key;
    // 22050 and 22051 are hidden together with the five entry items, the same set as in
    // EmptyListHidesSeparatorCaptionAndItems.
    for (uint16_t id : {22050, 22051, 22061, 22062, 22063, 22064, 22065}) EXPECT_FALSE(Shown(menu, id)) << id;
    EXPECT_EQ(Reloaded(), Padded({}));
}

TEST_F(RecentFiles, ClearThatCannotWriteSaysSo) {
    ZRecentFileList list(dir_.file("missing/settings.ini"));
    list.Load();
    // Clear reports the failed write through its return value.
    EXPECT_FALSE(list.Clear());
}

TEST_F(RecentFiles, GetEntryAnswersOnlyForFilledEntries) {
    StoreList({"/one.sth", "/two.sth"});
    ZRecentFileList list(Settings());
    list.Load();
    struct Case {
        uint16_t id;
        bool found;
        std::string path;
    };
    // 22061 to 22065 name entries 1 to 5. 22063 and 22065 are in range but empty, and 22060,
    // 22066, 0 and 103 lie outside the range. On every failure the path is reset from "stale" to
    // empty.
    const Case cases[] = {
        {22061, true, "/one.sth"}, {22062, true, "/two.sth"}, {22063, false, ""}, {22065, false, ""},
        {22060, false, ""},        {22066, false, ""},        {0, false, ""},     {103, false, ""},
    };
    for (const Case& c : cases) {
        std::string path = "stale";
        EXPECT_EQ(list.GetEntry(c.id, path), c.found) << c.id;
        EXPECT_EQ(path, c.path) << c.id;
    }
}

TEST_F(RecentFiles, DisplayFormShortensLongEntries) {
    struct Case {
        std::string entry, shown;
    };
    // Entries of up to 30 characters are shown whole. Longer ones keep what precedes the first
    // separator ("" for a leading slash, "C:" for a drive), then "...", then the last component,
    // using the path's own separator. A name with no separator gets "/.../". Length is counted in
    // characters, not bytes.
    const Case cases[] = {
        {"/home/ann/charts/rose_01.sth", "/home/ann/charts/rose_01.sth"},
        {"/home/ann/charts/rose_0001.sth", "/home/ann/charts/rose_0001.sth"},  // 30 characters
        {"/home/ann/charts/rose_00001.sth", "/.../rose_00001.sth"},            // 31 characters
        {"C:\\Documents and Settings\\user\\charts\\rose.sth", "C:\\...\\rose.sth"},
        {"\\\\server\\share\\stitching\\charts\\rose.sth", "\\...\\rose.sth"},
        {"/media/ann/backup:2024/charts/rose.sth", "/.../rose.sth"},  // a colon in a folder name
        {"a_chart_file_with_a_very_long_name.sth", "/.../a_chart_file_with_a_very_long_name.sth"},
        // 30 characters of Japanese text are 90 bytes and still shown whole
        {"/図案/図案/図案/図案/図案/図案/図案/図案/図案/図案",
         "/図案/図案/図案/図案/図案/図案/図案/図案/図案/図案"},
        {"/図案/図案/図案/図案/図案/図案/図案/図案/図案/図案.", "/.../図案."},
    };
    for (const Case& c : cases) EXPECT_EQ(ZRecentFileList::DisplayForm(c.entry), c.shown) << c.entry;
}

TEST_F(RecentFiles, RefreshWritesTheFileMenuOfBothLanguages) {
    const std::string longPath = "/home/ann/Documents/charts/2024/winter rose.sth";
    // The long path is over 30 characters, so its menu text is shortened while its help text keeps
    // the full path.
    StoreList({"/c/rose.sth", longPath, "/c/R&D.sth"});
    for (const char* text : {kMainMenuEnglish, kMainMenuJapanese}) {
        ZMenu menu = MainMenu(text);
        ZRecentFileList list(Settings());
        list.Attach(menu);
        // Attach does not touch the menu: the items still carry their placeholders.
        EXPECT_EQ(Item(menu, 22061).text, "File1");
        list.Refresh();

        struct Expect {
            uint16_t id;
            std::string text, help;
        };
        const Expect shown[] = {
            {22061, "1 /c/rose.sth", "/c/rose.sth"},
            {22062, "2 /.../winter rose.sth", longPath},
            {22063, "3 /c/R&D.sth", "/c/R&D.sth"},
        };
        for (const Expect& e : shown) {
            const ZMenuItemData& item = Item(menu, e.id);
            EXPECT_FALSE(item.Has(kMenuHidden)) << e.id;
            EXPECT_EQ(item.text, e.text) << e.id;
            EXPECT_EQ(item.helpText, e.help) << e.id;
            EXPECT_EQ(item.underlineAt, 0u) << e.id;
            // Each item's mnemonic is its leading digit, underlined at position 0.
            EXPECT_EQ(item.mnemonic, char32_t(e.text[0])) << e.id;
        }
        // The "&" of a file name stays a literal "&" for the platform menu.
        EXPECT_EQ(Item(menu, 22063).MnemonicText(), "&3 /c/R&&D.sth");
        EXPECT_FALSE(Shown(menu, 22064));
        EXPECT_FALSE(Shown(menu, 22065));
        EXPECT_TRUE(Shown(menu, 22050));
        EXPECT_TRUE(Shown(menu, 22051));
        // Items outside the list are untouched.
        EXPECT_TRUE(Shown(menu, 22001));
    }
}

TEST_F(RecentFiles, OnlyFile03StoredShowsAsTheFirstItem) {
    // A value found only under File_03 is packed to entry 1, so it appears on the first item and
    // GetEntry finds it under 22061.
    Store({{"File_03", "/x/y.sth"}});
    ZMenu menu = MainMenu(kMainMenuEnglish);
    ZRecentFileList list(Settings());
    list.Attach(menu);
    list.Refresh();
    EXPECT_EQ(Item(menu, 22061).text, "1 /x/y.sth");
    EXPECT_TRUE(Shown(menu, 22061));
    for (uint16_t id : {22062, 22063, 22064, 22065}) EXPECT_FALSE(Shown(menu, id)) << id;
    std::string path;
    EXPECT_TRUE(list.GetEntry(22061, path));
    EXPECT_EQ(path, "/x/y.sth");
}

TEST_F(RecentFiles, EmptyListHidesSeparatorCaptionAndItems) {
    ZMenu menu = MainMenu(kMainMenuJapanese);
    ZRecentFileList list(Settings());
    list.Attach(menu);
    list.Refresh();
    for (uint16_t id : {22050, 22051, 22061, 22062, 22063, 22064, 22065}) EXPECT_FALSE(Shown(menu, id)) << id;
}

TEST_F(RecentFiles, AddRefreshesTheMenuAtOnce) {
    ZMenu menu = MainMenu(kMainMenuEnglish);
    ZRecentFileList list(Settings());
    list.Attach(menu);
    list.Refresh();
    // Add updates the attached menu itself, with no further Refresh call.
    list.Add("/a.sth");
    list.Add("/b.sth");
    EXPECT_EQ(Item(menu, 22061).text, "1 /b.sth");
    EXPECT_EQ(Item(menu, 22062).text, "2 /a.sth");
    EXPECT_TRUE(Shown(menu, 22051));
    EXPECT_FALSE(Shown(menu, 22063));
    // /a.sth is entry 2, so it exchanges with /b.sth at entry 1.
    list.Add("/a.sth");
    EXPECT_EQ(Item(menu, 22061).text, "1 /a.sth");
    EXPECT_EQ(Item(menu, 22062).text, "2 /b.sth");
}

TEST_F(RecentFiles, TheProgramsOwnSettingsFileIsUsedByDefault) {
    // The default constructor takes the settings file from GetAppPath(kAppPathSettingsFile), which
    // InitAppPaths fills from this environment. FreeAppPaths runs even when an EXPECT fails,
    // because EXPECT does not leave the test.
    InitAppPaths("Threadhall/Crossloom LE",
                 ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), ""});
    {
        ZRecentFileList list;
        list.Load();
        list.Add("/charts/rose.sth");
    }
    std::string value;
    EXPECT_TRUE(ZIniFile(GetAppPath(kAppPathSettingsFile)).GetValue("[FileHist]", "File_01", value));
    EXPECT_EQ(value, "/charts/rose.sth");
    FreeAppPaths();
}

TEST_F(RecentFiles, CapacityIsKeptWithinTheMenuNumbers) {
    ZMenu menu = MainMenu(kMainMenuEnglish);
    ZRecentFileList list(Settings());
    // The capacity given to Attach is held between 1 and 9: 0 becomes 1 and 40 becomes 9. With 3
    // slots, the fourth add drops /1, and Entries() returns exactly 3 items.
    list.Attach(menu, 3);
    EXPECT_EQ(list.Capacity(), 3);
    for (const char* path : {"/1", "/2", "/3", "/4"}) list.Add(path);
    EXPECT_EQ(list.Entries(), (Entries{"/4", "/3", "/2"}));
    list.Attach(menu, 0);
    EXPECT_EQ(list.Capacity(), 1);
    list.Attach(menu, 40);
    EXPECT_EQ(list.Capacity(), 9);
}
