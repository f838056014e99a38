#include "document/zthreadline.h"

#include <algorithm>
#include <cmath>

ZColour ScaleColourValue(ZColour colour, double factor) {
    const double max = std::max({ZRed(colour), ZGreen(colour), ZBlue(colour)});
    if (max <= 0) return colour;  // black has no value to scale
    // Multiplying every channel by the same ratio keeps hue and saturation.
    const double ratio = std::min(255.0, max * factor) / max;
    auto channel = [ratio](uint32_t c) { return uint32_t(std::clamp(std::lround(c * ratio), 0L, 255L)); };
    return ZRgb(channel(ZRed(colour)), channel(ZGreen(colour)), channel(ZBlue(colour)));
}

ZThreadPens MakeThreadPens(ZColour colour) {
    ZThreadPens pens;
    pens.base = colour;
    pens.light = ScaleColourValue(colour, 2.5);
    pens.dark = ScaleColourValue(colour, 0.7);
    // Black threads would lose their twist: give them a visible sheen.
    if (colour == 0) pens.light = 0x505050;
    return pens;
}

void DrawThreadLine(ZDrawSurface& surface, ZColour colour, ZPointF from, ZPointF to) {
    DrawThreadLine(surface, MakeThreadPens(colour), from, to);
}

void DrawThreadLine(ZDrawSurface& surface, const ZThreadPens& pens, ZPointF from, ZPointF to) {
    ZPenBrushSaver saver(surface);
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1.0) {
        surface.SetPixel(int32_t(std::lround(from.x)), int32_t(std::lround(from.y)), pens.base);
        return;
    }
    const double ux = dx / length, uy = dy / length;
    // Half of the dashes' slant across the line (1.6 pixels in all).
    const double ox = -uy * 0.8, oy = ux * 0.8;
    surface.SetPen(ZPen{pens.dark, 2, ZPenStyle::kSolid});
    surface.LineF(from, to);
    const ZColour cycle[3] = {pens.light, pens.base, pens.dark};
    constexpr double kDash = 4.0;
    int pen = 0;
    for (double along = 0; along < length; along += kDash, pen = (pen + 1) % 3) {
        const double end = std::min(along + kDash, length);
        surface.SetPen(ZPen{cycle[pen], 1, ZPenStyle::kSolid});
        surface.LineF(ZPointF{from.x + ux * along + ox, from.y + uy * along + oy},
                      ZPointF{from.x + ux * end - ox, from.y + uy * end - oy});
    }
}
