#pragma once
// The mark font: the built-in mark glyphs as characters of a TrueType font, so that a PDF chart
// can carry every mark as text. The build draws each glyph with the glyph painter onto an outline
// surface (one source of truth: the figures the screen draws) and writes the outlines in font
// units; scripts/make_glyph_font.py turns them into the font file beside the program.
//
// Each glyph g is drawn into a square box of kGlyphFontBoxPixels pixels, large enough that the
// painter's integer stroke units divide evenly (the inner box of 320 pixels is a multiple of 16,
// 5 and 4). One pixel becomes kGlyphFontUnitsPerPixel font units; the box sits centred on the
// advance width, its centre kGlyphFontBoxCentreY units above the baseline.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zmarkfontname.h"
#include "lib/zoutlinesurface.h"

inline constexpr const char* kGlyphFontFamily = kMarkFontFamily;
inline constexpr const char* kGlyphFontFileName = kMarkFontFileName;

inline constexpr int kGlyphFontUnitsPerEm = 1000;
inline constexpr int kGlyphFontBoxPixels = 322;
inline constexpr int kGlyphFontUnitsPerPixel = 3;
inline constexpr int kGlyphFontBoxUnits = kGlyphFontBoxPixels * kGlyphFontUnitsPerPixel;  // 966
inline constexpr int kGlyphFontAdvance = 1000;
inline constexpr int kGlyphFontBoxLeft = (kGlyphFontAdvance - kGlyphFontBoxUnits) / 2;  // 17
inline constexpr int kGlyphFontBoxCentreY = 300;
inline constexpr int kGlyphFontBoxTop = kGlyphFontBoxCentreY + kGlyphFontBoxUnits / 2;  // 783
inline constexpr int kGlyphFontAscender = 800;
inline constexpr int kGlyphFontDescender = -200;

// The character of glyph g in the font: U+E000 plus the low byte of its code, in the Private Use
// Area so that no mark of the font can be mistaken for a letter or symbol of a text font when a
// program reads the chart's text back (glyph 1, code 0x2021, is U+E021).
constexpr char32_t GlyphFontCodePoint(uint16_t glyphCode) {
    return char32_t(0xE000 | (glyphCode & 0xFF));
}
// The glyph code of a character of the font, or 0 when it is none.
uint16_t GlyphCodeOfFontCodePoint(char32_t codePoint);

// The glyph's filled outlines in font units (x to the right, y upwards from the baseline):
// contours of straight lines and quadratic curves, filled areas clockwise, holes anticlockwise.
// Empty for a number outside 1 .. 91.
std::vector<ZOutlineContour> GlyphFontOutline(int glyph);

// Every glyph's outline as text, the input of the font script. One block per glyph:
//   glyph <g> <code hex> <code point hex>
//   contour            (then one line per point: "<x> <y> on" or "<x> <y> off", integers)
//   end
std::string GlyphFontOutlinesText();
