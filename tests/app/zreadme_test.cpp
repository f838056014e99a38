// The read-me files beside the built program: present and up to date, valid UTF-8, lines that fit
// a plain text viewer, and a mention of every main-menu command and tool, so the manual cannot
// drift from the menus the program builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_paths.h"
#include "uilang/zmainwintexts.h"
#include "uilang/zmenu.h"
#include "uilang/ztoolbar.h"

namespace {

// Compared with EXPECT_LE in IsUtf8WithShortLines, so a line of exactly 99 display columns passes
// and one of 100 fails.
constexpr int kMaxColumns = 99;  // lines stay under 100 columns

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    // Builds the result one code point at a time and gives up on the first malformed sequence, so
    // a caller learns only whether the whole text is valid, not where it broke.
    std::u32string out;
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = uint8_t(bytes[i]);
        int extra = 0;
        char32_t c = 0, minimum = 0;
        // The lead byte's high bits give the sequence length as UTF-8 defines it, and its low bits
        // start the payload; minimum is the smallest value that length may encode, which is how
        // overlong forms are caught below. A continuation byte, or 0xF8 and above, used as a lead
        // falls to the else branch.
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // There must be extra more bytes after position i, that is i + extra <= size - 1; a
        // single-byte character (extra 0) always passes because i < size.
        if (i + size_t(extra) >= bytes.size()) return std::nullopt;  // cut short
        // Each continuation byte must match 10xxxxxx and adds six bits. For example 0xC3 0xA9
        // gives c = 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least the two-byte minimum
        // 0x80 and is accepted.
        for (int k = 1; k <= extra; ++k) {
            const uint8_t next = uint8_t(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects overlong encodings, four-byte forms whose payload goes past U+10FFFF (three plus
        // eighteen bits can reach 0x1FFFFF), and UTF-16 surrogate code points.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

// Columns of a line in a fixed-width viewer: East Asian wide and full-width characters take two.
int DisplayColumns(std::u32string_view line) {
    // Every code point counts as one or two columns; anything outside the listed ranges, combining
    // marks and control characters included, counts as one.
    int columns = 0;
    for (char32_t c : line) {
        // The ranges are inclusive; the test below pins U+3000 as wide and U+FF71, just past
        // 0xFF60, as narrow.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// The name of a menu item as a reader looks for it: the text without a trailing "..." and
// without a mnemonic written in parentheses ("Crop to selection(C)", "新規作成(N)").
std::string CommandName(const ZMenuItemData& item) {
    std::string name = item.text;
    // The dots are cut first, so a text ending in a parenthesised mnemonic followed by "..." loses
    // both.
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
    // Only a mnemonic that is the last character, with '(' right before it, is removed:
    // name.size() == underlineAt + 2 leaves room for exactly the mnemonic and ')'. For "Crop to
    // selection(C)" the size is 20, underlineAt is 18 and name[17] is '(', so the name is cut to
    // 17 bytes, "Crop to selection". A mnemonic inside a word leaves the text unchanged, and
    // underlineAt > 0 keeps name[underlineAt - 1] in range.
    if (item.mnemonic != 0 && item.underlineAt != std::string::npos && item.underlineAt > 0 &&
        name.size() == item.underlineAt + 2 && name[item.underlineAt - 1] == '(' && name.back() == ')') {
        name.resize(item.underlineAt - 1);
    }
    return name;
}

// The menu-bar titles and every command of the pull-down menus; the recent-file slots, their
// caption and the group captions are not commands.
std::vector<std::string> MenuCommandNames(std::string_view description) {
    // Parses a fresh menu on each call, so the English and Japanese descriptions give independent
    // lists; duplicate names are kept, which lets the count checks in the tests see every entry.
    ZMenu menu;
    menu.Parse(description);
    std::vector<std::string> names;
    for (const ZMenuList& list : menu.Menus()) {
        for (const ZMenuItemData& item : list) {
            // Flagged items and the identifier range are skipped before the text is looked at;
            // items whose text is empty are dropped too.
            if (item.Has(kMenuMarker) || item.Has(kMenuNotSelectable) || item.Has(kMenuCaption)) continue;
            if (item.identifier >= 22050 && item.identifier <= 22065) continue;
            if (!item.text.empty()) names.push_back(CommandName(item));
        }
    }
    return names;
}

// Every non-separator button with a label, in toolbar order, taken exactly as written with no dot
// or mnemonic stripping.
std::vector<std::string> ToolNames(std::string_view description) {
    ZToolBar toolbar;
    toolbar.Parse(description);
    std::vector<std::string> names;
    for (const ZToolButton& button : toolbar.Buttons()) {
        if (!button.IsSeparator() && !button.label.empty()) names.push_back(button.label);
    }
    return names;
}

// Plain case-sensitive substring search in the raw bytes, so a name counts as present even inside
// a longer word ("New" inside "News"); the result keeps the order of names.
std::vector<std::string> Missing(const std::string& text, const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        if (text.find(name) == std::string::npos) missing.push_back(name);
    }
    return missing;
}

// Each name is bracketed and followed by a space, so an empty list gives "" and a failing
// comparison against "" prints exactly the names that are missing.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += "[" + name + "] ";
    return out;
}

// Turns the byte vector into a std::string byte for byte, with no decoding or line-ending change.
std::string FileText(const std::string& path) {
    const auto bytes = testsupport::ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// --- the helpers themselves -------------------------------------------------------------------

struct Utf8Case {
    const char* bytes;
    bool valid;
};

// Each case is a NUL-terminated literal, so DecodeUtf8 receives it as a string_view up to the
// first zero byte.
class Utf8Check : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, AcceptsOnlyWellFormedText) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes).has_value(), GetParam().valid) << GetParam().bytes;
}

// The first three cases are valid text; the labels of the others name the flaw each one carries.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Check,
    testing::Values(Utf8Case{"plain text", true}, Utf8Case{"図案を開く", true},
                    Utf8Case{"\xF0\x9F\xA7\xB5 thread", true}, Utf8Case{"lone \x80 continuation", false},
                    Utf8Case{"overlong \xC0\xAF slash", false}, Utf8Case{"surrogate \xED\xA0\x80", false},
                    Utf8Case{"cut short \xE3\x81", false}, Utf8Case{"beyond \xF4\x90\x80\x80", false},
                    Utf8Case{"Shift_JIS \x90\x7D\x88\xC4", false}));

TEST(ReadmeCheck, ColumnsCountWideCharactersTwice) {
    EXPECT_EQ(DisplayColumns(U"Ctrl+N"), 6);
    EXPECT_EQ(DisplayColumns(U"図案"), 4);
    EXPECT_EQ(DisplayColumns(U"\u3000x"), 3);  // ideographic space
    EXPECT_EQ(DisplayColumns(U"\uFF71"), 1);   // half-width katakana
}

// Checks CommandName through the real menu descriptions: names appear with dots and parenthesised
// mnemonics gone, no name keeps an '&', and no entry named File1 is listed.
TEST(ReadmeCheck, MenuNamesComeWithoutMnemonicsAndDots) {
    const std::vector<std::string> english = MenuCommandNames(kMainMenuEnglish);
    const std::vector<std::string> japanese = MenuCommandNames(kMainMenuJapanese);
    for (const char* name : {"File", "Format", "New", "Save As", "Crop to selection", "x10", "Center Mark",
                             "Invert vertical", "Information", "Read me", "Version"}) {
        EXPECT_NE(std::find(english.begin(), english.end(), name), english.end()) << name;
    }
    for (const char* name : {"ファイル", "新規作成", "プレビュー / 印刷", "回転(右90)", "x10",
                             "メッシュの表示", "背景色の変更", "はじめに", "バージョン情報"}) {
        EXPECT_NE(std::find(japanese.begin(), japanese.end(), name), japanese.end()) << name;
    }
    for (const std::vector<std::string>* names : {&english, &japanese}) {
        for (const std::string& name : *names) {
            EXPECT_EQ(name.find('&'), std::string::npos) << name;
            EXPECT_NE(name, "File1");
        }
    }
    // 7 menu titles and 40 commands: 10 File, 7 Edit, 11 View, 5 Format, 3 Chart, 2 Tool, 2 Help.
    EXPECT_EQ(english.size(), 47u) << Joined(english);
    // The Japanese menu must give as many names as the English one, so both read-me files are
    // checked against menus of the same size.
    EXPECT_EQ(japanese.size(), english.size()) << Joined(japanese);
}

TEST(ReadmeCheck, ReportsEveryNameTheTextLacks) {
    const std::vector<std::string> names = {"New", "Clear All", "Real view"};
    EXPECT_EQ(Missing("New: a chart. Real view: threads.", names), std::vector<std::string>{"Clear All"});
    EXPECT_TRUE(Missing("New, Clear All, Real view", names).empty());
}

// --- the read-me files ------------------------------------------------------------------------

struct ReadmeCase {
    const char* name;
    const char* mainMenu;
    const char* stitchTools;
    const char* backStitchTools;
    const char* chartPopups;
    const char* colourListPopup;
};

// googletest calls this to print a parameter in failure messages, so a failing case shows the
// read-me file name instead of the struct's raw bytes.
void PrintTo(const ReadmeCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test runs once per read-me file; built() is the copy in the build folder beside the
// program, source() the one kept under docs/readme.
class ReadmeFile : public testing::TestWithParam<ReadmeCase> {
protected:
    std::string built() const { return std::string(CROSSLOOM_BINARY_DIR "/") + GetParam().name; }
    std::string source() const { return std::string(CROSSLOOM_SOURCE_DIR "/docs/readme/") + GetParam().name; }
};

TEST_P(ReadmeFile, LiesBesideTheProgramAsWritten) {
    ASSERT_TRUE(std::filesystem::is_regular_file(built())) << built();
    ASSERT_TRUE(std::filesystem::is_regular_file(source())) << source();
    // Compares the whole files byte for byte, so even a line-ending or trailing-newline change in
    // either copy makes the built one count as out of date.
    EXPECT_TRUE(FileText(built()) == FileText(source())) << built() << " is out of date";
}

TEST_P(ReadmeFile, IsUtf8WithShortLines) {
    const std::string text = FileText(built());
    // A nearly empty file would pass every line check below, so at least 2000 bytes are required
    // first.
    ASSERT_GT(text.size(), 2000u);
    // rfind from position 0 can only match at the very start, so this is 0 exactly when the file
    // begins with a byte order mark.
    EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte order mark";
    const std::optional<std::u32string> decoded = DecodeUtf8(text);
    ASSERT_TRUE(decoded.has_value());
    // Walks the decoded text line by line, counting from 1. After a final newline the rest is
    // empty and the loop stops, so a trailing newline adds no empty line, while a file without one
    // still has its last line checked through the npos branch.
    std::u32string_view rest = *decoded;
    int lineNumber = 1;
    while (!rest.empty()) {
        const size_t end = rest.find(U'\n');
        const std::u32string_view line = rest.substr(0, end);
        EXPECT_LE(DisplayColumns(line), kMaxColumns) << GetParam().name << " line " << lineNumber;
        // A carriage return or tab anywhere fails, so CRLF line endings are refused;
        // DisplayColumns would count a tab as one column whatever width a viewer gives it.
        EXPECT_EQ(line.find_first_of(U"\r\t"), std::u32string_view::npos)
            << GetParam().name << " line " << lineNumber;
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
        ++lineNumber;
    }
}

TEST_P(ReadmeFile, NamesEveryMenuCommand) {
    const std::string text = FileText(built());
    EXPECT_EQ(Joined(Missing(text, MenuCommandNames(GetParam().mainMenu))), "");
}

TEST_P(ReadmeFile, NamesEveryPopupMenuCommand) {
    const std::string text = FileText(built());
    const std::vector<std::string> chart = MenuCommandNames(GetParam().chartPopups);
    const std::vector<std::string> colourList = MenuCommandNames(GetParam().colourListPopup);
    // The counts are asserted first so that a description that parses to fewer names cannot let
    // the mention checks pass with less to check.
    ASSERT_EQ(chart.size(), 13u) << Joined(chart);
    ASSERT_EQ(colourList.size(), 4u) << Joined(colourList);
    EXPECT_EQ(Joined(Missing(text, chart)), "");
    EXPECT_EQ(Joined(Missing(text, colourList)), "");
}

TEST_P(ReadmeFile, NamesEveryToolAndStitchKind) {
    const std::string text = FileText(built());
    std::vector<std::string> names = ToolNames(GetParam().stitchTools);
    for (const std::string& name : ToolNames(GetParam().backStitchTools)) names.push_back(name);
    for (const std::string& name : ToolNames(kStitchKindToolBar)) names.push_back(name);
    // Only the total of 21 names from the three toolbars is pinned; the stitch-kind toolbar is the
    // same description for both languages.
    ASSERT_EQ(names.size(), 12u + 4u + 5u);
    EXPECT_EQ(Joined(Missing(text, names)), "");
}

TEST_P(ReadmeFile, NamesTheKeyChordsAndFiles) {
    const std::string text = FileText(built());
    // The chords, file suffixes, command-line forms and notices are written the same in both
    // languages, so each file is searched for them as given.
    EXPECT_EQ(
        Joined(Missing(text, {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+Z", "Ctrl+Y", "Alt+Backspace",
                              ".sth", ".bak", ".bak_", "--batch info", "--batch render", "--batch resave",
                              "-Ljpn", "-Leng", "./run.sh", "Threadhall/Crossloom LE", "CC BY 4.0"})),
        "");
}

// The name generator keeps the first 8 characters, "readme_e" or "readme_j", because googletest
// accepts only letters, digits and underscores in parameter names and the dot of ".txt" would be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Languages, ReadmeFile,
    testing::Values(ReadmeCase{"readme_e.txt", kMainMenuEnglish, kStitchToolsEnglish, kBackStitchToolsEnglish,
                               kChartViewPopupEnglish, kColourListPopupEnglish},
                    ReadmeCase{"readme_j.txt", kMainMenuJapanese, kStitchToolsJapanese,
                               kBackStitchToolsJapanese, kChartViewPopupJapanese, kColourListPopupJapanese}),
    [](const testing::TestParamInfo<ReadmeCase>& info) { return std::string(info.param.name).substr(0, 8); });

}  // namespace
