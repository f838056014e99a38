#pragma once
// Styled text and Unicode. Text that arrives as Unicode (typed, pasted, read from an older
// comment) becomes styled text character by character, the kind and code chosen by the
// character's Unicode block (table in zstrunicode.cpp); styled text becomes Unicode where it
// meets widgets or the platform's Unicode text output.
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/zlanguage.h"
#include "lib/zstr.h"

// How the codes of a kind are written.
enum class ZStrCodeForm : int {
    kSystemText,  // kind 32: bytes of the system code page
    kCodePage,    // bytes of the code page `codePage` (one- or two-byte characters)
    kUtf16,       // UTF-16 code units
    kUtf32,       // code points
    kControl,     // control character c stored as c + 32
    kSymbol,      // a character of the font "Symbol"
    kGlyph,       // a built-in glyph, drawn by the glyph painter
    kCommand,     // formatting commands
    kOther,       // no text meaning known (kinds below 32, formula notation, ...)
};

struct ZStrKindCoding {
    ZStrCodeForm form = ZStrCodeForm::kOther;
    int codePage = 0;  // for kCodePage
};
ZStrKindCoding ZStrKindCodingOf(int kind);

// The kind and bytes (as AppendText takes them) chosen for one Unicode character.
struct ZStrUnicodeChar {
    int kind = kZStrKindText;
    uint8_t bytes[4] = {0, 0, 0, 0};
    int size = 0;
};
// Chooses the kind and code: control characters below 32 are kind 252 (code c + 32), ASCII is
// ordinary text, every other character goes by its Unicode block, so that the bytes mean the same
// on every system. `preferredKind` (0 for none) is taken where it can hold the character (older
// comments name one per code page).
ZStrUnicodeChar ZStrCharForUnicode(char32_t codePoint, int preferredKind = 0);

// Appends one Unicode character to styled text by the rules above.
void AppendUnicodeChar(ZStr& text, char32_t codePoint, int preferredKind = 0);
// Unicode text to styled text. Unpaired surrogates / malformed UTF-8 become U+FFFD.
ZStr ZStrFromUtf16(std::u16string_view text);
ZStr ZStrFromUtf8(std::string_view text);

// The Unicode text of one run: ordinary text, Unicode and script kinds, "Symbol" characters
// (as their Unicode equivalents) and control characters. Glyphs, commands and kinds without a
// text meaning give nothing. Invalid codes become U+FFFD.
std::u16string ZStrRunToUtf16(const ZStrRun& run, int systemCodePage = SystemCodePage());
// The Unicode text of a whole string (for widgets): the runs above, concatenated.
std::u16string ZStrToUtf16(const ZStr& text, int systemCodePage = SystemCodePage());
std::string ZStrToUtf8(const ZStr& text, int systemCodePage = SystemCodePage());

// The Unicode character a code of the font "Symbol" shows (0 when the code shows nothing).
char16_t SymbolFontToUnicode(uint8_t code);
