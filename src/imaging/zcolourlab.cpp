/*
 * Converts 8-bit sRGB through linear light to CIELAB and compares Lab colours with CIEDE2000.
 * LabOf chains LinearOf and LabOfLinear. Only the sRGB decoding uses a table, which is filled once
 * on first use.
 */
#include "imaging/zcolourlab.h"

#include <array>
#include <cmath>

namespace {

const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // Code 10 (c ≤ 0.04045) lies on the linear segment and gives about 0.00304, while 255
            // gives exactly 1.
            t[size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

float LabF(float t) {
    constexpr float kEpsilon = 216.0f / 24389.0f;
    constexpr float kKappa = 24389.0f / 27.0f;
    // At t = 216/24389 both branches give 6/29, so the curve stays continuous where the cube root
    // takes over.
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
}

constexpr double kPi = 3.14159265358979323846;

double Degrees(double radians) { return radians * 180.0 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

float SrgbToLinear(uint8_t component) { return LinearTable()[component]; }

uint8_t LinearToSrgb(float linear) {
    // The negated test sends negative values and NaN to 0. An input of 0.5 gives about 0.7354 on
    // the curve, which rounds to 188.
    if (!(linear > 0.0f)) return 0;
    if (linear >= 1.0f) return 255;
    const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(double(linear), 1.0 / 2.4) - 0.055;
    const long v = std::lround(c * 255.0);
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

ZLinearRgb LinearOf(ZColour colour) {
    return {SrgbToLinear(uint8_t(ZRed(colour))), SrgbToLinear(uint8_t(ZGreen(colour))),
            SrgbToLinear(uint8_t(ZBlue(colour)))};
}

ZLab LabOfLinear(const ZLinearRgb& c) {
    // sRGB primaries to XYZ, relative to the D65 white.
    const float x = (0.4124564f * c.r + 0.3575761f * c.g + 0.1804375f * c.b) / 0.95047f;
    // X and Z are divided by the D65 white, so linear white (1, 1, 1) comes out near L 100, a 0, b
    // 0.
    const float y = 0.2126729f * c.r + 0.7151522f * c.g + 0.0721750f * c.b;
    const float z = (0.0193339f * c.r + 0.1191920f * c.g + 0.9503041f * c.b) / 1.08883f;
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

ZLab LabOf(ZColour colour) { return LabOfLinear(LinearOf(colour)); }

float DeltaE2000(const ZLab& x, const ZLab& y) {
    const double L1 = x.L, a1 = x.a, b1 = x.b, L2 = y.L, a2 = y.a, b2 = y.b;
    const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
    const double meanC = (C1 + C2) / 2.0;
    const double meanC7 = std::pow(meanC, 7.0);
    // G stretches the a axis by up to one half when the mean chroma is small, and it fades towards
    // zero once the mean chroma passes 25.
    const double G = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + 6103515625.0)));  // 25^7
    const double a1p = (1.0 + G) * a1, a2p = (1.0 + G) * a2;
    const double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
    auto hue = [](double b, double ap) {
        if (b == 0.0 && ap == 0.0) return 0.0;
        const double h = Degrees(std::atan2(b, ap));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = L2 - L1, dCp = C2p - C1p;
    double dhp = 0.0;
    // Where either chroma is zero the hue is undefined and its difference counts as zero. Hues 350
    // and 10 give -340, which wraps to 20.
    if (C1p * C2p != 0.0) {
        dhp = h2p - h1p;
        if (dhp > 180.0) dhp -= 360.0;
        else if (dhp < -180.0) dhp += 360.0;
    }
    const double dHp = 2.0 * std::sqrt(C1p * C2p) * std::sin(Radians(dhp / 2.0));
    const double meanLp = (L1 + L2) / 2.0, meanCp = (C1p + C2p) / 2.0;
    double meanHp = h1p + h2p;
    if (C1p * C2p != 0.0) {
        // For hues 350 and 10 the gap exceeds 180 and the sum of 360 is not below 360, so the mean
        // is (360 - 360) / 2 = 0 rather than 180.
        if (std::fabs(h1p - h2p) <= 180.0) meanHp /= 2.0;
        else meanHp = h1p + h2p < 360.0 ? (meanHp + 360.0) / 2.0 : (meanHp - 360.0) / 2.0;
    }
    const double T = 1.0 - 0.17 * std::cos(Radians(meanHp - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanHp)) +
                     0.32 * std::cos(Radians(3.0 * meanHp + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanHp - 63.0));
    // dTheta peaks at 30 for a mean hue of 275. Together with Rc it forms the rotation term Rt,
    // which couples the chroma and hue differences.
    const double dTheta = 30.0 * std::exp(-((meanHp - 275.0) / 25.0) * ((meanHp - 275.0) / 25.0));
    const double meanCp7 = std::pow(meanCp, 7.0);
    const double Rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + 6103515625.0));
    const double l50 = (meanLp - 50.0) * (meanLp - 50.0);
    const double Sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double Sc = 1.0 + 0.045 * meanCp;
    const double Sh = 1.0 + 0.015 * meanCp * T;
    const double Rt = -std::sin(Radians(2.0 * dTheta)) * Rc;
    const double tl = dLp / Sl, tc = dCp / Sc, th = dHp / Sh;
    return float(std::sqrt(tl * tl + tc * tc + th * th + Rt * tc * th));
}
