#pragma once
// Colours are 32-bit values 0x00BBGGRR: red in the low byte, then green, then blue, top byte 0.
// Bitmaps, palettes, planes, the colour table and every colour operation use this one form.
#include <cstdint>

using ZColour = uint32_t;

constexpr ZColour ZRgb(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr uint32_t ZRed(ZColour c) { return c & 0xFF; }
constexpr uint32_t ZGreen(ZColour c) { return (c >> 8) & 0xFF; }
constexpr uint32_t ZBlue(ZColour c) { return (c >> 16) & 0xFF; }

// Squared distance in RGB space (the measure every nearest-colour search uses).
constexpr int ZColourDistance2(ZColour a, ZColour b) {
    const int dr = int(ZRed(a)) - int(ZRed(b));
    const int dg = int(ZGreen(a)) - int(ZGreen(b));
    const int db = int(ZBlue(a)) - int(ZBlue(b));
    return dr * dr + dg * dg + db * db;
}

// An entry of a colour list: the colour and a 32-bit tag (0 for every entry the filters make;
// palettes use it for their own numbers).
struct ZTaggedColour {
    ZColour col = 0;
    uint32_t tag = 0;
    bool operator==(const ZTaggedColour&) const = default;
};
