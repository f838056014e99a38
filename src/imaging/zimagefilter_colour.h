#pragma once
// The filters that bring a picture onto a colour list: ReplaceC maps every pixel to its
// nearest list colour, PickCol adds the colours a list misses, RndDither maps with error
// diffusion.
#include <cstdint>

#include "imaging/zcolouritems.h"
#include "imaging/zimagefilter.h"

// Maps every source pixel to its nearest list colour in the target pixel at the same position.
// Target and source have the same size (they may be the same bitmap); the source is read as
// colours, the target must hold colours (24 or 32 bits per pixel). An empty list is refused.
class ZReplaceColourFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    bool ReplaceColours(ZDIB& target, const ZDIB& source, const ZColourItems& list);
};

// For every pixel (rows top to bottom, pixels left to right) whose colour lies farther than
// the threshold (Euclidean RGB distance) from every list colour, appends that colour to the
// list; later pixels are compared with it too.
class ZPickColourFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    bool Pick(const ZDIB& dib, ZColourItems& list, double threshold);
};

// Maps to list colours while diffusing each pixel's error, scaled by the strength, to its
// neighbours: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right. Same size and depth
// rules as ReplaceC; with strength 0 the result equals ReplaceC.
class ZErrorDiffusionFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    bool Dither(ZDIB& target, const ZDIB& source, double strength, const ZColourItems& list);
};
