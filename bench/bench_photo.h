#pragma once
// The photograph-like picture the picture benchmarks work on: smooth gradients with noise, filled
// through the row bytes so that making it costs little next to what is measured.
#include <cstdint>

#include "lib/zdib.h"

namespace benchphoto {

inline ZDIB MakePhoto(int32_t w, int32_t h, uint32_t seed) {
    ZDIB dib;
    dib.Create(w, h, 24);
    uint32_t state = seed;
    auto clip = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* p = dib.Row(y);
        for (int32_t x = 0; x < w; ++x, p += 3) {
            state = state * 1664525u + 1013904223u;
            const int noise = int((state >> 24) & 31) - 16;
            p[0] = clip(((x + y) * 255) / (w + h) + noise);
            p[1] = clip((y * 255) / h - noise);
            p[2] = clip((x * 255) / w + noise / 2);
        }
    }
    return dib;
}

}  // namespace benchphoto
