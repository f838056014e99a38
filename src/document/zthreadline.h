#pragma once
// The thread line of the real view: a line drawn as a twisted strand. Three one-pixel pens are
// made from the thread colour (the colour, a lighter and a darker one, by value in HSV), and
// short slanted dashes in turn of the three pens run along the line over a body in the darker
// pen, so that it looks like two plies twisted together.
#include "lib/zcolour.h"
#include "lib/zdrawsurface.h"

struct ZThreadPens {
    ZColour base = 0;
    ZColour light = 0;  // value x 2.5, at most 1
    ZColour dark = 0;   // value x 0.7
};
ZThreadPens MakeThreadPens(ZColour colour);
// The colour with its HSV value multiplied by the factor (capped at 1); hue and saturation kept.
ZColour ScaleColourValue(ZColour colour, double factor);

// Draws the strand from one point to the other (both ends included) with the surface's pen and
// brush left as they were.
void DrawThreadLine(ZDrawSurface& surface, ZColour colour, ZPointF from, ZPointF to);
void DrawThreadLine(ZDrawSurface& surface, const ZThreadPens& pens, ZPointF from, ZPointF to);
