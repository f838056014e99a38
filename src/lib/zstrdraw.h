#pragma once
// Drawing of styled text (ZStr) on a drawing surface, run by run from left to right: command runs
// change the drawing state, ordinary and "Symbol" text is drawn in the state's font (engraved
// when asked), Unicode and the script kinds through the surface's Unicode text, and built-in
// glyphs by the glyph painter in square boxes as high as the font.
//
// All runs share the top edge y; the pen advances by each run's drawn width. The surface's text
// colour, background colour and background mode are those of the text until a command changes
// them, and are given back when the drawing ends.
#include <cstdint>
#include <string_view>

#include "lib/zdrawsurface.h"
#include "lib/zstr.h"

// The union of the boxes drawn: text cells and glyph squares. Empty when nothing was drawn.
struct ZStrExtent {
    bool empty = true;
    ZRect rect;
    int32_t Width() const { return empty ? 0 : rect.Width(); }
    int32_t Height() const { return empty ? 0 : rect.Height(); }
    void Add(const ZRect& box);
};

// Draws the styled text with the top-left of its first character at (x, y). The default face
// (system code page) and height (ZFont convention: positive cell height, negative em height,
// 0 for 10 points) are the font the text starts in and the command "0" returns to. Returns the
// extent drawn.
ZStrExtent DrawZStr(ZDrawSurface& surface, int32_t x, int32_t y, const ZStr& text,
                    std::string_view defaultFace, int32_t defaultHeight);
// The extent DrawZStr would give, without drawing (for centring and layout).
ZStrExtent MeasureZStr(ZDrawSurface& surface, int32_t x, int32_t y, const ZStr& text,
                       std::string_view defaultFace, int32_t defaultHeight);

// Side of the square box a glyph takes in text of the font height (ZFont convention): the
// height rounded up to an even number.
int32_t ZStrGlyphSide(int32_t fontHeight);
// The box the glyph painter draws into inside a glyph square at (left, top): the square less a
// margin of 0.15 of its side, at least half a pixel (so at least one pixel once rounded).
ZRect ZStrGlyphBox(int32_t left, int32_t top, int32_t side);
