/*
 * Turns the built-in glyphs into font outlines, and all of them into a text dump for the font
 * script. GlyphFontOutline draws one glyph onto an outline surface and scales its pixels into font
 * units. GlyphFontOutlinesText runs it over every glyph in order and writes the blocks.
 */
#include "palette/zglyphfont.h"

#include <cmath>
#include <cstdio>

#include "lib/zglyph.h"

uint16_t GlyphCodeOfFontCodePoint(char32_t codePoint) {
    // Only U+E000 .. U+E0FF qualify. U+E021 becomes code 0x2021, which is returned only when
    // GlyphNumber recognises it.
    if ((codePoint & ~char32_t(0xFF)) != 0xE000) return 0;
    const uint16_t code = uint16_t(0x2000 | (codePoint & 0xFF));
    return GlyphNumber(code) != 0 ? code : 0;
}

std::vector<ZOutlineContour> GlyphFontOutline(int glyph) {
    if (glyph < 1 || glyph > kGlyphCount) return {};
    ZOutlineSurface surface;
    DrawGlyph(surface, ZRect::FromSize(0, 0, kGlyphFontBoxPixels, kGlyphFontBoxPixels), GlyphCode(glyph));
    std::vector<ZOutlineContour> contours = surface.Contours();
    // Pixels to font units: the picture's y runs down, the font's up, so the glyph looks the same
    // and its filled contours still turn clockwise as seen, as TrueType wants them.
    for (ZOutlineContour& contour : contours) {
        for (ZOutlinePoint& p : contour) {
            // Pixel (0, 0) lands at (17, 783) and pixel (322, 322) at (983, -183), so the box
            // spans 966 units each way.
            p.x = kGlyphFontBoxLeft + p.x * kGlyphFontUnitsPerPixel;
            p.y = kGlyphFontBoxTop - p.y * kGlyphFontUnitsPerPixel;
        }
    }
    return contours;
}

std::string GlyphFontOutlinesText() {
    std::string text;
    char line[96];
    for (int g = 1; g <= kGlyphCount; ++g) {
        const uint16_t code = GlyphCode(g);
        std::snprintf(line, sizeof line, "glyph %d %04X %04X\n", g, unsigned(code),
                      unsigned(GlyphFontCodePoint(code)));
        text += line;
        for (const ZOutlineContour& contour : GlyphFontOutline(g)) {
            text += "contour\n";
            for (const ZOutlinePoint& p : contour) {
                // Coordinates are rounded to whole font units, since the script reads integers.
                std::snprintf(line, sizeof line, "%ld %ld %s\n", std::lround(p.x), std::lround(p.y),
                              p.onCurve ? "on" : "off");
                text += line;
            }
        }
        text += "end\n";
    }
    return text;
}
