/*
 * Shrinks a picture while its 24-bit rows arrive, without holding the whole picture. Begin fixes
 * the column box ends and the first row box, and must come before Row. Each Row adds its bytes
 * into per-column sums. When a row box ends, WriteTargetRow averages the column boxes into one
 * target row and the sums are cleared. Both axes use kTiled boxes.
 */
#include "imaging/zrowdemagnifier.h"

#include <algorithm>
#include <cstring>
#include <new>

ZRowDemagnifier::ZRowDemagnifier(int32_t targetWidth, int32_t targetHeight)
    : targetWidth_(targetWidth), targetHeight_(targetHeight) {}

bool ZRowDemagnifier::Begin(int32_t width, int32_t height) {
    // Refuses target sizes below 1 and any source that is not strictly larger than the target on
    // both axes.
    if (targetWidth_ < 1 || targetHeight_ < 1 || width <= targetWidth_ || height <= targetHeight_) return false;
    // A box of the tallest kind holds ceil(height / targetHeight) + 1 rows of 255: 32 bits hold
    // every box of a picture the codecs accept.
    sourceWidth_ = width;
    sourceHeight_ = height;
    if (!target_.Create(targetWidth_, targetHeight_, 24)) return false;
    sums_.reset(new (std::nothrow) uint32_t[size_t(width) * 3]);
    columnLast_.reset(new (std::nothrow) int32_t[size_t(targetWidth_)]);
    if (!sums_ || !columnLast_) return false;
    const double fx = double(width) / double(targetWidth_);
    for (int32_t i = 0; i < targetWidth_; ++i)
        columnLast_[size_t(i)] = BoxSpanAt(ZBoxLayout::kTiled, i, fx, width).last;
    fy_ = double(height) / double(targetHeight_);
    sourceRow_ = 0;
    nextTargetRow_ = 0;
    box_ = BoxSpanAt(ZBoxLayout::kTiled, 0, fy_, height);
    std::memset(sums_.get(), 0, size_t(width) * 3 * sizeof(uint32_t));
    return true;
}

void ZRowDemagnifier::Row(const uint8_t* bgr) {
    // Rows after the last target row or the announced height are ignored.
    if (nextTargetRow_ >= targetHeight_ || sourceRow_ >= sourceHeight_) return;
    uint32_t* sums = sums_.get();
    const size_t n = size_t(sourceWidth_) * 3;
    for (size_t k = 0; k < n; ++k) sums[k] += bgr[k];
    // Row boxes follow one another without gaps, so reaching box_.last completes the current
    // target row.
    if (sourceRow_ == box_.last) {
        WriteTargetRow();
        std::memset(sums, 0, n * sizeof(uint32_t));
        ++nextTargetRow_;
        if (nextTargetRow_ < targetHeight_) box_ = BoxSpanAt(ZBoxLayout::kTiled, nextTargetRow_, fy_, sourceHeight_);
    }
    ++sourceRow_;
}

void ZRowDemagnifier::WriteTargetRow() {
    // The divisor is columns × rows; a box of 3 columns and 4 rows averages 12 samples per
    // component. The division truncates.
    const uint64_t rows = uint64_t(box_.last - box_.first + 1);
    uint8_t* out = target_.Row(nextTargetRow_);
    const uint32_t* p = sums_.get();
    int32_t first = 0;
    for (int32_t i = 0; i < targetWidth_; ++i) {
        const int32_t last = columnLast_[size_t(i)];
        uint64_t b = 0, g = 0, r = 0;
        for (int32_t x = first; x <= last; ++x) {
            b += p[size_t(x) * 3];
            g += p[size_t(x) * 3 + 1];
            r += p[size_t(x) * 3 + 2];
        }
        const uint64_t count = uint64_t(last - first + 1) * rows;
        out[size_t(i) * 3] = uint8_t(b / count);
        out[size_t(i) * 3 + 1] = uint8_t(g / count);
        out[size_t(i) * 3 + 2] = uint8_t(r / count);
        // The next column box starts right after this one, matching the tiled layout in Begin.
        first = last + 1;
    }
}
