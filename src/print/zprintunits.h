#pragma once
// Lengths on paper: integers in hundredths of a millimetre (0.01 mm), origin at the top-left of
// the printable area, y growing downwards. Printer pages and the preview draw in that unit.
#include <cstdint>
#include <string>

// Hundredths of a millimetre in one inch.
inline constexpr int32_t kHundredthsMmPerInch = 2540;

// A font size in tenths of a point as 0.01 mm (size x 254 / 72), rounded to the nearest unit so
// that it agrees with ZDrawSurface::TenthsOfPointToUnits on a printer page.
constexpr int32_t FontTenthsToHundredthsMm(int32_t tenthsOfPoint) {
    const int64_t num = int64_t(tenthsOfPoint) * 254;
    return int32_t((num >= 0 ? num + 36 : num - 36) / 72);
}

// A count of device dots at the given resolution as 0.01 mm, rounded to the nearest unit.
// The multiplication comes first (in 64 bits) so that no fraction of an inch is lost.
// A resolution of 0 or less gives 0.
constexpr int32_t DotsToHundredthsMm(int32_t dots, int32_t dotsPerInch) {
    if (dotsPerInch <= 0) return 0;
    const int64_t num = int64_t(dots) * kHundredthsMmPerInch;
    const int64_t half = dotsPerInch / 2;
    return int32_t((num >= 0 ? num + half : num - half) / dotsPerInch);
}

// 0.01 mm as millimetres with two decimals ("210.00", "-0.50"), independent of the C locale.
std::string HundredthsMmToText(int32_t hundredths);
