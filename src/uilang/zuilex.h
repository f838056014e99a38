#pragma once
// The lexical layer shared by the menu, toolbar and form languages. A description is a sequence
// of tokens separated by ";"; a token is a sequence of fields separated by "`" (grave accent);
// some fields are lists separated by ",". Numbers are decimal and a field that is not a number
// reads as 0. Text is taken as written: no trimming, no escapes. Descriptions are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Walks the tokens of a description. A ";" at the very end closes the last token and starts no
// empty one; two ";" in a row give an empty token (which the languages treat as an end).
class ZUiTokenReader {
public:
    explicit ZUiTokenReader(std::string_view text) : text_(text) {}
    bool Next(std::string_view& token);

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Splits at every occurrence of the separator; an empty input gives one empty part.
std::vector<std::string_view> ZUiSplit(std::string_view text, char separator);
inline std::vector<std::string_view> ZUiFields(std::string_view token) {
    return ZUiSplit(token, '`');
}
inline std::vector<std::string_view> ZUiList(std::string_view field) {
    return ZUiSplit(field, ',');
}

// Decimal number in the manner of the platform's atoi: optional blanks, an optional sign, then
// digits; anything else ends it, no digits give 0. Values beyond 32 bits are clamped.
int32_t ZUiNumber(std::string_view field);
// The same read as a 16-bit identifier (the low 16 bits, as the original stored them).
inline uint16_t ZUiId(std::string_view field) {
    return uint16_t(ZUiNumber(field));
}
// Decimal real number ("1.5", "-2", ".5e1"); 0 when nothing is read. `ok` tells whether the
// whole field was a number.
double ZUiReal(std::string_view field, bool* ok = nullptr);
// Whole-field integer test used by the entry checks of the form language.
bool ZUiParseWholeInt(std::string_view field, int64_t& out);
// Up to six hexadecimal digits read as RRGGBB into a colour 0x00BBGGRR.
uint32_t ZUiHexRgb(std::string_view field);

// Length in bytes of the UTF-8 character starting at `pos` (1 for a malformed byte).
size_t ZUiUtf8CharLength(std::string_view text, size_t pos);
// The code point starting at `pos` (U+FFFD for a malformed sequence).
char32_t ZUiUtf8CharAt(std::string_view text, size_t pos);
// Simple case folding for mnemonic comparison (ASCII and full-width Latin letters).
char32_t ZUiFoldCase(char32_t c);

// Kinds of text the layouts measure, so a measurer can choose its font.
enum class ZUiFontRole : int { kMenu, kDialog, kHeader, kMessage };

// Text measuring behind the layouts: the Qt side measures with the real fonts, tests use fixed
// metrics so that positions can be computed by hand.
class ZUiTextMeasure {
public:
    virtual ~ZUiTextMeasure() = default;
    virtual int TextWidth(std::string_view utf8, ZUiFontRole role) = 0;
    virtual int LineHeight(ZUiFontRole role) = 0;
};

// Fixed metrics: every character `charWidth` pixels, characters from U+1100 up (CJK, full-width
// forms) twice that; a line is `lineHeight` pixels.
class ZUiFixedTextMeasure : public ZUiTextMeasure {
public:
    explicit ZUiFixedTextMeasure(int charWidth = 7, int lineHeight = 16)
        : charWidth_(charWidth), lineHeight_(lineHeight) {}
    int TextWidth(std::string_view utf8, ZUiFontRole role) override;
    int LineHeight(ZUiFontRole) override { return lineHeight_; }

private:
    int charWidth_;
    int lineHeight_;
};

// The measurer used when a caller set none.
ZUiTextMeasure& ZUiDefaultTextMeasure();
