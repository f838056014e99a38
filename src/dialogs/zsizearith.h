#pragma once
// The arithmetic between a chart's size in stitches and its size on the cloth in centimetres:
// the cloth counts, the count unit (per centimetre or per inch) and the cloth threads one stitch
// covers. Plain numbers, no dialog.
#include <string>

// Count unit of the chart information: linen threads per centimetre or count per inch.
enum ZCountUnit : int { kCountPerCentimetre = 0, kCountPerInch = 1 };

constexpr double kCentimetresPerInch = 2.54;

// The counts as the arithmetic uses them; Make() takes care of the substitutions.
struct ZClothCounts {
    double horizontal = 1;        // cloth threads (or count) per unit, across
    double vertical = 1;          // the same, down
    double threadsPerStitch = 1;  // 1 for Aida
    int unit = kCountPerInch;

    // A count of 0 (or below) counts as 1; the vertical count is the horizontal one unless a
    // separate one is given and not 0; Aida covers one thread per stitch, linen `threads` (1 when
    // 0 or below).
    static ZClothCounts Make(double horizontal, bool separateVertical, double vertical, bool aida,
                             double threads, int unit);

    // Stitches per centimetre across and down.
    double StitchesPerCmH() const;
    double StitchesPerCmV() const;
};

// Truncates a computed stitch count. A result a hair below a whole number (139.99999999 for
// 140) is that number: the inputs come from decimal texts that binary reals cannot hold exactly.
// Results are limited to +-1000000 so absurd entries never overflow.
int TruncStitches(double stitches);

// Centimetres from stitches: stitches / (count / threads), x 2.54 for counts per inch.
double CmFromStitchesH(int stitches, const ZClothCounts& counts);
double CmFromStitchesV(int stitches, const ZClothCounts& counts);
// Stitches from centimetres: trunc(count / threads x cm), / 2.54 first for counts per inch.
int StitchesFromCmH(double cm, const ZClothCounts& counts);
int StitchesFromCmV(double cm, const ZClothCounts& counts);

// Keeping a picture's proportions (picture size 0 counts as 1):
// a new width in stitches gives the height trunc(c_v / c_h x ph x W / pw), and the reverse;
int ProportionalHeight(int width, const ZClothCounts& counts, int pictureW, int pictureH);
int ProportionalWidth(int height, const ZClothCounts& counts, int pictureW, int pictureH);
// a new width in centimetres gives the height ph x width / pw, and the reverse.
double ProportionalHeightCm(double widthCm, int pictureW, int pictureH);
double ProportionalWidthCm(double heightCm, int pictureW, int pictureH);

// "%2.2f": the centimetres and counts as the fields show them.
std::string FormatFixed2(double value);
