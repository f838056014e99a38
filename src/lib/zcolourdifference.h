#pragma once
// Perceptual colour difference: colours as CIE L*a*b* (sRGB, D65 white) and the CIEDE2000
// difference between two of them (Sharma, Wu and Dalal, "The CIEDE2000 colour-difference
// formula", Color Research & Application 30 (2005), with kL = kC = kH = 1).
#include "lib/zcolour.h"

struct ZLab {
    double l = 0, a = 0, b = 0;
};

ZLab ColourToLab(ZColour colour);
double Ciede2000(const ZLab& x, const ZLab& y);
inline double Ciede2000(ZColour x, ZColour y) { return Ciede2000(ColourToLab(x), ColourToLab(y)); }
