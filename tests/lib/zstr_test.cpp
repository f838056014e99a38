// The byte form of styled text: canonical append, kind at end, runs and text length.
#include "lib/zstr.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Bytes from a list of values, so that hexadecimal escapes never swallow the next character.
std::string B(std::initializer_list<int> values) {
    // Casting through uint8_t keeps values 128 to 255 as the same byte inside a char.
    std::string bytes;
    for (int v : values) bytes.push_back(char(uint8_t(v)));
    return bytes;
}

// Every kind change is ESC, new kind, old kind: below, ESC 253 32 opens a glyph run from plain
// text and ESC 32 253 closes it again.
constexpr int ESC = 0x1B;

struct AppendCase {
    const char* name;
    std::function<void(ZStr&)> build;
    std::string expected;
};

TEST(ZStrAppend, BuildsCanonicalByteForm) {
    const std::vector<AppendCase> cases = {
        {"letter, two glyphs, letter: one glyph run",
         [](ZStr& s) {
             // Consecutive glyphs of kind 253 share one run of two-byte codes, and the plain
             // letters around them stay bare because kind 32 needs no change.
             s.AppendChar(32, 'a');
             s.AppendChar(253, 0x2023);
             s.AppendChar(253, 0x2026);
             s.AppendChar(32, 'b');
         },
         B({'a', ESC, 253, 32, 0x20, 0x23, 0x20, 0x26, ESC, 32, 253, 'b'})},
        {"plain text stays plain",
         [](ZStr& s) {
             s.AppendText("Hello, ");
             s.AppendChar(32, 'w');
             s.AppendText("orld");
         },
         "Hello, world"},
        {"Symbol characters join",
         [](ZStr& s) {
             s.AppendChar(98, 'a');
             s.AppendChar(98, 'b');
         },
         B({ESC, 98, 32, 'a', 'b', ESC, 32, 98})},
        {"different kinds each get their own pair of changes",
         [](ZStr& s) {
             s.AppendChar(253, 0x2021);
             s.AppendChar(98, 0x61);
         },
         B({ESC, 253, 32, 0x20, 0x21, ESC, 32, 253, ESC, 98, 32, 0x61, ESC, 32, 98})},
        {"command run followed by text",
         [](ZStr& s) {
             s.AppendCommand("H017FA");
             s.AppendText("x");
         },
         B({ESC, 255, 32, 'H', '0', '1', '7', 'F', 'A', ESC, 32, 255, 'x'})},
        {"two command appends make one run",
         [](ZStr& s) {
             s.AppendCommand("H017");
             s.AppendCommand("FA");
         },
         B({ESC, 255, 32, 'H', '0', '1', '7', 'F', 'A', ESC, 32, 255})},
        {"a run of another kind does not rejoin an earlier one",
         [](ZStr& s) {
             s.AppendChar(98, 'a');
             s.AppendText("-");
             s.AppendChar(98, 'b');
         },
         B({ESC, 98, 32, 'a', ESC, 32, 98, '-', ESC, 98, 32, 'b', ESC, 32, 98})},
        {"Unicode units are two bytes high first", [](ZStr& s) { s.AppendUnicode(u"\u266A\u2605"); },
         B({ESC, 95, 32, 0x26, 0x6A, 0x26, 0x05, ESC, 32, 95})},
        {"four-byte kinds", [](ZStr& s) { s.AppendChar(64, 0x1F600); },
         B({ESC, 64, 32, 0x00, 0x01, 0xF6, 0x00, ESC, 32, 64})},
        {"ordinary text 0x1B becomes a control character",
         [](ZStr& s) {
             // An ordinary ESC cannot stand bare, so it moves into a one-byte run of kind 252
             // holding ESC plus 32.
             s.AppendText(B({'a', ESC, 'b'}));
         },
         B({'a', ESC, 252, 32, ESC + 32, ESC, 32, 252, 'b'})},
        {"UTF-16 unit 0x1Bxx moves to the code point kind", [](ZStr& s) { s.AppendChar(95, 0x1B05); },
         B({ESC, 64, 32, 0, 0, 0x1B, 0x05, ESC, 32, 64})},
        {"text of a two-byte kind drops a trailing half character",
         [](ZStr& s) {
             // Kind 95 is two bytes wide, so three bytes give one whole character and the trailing
             // 0x26 is dropped.
             s.AppendText(95, B({0x26, 0x6A, 0x26}));
         },
         B({ESC, 95, 32, 0x26, 0x6A, ESC, 32, 95})},
        {"empty text appends nothing", [](ZStr& s) { s.AppendText(253, ""); }, ""},
        {"whole styled strings join at the seam",
         [](ZStr& s) {
             // The first copy's closing change is taken back, so both codes end up in one run of
             // kind 253.
             ZStr glyph;
             glyph.AppendChar(253, 0x2030);
             s.Append(glyph);
             s.Append(glyph);
         },
         B({ESC, 253, 32, 0x20, 0x30, 0x20, 0x30, ESC, 32, 253})},
    };
    // Every canonical result closes its last run, so the kind at the end is back to 32 in each
    // row.
    for (const AppendCase& c : cases) {
        ZStr s;
        c.build(s);
        EXPECT_EQ(s.Bytes(), c.expected) << c.name;
        EXPECT_EQ(s.KindAtEnd(), 32) << c.name;
    }
}

// Append methods return true only when the value went in exactly as given.
TEST(ZStrAppend, ReportsWhatCouldNotBeStoredAsGiven) {
    ZStr s;
    EXPECT_TRUE(s.AppendChar(253, 0x2021));
    EXPECT_FALSE(s.AppendChar(32, 0x100));     // wider than one byte
    EXPECT_FALSE(s.AppendChar(253, 0x12345));  // wider than two bytes
    // Kinds must lie in 0 to 255, since a kind is written as one byte.
    EXPECT_FALSE(s.AppendChar(256, 'a'));
    EXPECT_FALSE(s.AppendChar(-1, 'a'));
    EXPECT_FALSE(s.AppendChar(98, ESC));  // no other form holds it: left out
    // None of the failed AppendChar calls above left anything behind: only the first glyph is in
    // the bytes.
    EXPECT_EQ(s.Bytes(), B({ESC, 253, 32, 0x20, 0x21, ESC, 32, 253}));
    EXPECT_FALSE(s.AppendText(95, B({0x26})));
    // False here even though the table above shows an ordinary ESC being kept, as a kind 252 run:
    // false means not stored as given.
    EXPECT_FALSE(s.AppendText(B({ESC})));
    EXPECT_TRUE(s.AppendText("ok"));
}

TEST(ZStrAppend, SelfAppendDoublesTheText) {
    ZStr s;
    s.AppendText("a");
    s.AppendChar(98, 'b');
    // The result repeats the original bytes exactly, so Append reads its source as it was before
    // it grew; the copy starts with plain text, so nothing joins at the seam.
    s.Append(s);
    EXPECT_EQ(s.Bytes(), B({'a', ESC, 98, 32, 'b', ESC, 32, 98, 'a', ESC, 98, 32, 'b', ESC, 32, 98}));
}

// Stored strings need not be canonical: appending must read them as a reader does.
struct StoredCase {
    const char* name;
    std::string stored;
    // The kind a reader finds open after the stored bytes: 95 when a Unicode run was never closed,
    // otherwise 32.
    int kindAtEnd;
    int appendKind;
    uint32_t appendCode;
    std::string expected;
};

// Stored bytes are kept as they are, but an append may drop a trailing truncated change or cut-off
// character. It reopens a closing change only when that change names the kind of the run it ends
// and the appended kind is the same.
TEST(ZStrAppend, ContinuesStoredBytes) {
    const std::vector<StoredCase> cases = {
        {"empty", "", 32, 32, 'a', "a"},
        {"open Unicode run joins", B({ESC, 95, 32, 0, 'A'}), 95, 95, 'B',
         B({ESC, 95, 32, 0, 'A', 0, 'B', ESC, 32, 95})},
        {"open Unicode run is closed before text", B({ESC, 95, 32, 0, 'A'}), 95, 32, 'x',
         B({ESC, 95, 32, 0, 'A', ESC, 32, 95, 'x'})},
        {"codes that look like a closing change are codes", B({ESC, 95, 32, 0x00, ESC, 32, 95}), 95, 95, 'A',
         B({ESC, 95, 32, 0x00, ESC, 32, 95, 0, 'A', ESC, 32, 95})},
        {"truncated change at the end is dropped", B({'a', 'b', ESC, 95}), 32, 32, 'c', "abc"},
        {"cut-off character at the end is dropped", B({ESC, 95, 32, 0x00}), 95, 95, 'A',
         B({ESC, 95, 32, 0, 'A', ESC, 32, 95})},
        {"stored closing change is reopened", B({ESC, 98, 32, 'a', ESC, 32, 98}), 32, 98, 'b',
         B({ESC, 98, 32, 'a', 'b', ESC, 32, 98})},
        {"a closing change naming another kind is not reopened",
         B({ESC, 35, 32, 0xDF, 0xDC, 0x20, 0x26, ESC, 32, 253}), 32, 253, 0x2021,
         B({ESC, 35, 32, 0xDF, 0xDC, 0x20, 0x26, ESC, 32, 253, ESC, 253, 32, 0x20, 0x21, ESC, 32, 253})},
    };
    for (const StoredCase& c : cases) {
        ZStr s(c.stored);
        EXPECT_EQ(s.Bytes(), c.stored) << c.name;  // stored bytes are kept as they are
        EXPECT_EQ(s.KindAtEnd(), c.kindAtEnd) << c.name;
        s.AppendChar(c.appendKind, c.appendCode);
        EXPECT_EQ(s.Bytes(), c.expected) << c.name;
    }
}

// IsPlain holds only when the bytes contain no kind change; PlainText leaves out command runs, so
// the styled string reads as "Title".
TEST(ZStr, PlainTextHasNoKindChange) {
    const ZStr plain("Aida 14 count, DMC 310");
    EXPECT_TRUE(plain.IsPlain());
    EXPECT_EQ(plain.Bytes().find(char(ESC)), std::string::npos);
    EXPECT_EQ(plain.PlainText(), "Aida 14 count, DMC 310");
    ZStr styled;
    styled.AppendCommand("b+");
    styled.AppendText("Title");
    styled.AppendCommand("b-u-");
    EXPECT_FALSE(styled.IsPlain());
    EXPECT_EQ(styled.PlainText(), "Title");
}

// A built string and the same stored bytes compare equal; Clear also returns the kind at the end
// to 32.
TEST(ZStr, EqualityComparesBytes) {
    ZStr a;
    a.AppendChar(253, 0x2021);
    const ZStr b(B({ESC, 253, 32, 0x20, 0x21, ESC, 32, 253}));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, ZStr("x"));
    ZStr c = a;
    c.Clear();
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.KindAtEnd(), 32);
}

struct RunsCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, std::string>> runs;
};

// Runs steps through a run code by code at the kind's width, so an ESC inside a code is data.
// Empty runs, a cut-off last character and a truncated change yield nothing.
TEST(ZStrRuns, SplitsByKind) {
    const std::vector<RunsCase> cases = {
        {"empty", "", {}},
        {"plain", "abc", {{32, "abc"}}},
        {"mixed",
         B({'a', ESC, 253, 32, 0x20, 0x21, ESC, 32, 253, 'b'}),
         {{32, "a"}, {253, B({0x20, 0x21})}, {32, "b"}}},
        {"empty runs skipped", B({ESC, 95, 32, ESC, 32, 95, 'x'}), {{32, "x"}}},
        {"0x1B inside a two-byte code",
         B({ESC, 95, 32, 0x00, ESC, 0x20, 0x5F}),
         {{95, B({0x00, ESC, 0x20, 0x5F})}}},
        {"cut-off character left out", B({ESC, 64, 32, 0, 1, 0xF6, 0, 0, 1}), {{64, B({0, 1, 0xF6, 0})}}},
        {"truncated change ignored", B({'a', ESC, 98}), {{32, "a"}}},
        {"kind byte may be anything", B({ESC, ESC, 32, 'a', 'b'}), {{ESC, "ab"}}},
    };
    for (const RunsCase& c : cases) {
        const ZStr s(c.bytes);
        const std::vector<ZStrRun> runs = s.Runs();
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].kind, c.runs[i].first) << c.name << " run " << i;
            EXPECT_EQ(std::string(runs[i].bytes), c.runs[i].second) << c.name << " run " << i;
            // offset is where the run's bytes start inside the source string, so slicing the
            // source there must give the same text.
            EXPECT_EQ(c.bytes.substr(runs[i].offset, runs[i].bytes.size()), c.runs[i].second) << c.name;
        }
    }
}

// Code(i) joins one code's bytes high byte first: 0x20 0x21 gives 0x2021, and 0x00 0x01 0xF6 0x00
// gives 0x1F600.
TEST(ZStrRuns, CodesAreReadHighByteFirst) {
    ZStr s;
    s.AppendChar(253, 0x2021);
    s.AppendChar(253, 0x207B);
    s.AppendChar(64, 0x1F600);
    const std::vector<ZStrRun> runs = s.Runs();
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].CodeCount(), 2u);
    EXPECT_EQ(runs[0].Code(0), 0x2021u);
    EXPECT_EQ(runs[0].Code(1), 0x207Bu);
    EXPECT_EQ(runs[0].Code(2), 0u);  // past the end
    ASSERT_EQ(runs[1].CodeCount(), 1u);
    EXPECT_EQ(runs[1].Code(0), 0x1F600u);
}

// Width in bytes of one code of each kind: 1 for kinds such as plain text 32, Symbol 98 and
// commands 255, 2 for Unicode 95 and glyphs 253, 4 for kinds such as 64.
TEST(ZStr, KindWidthsFollowTheTable) {
    const std::vector<std::pair<std::vector<int>, int>> table = {
        {{0, 31, 32, 54, 98, 113, 240, 242, 246, 251, 252, 254, 255}, 1},
        {{33, 34, 36, 46, 48, 50, 52, 53, 55, 57, 59, 61, 65, 95, 97, 99, 108, 110, 111, 247, 250, 253}, 2},
        {{35, 47, 49, 51, 56, 58, 60, 62, 63, 64, 109, 112, 241, 248, 249}, 4},
    };
    for (const auto& [kinds, width] : table) {
        for (int kind : kinds) EXPECT_EQ(ZStrKindWidth(kind), width) << "kind " << kind;
    }
}

struct LengthCase {
    const char* name;
    std::string bytes;
    int codePage;
    size_t length;
};

TEST(ZStr, TextLengthCountsCharactersButNotCommands) {
    ZStr label;
    // The label holds one visible letter between two command runs, so its text length is 1.
    label.AppendCommand("H017FA");
    label.AppendText("A");
    label.AppendCommand("0H012FA");
    ZStr glyphs;
    glyphs.AppendText("ab");
    glyphs.AppendChar(253, 0x2021);
    glyphs.AppendChar(253, 0x2022);
    // In code page 932, 0x82 0xA0 is one character, so five bytes read as three. In 1252 each byte
    // counts, and in 932 half-width katakana and a lone lead byte at the end count one each.
    const std::vector<LengthCase> cases = {
        {"empty", "", 932, 0},
        {"plain", "abc", 1252, 3},
        {"double-byte code page 932", B({0x82, 0xA0, 0x82, 0xA2, 'x'}), 932, 3},
        {"same bytes in code page 1252", B({0x82, 0xA0, 0x82, 0xA2, 'x'}), 1252, 5},
        {"half-width katakana is one byte", B({0xB1, 0xB2}), 932, 2},
        {"lone lead byte at the end", B({'a', 0x82}), 932, 2},
        {"commands do not count", label.Bytes(), 1252, 1},
        {"glyphs count one each", glyphs.Bytes(), 1252, 4},
    };
    for (const LengthCase& c : cases) EXPECT_EQ(ZStr(c.bytes).TextLength(c.codePage), c.length) << c.name;
}

// The checks mark the edges for 932: 0x81, 0x9F, 0xE0 and 0xFC lead a pair, while 0xA0, 0xDF and
// 0xFD do not; 949 takes 0xFE, and 1252 has no lead bytes.
TEST(ZStr, LeadBytesOfDoubleByteCodePages) {
    EXPECT_TRUE(IsCodePageLeadByte(932, 0x81));
    EXPECT_TRUE(IsCodePageLeadByte(932, 0x9F));
    EXPECT_FALSE(IsCodePageLeadByte(932, 0xA0));
    EXPECT_FALSE(IsCodePageLeadByte(932, 0xDF));  // half-width katakana
    EXPECT_TRUE(IsCodePageLeadByte(932, 0xE0));
    EXPECT_TRUE(IsCodePageLeadByte(932, 0xFC));
    EXPECT_FALSE(IsCodePageLeadByte(932, 0xFD));
    EXPECT_TRUE(IsCodePageLeadByte(949, 0xFE));
    EXPECT_FALSE(IsCodePageLeadByte(1252, 0x82));
}

}  // namespace
