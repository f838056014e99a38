#include "lib/zstrunicode.h"

#include <algorithm>
#include <iterator>

#include "lib/zcodepage.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Kind of a code point whose UTF-16 unit would begin with the kind-change byte, and of every
// code point beyond the 16-bit range: the code point itself in four bytes.
constexpr int kCodePointKind = 64;

// Unicode blocks and the kinds their characters take. A row lists up to three kinds to try in
// order; a kind of a code page takes the character only when that code page holds it exactly.
// Characters no row names, and characters no listed kind can take, become kind 95 (UTF-16).
//
//   Block(s)                                        Kind(s)              Codes
//   U+00A0 .. U+02FF Latin-1, Latin Ext-A/B, IPA    33 Latin             UTF-16
//   U+0300 .. U+036F combining diacritics           250 combining        UTF-16
//   U+0370 .. U+03FF Greek and Coptic               36 Greek             UTF-16
//   U+0400 .. U+052F Cyrillic (+ Supplement)        39 Cyrillic          UTF-16
//   U+0530 .. U+058F Armenian                       40 Armenian          UTF-16
//   U+0590 .. U+05FF Hebrew                         46 Hebrew            UTF-16
//   U+0600 .. U+06FF Arabic (+ Supplement, Ext)     48 Arabic            UTF-16
//   U+0700 .. U+074F Syriac (+ Supplement)          66                   UTF-16
//   U+0780 .. U+07BF Thaana                         67                   UTF-16
//   U+0900 .. U+097F Devanagari                     68                   UTF-16
//   U+0980 .. U+09FF Bengali                        69                   UTF-16
//   U+0A00 .. U+0A7F Gurmukhi                       70                   UTF-16
//   U+0A80 .. U+0AFF Gujarati                       71                   UTF-16
//   U+0B00 .. U+0B7F Oriya                          72                   UTF-16
//   U+0B80 .. U+0BFF Tamil                          73                   UTF-16
//   U+0C00 .. U+0C7F Telugu                         74                   UTF-16
//   U+0C80 .. U+0CFF Kannada                        75                   UTF-16
//   U+0D00 .. U+0D7F Malayalam                      76                   UTF-16
//   U+0D80 .. U+0DFF Sinhala                        77                   UTF-16
//   U+0E00 .. U+0E7F Thai                           52 Thai              UTF-16
//   U+0E80 .. U+0EFF Lao                            78                   UTF-16
//   U+0F00 .. U+0FFF Tibetan                        79                   UTF-16
//   U+1000 .. U+109F Myanmar                        80                   UTF-16
//   U+10A0 .. U+10FF Georgian                       41 Georgian          UTF-16
//   U+1100 .. U+11FF Hangul Jamo                    55 Hangul (Unicode)  UTF-16
//   U+1200 .. U+139F Ethiopic (+ Supplement)        81                   UTF-16
//   U+13A0 .. U+13FF Cherokee                       82                   UTF-16
//   U+1400 .. U+167F Canadian Syllabics (+ Ext)     83                   UTF-16
//   U+1680 .. U+169F Ogham                          84                   UTF-16
//   U+16A0 .. U+16FF Runic                          85                   UTF-16
//   U+1700 .. U+171F Tagalog                        86                   UTF-16
//   U+1720 .. U+173F Hanunoo                        87                   UTF-16
//   U+1740 .. U+175F Buhid                          88                   UTF-16
//   U+1760 .. U+177F Tagbanwa                       89                   UTF-16
//   U+1780 .. U+17FF Khmer                          90                   UTF-16
//   U+1800 .. U+18AF Mongolian                      91                   UTF-16
//   U+1900 .. U+194F Limbu                          92                   UTF-16
//   U+1950 .. U+197F Tai Le                         93                   UTF-16
//   U+1AB0, U+1DC0, U+FE20 combining blocks         250 combining        UTF-16
//   U+1E00 .. U+1EFF Latin Extended Additional      34 Vietnamese        UTF-16
//   U+1F00 .. U+1FFF Greek Extended                 37 Greek             UTF-16
//   U+2000 .. U+2BFF punctuation, symbols, arrows   95 Unicode           UTF-16
//   U+3000 .. U+30FF CJK punctuation, kana          53, 59, 61           code page 932, 936, 950
//   U+3100 .. U+312F Bopomofo                       61, 59               code page 950, 936
//   U+3130 .. U+318F Hangul Compatibility Jamo      57 Hangul            code page 949
//   U+31F0 .. U+31FF Katakana Phonetic Ext          53                   code page 932
//   U+3400 .. U+4DBF, U+4E00 .. U+9FFF, U+F900 .. U+FAFF  ideographs
//                                                   53, 59, 61           code page 932, 936, 950
//   U+AC00 .. U+D7AF Hangul Syllables               57 Hangul            code page 949
//   U+FB50 .. U+FDFF, U+FE70 .. U+FEFE Arabic forms 48 Arabic            UTF-16
//   U+FF01 .. U+FF60, U+FFE0 .. U+FFE6 full-width   53, 59, 61           code page 932, 936, 950
//   U+FF61 .. U+FF9F half-width katakana            54 half-width kana   code page 932 (1 byte)
//   beyond U+FFFF                                   64                   code point (4 bytes)
struct BlockRow {
    char32_t first;
    char32_t last;
    uint8_t kinds[3];
};

constexpr BlockRow kBlocks[] = {
    {0x00A0, 0x02FF, {33}},         {0x0300, 0x036F, {250}},        {0x0370, 0x03FF, {36}},
    {0x0400, 0x052F, {39}},         {0x0530, 0x058F, {40}},         {0x0590, 0x05FF, {46}},
    {0x0600, 0x06FF, {48}},         {0x0700, 0x074F, {66}},         {0x0750, 0x077F, {48}},
    {0x0780, 0x07BF, {67}},         {0x0860, 0x086F, {66}},         {0x0870, 0x08FF, {48}},
    {0x0900, 0x097F, {68}},         {0x0980, 0x09FF, {69}},         {0x0A00, 0x0A7F, {70}},
    {0x0A80, 0x0AFF, {71}},         {0x0B00, 0x0B7F, {72}},         {0x0B80, 0x0BFF, {73}},
    {0x0C00, 0x0C7F, {74}},         {0x0C80, 0x0CFF, {75}},         {0x0D00, 0x0D7F, {76}},
    {0x0D80, 0x0DFF, {77}},         {0x0E00, 0x0E7F, {52}},         {0x0E80, 0x0EFF, {78}},
    {0x0F00, 0x0FFF, {79}},         {0x1000, 0x109F, {80}},         {0x10A0, 0x10FF, {41}},
    {0x1100, 0x11FF, {55}},         {0x1200, 0x139F, {81}},         {0x13A0, 0x13FF, {82}},
    {0x1400, 0x167F, {83}},         {0x1680, 0x169F, {84}},         {0x16A0, 0x16FF, {85}},
    {0x1700, 0x171F, {86}},         {0x1720, 0x173F, {87}},         {0x1740, 0x175F, {88}},
    {0x1760, 0x177F, {89}},         {0x1780, 0x17FF, {90}},         {0x1800, 0x18AF, {91}},
    {0x18B0, 0x18FF, {83}},         {0x1900, 0x194F, {92}},         {0x1950, 0x197F, {93}},
    {0x1AB0, 0x1AFF, {250}},        {0x1DC0, 0x1DFF, {250}},        {0x1E00, 0x1EFF, {34}},
    {0x1F00, 0x1FFF, {37}},         {0x2000, 0x2BFF, {95}},         {0x3000, 0x30FF, {53, 59, 61}},
    {0x3100, 0x312F, {61, 59}},     {0x3130, 0x318F, {57}},         {0x31F0, 0x31FF, {53}},
    {0x3400, 0x4DBF, {53, 59, 61}}, {0x4E00, 0x9FFF, {53, 59, 61}}, {0xAC00, 0xD7AF, {57}},
    {0xF900, 0xFAFF, {53, 59, 61}}, {0xFB50, 0xFDFF, {48}},         {0xFE20, 0xFE2F, {250}},
    {0xFE70, 0xFEFE, {48}},         {0xFF01, 0xFF60, {53, 59, 61}}, {0xFF61, 0xFF9F, {54}},
    {0xFFE0, 0xFFE6, {53, 59, 61}},
};

const BlockRow* FindBlock(char32_t c) {
    const auto it = std::upper_bound(std::begin(kBlocks), std::end(kBlocks), c,
                                     [](char32_t value, const BlockRow& row) { return value < row.first; });
    if (it == std::begin(kBlocks)) return nullptr;
    const BlockRow* row = std::prev(it);
    return c <= row->last ? row : nullptr;
}

// Kinds that name one script in more than one block, so that a preferred kind of the same
// family may stand in for the block's own kind.
int Family(int kind) {
    switch (kind) {
        case 33:
        case 34:
            return 33;  // Latin, Vietnamese
        case 36:
        case 37:
            return 36;  // Greek
        default:
            return kind;
    }
}

// Puts the character into `out` as a character of `kind`; false when the kind cannot hold it.
bool EncodeAsKind(char32_t c, int kind, ZStrUnicodeChar& out) {
    const ZStrKindCoding coding = ZStrKindCodingOf(kind);
    const int width = ZStrKindWidth(kind);
    uint32_t code = 0;
    switch (coding.form) {
        case ZStrCodeForm::kUtf16:
        case ZStrCodeForm::kUtf32: {
            if (c > 0xFFFF && width < 4) return false;
            code = uint32_t(c);
            break;
        }
        case ZStrCodeForm::kCodePage: {
            std::string bytes;
            if (!EncodeCodePoint(c, coding.codePage, bytes) || bytes.size() != size_t(width)) return false;
            for (char b : bytes) code = (code << 8) | uint8_t(b);
            break;
        }
        default:
            return false;
    }
    // The first byte of a character is where readers look for a kind change.
    if (uint8_t(code >> (8 * (width - 1))) == kZStrKindChange) return false;
    out.kind = kind;
    out.size = width;
    for (int b = 0; b < width; ++b) out.bytes[b] = uint8_t(code >> (8 * (width - 1 - b)));
    return true;
}

ZStrUnicodeChar SingleByte(int kind, uint8_t byte) {
    ZStrUnicodeChar out;
    out.kind = kind;
    out.bytes[0] = byte;
    out.size = 1;
    return out;
}

void AppendCode(std::u16string& out, uint32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        out.push_back(kReplacement);
    } else {
        AppendUtf16(out, char32_t(code));
    }
}

// UTF-16 units of a run; a surrogate without its partner becomes U+FFFD.
void AppendUtf16Run(std::u16string& out, const ZStrRun& run) {
    const size_t count = run.CodeCount();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t unit = run.Code(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const uint32_t next = run.Code(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                out.push_back(char16_t(unit));
                out.push_back(char16_t(next));
                ++i;
                continue;
            }
        }
        out.push_back((unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : char16_t(unit));
    }
}

// Each character of a code-page kind on its own, so that one broken code cannot pull its
// neighbour into a wrong pair.
void AppendCodePageRun(std::u16string& out, const ZStrRun& run, int codePage) {
    const size_t width = size_t(ZStrKindWidth(run.kind));
    for (size_t at = 0; at + width <= run.bytes.size(); at += width) {
        size_t bad = 0;
        const std::u16string one = CodePageToUtf16(run.bytes.substr(at, width), codePage, &bad);
        const bool single = one.size() == 1 || (one.size() == 2 && one[0] >= 0xD800 && one[0] <= 0xDBFF);
        if (bad == 0 && single) {
            out += one;
        } else {
            out.push_back(kReplacement);
        }
    }
}

}  // namespace

ZStrKindCoding ZStrKindCodingOf(int kind) {
    switch (kind) {
        case kZStrKindText:
            return {ZStrCodeForm::kSystemText, 0};
        case 53:
        case 54:
            return {ZStrCodeForm::kCodePage, 932};
        case 57:
            return {ZStrCodeForm::kCodePage, 949};
        case 59:
            return {ZStrCodeForm::kCodePage, 936};
        case 61:
            return {ZStrCodeForm::kCodePage, 950};
        case kZStrKindSymbol:
            return {ZStrCodeForm::kSymbol, 0};
        case kZStrKindControl:
            return {ZStrCodeForm::kControl, 0};
        case kZStrKindGlyph:
            return {ZStrCodeForm::kGlyph, 0};
        case kZStrKindCommand:
            return {ZStrCodeForm::kCommand, 0};
        default:
            break;
    }
    if (kind < 0 || kind > 255) return {};
    // The remaining script kinds hold Unicode: two-byte kinds a UTF-16 unit, four-byte kinds a
    // code point. One-byte kinds left (below 32, 113 .. 246, 251, 254) carry no text meaning here.
    switch (ZStrKindWidth(kind)) {
        case 2:
            return {ZStrCodeForm::kUtf16, 0};
        case 4:
            return {ZStrCodeForm::kUtf32, 0};
        default:
            return {};
    }
}

ZStrUnicodeChar ZStrCharForUnicode(char32_t c, int preferredKind) {
    if (c < 0x20) return SingleByte(kZStrKindControl, uint8_t(c + 32));
    if (c < 0x80) return SingleByte(kZStrKindText, uint8_t(c));
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;

    ZStrUnicodeChar out;
    const BlockRow* row = FindBlock(c);
    if (row != nullptr && preferredKind != 0) {
        for (uint8_t kind : row->kinds) {
            if (kind != 0 && Family(kind) == Family(preferredKind) && EncodeAsKind(c, preferredKind, out)) {
                return out;
            }
        }
    }
    if (row != nullptr) {
        for (uint8_t kind : row->kinds) {
            if (kind != 0 && EncodeAsKind(c, kind, out)) return out;
        }
    }
    if (EncodeAsKind(c, kZStrKindUnicode, out)) return out;
    EncodeAsKind(c, kCodePointKind, out);
    return out;
}

void AppendUnicodeChar(ZStr& text, char32_t codePoint, int preferredKind) {
    const ZStrUnicodeChar ch = ZStrCharForUnicode(codePoint, preferredKind);
    text.AppendText(ch.kind, std::string_view(reinterpret_cast<const char*>(ch.bytes), size_t(ch.size)));
}

ZStr ZStrFromUtf16(std::u16string_view text) {
    ZStr out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUnicodeChar(out, c);
    }
    return out;
}

ZStr ZStrFromUtf8(std::string_view text) {
    return ZStrFromUtf16(Utf8ToUtf16(text));
}

std::u16string ZStrRunToUtf16(const ZStrRun& run, int systemCodePage) {
    std::u16string out;
    const ZStrKindCoding coding = ZStrKindCodingOf(run.kind);
    switch (coding.form) {
        case ZStrCodeForm::kSystemText:
            out = CodePageToUtf16(run.bytes, systemCodePage);
            break;
        case ZStrCodeForm::kCodePage:
            AppendCodePageRun(out, run, coding.codePage);
            break;
        case ZStrCodeForm::kUtf16:
            AppendUtf16Run(out, run);
            break;
        case ZStrCodeForm::kUtf32:
            for (size_t i = 0; i < run.CodeCount(); ++i) AppendCode(out, run.Code(i));
            break;
        case ZStrCodeForm::kControl:
            for (char b : run.bytes) {
                const uint8_t code = uint8_t(b);
                out.push_back(code >= 32 && code < 64 ? char16_t(code - 32) : kReplacement);
            }
            break;
        case ZStrCodeForm::kSymbol:
            for (char b : run.bytes) {
                const char16_t u = SymbolFontToUnicode(uint8_t(b));
                out.push_back(u != 0 ? u : kReplacement);
            }
            break;
        case ZStrCodeForm::kGlyph:
        case ZStrCodeForm::kCommand:
        case ZStrCodeForm::kOther:
            break;
    }
    return out;
}

std::u16string ZStrToUtf16(const ZStr& text, int systemCodePage) {
    std::u16string out;
    ZStrRunIterator it = text.RunIterator();
    ZStrRun run;
    while (it.Next(run)) out += ZStrRunToUtf16(run, systemCodePage);
    return out;
}

std::string ZStrToUtf8(const ZStr& text, int systemCodePage) {
    return Utf16ToUtf8(ZStrToUtf16(text, systemCodePage));
}

// The characters the font "Symbol" shows at codes 0x20 .. 0xFF (0: nothing). Its extender
// pieces of brackets and arrows take the nearest Unicode bracket pieces.
char16_t SymbolFontToUnicode(uint8_t code) {
    // clang-format off
    static constexpr char16_t kFrom20[] = {
        // 0x20
        0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
        0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
        // 0x30
        0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
        0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
        // 0x40
        0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
        0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
        // 0x50
        0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
        0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
        // 0x60
        0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
        0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
        // 0x70
        0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
        0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
        // 0x80 .. 0x9F: nothing
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // 0xA0
        0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
        0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
        // 0xB0
        0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
        0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
        // 0xC0
        0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
        0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        // 0xD0
        0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
        0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
        // 0xE0
        0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
        0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
        // 0xF0
        0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
        0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
    };
    // clang-format on
    static_assert(std::size(kFrom20) == 0x100 - 0x20);
    return code < 0x20 ? char16_t(0) : kFrom20[code - 0x20];
}
