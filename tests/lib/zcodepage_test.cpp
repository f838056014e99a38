// The code-page boundary (iconv) and the Unicode side of styled text.
#include "lib/zcodepage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lib/zstr.h"
#include "lib/zstrunicode.h"

namespace {

// Builds a byte string from values 0..255, so test data can hold high bytes and zero bytes without
// escapes in string literals.
std::string B(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(char(uint8_t(v)));
    return bytes;
}

// In styled text ESC starts a kind change: ESC is followed by the new kind and then by the kind
// being left, as the expected bytes below show.
constexpr int ESC = 0x1B;

// One decoding case, where replaced is the number of U+FFFD characters the decoder had to insert.
struct DecodeCase {
    const char* name;
    std::string bytes;
    int codePage;
    std::u16string text;
    size_t replaced;
};

TEST(CodePage, DecodesToUnicode) {
    // A lead byte with a bad trail byte replaces only the lead byte, and the trail byte is read
    // again on its own as the space. Bytes that begin nothing are replaced one each. An unknown
    // code page keeps ASCII and replaces the rest.
    const std::vector<DecodeCase> cases = {
        {"ASCII", "Aida 14", 932, u"Aida 14", 0},
        {"932: 0x5C is the backslash, 0x7E the tilde", "\\~", 932, u"\\~", 0},
        {"932: full-width backslash and tilde", B({0x81, 0x5F, 0x81, 0x60}), 932, u"\uFF3C\uFF5E", 0},
        {"932: full-width yen", B({0x81, 0x8F}), 932, u"\uFFE5", 0},
        {"932: hiragana and kanji", B({0x82, 0xA0, 0x8A, 0xBF}), 932, u"\u3042\u6F22", 0},
        {"932: half-width katakana", B({0xB1, 0xDF}), 932, u"\uFF71\uFF9F", 0},
        {"932: lone lead byte at the end", B({'a', 0x82}), 932, u"a\uFFFD", 1},
        {"932: lead byte with a bad trail byte", B({0x81, 0x20, 'b'}), 932, u"\uFFFD b", 1},
        {"932: bytes that start nothing", B({0x80, 0xA0, 0xFD, 'c'}), 932, u"\uFFFD\uFFFD\uFFFDc", 3},
        {"1252: euro and accents", B({0x80, 0xE9, 0xFF}), 1252, u"\u20AC\u00E9\u00FF", 0},
        {"1252: undefined bytes", B({0x81, 'x', 0x8D}), 1252, u"\uFFFDx\uFFFD", 2},
        {"949: Hangul", B({0xC7, 0xD1}), 949, u"\uD55C", 0},
        {"unknown code page keeps ASCII only", B({'o', 'k', 0xE9}), 12345, u"ok\uFFFD", 1},
    };
    for (const DecodeCase& c : cases) {
        // replaced starts at 99, so a function that leaves it unset fails even where 0 is
        // expected.
        size_t replaced = 99;
        EXPECT_EQ(CodePageToUtf16(c.bytes, c.codePage, &replaced), c.text) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
    }
}

struct EncodeCase {
    const char* name;
    std::u16string text;
    int codePage;
    std::string bytes;
    size_t replaced;
};

TEST(CodePage, EncodesFromUnicodeExactlyOrWithQuestionMarks) {
    // A character that the page can show only by approximation counts as replaced and becomes '?'.
    // A surrogate pair gives a single '?', and each lone surrogate gives one.
    const std::vector<EncodeCase> cases = {
        {"ASCII", u"DMC 310", 1252, "DMC 310", 0},
        {"932: backslash and tilde", u"\\~", 932, "\\~", 0},
        {"932: hiragana, kanji, half-width katakana", u"\u3042\u6F22\uFF71", 932,
         B({0x82, 0xA0, 0x8A, 0xBF, 0xB1}), 0},
        {"932: yen sign only approximated by 0x5C", u"\u00A5", 932, "?", 1},
        {"932: overline only approximated by 0x7E", u"a\u203Eb", 932, "a?b", 1},
        {"932: full-width yen and tilde", u"\uFFE5\uFF5E", 932, B({0x81, 0x8F, 0x81, 0x60}), 0},
        {"1252: accents and euro", u"\u00E9\u20AC", 1252, B({0xE9, 0x80}), 0},
        {"1252: emoji is one question mark", u"a\U0001F600b", 1252, "a?b", 1},
        {"1252: kanji", u"\u6F22", 1252, "?", 1},
        {"lone surrogates", u"\xD800x\xDC00", 932, "?x?", 2},
        {"high surrogate at the end", u"x\xD83D", 1252, "x?", 1},
        {"unknown code page", u"ok\u00E9", 12345, "ok?", 1},
    };
    for (const EncodeCase& c : cases) {
        size_t replaced = 99;
        EXPECT_EQ(Utf16ToCodePage(c.text, c.codePage, &replaced), c.bytes) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
    }
}

TEST(CodePage, Utf8FormsMatchUtf16Forms) {
    EXPECT_EQ(CodePageToUtf8(B({0x82, 0xA0, 'a'}), 932),
              "\xE3\x81\x82"
              "a");
    EXPECT_EQ(Utf8ToCodePage("\xE3\x81\x82"
                             "a",
                             932),
              B({0x82, 0xA0, 'a'}));
    size_t replaced = 0;
    // The four-byte UTF-8 emoji is one character and so gives one '?' and a count of 1.
    EXPECT_EQ(Utf8ToCodePage("\xF0\x9F\x98\x80", 1252, &replaced), "?");
    EXPECT_EQ(replaced, 1u);
}

TEST(CodePage, EncodeCodePointRefusesApproximations) {
    // out starts non-empty to prove that EncodeCodePoint appends rather than overwrites.
    std::string out = "x";
    EXPECT_TRUE(EncodeCodePoint(U'\u3042', 932, out));
    EXPECT_EQ(out, B({'x', 0x82, 0xA0}));
    // EncodeCodePoint returns true only for an exact encoding. Approximations, surrogates, values
    // beyond U+10FFFF and unknown pages are refused.
    EXPECT_FALSE(EncodeCodePoint(U'\u00A5', 932, out));
    EXPECT_FALSE(EncodeCodePoint(0xD800, 932, out));
    EXPECT_FALSE(EncodeCodePoint(0x110000, 932, out));
    EXPECT_FALSE(EncodeCodePoint(U'\u00E9', 4711, out));
    EXPECT_EQ(out, B({'x', 0x82, 0xA0}));  // untouched by refusals
}

TEST(CodePage, IconvNames) {
    EXPECT_STREQ(IconvCodePageName(932), "CP932");
    EXPECT_STREQ(IconvCodePageName(1252), "CP1252");
    // 65001 has no iconv name here, so the lookup gives nullptr rather than a string.
    EXPECT_EQ(IconvCodePageName(65001), nullptr);
    // Every listed page must be known and must encode plain 'A'.
    for (int page : {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        EXPECT_TRUE(IsKnownCodePage(page)) << page;
        std::string out;
        EXPECT_TRUE(EncodeCodePoint(U'A', page, out)) << page;
    }
}

TEST(CodePage, Utf8MalformedSequencesBecomeReplacements) {
    // Each byte of a malformed sequence becomes its own U+FFFD: the overlong pair gives two, and
    // the cut-off three-byte sequence gives two.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"a\xC0\x80"
         "b",
         u"a\uFFFD\uFFFDb"},                                // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xE3\x81", u"\uFFFD\uFFFD"},                      // cut off
        {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& [utf8, utf16] : cases) EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
    size_t replaced = 0;
    // A lone low surrogate becomes the UTF-8 replacement character and is counted once.
    EXPECT_EQ(Utf16ToUtf8(u"a\xDC00", &replaced), "a\xEF\xBF\xBD");
    EXPECT_EQ(replaced, 1u);
}

// Unicode characters become kinds and codes by block.
struct BlockCase {
    const char* name;
    char32_t codePoint;
    int preferredKind;
    int kind;
    std::string bytes;
};

TEST(ZStrUnicode, CharactersTakeTheKindOfTheirBlock) {
    // preferredKind 0 means no preference. A preference is taken only between the Latin and
    // Vietnamese kinds, and ASCII stays in kind 32. Control characters are stored in kind 252 as
    // their code plus 32, so line feed gives 10 + 32 = 42.
    const std::vector<BlockCase> cases = {
        {"ASCII letter", U'A', 0, 32, "A"},
        {"line feed", U'\n', 0, 252, B({42})},
        {"carriage return", U'\r', 0, 252, B({45})},
        {"tab", U'\t', 0, 252, B({9 + 32})},
        {"escape", 0x1B, 0, 252, B({0x1B + 32})},
        {"Latin-1 letter", U'\u00E9', 0, 33, B({0x00, 0xE9})},
        {"Latin Extended-A", U'\u0141', 0, 33, B({0x01, 0x41})},
        {"combining acute", U'\u0301', 0, 250, B({0x03, 0x01})},
        {"Greek", U'\u03B1', 0, 36, B({0x03, 0xB1})},
        {"Cyrillic", U'\u0416', 0, 39, B({0x04, 0x16})},
        {"Hebrew", U'\u05D0', 0, 46, B({0x05, 0xD0})},
        {"Arabic", U'\u0628', 0, 48, B({0x06, 0x28})},
        {"Syriac", U'\u0710', 0, 66, B({0x07, 0x10})},
        {"Devanagari", U'\u0915', 0, 68, B({0x09, 0x15})},
        {"Thai", U'\u0E01', 0, 52, B({0x0E, 0x01})},
        {"Khmer", U'\u1780', 0, 90, B({0x17, 0x80})},
        {"Tai Le", U'\u1950', 0, 93, B({0x19, 0x50})},
        {"Vietnamese", U'\u1EA1', 0, 34, B({0x1E, 0xA1})},
        {"general punctuation", U'\u203B', 0, 95, B({0x20, 0x3B})},
        {"music sign", U'\u266A', 0, 95, B({0x26, 0x6A})},
        {"hiragana through 932", U'\u3042', 0, 53, B({0x82, 0xA0})},
        {"kanji through 932", U'\u6F22', 0, 53, B({0x8A, 0xBF})},
        {"simplified ideograph through 936", U'\u4EEC', 0, 59, B({0xC3, 0xC7})},
        {"bopomofo through 950", U'\u3105', 0, 61, B({0xA3, 0x74})},
        {"Hangul through 949", U'\uD55C', 0, 57, B({0xC7, 0xD1})},
        {"half-width katakana", U'\uFF71', 0, 54, B({0xB1})},
        {"ideograph no code page holds", U'\u3402', 0, 95, B({0x34, 0x02})},
        {"emoji", U'\U0001F600', 0, 64, B({0x00, 0x01, 0xF6, 0x00})},
        {"unit that would read as a kind change", U'\u1B05', 0, 64, B({0x00, 0x00, 0x1B, 0x05})},
        {"C1 control", U'\u0085', 0, 95, B({0x00, 0x85})},
        {"lone surrogate", 0xD800, 0, 95, B({0xFF, 0xFD})},
        {"preferred Latin kind for Vietnamese", U'\u1EA1', 33, 33, B({0x1E, 0xA1})},
        {"preferred Vietnamese kind for Latin", U'\u01A1', 34, 34, B({0x01, 0xA1})},
        {"preferred kind of another script is not taken", U'\u0416', 33, 39, B({0x04, 0x16})},
        {"ASCII stays ordinary text", U'a', 33, 32, "a"},
    };
    for (const BlockCase& c : cases) {
        const ZStrUnicodeChar ch = ZStrCharForUnicode(c.codePoint, c.preferredKind);
        EXPECT_EQ(ch.kind, c.kind) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(ch.bytes), size_t(ch.size)), c.bytes) << c.name;
        // A character's byte count must equal the fixed width of its kind: one for kinds 32, 252
        // and 54, four for kind 64, two for the others listed.
        EXPECT_EQ(ch.size, ZStrKindWidth(ch.kind)) << c.name;
    }
}

TEST(ZStrUnicode, TextBecomesCanonicalStyledText) {
    EXPECT_EQ(ZStrFromUtf8("Aida 14").Bytes(), "Aida 14");
    // The é becomes a run of kind 33, entered with ESC 33 32 and left with ESC 32 33, back to
    // ordinary text.
    EXPECT_EQ(ZStrFromUtf8("caf\xC3\xA9!").Bytes(),
              B({'c', 'a', 'f', ESC, 33, 32, 0x00, 0xE9, ESC, 32, 33, '!'}));
    // Japanese text: kana and kanji join one run of code page 932 codes.
    EXPECT_EQ(ZStrFromUtf16(u"\u3042\u6F22").Bytes(), B({ESC, 53, 32, 0x82, 0xA0, 0x8A, 0xBF, ESC, 32, 53}));
    // The newline becomes a one-character run of kind 252 holding 42.
    EXPECT_EQ(ZStrFromUtf16(u"a\nb").Bytes(), B({'a', ESC, 252, 32, 42, ESC, 32, 252, 'b'}));
}

TEST(ZStrUnicode, MixedTextSurvivesTheRoundTrip) {
    const std::u16string samples[] = {
        u"Cross stitch: DMC 310 \\ ~ \u00E9\u00E8",
        u"\u523A\u7E4D\u306E\u56F3\u6848 \uFF71\uFF72 \uFF5E\uFF3C \u301C",  // incl. wave dash
        u"\uD55C\uAD6D\uC5B4 \u4EEC \u4E1F \u3105 \u3402",
        u"\u03B1\u03B2 \u0416 \u05D0 \u0628 \u0915 \u0E01 \u1EA1 \u0301",
        u"\u266A\u2605 \U0001F600 \u1B05 \u0085 tab\tline\r\n",
    };
    // Every sample must come back unchanged in UTF-16 and UTF-8, whichever system code page is
    // passed.
    for (const std::u16string& text : samples) {
        const ZStr styled = ZStrFromUtf16(text);
        EXPECT_EQ(ZStrToUtf16(styled, 932), text);
        EXPECT_EQ(ZStrToUtf16(styled, 1252), text);  // nothing depends on the system code page
        EXPECT_EQ(ZStrToUtf8(styled, 1252), Utf16ToUtf8(text));
    }
}

TEST(ZStrUnicode, OrdinaryTextIsReadInTheSystemCodePage) {
    const ZStr stored(B({0x82, 0xA0, '\\'}));
    // Kind 32 bytes have no coding of their own and are decoded with the page passed in, so the
    // same bytes read differently under 932 and 1252.
    EXPECT_EQ(ZStrToUtf16(stored, 932), u"\u3042\\");
    EXPECT_EQ(ZStrToUtf16(stored, 1252), u"\u201A\u00A0\\");
    EXPECT_EQ(ZStrToUtf16(ZStr(B({'a', 0x82})), 932), u"a\uFFFD");  // lone lead byte
}

TEST(ZStrUnicode, CommandsAndGlyphsAreNotText) {
    ZStr label;
    label.AppendCommand("C02");
    label.AppendChar(kZStrKindGlyph, 0x2070);
    label.AppendCommand("0");
    label.AppendText(" OK");
    // The command and the glyph drop out, and only the ordinary text remains.
    EXPECT_EQ(ZStrToUtf16(label, 1252), u" OK");

    ZStr symbols;
    for (int code : {0x61, 0x57, 0xA5, 0xE0, 0x80}) symbols.AppendChar(kZStrKindSymbol, uint32_t(code));
    // Symbol codes map through a fixed table; code 0x80 has no entry and becomes U+FFFD.
    EXPECT_EQ(ZStrToUtf16(symbols, 1252), u"\u03B1\u03A9\u221E\u25CA\uFFFD");
}

TEST(ZStrUnicode, BrokenCodesBecomeReplacements) {
    // A bad pair in a code-page kind gives one replacement and decoding continues after it. A kind
    // with no text meaning, such as 240, yields nothing.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {B({ESC, 53, 32, 'A', 'B', 0x82, 0xA0}), u"\uFFFD\u3042"},  // not a double-byte code
        {B({ESC, 95, 32, 0xDC, 0x00, 0xD8, 0x3D, 0xDE, 0x00}), u"\uFFFD\U0001F600"},
        {B({ESC, 64, 32, 0x00, 0x11, 0x00, 0x00}), u"\uFFFD"},  // beyond U+10FFFF
        {B({ESC, 252, 32, 42, 200}), u"\n\uFFFD"},
        {B({ESC, 240, 32, 'x', 'y'}), u""},  // a kind without text meaning
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ZStrToUtf16(ZStr(bytes), 1252), text);
}

TEST(ZStrUnicode, KindCodings) {
    // ZStrKindCodingOf tells how a kind's bytes are read: system text, a fixed code page, UTF-16,
    // UTF-32, the symbol table, glyph, command, or other.
    EXPECT_EQ(ZStrKindCodingOf(32).form, ZStrCodeForm::kSystemText);
    EXPECT_EQ(ZStrKindCodingOf(53).codePage, 932);
    EXPECT_EQ(ZStrKindCodingOf(54).codePage, 932);
    EXPECT_EQ(ZStrKindCodingOf(57).codePage, 949);
    EXPECT_EQ(ZStrKindCodingOf(59).codePage, 936);
    EXPECT_EQ(ZStrKindCodingOf(61).codePage, 950);
    EXPECT_EQ(ZStrKindCodingOf(95).form, ZStrCodeForm::kUtf16);
    EXPECT_EQ(ZStrKindCodingOf(64).form, ZStrCodeForm::kUtf32);
    EXPECT_EQ(ZStrKindCodingOf(98).form, ZStrCodeForm::kSymbol);
    EXPECT_EQ(ZStrKindCodingOf(253).form, ZStrCodeForm::kGlyph);
    EXPECT_EQ(ZStrKindCodingOf(255).form, ZStrCodeForm::kCommand);
    EXPECT_EQ(ZStrKindCodingOf(254).form, ZStrCodeForm::kOther);
}

}  // namespace
