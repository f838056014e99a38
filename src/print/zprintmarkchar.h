#pragma once
// Marks as characters of fonts, for printouts that programs read back as text (PDF charts for
// stitching apps): every mark kind becomes one Unicode character in a font that has it.
//   - a built-in glyph (kind 253): its character in the mark font (Private Use Area);
//   - a "Symbol" character (kind 98): the Unicode character it shows (alpha for 'a'), in a Unicode
//     font, so that it reads back as itself and never as the Latin letter of its code;
//   - a text character (kind 32): itself in "Arial";
//   - a Unicode mark (kind 95): itself in the Unicode font.
#include <string>

#include "lib/zdrawsurface.h"
#include "palette/zmarktable.h"

// The Unicode font that stands in for "Symbol" and carries the Unicode marks.
inline constexpr char kMarkUnicodeFace[] = "DejaVu Sans";

struct ZMarkCharacter {
    std::string face;        // font family
    std::u16string text;     // one character (a surrogate pair beyond the BMP)
    bool glyphFont = false;  // the mark font, placed by its glyph box
    bool operator==(const ZMarkCharacter&) const = default;
};

// False for the blank and space marks and for codes that show nothing.
bool MarkCharacter(const ZMark& mark, ZMarkCharacter& out);

// Draws the character centred in the box (inclusive edges) in the surface's text colour, as large
// as the box's shorter side allows with a small margin; draws nothing for an empty text.
void DrawMarkCharacter(ZDrawSurface& surface, const ZRect& box, const ZMarkCharacter& character);
