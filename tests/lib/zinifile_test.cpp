/*
 * Exercises ZIniFile, which loads a settings file as lines, reads a key only from the first
 * section with that name, and applies SetValue changes to those lines. Pending changes are written
 * through the durable write layer, with every line ending in CR LF, either on Flush or when the
 * store is destroyed. An unchanged store leaves the file untouched, and a failed flush keeps the
 * change for a later try. The one-shot Read/WriteSetting helpers use a settings file under the
 * folders set by InitAppPaths.
 */
#include "lib/zinifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "lib/zapppath.h"
#include "lib/zwritefaults.h"
#include "test_paths.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::ScratchDir;
using testsupport::WriteFileBytes;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

std::string Lookup(const std::string& path, const std::string& section, const std::string& key) {
    ZIniFile store(path);
    // GetValue leaves the output untouched when nothing matches, so this marker shows up as the
    // result for every missing key.
    std::string value = "<absent>";
    store.GetValue(section, key, value);
    return value;
}

TEST(ZIniFile, LooksValuesUpExactlyWithinTheFirstSectionOfTheName) {
    ScratchDir dir;
    const std::string path = dir.file("a.ini");
    // The text mixes CR LF, LF and a bare CR as line ends (the bare CR after "dup=first" still
    // starts the "[Print]" line), and the last line has no line end at all.
    WriteFileBytes(path, Bytes("top=level\r\n"
                               "[Default]\r\n"
                               "  Key =  spaced value  \n"
                               "=orphan\n"
                               "dup=first\r"
                               "[Print]\n"
                               "dup=print\n"
                               "[Default]\n"
                               "late=never\n"
                               "[Last]\n"
                               "end=no final line end"));
    struct Case {
        const char *section, *key, *expected;
    };
    const Case cases[] = {
        {"[Default]", "Key", "spaced value"},
        {" [Default] ", " Key ", "spaced value"},  // section and key are trimmed
        {"[Default]", "key", "<absent>"},          // exact compare when reading
        {"[default]", "Key", "<absent>"},
        {"[Default]", "dup", "first"},
        {"[Print]", "dup", "print"},               // a key in two sections
        {"[Default]", "late", "<absent>"},         // a repeated section is not searched
        {"[Default]", "", "<absent>"},
        {"[Default]", "top", "<absent>"},          // lines before the first section
        {"[Last]", "end", "no final line end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lookup(path, c.section, c.key), c.expected) << c.section << " " << c.key;
    }
}

TEST(ZIniFile, OrphanEqualsLineNeverMatchesAnEmptyKey) {
    ScratchDir dir;
    const std::string path = dir.file("a.ini");
    WriteFileBytes(path, Bytes("[S]\n=x\n"));
    ZIniFile store(path);
    std::string value;
    // The "=x" line has an empty key, and neither an empty nor an "=" key reaches it.
    EXPECT_FALSE(store.GetValue("[S]", "", value));
    EXPECT_FALSE(store.GetValue("[S]", "=", value));
}

TEST(ZIniFile, SetValueReplacesInsertsAndAppendsAsSpecified) {
    ScratchDir dir;
    const std::string path = dir.file("b.ini");
    WriteFileBytes(path, Bytes("; comment\n[Default]\nAlpha=1\n\n[Other]\nx=y\n"));
    {
        ZIniFile store(path);
        // Unlike GetValue, SetValue matches section and key without regard to case, and the
        // written line takes the caller's spelling, so "Alpha=1" becomes "ALPHA=2".
        EXPECT_TRUE(store.SetValue("[default]", "ALPHA", "2"));  // case-folded match replaces
        // The new key goes after the section's last entry, ahead of the blank line that separates
        // it from "[Other]".
        EXPECT_TRUE(store.SetValue("[Default]", "Beta", "3"));   // after the last entry
        EXPECT_TRUE(store.SetValue("[New]", "k", "v"));          // new section at the end
        // An empty section name, or a key that is blank once trimmed, is refused, and nothing is
        // written for it.
        EXPECT_FALSE(store.SetValue("", "k", "v"));
        EXPECT_FALSE(store.SetValue("[New]", " ", "v"));
    }
    // The store was destroyed at the end of the block, which wrote it out; every line, including
    // the comment, now ends in CR LF.
    EXPECT_EQ(Text(ReadFileBytes(path)),
              "; comment\r\n[Default]\r\nALPHA=2\r\nBeta=3\r\n\r\n[Other]\r\nx=y\r\n[New]\r\nk=v\r\n");
}

TEST(ZIniFile, EmptySectionGetsItsEntryRightAfterTheHeader) {
    ScratchDir dir;
    const std::string path = dir.file("c.ini");
    WriteFileBytes(path, Bytes("[Empty]\n[Next]\na=b\n"));
    { ZIniFile(path).SetValue("[Empty]", "k", "v"); }
    EXPECT_EQ(Text(ReadFileBytes(path)), "[Empty]\r\nk=v\r\n[Next]\r\na=b\r\n");
}

TEST(ZIniFile, AbsentFileReadsNothingAndFirstWriteCreatesIt) {
    ScratchDir dir;
    const std::string path = dir.file("new.ini");
    {
        ZIniFile store(path);
        std::string value;
        EXPECT_FALSE(store.GetValue("[Default]", "x", value));
        store.SetValue("[Default]", "x", "1");
    }
    EXPECT_EQ(Text(ReadFileBytes(path)), "[Default]\r\nx=1\r\n");
}

TEST(ZIniFile, AFailedWriteKeepsTheSettingsFileByteForByteAndTriesAgainLater) {
    const ZWriteFaults faults[] = {
        {.failCreate = true}, {.failWriteAt = 1}, {.failFileFlush = true},
        {.failRename = true}, {.failFolderFlush = true}, {.diskSpace = 5},
    };
    for (const ZWriteFaults& fault : faults) {
        ScratchDir dir;
        const std::string path = dir.file("crossloom.ini");
        const std::string before = "[Default]\r\nLang=2\r\n";
        WriteFileBytes(path, Bytes(before));
        ZIniFile store(path);
        // The change is made before the faults are switched on, so only the flush meets them.
        store.SetValue("[Default]", "Magnify", "6");
        {
            const ZScopedWriteFaults failing(fault);
            EXPECT_FALSE(store.Flush());
        }
        EXPECT_EQ(Text(ReadFileBytes(path)), before);
        // Exactly one entry in the folder: the failed flush left no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        // The change is still pending: the next flush writes it.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(Lookup(path, "[Default]", "Magnify"), "6");
    }
}

TEST(ZIniFile, UnchangedStoreIsNotRewritten) {
    ScratchDir dir;
    const std::string path = dir.file("keep.ini");
    WriteFileBytes(path, Bytes("[A]\nb=c\n"));  // LF only: a rewrite would turn it into CR LF
    { ZIniFile store(path); }
    EXPECT_EQ(Text(ReadFileBytes(path)), "[A]\nb=c\n");
}

TEST(ZIniFile, ReadsOnlyTheFirst1001LinesAndDropsTheRestOnWrite) {
    ScratchDir dir;
    const std::string path = dir.file("long.ini");
    std::string text = "[S]\n";
    // One header plus keys k1..k4999 makes 5000 lines; keeping the first 1001 lines keeps the
    // header and k1..k1000, so k1000 is found and k1001 is not.
    for (int i = 1; i < 5000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    WriteFileBytes(path, Bytes(text));
    {
        ZIniFile store(path);
        EXPECT_EQ(store.Lines().size(), ZIniFile::kMaxLines);
        std::string value;
        EXPECT_TRUE(store.GetValue("[S]", "k1000", value));
        EXPECT_FALSE(store.GetValue("[S]", "k1001", value));
        // The change marks the store for writing, and the rewrite saves only the lines that were
        // kept.
        store.SetValue("[S]", "k1", "changed");
    }
    ZIniFile reread(path);
    EXPECT_EQ(reread.Lines().size(), ZIniFile::kMaxLines);
}

TEST(ZIniFile, BinaryBytesAndHugeLinesDoNotBreakTheStore) {
    ScratchDir dir;
    const std::string path = dir.file("odd.ini");
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<unsigned char>(i));
    // The 256 leading bytes include NUL, LF and CR, so they break into junk lines before the first
    // section. The value after "k=" is 1 << 20, that is 1048576 bytes long.
    const std::string tail = "\n[S]\nk=" + std::string(1 << 20, 'v') + "\n[T]\nz=1";
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    WriteFileBytes(path, bytes);
    ZIniFile store(path);
    std::string value;
    ASSERT_TRUE(store.GetValue("[S]", "k", value));
    EXPECT_EQ(value.size(), size_t(1) << 20);
    EXPECT_TRUE(store.GetValue("[T]", "z", value));
    EXPECT_EQ(value, "1");
}

TEST(ZIniFile, OneShotReadAndWriteGoThroughTheSettingsFile) {
    ScratchDir dir;
    ZAppPathEnvironment env{dir.file("bin/crossloom"), dir.file("config"), dir.file("docs")};
    InitAppPaths("Threadhall\\Crossloom LE", env);
    std::string value;
    // With no settings file yet, the default is returned and the call still reports true.
    EXPECT_TRUE(ReadSetting("[Default]", "NormalView_Mag", "4", value));
    EXPECT_EQ(value, "4");
    EXPECT_EQ(ReadSettingInt("[Default]", "NormalView_Mag", 4), 4);
    ASSERT_TRUE(WriteSettingInt("[Default]", "NormalView_Mag", 8));
    ASSERT_TRUE(WriteSetting("[Default]", "CenterMark", "1"));
    EXPECT_EQ(ReadSettingInt("[Default]", "NormalView_Mag", 4), 8);
    // A switch reads as on for a stored "1" and as off when the key is absent.
    EXPECT_TRUE(ReadSettingSwitch("[Default]", "CenterMark"));
    EXPECT_FALSE(ReadSettingSwitch("[Default]", "Real_Beads"));
    EXPECT_EQ(Text(ReadFileBytes(dir.file("config/Threadhall/Crossloom LE/crossloom.ini"))),
              "[Default]\r\nNormalView_Mag=8\r\nCenterMark=1\r\n");
    FreeAppPaths();
}

}  // namespace
