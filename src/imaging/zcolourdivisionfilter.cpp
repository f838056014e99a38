#include "imaging/zcolourdivisionfilter.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

struct Pixel {
    uint8_t c[3];  // red, green, blue
};

struct ColourBox {
    int lo[3];
    int hi[3];
    bool Contains(const Pixel& p) const {
        for (int k = 0; k < 3; ++k) {
            if (p.c[k] < lo[k] || p.c[k] > hi[k]) return false;
        }
        return true;
    }
};

struct BoxStats {
    uint64_t count = 0;
    uint64_t sum[3] = {0, 0, 0};
    uint64_t sumSquares[3] = {0, 0, 0};
    int smallest[3];
    int largest[3];

    explicit BoxStats(const ColourBox& box) {
        // With no pixel inside, the range found stays the box's own bounds reversed.
        for (int k = 0; k < 3; ++k) {
            smallest[k] = box.hi[k];
            largest[k] = box.lo[k];
        }
    }
    void Add(const Pixel& p) {
        ++count;
        for (int k = 0; k < 3; ++k) {
            const int v = p.c[k];
            sum[k] += uint64_t(v);
            sumSquares[k] += uint64_t(v * v);
            smallest[k] = std::min(smallest[k], v);
            largest[k] = std::max(largest[k], v);
        }
    }
    // count² × variance, exact: count × Σv² − (Σv)².
    unsigned __int128 ScaledVariance(int k) const {
        return (unsigned __int128)count * sumSquares[k] - (unsigned __int128)sum[k] * sum[k];
    }
};

// The division keeps the pixels of the box being processed together in one range of the array:
// children of a box with pixels are sub-boxes of it, so partitioning the parent's range on the
// split component gives each child exactly its pixels. A box without pixels can have children
// that reach pixels outside it (its range is reversed), so below such a box the pixels are
// found by testing the whole array.
class Divider {
public:
    Divider(Pixel* pixels, size_t count, int32_t levels, ZColourItems& list)
        : pixels_(pixels), count_(count), levels_(levels), list_(list) {}

    void Run() {
        const ColourBox all{{0, 0, 0}, {255, 255, 255}};
        Process(all, 0, 0, count_, true);
    }

private:
    void Process(const ColourBox& box, int32_t depth, size_t begin, size_t end, bool grouped) {
        BoxStats stats(box);
        if (grouped) {
            for (size_t i = begin; i < end; ++i) stats.Add(pixels_[i]);
        } else {
            for (size_t i = 0; i < count_; ++i) {
                if (box.Contains(pixels_[i])) stats.Add(pixels_[i]);
            }
        }

        int mean[3];
        for (int k = 0; k < 3; ++k) {
            mean[k] = stats.count > 0 ? int(stats.sum[k] / stats.count) : (box.hi[k] + box.lo[k]) / 2;
            mean[k] = std::min(mean[k], 255);
        }
        if (depth >= levels_) {
            list_.push_back(ZTaggedColour{ZRgb(uint32_t(mean[0]), uint32_t(mean[1]), uint32_t(mean[2])), 0});
            return;
        }

        int split = 2;
        const unsigned __int128 vr = stats.ScaledVariance(0), vg = stats.ScaledVariance(1),
                                vb = stats.ScaledVariance(2);
        if (vr > vg && vr > vb) {
            split = 0;
        } else if (vg > vr && vg > vb) {
            split = 1;
        }
        const int u = mean[split];
        const int v = std::max(u - 1, 0);

        ColourBox lower, upper;
        for (int k = 0; k < 3; ++k) {
            lower.lo[k] = upper.lo[k] = stats.smallest[k];
            lower.hi[k] = upper.hi[k] = stats.largest[k];
        }
        lower.hi[split] = v;
        upper.lo[split] = u;

        if (grouped && stats.count > 0) {
            // Lower child: component below u (for u = 0 the value 0, which both children share).
            const int bound = std::max(u, 1);
            Pixel* mid = std::partition(pixels_ + begin, pixels_ + end,
                                        [&](const Pixel& p) { return p.c[split] < bound; });
            const size_t middle = size_t(mid - pixels_);
            Process(lower, depth + 1, begin, middle, true);
            Process(upper, depth + 1, u == 0 ? begin : middle, end, true);
        } else {
            Process(lower, depth + 1, 0, 0, false);
            Process(upper, depth + 1, 0, 0, false);
        }
    }

    Pixel* pixels_;
    size_t count_;
    int32_t levels_;
    ZColourItems& list_;
};

}  // namespace

void ZColourDivisionFilter::Reset() {
    modeSwitch1_ = false;
    modeSwitch2_ = false;
}

bool ZColourDivisionFilter::Divide(const ZDIB& dib, int32_t levels, ZColourItems& list, uint32_t modeBits) {
    list.clear();
    if (!RequirePixels(dib)) return false;
    if (dib.BitsPerPixel() != 24 || levels < 0 || levels > kMaxLevels) {
        SetError(kErrorBadArgument);
        return false;
    }
    modeSwitch1_ = (modeBits & 1u) != 0;
    modeSwitch2_ = (modeBits & 2u) != 0;

    SendStart();
    const size_t width = size_t(dib.Width()), height = size_t(dib.Height());
    std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[width * height]);
    if (!pixels) {
        SetError(kErrorNoMemory);
        SendEnd();
        return false;
    }
    Pixel* out = pixels.get();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = dib.Row(int32_t(y));
        for (size_t x = 0; x < width; ++x, row += 3) *out++ = Pixel{{row[2], row[1], row[0]}};
    }
    list.reserve(size_t(1) << levels);
    Divider(pixels.get(), width * height, levels, list).Run();
    SendEnd();
    return true;
}
