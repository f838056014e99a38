#include "print/zprintmarkchar.h"

#include <algorithm>
#include <cmath>

#include "lib/zstrunicode.h"
#include "lib/zglyph.h"
#include "palette/zglyphfont.h"

namespace {

// The share of the box's shorter side that a built-in glyph's figure takes, and a character's em:
// a glyph fills its box while letters stand on about two thirds of their em, so both look alike
// in size.
constexpr double kGlyphShare = 0.7;
constexpr double kTextShare = 0.75;

std::u16string Utf16Of(uint32_t codePoint) {
    if (codePoint > 0xFFFF && codePoint <= 0x10FFFF) {
        const uint32_t v = codePoint - 0x10000;
        return std::u16string{char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))};
    }
    return std::u16string(1, char16_t(codePoint));
}

bool Shows(uint32_t codePoint) {
    return codePoint > 0x20 && codePoint <= 0x10FFFF && codePoint != 0x7F &&
           !(codePoint >= 0x80 && codePoint < 0xA0) && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

}  // namespace

bool MarkCharacter(const ZMark& mark, ZMarkCharacter& out) {
    out = ZMarkCharacter{};
    switch (mark.kind) {
        case kMarkKindGlyph: {
            const uint16_t code = uint16_t(mark.code);
            if (mark.code > 0xFFFF || GlyphNumber(code) == 0) return false;
            out.face = kGlyphFontFamily;
            out.text = Utf16Of(GlyphFontCodePoint(code));
            out.glyphFont = true;
            return true;
        }
        case kMarkKindSymbol: {
            const char16_t unit = mark.code <= 0xFF ? SymbolFontToUnicode(uint8_t(mark.code)) : 0;
            if (!Shows(unit)) return false;
            out.face = kMarkUnicodeFace;
            out.text = std::u16string(1, unit);
            return true;
        }
        case kMarkKindText:
            // Marks are Latin characters, as the chart view draws them.
            if (mark.code > 0xFF || !Shows(mark.code)) return false;
            out.face = "Arial";
            out.text = std::u16string(1, char16_t(mark.code));
            return true;
        default:
            if (!Shows(mark.code)) return false;
            out.face = kMarkUnicodeFace;
            out.text = Utf16Of(mark.code);
            return true;
    }
}

void DrawMarkCharacter(ZDrawSurface& surface, const ZRect& box, const ZMarkCharacter& character) {
    if (character.text.empty()) return;
    const double side = std::min(box.Width(), box.Height());
    const double cx = (box.left + box.right + 1) / 2.0, cy = (box.top + box.bottom + 1) / 2.0;
    ZFont font;
    font.face = character.face;
    if (character.glyphFont) {
        // The glyph box of the font, centred on the box: its centre lies half the advance right of
        // the origin and kGlyphFontBoxCentreY units above the baseline.
        const double em = side * kGlyphShare * kGlyphFontUnitsPerEm / kGlyphFontBoxUnits;
        font.height = -std::max(1, int32_t(std::lround(em)));
        const double unit = -font.height / double(kGlyphFontUnitsPerEm);
        const int32_t x = int32_t(std::lround(cx - unit * kGlyphFontAdvance / 2));
        const int32_t baseline = int32_t(std::lround(cy + unit * kGlyphFontBoxCentreY));
        surface.DrawTextUtf16(x, baseline, character.text, font, kTextLeft | kTextBaseline);
        return;
    }
    font.height = -std::max(1, int32_t(std::lround(side * kTextShare)));
    // The font's character cell centred on the box.
    const ZFontMetrics metrics = surface.FontMetrics(font);
    const int32_t baseline = int32_t(std::lround(cy + (metrics.ascent - metrics.descent) / 2.0));
    surface.DrawTextUtf16(int32_t(std::lround(cx)), baseline, character.text, font,
                          kTextCenter | kTextBaseline);
}
