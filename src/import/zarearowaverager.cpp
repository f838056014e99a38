#include "import/zarearowaverager.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

__extension__ typedef unsigned __int128 Wide;

// floor(n / d) for a 32-bit n, given m = ceil(2^64 / d) of a 32-bit d > 1.
inline uint32_t DivideByReciprocal(uint64_t n, uint64_t m) { return uint32_t(Wide(n) * m >> 64); }

}  // namespace

ZAreaRowAverager::ZAreaRowAverager(int32_t targetWidth, int32_t targetHeight)
    : targetWidth_(targetWidth), targetHeight_(targetHeight) {}

bool ZAreaRowAverager::Begin(int32_t width, int32_t height) {
    if (targetWidth_ < 1 || targetHeight_ < 1 || width < targetWidth_ || height < targetHeight_) return false;
    if (!target_.Create(targetWidth_, targetHeight_, 24)) return false;
    sourceWidth_ = width;
    sourceHeight_ = height;
    const uint64_t total = uint64_t(width) * uint64_t(height);
    narrow_ = total * 256 <= std::numeric_limits<uint32_t>::max();
    // floor(n * m / 2^64) with m = ceil(2^64 / d) is floor(n / d) for every 32-bit n and d > 1.
    reciprocal_ = narrow_ && total > 1 ? std::numeric_limits<uint64_t>::max() / total + 1 : 0;
    const size_t n = size_t(targetWidth_) * 3;
    try {
        columnEnds_.resize(size_t(width));
        columnWeight_.resize(size_t(width));
        columnRest_.resize(size_t(width));
        rowSums_.assign(n, 0);
        current32_.assign(narrow_ ? n : 0, 0);
        next32_.assign(narrow_ ? n : 0, 0);
        current64_.assign(narrow_ ? 0 : n, 0);
        next64_.assign(narrow_ ? 0 : n, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Source column i spans [i, i + 1) x targetWidth; target column x spans [x, x + 1) x width.
    // Every target column has a source column starting in it (the source is the wider), so each
    // is stored exactly once per row.
    for (int32_t i = 0; i < width; ++i) {
        const int64_t start = int64_t(i) * targetWidth_;
        const int64_t end = start + targetWidth_;
        const int64_t x = start / width;
        const int64_t boundary = (x + 1) * width;
        const uint32_t w = uint32_t(std::min(end, boundary) - start);
        columnWeight_[size_t(i)] = w;
        columnRest_[size_t(i)] = uint32_t(targetWidth_) - w;
        columnEnds_[size_t(i)] = end >= boundary ? 1 : 0;
    }
    sourceRow_ = 0;
    nextTargetRow_ = 0;
    return true;
}

template <typename Sum>
void ZAreaRowAverager::AddRow(std::vector<Sum>& current, std::vector<Sum>& next, uint32_t inCurrent,
                              uint32_t inNext) {
    const size_t n = size_t(targetWidth_) * 3;
    Sum* c = current.data();
    const uint32_t* sums = rowSums_.data();
    for (size_t k = 0; k < n; ++k) c[k] += Sum(sums[k]) * inCurrent;
    if (inNext > 0) {
        Sum* x = next.data();
        for (size_t k = 0; k < n; ++k) x[k] += Sum(sums[k]) * inNext;
    }
}

void ZAreaRowAverager::Row(const uint8_t* bgr) {
    if (sourceRow_ >= sourceHeight_ || nextTargetRow_ >= targetHeight_) return;
    // Horizontal: every source pixel split between the one or two target columns it covers. The
    // column being filled is summed in registers and stored when its last pixel is reached; what
    // that pixel gives the next column starts the next sums.
    uint32_t* out = rowSums_.data();
    const uint32_t* weight = columnWeight_.data();
    const uint32_t* rest = columnRest_.data();
    const uint8_t* ends = columnEnds_.data();
    uint32_t sb = 0, sg = 0, sr = 0;
    for (int32_t i = 0; i < sourceWidth_; ++i, bgr += 3) {
        const uint32_t b = bgr[0], g = bgr[1], r = bgr[2], w = weight[i];
        sb += b * w;
        sg += g * w;
        sr += r * w;
        if (ends[i]) {
            out[0] = sb;
            out[1] = sg;
            out[2] = sr;
            out += 3;
            const uint32_t next = rest[i];
            sb = b * next;
            sg = g * next;
            sr = r * next;
        }
    }
    // Vertical: source row y spans [y, y + 1) x targetHeight; target row r spans [r, r + 1) x height.
    const int64_t start = int64_t(sourceRow_) * targetHeight_;
    const int64_t end = start + targetHeight_;
    const int64_t boundary = int64_t(nextTargetRow_ + 1) * sourceHeight_;
    const uint32_t inCurrent = uint32_t(std::min(end, boundary) - start);
    const uint32_t inNext = uint32_t(targetHeight_) - inCurrent;
    if (narrow_) {
        AddRow(current32_, next32_, inCurrent, inNext);
    } else {
        AddRow(current64_, next64_, inCurrent, inNext);
    }
    ++sourceRow_;
    if (end >= boundary) WriteTargetRow();
}

void ZAreaRowAverager::WriteTargetRow() {
    // Every target pixel gathered width x height weight units of source.
    const uint64_t total = uint64_t(sourceWidth_) * uint64_t(sourceHeight_);
    uint8_t* out = target_.Row(nextTargetRow_);
    const size_t n = size_t(targetWidth_) * 3;
    if (narrow_) {
        // The rounded sum stays below 256 x total, inside 32 bits: a multiply instead of a division.
        const uint32_t half = uint32_t(total / 2);
        for (size_t k = 0; k < n; ++k) {
            const uint64_t rounded = uint64_t(current32_[k] + half);
            out[k] = uint8_t(reciprocal_ == 0 ? rounded : DivideByReciprocal(rounded, reciprocal_));
        }
        current32_.swap(next32_);
        std::fill(next32_.begin(), next32_.end(), 0u);
    } else {
        for (size_t k = 0; k < n; ++k) out[k] = uint8_t((current64_[k] + total / 2) / total);
        current64_.swap(next64_);
        std::fill(next64_.begin(), next64_.end(), uint64_t(0));
    }
    ++nextTargetRow_;
}
