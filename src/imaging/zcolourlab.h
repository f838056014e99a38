#pragma once
// Colour science for the perceptual conversion: sRGB to linear light and back, CIELAB (D65),
// and the CIEDE2000 colour difference. Plain arithmetic on floats, no tables but the one that
// turns 8-bit sRGB components into linear light.
#include <cstdint>

#include "lib/zcolour.h"

struct ZLab {
    float L = 0, a = 0, b = 0;
};

struct ZLinearRgb {
    float r = 0, g = 0, b = 0;
};

// Linear light (0 .. 1) of an 8-bit sRGB component.
float SrgbToLinear(uint8_t component);
// The 8-bit sRGB component of linear light, rounded and limited to 0 .. 255.
uint8_t LinearToSrgb(float linear);

ZLinearRgb LinearOf(ZColour colour);
ZLab LabOfLinear(const ZLinearRgb& linear);
ZLab LabOf(ZColour colour);

// The CIEDE2000 difference (kL = kC = kH = 1).
float DeltaE2000(const ZLab& x, const ZLab& y);
// The squared Euclidean distance in CIELAB (CIE76 squared): a cheap first filter.
inline float DeltaE76Squared(const ZLab& x, const ZLab& y) {
    const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return dL * dL + da * da + db * db;
}
