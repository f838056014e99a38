#pragma once
// The resampling filters: copy a rectangle at the same size, shrink by box averaging, enlarge
// (or stretch) by overlapping boxes, and Resize, which picks one of them by the sizes.
//
// All of them work on a source rectangle and a target rectangle (inclusive edges). Reads of the
// source clamp into the bitmap, writes outside the target are dropped. Source and target may be
// the same bitmap: the filter then works from a copy of the source.
#include "imaging/zimagefilter.h"

// Copies the source rectangle to the target rectangle's top-left corner, pixel for pixel:
// raw values when both bitmaps have the same depth, colours otherwise.
class ZCopyFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    bool FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                    const ZRect& targetRect) override;
};

// Shrinks by averaging boxes that tile the source (scale f = source ÷ target per axis; box k
// ends at trunc((k + 1) × f), the next starts right after it, so the first box holds one pixel
// more than an exact division would give). A 24-bit target with a 1-bit or 24-bit source
// limits the boxes to the source; other depths read the clamped edge pixel again where a box
// reaches past it, and a 1-bit source is read through its colour table there.
class ZDemagnifyFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    bool FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                    const ZRect& targetRect) override;
};

// Enlarges or stretches: target pixel i averages source pixels trunc(i × f) .. trunc((i + 1) × f)
// on each axis, ends included, so neighbouring target pixels share their border pixel and the
// last box reads the edge pixel again.
class ZEnlargeFilter : public ZImageFilter {
public:
    using ZImageFilter::ZImageFilter;
    bool FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                    const ZRect& targetRect) override;
};

// Equal sizes copy; a target smaller in both directions demagnifies; anything else enlarges.
// The chosen filter reports progress with this filter's owner, code and switches.
class ZResizeFilter : public ZImageFilter {
public:
    enum class Kind { kCopy, kDemagnify, kEnlarge };
    using ZImageFilter::ZImageFilter;
    static Kind ChooseKind(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                           int32_t targetHeight);
    bool FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                    const ZRect& targetRect) override;
};
