/*
 * Converts between a chart's size in stitches and its size on the cloth in centimetres. Make
 * normalises the raw counts so that no later division sees zero or a non-finite value. The
 * conversions divide the count by the threads per stitch and apply 2.54 for counts per inch. Every
 * result in stitches passes through TruncStitches, which clamps it and absorbs rounding error.
 */
#include "dialogs/zsizearith.h"

#include <cmath>
#include <cstdio>

namespace {

// Bound for every stitch result, applied in both directions.
constexpr double kStitchLimit = 1000000;
// Far below the 1/100 cm the fields show, far above the error of a few real operations.
constexpr double kTruncTolerance = 1e-7;

// NaN, infinity, zero and negative values all become 1, so the counts can always be used as
// divisors.
double AtLeastOne(double value) {
    return std::isfinite(value) && value > 0 ? value : 1;
}

double UnitFactor(int unit) {
    return unit == kCountPerInch ? kCentimetresPerInch : 1;
}

int PictureSide(int side) {
    return side > 0 ? side : 1;
}

}  // namespace

ZClothCounts ZClothCounts::Make(double horizontal, bool separateVertical, double vertical, bool aida,
                                double threads, int unit) {
    ZClothCounts c;
    c.horizontal = AtLeastOne(horizontal);
    // When no separate count is given, or it is invalid, the vertical count copies the normalised
    // horizontal one: 14 across gives 14 down.
    c.vertical = separateVertical && std::isfinite(vertical) && vertical > 0 ? vertical : c.horizontal;
    // Aida ignores `threads`.
    c.threadsPerStitch = aida ? 1 : AtLeastOne(threads);
    // Any unit other than per centimetre becomes per inch.
    c.unit = unit == kCountPerCentimetre ? kCountPerCentimetre : kCountPerInch;
    return c;
}

double ZClothCounts::StitchesPerCmH() const {
    // Example: a linen count of 28 per inch over 2 threads gives 28 / 2 / 2.54, about 5.51
    // stitches per cm.
    return horizontal / threadsPerStitch / UnitFactor(unit);
}

double ZClothCounts::StitchesPerCmV() const {
    return vertical / threadsPerStitch / UnitFactor(unit);
}

int TruncStitches(double stitches) {
    // Positive infinity gives the limit; negative infinity and NaN give 0, because NaN > 0 is
    // false.
    if (!std::isfinite(stitches)) return stitches > 0 ? int(kStitchLimit) : 0;
    if (stitches > kStitchLimit) return int(kStitchLimit);
    if (stitches < -kStitchLimit) return -int(kStitchLimit);
    const double nearest = std::round(stitches);
    // 139.99999999 lies within tolerance and gives 140; 139.6 truncates to 139; -2.5 truncates
    // toward zero, giving -2.
    if (std::fabs(stitches - nearest) < kTruncTolerance) return int(nearest);
    return int(std::trunc(stitches));
}

double CmFromStitchesH(int stitches, const ZClothCounts& counts) {
    return stitches / (counts.horizontal / counts.threadsPerStitch) * UnitFactor(counts.unit);
}

double CmFromStitchesV(int stitches, const ZClothCounts& counts) {
    return stitches / (counts.vertical / counts.threadsPerStitch) * UnitFactor(counts.unit);
}

int StitchesFromCmH(double cm, const ZClothCounts& counts) {
    // Example: Aida at 14 per inch, 10 cm: 14 x 10 / 2.54 = 55.1, which gives 55.
    return TruncStitches(counts.horizontal / counts.threadsPerStitch * cm / UnitFactor(counts.unit));
}

int StitchesFromCmV(double cm, const ZClothCounts& counts) {
    return TruncStitches(counts.vertical / counts.threadsPerStitch * cm / UnitFactor(counts.unit));
}

int ProportionalHeight(int width, const ZClothCounts& counts, int pictureW, int pictureH) {
    // Example: equal counts, a picture 200 x 100 and a width of 50 give 1 x 100 x 50 / 200 = 25.
    return TruncStitches(counts.vertical / counts.horizontal * PictureSide(pictureH) * width /
                         PictureSide(pictureW));
}

int ProportionalWidth(int height, const ZClothCounts& counts, int pictureW, int pictureH) {
    return TruncStitches(counts.horizontal / counts.vertical * PictureSide(pictureW) * height /
                         PictureSide(pictureH));
}

double ProportionalHeightCm(double widthCm, int pictureW, int pictureH) {
    // Centimetres need no count ratio; only the picture's proportions matter.
    return PictureSide(pictureH) * widthCm / PictureSide(pictureW);
}

double ProportionalWidthCm(double heightCm, int pictureW, int pictureH) {
    return PictureSide(pictureW) * heightCm / PictureSide(pictureH);
}

std::string FormatFixed2(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[512];
    // A non-finite value has already become 0, so it prints "0.00". Width 2 only pads short
    // results: 3.14159 gives "3.14".
    std::snprintf(buffer, sizeof buffer, "%2.2f", value);
    return buffer;
}
