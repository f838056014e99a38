#include "import/zarearowaverager.h"

#include <algorithm>
#include <new>

ZAreaRowAverager::ZAreaRowAverager(int32_t targetWidth, int32_t targetHeight)
    : targetWidth_(targetWidth), targetHeight_(targetHeight) {}

bool ZAreaRowAverager::Begin(int32_t width, int32_t height) {
    if (targetWidth_ < 1 || targetHeight_ < 1 || width < targetWidth_ || height < targetHeight_) return false;
    if (!target_.Create(targetWidth_, targetHeight_, 24)) return false;
    sourceWidth_ = width;
    sourceHeight_ = height;
    try {
        columnTarget_.resize(size_t(width));
        columnWeight_.resize(size_t(width));
        rowSums_.assign(size_t(targetWidth_) * 3 + 3, 0);
        current_.assign(size_t(targetWidth_) * 3, 0);
        next_.assign(size_t(targetWidth_) * 3, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Source column i spans [i, i + 1) x targetWidth; target column x spans [x, x + 1) x width.
    for (int32_t i = 0; i < width; ++i) {
        const int64_t start = int64_t(i) * targetWidth_;
        const int64_t end = start + targetWidth_;
        const int64_t x = start / width;
        const int64_t boundary = (x + 1) * width;
        columnTarget_[size_t(i)] = int32_t(x);
        columnWeight_[size_t(i)] = uint32_t(std::min(end, boundary) - start);
    }
    sourceRow_ = 0;
    nextTargetRow_ = 0;
    return true;
}

void ZAreaRowAverager::Row(const uint8_t* bgr) {
    if (sourceRow_ >= sourceHeight_ || nextTargetRow_ >= targetHeight_) return;
    // Horizontal: every source pixel split between the one or two target columns it covers.
    std::fill(rowSums_.begin(), rowSums_.end(), 0u);
    const uint32_t whole = uint32_t(targetWidth_);
    for (int32_t i = 0; i < sourceWidth_; ++i, bgr += 3) {
        uint32_t* sum = rowSums_.data() + size_t(columnTarget_[size_t(i)]) * 3;
        const uint32_t w = columnWeight_[size_t(i)];
        sum[0] += bgr[0] * w;
        sum[1] += bgr[1] * w;
        sum[2] += bgr[2] * w;
        if (w < whole) {  // the rest of the pixel lies in the next column (always inside the row)
            sum[3] += bgr[0] * (whole - w);
            sum[4] += bgr[1] * (whole - w);
            sum[5] += bgr[2] * (whole - w);
        }
    }
    // Vertical: source row y spans [y, y + 1) x targetHeight; target row r spans [r, r + 1) x height.
    const int64_t start = int64_t(sourceRow_) * targetHeight_;
    const int64_t end = start + targetHeight_;
    const int64_t boundary = int64_t(nextTargetRow_ + 1) * sourceHeight_;
    const uint64_t inCurrent = uint64_t(std::min(end, boundary) - start);
    const uint64_t inNext = uint64_t(targetHeight_) - inCurrent;
    const size_t n = size_t(targetWidth_) * 3;
    for (size_t k = 0; k < n; ++k) current_[k] += uint64_t(rowSums_[k]) * inCurrent;
    if (inNext > 0) {
        for (size_t k = 0; k < n; ++k) next_[k] += uint64_t(rowSums_[k]) * inNext;
    }
    ++sourceRow_;
    if (end >= boundary) WriteTargetRow();
}

void ZAreaRowAverager::WriteTargetRow() {
    // Every target pixel gathered width x height weight units of source.
    const uint64_t total = uint64_t(sourceWidth_) * uint64_t(sourceHeight_);
    uint8_t* out = target_.Row(nextTargetRow_);
    const size_t n = size_t(targetWidth_) * 3;
    for (size_t k = 0; k < n; ++k) out[k] = uint8_t((current_[k] + total / 2) / total);
    current_.swap(next_);
    std::fill(next_.begin(), next_.end(), uint64_t(0));
    ++nextTargetRow_;
}
