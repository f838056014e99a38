#include "imaging/zimagefilter_boxaverage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

// trunc(k × scale), kept inside int32.
int32_t ScaledIndex(int64_t k, double scale) {
    const double v = double(k) * scale;
    if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

// Last position of tiled box k.
int32_t TiledLast(int32_t k, double scale, int32_t sourceSize, bool limited) {
    const int32_t last = ScaledIndex(int64_t(k) + 1, scale);
    return limited ? std::min(last, sourceSize - 1) : last;
}

__extension__ typedef unsigned __int128 Wide;

// Divides the sums of boxes by their pixel counts. Where every sum of a box fits 32 bits (255 x
// the count does), the quotient is a multiply by m = ceil(2^64 / count), which gives floor(n /
// count) exactly for every 32-bit n and count > 1; other counts divide.
class CountDivider {
public:
    // Counts are width x rows for widths 1 to maxWidth; tables are rebuilt when the rows change.
    bool Prepare(int32_t maxWidth) {
        reciprocals_ = std::unique_ptr<uint64_t[]>(new (std::nothrow) uint64_t[size_t(maxWidth) + 1]);
        maxWidth_ = maxWidth;
        rows_ = 0;
        return reciprocals_ != nullptr;
    }
    void SetRows(uint64_t rows) {
        if (rows == rows_) return;
        rows_ = rows;
        for (int32_t w = 0; w <= maxWidth_; ++w) {
            const uint64_t count = uint64_t(w) * rows;
            reciprocals_[size_t(w)] = count > 1 && count <= std::numeric_limits<uint32_t>::max() / 256
                                          ? std::numeric_limits<uint64_t>::max() / count + 1
                                          : 0;
        }
    }
    // floor(sum / (width x rows)); width from 1 to maxWidth.
    uint32_t Divide(uint64_t sum, int32_t width) const {
        const uint64_t m = reciprocals_[size_t(width)];
        if (m != 0) return uint32_t(Wide(sum) * m >> 64);
        return uint32_t(sum / (uint64_t(width) * rows_));
    }

private:
    std::unique_ptr<uint64_t[]> reciprocals_;
    int32_t maxWidth_ = 0;
    uint64_t rows_ = 0;
};

template <class T>
std::unique_ptr<T[]> AllocateArray(size_t n) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

// One target column: its box split into the part inside the source and the repeated edge reads.
struct ColumnBox {
    int32_t first;        // first column read from the accumulator
    int32_t insideLast;   // last column inside the source (may be < first)
    int32_t edgeRepeats;  // further reads of the last column
    int32_t width;        // columns in the box; 0 for an empty box
};

// Gives the blue, green, red bytes of source rows, reading straight from the bitmap where the
// rectangle lies inside a 24-bit source and decoding into one row buffer otherwise.
class SourceRows {
public:
    SourceRows(const ZDIB& source, int32_t left, int32_t top, int32_t width, int32_t height,
               bool oneBitAsGrey)
        : source_(source),
          left_(left),
          top_(top),
          width_(width),
          height_(height),
          oneBitAsGrey_(oneBitAsGrey) {
        direct_ = source.BitsPerPixel() == 24 && left >= 0 && top >= 0 &&
                  int64_t(left) + width <= source.Width() && int64_t(top) + height <= source.Height();
    }
    // Allocates the decoding buffer where one is needed (after the caller checked the size).
    bool Prepare() {
        if (!direct_ && !buffer_) buffer_ = AllocateArray<uint8_t>(size_t(width_) * 3);
        return direct_ || buffer_ != nullptr;
    }

    // Row r counted from the rectangle's top; rows past the bottom read the last row again.
    const uint8_t* Get(int32_t r) {
        r = std::min(r, height_ - 1);
        if (direct_) return source_.Row(top_ + r) + size_t(left_) * 3;
        if (r != decodedRow_) Decode(r);
        return buffer_.get();
    }

private:
    void Decode(int32_t r) {
        const int32_t y = top_ + r;
        uint8_t* out = buffer_.get();
        for (int32_t x = 0; x < width_; ++x, out += 3) {
            ZColour c;
            if (oneBitAsGrey_) {
                c = source_.GetRaw(left_ + x, y) ? ZRgb(255, 255, 255) : 0;
            } else {
                c = source_.GetColour(left_ + x, y);
            }
            out[0] = uint8_t(ZBlue(c));
            out[1] = uint8_t(ZGreen(c));
            out[2] = uint8_t(ZRed(c));
        }
        decodedRow_ = r;
    }

    const ZDIB& source_;
    int32_t left_, top_, width_, height_;
    bool oneBitAsGrey_;
    bool direct_ = false;
    std::unique_ptr<uint8_t[]> buffer_;
    int32_t decodedRow_ = -1;
};

class BoxAverager {
public:
    BoxAverager(ZImageFilter& filter, const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                const ZRect& targetRect, const ZBoxAverageJob& job)
        : filter_(filter),
          target_(target),
          job_(job),
          sLeft_(std::min(sourceRect.left, sourceRect.right)),
          sTop_(std::min(sourceRect.top, sourceRect.bottom)),
          sw_(sourceRect.Width()),
          sh_(sourceRect.Height()),
          tLeft_(std::min(targetRect.left, targetRect.right)),
          tTop_(std::min(targetRect.top, targetRect.bottom)),
          tw_(targetRect.Width()),
          th_(targetRect.Height()),
          rows_(source, sLeft_, sTop_, sw_, sh_, job.oneBitAsGrey && source.BitsPerPixel() == 1) {}

    int32_t Run() {
        // Only the part of the target rectangle inside the target bitmap is computed.
        i0_ = std::max<int64_t>(0, -int64_t(tLeft_));
        i1_ = std::min<int64_t>(tw_ - 1, int64_t(target_.Width()) - 1 - tLeft_);
        c0_ = std::max<int64_t>(0, -int64_t(tTop_));
        c1_ = std::min<int64_t>(th_ - 1, int64_t(target_.Height()) - 1 - tTop_);
        if (i0_ > i1_ || c0_ > c1_) return ZImageFilter::kErrorNone;
        // A source rectangle is read like a bitmap of its size: refuse what no bitmap could be.
        if (int64_t(sw_) * 3 * int64_t(sizeof(uint64_t)) > ZDIB::kMaxPixelBytes ||
            int64_t(sw_) * int64_t(sh_) * 3 > ZDIB::kMaxPixelBytes)
            return ZImageFilter::kErrorBadArgument;
        if (!rows_.Prepare()) return ZImageFilter::kErrorNoMemory;

        fx_ = double(sw_) / double(tw_);
        fy_ = double(sh_) / double(th_);
        if (!LayOutColumns()) return ZImageFilter::kErrorNoMemory;

        int64_t tallest = 0;
        for (int64_t c = c0_; c <= c1_; ++c) {
            const ZBoxSpan span = BoxSpanAt(job_.layout, int32_t(c), fy_, sh_);
            tallest = std::max<int64_t>(tallest, int64_t(span.last) - span.first + 1);
        }
        // The narrowest accumulator that cannot overflow: narrow sums make the row loop faster.
        if (tallest * 255 <= std::numeric_limits<uint16_t>::max()) return RunWith<uint16_t>();
        if (tallest * 255 <= std::numeric_limits<uint32_t>::max()) return RunWith<uint32_t>();
        return RunWith<uint64_t>();
    }

private:
    bool LayOutColumns() {
        columns_ = AllocateArray<ColumnBox>(size_t(i1_ - i0_ + 1));
        if (!columns_) return false;
        int32_t widest = 1;
        for (int64_t i = i0_; i <= i1_; ++i) {
            const ZBoxSpan span = BoxSpanAt(job_.layout, int32_t(i), fx_, sw_);
            ColumnBox& box = columns_[size_t(i - i0_)];
            if (span.first > span.last) {
                box = ColumnBox{0, -1, 0, 0};
                continue;
            }
            box.first = std::min(span.first, sw_ - 1);
            box.insideLast = std::min(span.last, sw_ - 1);
            box.edgeRepeats = span.last >= sw_ ? span.last - std::max(span.first, sw_) + 1 : 0;
            if (span.first >= sw_) box.insideLast = box.first - 1;
            box.width = span.last - span.first + 1;
            widest = std::max(widest, box.width);
        }
        return divider_.Prepare(widest);
    }

    template <class Acc>
    int32_t RunWith() {
        const size_t n = size_t(sw_) * 3;
        std::unique_ptr<Acc[]> acc = AllocateArray<Acc>(n);
        if (!acc) return ZImageFilter::kErrorNoMemory;
        const int32_t step = std::max(job_.progressStep, 1);

        for (int64_t c = c0_; c <= c1_; ++c) {
            const bool report = c % step == 0;
            if (report && !job_.progressAfterRow) filter_.SendProgress(c, th_);
            const ZBoxSpan span = BoxSpanAt(job_.layout, int32_t(c), fy_, sh_);
            if (span.first <= span.last) {
                Accumulate(acc.get(), n, span);
                WriteRow(acc.get(), int32_t(c), uint64_t(span.last - span.first + 1));
            }
            if (report && job_.progressAfterRow) filter_.SendProgress(c, th_);
        }
        return ZImageFilter::kErrorNone;
    }

    template <class Acc>
    void Accumulate(Acc* acc, size_t n, const ZBoxSpan& span) {
        const uint8_t* first = rows_.Get(span.first);
        for (size_t k = 0; k < n; ++k) acc[k] = first[k];
        for (int64_t r = int64_t(span.first) + 1; r <= span.last; ++r) {
            const uint8_t* row = rows_.Get(int32_t(std::min<int64_t>(r, sh_ - 1)));
            for (size_t k = 0; k < n; ++k) acc[k] = Acc(acc[k] + row[k]);
        }
    }

    template <class Acc>
    void WriteRow(const Acc* acc, int32_t c, uint64_t boxRows) {
        const int32_t y = tTop_ + c;
        const bool direct = target_.BitsPerPixel() == 24;
        uint8_t* out = direct ? target_.Row(y) : nullptr;
        const Acc* edge = acc + size_t(sw_ - 1) * 3;
        divider_.SetRows(boxRows);
        for (int64_t i = i0_; i <= i1_; ++i) {
            const ColumnBox& box = columns_[size_t(i - i0_)];
            if (box.width == 0) continue;
            uint64_t b = 0, g = 0, r = 0;
            const Acc* p = acc + size_t(box.first) * 3;
            for (int32_t x = box.first; x <= box.insideLast; ++x, p += 3) {
                b += p[0];
                g += p[1];
                r += p[2];
            }
            if (box.edgeRepeats > 0) {
                b += uint64_t(edge[0]) * uint64_t(box.edgeRepeats);
                g += uint64_t(edge[1]) * uint64_t(box.edgeRepeats);
                r += uint64_t(edge[2]) * uint64_t(box.edgeRepeats);
            }
            const int32_t x = tLeft_ + int32_t(i);
            const uint32_t qb = divider_.Divide(b, box.width), qg = divider_.Divide(g, box.width),
                           qr = divider_.Divide(r, box.width);
            if (direct) {
                uint8_t* px = out + size_t(x) * 3;
                px[0] = uint8_t(qb);
                px[1] = uint8_t(qg);
                px[2] = uint8_t(qr);
            } else {
                target_.SetRaw(x, y, ZRgb(qr, qg, qb));
            }
        }
    }

    ZImageFilter& filter_;
    ZDIB& target_;
    const ZBoxAverageJob job_;
    const int32_t sLeft_, sTop_, sw_, sh_;
    const int32_t tLeft_, tTop_, tw_, th_;
    SourceRows rows_;
    int64_t i0_ = 0, i1_ = -1, c0_ = 0, c1_ = -1;
    double fx_ = 1.0, fy_ = 1.0;
    std::unique_ptr<ColumnBox[]> columns_;
    CountDivider divider_;
};

}  // namespace

ZBoxSpan BoxSpanAt(ZBoxLayout layout, int32_t index, double scale, int32_t sourceSize) {
    switch (layout) {
        case ZBoxLayout::kOverlapping:
            return ZBoxSpan{ScaledIndex(index, scale), ScaledIndex(int64_t(index) + 1, scale)};
        case ZBoxLayout::kTiled:
        case ZBoxLayout::kTiledUnlimited: {
            // Each box starts right after the previous one's (possibly limited) end.
            const bool limited = layout == ZBoxLayout::kTiled;
            const int32_t first =
                index == 0 ? 0
                           : std::min(TiledLast(index - 1, scale, sourceSize, limited), INT32_MAX - 1) + 1;
            return ZBoxSpan{first, TiledLast(index, scale, sourceSize, limited)};
        }
    }
    return ZBoxSpan{};
}

int32_t RunBoxAverage(ZImageFilter& filter, const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                      const ZRect& targetRect, const ZBoxAverageJob& job) {
    return BoxAverager(filter, source, sourceRect, target, targetRect, job).Run();
}
