#pragma once
// Shared pieces of the filter tests: a notification recorder and small picture makers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/zdib.h"
#include "lib/znotify.h"

namespace filtertest {

// Records every notification and every chance to pump events, in order.
class NotifyRecorder : public ZNotifyTarget {
public:
    void OnChildNotify(uint16_t code, uint16_t value) override {
        events.push_back("N" + std::to_string(code) + ":" + std::to_string(value));
    }
    void PumpEvents() override { events.push_back("P"); }

    // The notified values, without the pumps (each code is checked to be 21006).
    std::vector<int> Values() const {
        std::vector<int> values;
        for (const std::string& e : events) {
            if (e.rfind("N21006:", 0) == 0) values.push_back(std::stoi(e.substr(7)));
        }
        return values;
    }
    std::vector<std::string> events;
};

// A deterministic pseudo-random sequence (the same numbers on every platform).
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    uint32_t Below(uint32_t n) { return Next() % n; }

private:
    uint32_t state_;
};

// A 24-bit picture of smooth gradients with noise, like a photograph.
inline ZDIB MakePhoto(int32_t w, int32_t h, uint32_t seed = 1, int32_t bits = 24) {
    ZDIB dib;
    dib.Create(w, h, bits);
    Lcg rng(seed);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int r = (x * 255) / (w > 1 ? w - 1 : 1) + int(rng.Below(41)) - 20;
            const int g = (y * 255) / (h > 1 ? h - 1 : 1) + int(rng.Below(41)) - 20;
            const int b = ((x + y) * 127) / (w + h) + 64 + int(rng.Below(61)) - 30;
            auto clip = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            dib.SetRaw(x, y, ZRgb(clip(r), clip(g), clip(b)));
        }
    }
    return dib;
}

// A picture of the given colours laid out row by row (w × h entries).
inline ZDIB MakePicture(int32_t w, int32_t h, const std::vector<ZColour>& colours, int32_t bits = 24) {
    ZDIB dib;
    dib.Create(w, h, bits);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) dib.SetRaw(x, y, colours[size_t(y) * size_t(w) + size_t(x)]);
    return dib;
}

inline std::vector<ZColour> Pixels(const ZDIB& dib) {
    std::vector<ZColour> out;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) out.push_back(dib.GetColour(x, y));
    return out;
}

inline ZColour Grey(uint32_t v) {
    return ZRgb(v, v, v);
}

}  // namespace filtertest
