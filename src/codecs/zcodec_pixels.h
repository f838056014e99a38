#pragma once
// Small pixel helpers shared by the library-backed codecs.
#include <cstdint>

#include "lib/zdib.h"

namespace zcodec {

// A colour component with straight (unassociated) alpha, composited over white cloth.
inline uint8_t OverWhite(uint32_t component, uint32_t alpha) {
    return uint8_t((component * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

// A premultiplied (associated) component over white.
inline uint8_t PremultipliedOverWhite(uint32_t component, uint32_t alpha) {
    const uint32_t v = component + (255u - alpha);
    return uint8_t(v > 255u ? 255u : v);
}

// Writes one picture row of a bitmap of any depth as blue, green, red bytes.
inline void RowAsBgr(const ZDIB& dib, int32_t y, uint8_t* bgr) {
    const int32_t w = dib.Width();
    if (dib.BitsPerPixel() == 24) {
        const uint8_t* src = dib.Row(y);
        for (int32_t i = 0; i < w * 3; ++i) bgr[i] = src[i];
        return;
    }
    for (int32_t x = 0; x < w; ++x) {
        const ZColour c = dib.GetColour(x, y);
        bgr[3 * x] = uint8_t(ZBlue(c));
        bgr[3 * x + 1] = uint8_t(ZGreen(c));
        bgr[3 * x + 2] = uint8_t(ZRed(c));
    }
}

}  // namespace zcodec
