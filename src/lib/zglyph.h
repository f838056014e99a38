#pragma once
// The built-in mark glyphs: 91 small geometric figures (bars, crosses, squares, triangles,
// arrows, letters built of bars, circles and dots) that the system draws itself wherever a mark
// of kind 253 is shown: in chart cells, on printed pages, in the colour list and the colour
// choosers. Glyph g (1 .. 91) has the code 0x2020 + g.
//
// Every figure is placed by integer quantities computed from the box it is drawn in; the same
// glyph therefore looks alike at every size, from a 9-pixel chart cell to a printed sample.
#include <cstdint>

#include "lib/zrect.h"

class ZDrawSurface;

constexpr uint16_t kGlyphCodeBase = 0x2020;
constexpr int kGlyphCount = 91;

constexpr uint16_t GlyphCode(int glyph) {
    return uint16_t(kGlyphCodeBase + glyph);
}
// The glyph number 1 .. 91 of a code, or 0 when the code names no glyph (high byte not 0x20,
// low byte 0x20 or less, or above 0x7B).
constexpr int GlyphNumber(uint16_t code) {
    if ((code >> 8) != 0x20) return 0;
    const int low = code & 0xFF;
    return (low > 0x20 && low <= 0x20 + kGlyphCount) ? low - 0x20 : 0;
}

// The integers every figure of a glyph is placed by. L, T, R, B are the box shrunk by one pixel on
// every side (the box itself for glyphs 7 and 8); divisions drop the remainder.
struct ZGlyphMetrics {
    int32_t L = 0, T = 0, R = 0, B = 0;
    int32_t W = 0, H = 0;    // R - L + 1, B - T + 1
    int32_t cx = 0, cy = 0;  // L + W / 2, T + H / 2
    int32_t ux = 0, uy = 0;  // stroke units W / 16, H / 16
    int32_t px = 1, py = 1;  // stroke widths 2 * ux, 2 * uy, at least 1
};

ZGlyphMetrics ComputeGlyphMetrics(const ZRect& box, int glyph);

// Draws the glyph of the code into the box (inclusive edges) in the surface's current text
// colour. The pen and brush it makes are released before it returns: the surface's own are
// left as they were. A code that names no glyph, or a box that is empty once shrunk, draws
// nothing. The strokes of glyphs 25 and 87 reach beyond the box's sides and are not clipped.
void DrawGlyph(ZDrawSurface& surface, const ZRect& box, uint16_t code);
