/*
 * Maps picture colours onto a colour list in three ways: nearest-colour replacement, picking the
 * colours a list misses, and error diffusion. Every filter reads one source row at a time as
 * colours through ReadColourRow into a single row buffer. Replace and Dither look colours up with
 * ZNearestColourFinder and write through WriteColour, while Pick scans its own growing copy of the
 * list. Arguments and allocations are checked before SendStart, so a failure sets an error code
 * and sends no notifications. Progress is sent every 20 rows.
 */
#include "imaging/zimagefilter_colour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

bool HoldsColours(const ZDIB& dib) {
    return dib.BitsPerPixel() == 24 || dib.BitsPerPixel() == 32;
}

bool SameSize(const ZDIB& a, const ZDIB& b) {
    return a.Width() == b.Width() && a.Height() == b.Height();
}

// Reads source row y as colours into `out` (width entries), straight from the bytes at 24 bits.
void ReadColourRow(const ZDIB& dib, int32_t y, ZColour* out) {
    if (dib.BitsPerPixel() == 24) {
        const uint8_t* p = dib.Row(y);
        // 24-bit rows store blue, green, red for each pixel, so p[2] is red; other depths go
        // through GetColour.
        for (int32_t x = 0; x < dib.Width(); ++x, p += 3) out[x] = ZRgb(p[2], p[1], p[0]);
    } else {
        for (int32_t x = 0; x < dib.Width(); ++x) out[x] = dib.GetColour(x, y);
    }
}

// A non-null row24 means the caller holds a 24-bit target row, and bytes are written in the same
// blue, green, red order that ReadColourRow reads. A null row24 falls back to SetRaw with the
// colour value.
void WriteColour(ZDIB& dib, uint8_t* row24, int32_t x, int32_t y, ZColour c) {
    if (row24 != nullptr) {
        uint8_t* p = row24 + size_t(x) * 3;
        p[0] = uint8_t(ZBlue(c));
        p[1] = uint8_t(ZGreen(c));
        p[2] = uint8_t(ZRed(c));
    } else {
        dib.SetRaw(x, y, c);
    }
}

// With nothrow new a failed allocation gives a null pointer instead of an exception, so each
// caller tests the result and reports kErrorNoMemory.
template <class T>
std::unique_ptr<T[]> AllocateArray(size_t n) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

// The largest squared distance whose square root is not above the threshold (-1 when none is).
int64_t NearLimit(double threshold) {
    constexpr int64_t kFarthest = 3 * 255 * 255;
    // Written as a negation so that a NaN threshold, for which every comparison is false, also
    // gives -1.
    if (!(threshold >= 0.0)) return -1;
    // No two colours are farther apart than sqrt(3 × 255²) ≈ 441.67, so any larger threshold makes
    // every colour near.
    if (threshold >= std::sqrt(double(kFarthest))) return kFarthest;
    // The squared threshold is only a first guess; the two loops correct floating-point rounding.
    // For example, threshold 10 settles at k = 100, since sqrt(100) ≤ 10 and sqrt(101) > 10.
    int64_t k = int64_t(threshold * threshold);
    while (k < kFarthest && std::sqrt(double(k + 1)) <= threshold) ++k;
    while (k >= 0 && std::sqrt(double(k)) > threshold) --k;
    return k;
}

}  // namespace

bool ZReplaceColourFilter::ReplaceColours(ZDIB& target, const ZDIB& source, const ZColourItems& list) {
    if (!RequirePixels(target) || !RequirePixels(source)) return false;
    if (!SameSize(target, source) || !HoldsColours(target) || list.empty()) {
        SetError(kErrorBadArgument);
        return false;
    }
    const ZNearestColourFinder finder(list);
    std::unique_ptr<ZColour[]> row = AllocateArray<ZColour>(size_t(source.Width()));
    if (!finder.Ok() || !row) {
        SetError(kErrorNoMemory);
        return false;
    }
    SendStart();
    const int32_t height = source.Height();
    for (int32_t y = 0; y < height; ++y) {
        if (y % 20 == 0) SendProgress(y, height);
        ReadColourRow(source, y, row.get());
        // Target and source may be the same bitmap. The whole row is read into the buffer before
        // any pixel of it is written, so no pixel is read after it has been overwritten.
        uint8_t* out = target.BitsPerPixel() == 24 ? target.Row(y) : nullptr;
        // Neighbouring pixels often share a colour: reuse the last answer.
        ZColour lastIn = row[0] ^ 1u, lastOut = 0;
        for (int32_t x = 0; x < source.Width(); ++x) {
            const ZColour c = row[x];
            if (c != lastIn) {
                lastIn = c;
                lastOut = finder.Find(int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c)));
            }
            WriteColour(target, out, x, y, lastOut);
        }
    }
    SendEnd();
    return true;
}

bool ZPickColourFilter::Pick(const ZDIB& dib, ZColourItems& list, double threshold) {
    if (!RequirePixels(dib)) return false;
    std::unique_ptr<ZColour[]> row = AllocateArray<ZColour>(size_t(dib.Width()));
    if (!row) {
        SetError(kErrorNoMemory);
        return false;
    }
    // A pixel is added when no list colour is near, i.e. at squared distance <= nearLimit. The
    // search starts at the colour that answered last, which usually ends it at once.
    const int64_t nearLimit = NearLimit(threshold);
    // With an empty list nothing can be near. The first pixel is added only when the threshold is
    // below 999999.9, which is also false for NaN. After that the list is no longer empty. A
    // negative threshold gives nearLimit -1, so every pixel is appended, repeats included.
    const bool emptyListIsFar = 999999.9 > threshold;
    struct Entry {
        int r, g, b;
    };
    std::vector<Entry> entries;
    // The entries mirror the list as plain ints so the inner loop does no unpacking; the extra
    // reserve covers the first 256 picked colours without reallocating.
    entries.reserve(list.size() + 256);
    for (const ZTaggedColour& item : list)
        entries.push_back({int(ZRed(item.col)), int(ZGreen(item.col)), int(ZBlue(item.col))});

    SendStart();
    size_t hint = 0;
    const int32_t height = dib.Height();
    for (int32_t y = 0; y < height; ++y) {
        if (y % 20 == 0) SendProgress(y, height);
        ReadColourRow(dib, y, row.get());
        for (int32_t x = 0; x < dib.Width(); ++x) {
            const ZColour c = row[x];
            const int r = int(ZRed(c)), g = int(ZGreen(c)), b = int(ZBlue(c));
            bool near = false;
            const size_t n = entries.size();
            for (size_t k = 0; k < n && !near; ++k) {
                // The scan starts at the last match and wraps around, so every entry is still
                // tried when the hint misses.
                const size_t i = (hint + k) % n;
                const int dr = r - entries[i].r, dg = g - entries[i].g, db = b - entries[i].b;
                // The sum is at most 3 × 255² = 195075, which an int holds.
                if (int64_t(dr * dr + dg * dg + db * db) <= nearLimit) {
                    near = true;
                    hint = i;
                }
            }
            if (!near && (n > 0 || emptyListIsFar)) {
                // A new colour gets tag 0 and is added to entries as well, so later pixels are
                // compared against it.
                list.push_back(ZTaggedColour{ZRgb(uint32_t(r), uint32_t(g), uint32_t(b)), 0});
                entries.push_back({r, g, b});
            }
        }
    }
    SendEnd();
    return true;
}

bool ZErrorDiffusionFilter::Dither(ZDIB& target, const ZDIB& source, double strength,
                                    const ZColourItems& list) {
    if (!RequirePixels(target) || !RequirePixels(source)) return false;
    if (!SameSize(target, source) || !HoldsColours(target) || list.empty()) {
        SetError(kErrorBadArgument);
        return false;
    }
    const int32_t width = source.Width(), height = source.Height();
    // Two rows of (R, G, B), one entry wider than the picture on both sides; entry x + 1 is
    // pixel x, so the neighbours of the edge pixels need no tests.
    const size_t rowLength = (size_t(width) + 2) * 3;
    const ZNearestColourFinder finder(list);
    std::unique_ptr<double[]> buffers = AllocateArray<double>(rowLength * 2);
    std::unique_ptr<ZColour[]> colours = AllocateArray<ZColour>(size_t(width));
    if (!finder.Ok() || !buffers || !colours) {
        SetError(kErrorNoMemory);
        return false;
    }
    // Clearing the buffer first zeroes the padding entries. They collect error spread past the
    // edges but are never written out.
    auto load = [&](double* buffer, int32_t y) {
        ReadColourRow(source, y, colours.get());
        std::fill(buffer, buffer + rowLength, 0.0);
        for (int32_t x = 0; x < width; ++x) {
            double* e = buffer + size_t(x + 1) * 3;
            e[0] = ZRed(colours[x]);
            e[1] = ZGreen(colours[x]);
            e[2] = ZBlue(colours[x]);
        }
    };
    // Truncated and limited to 0 .. 255 (NaN from an absurd strength reads 0).
    auto toComponent = [](double v) {
        if (!(v > 0.0)) return 0;
        return v >= 255.0 ? 255 : int(v);
    };

    SendStart();
    double* current = buffers.get();
    double* next = buffers.get() + rowLength;
    // Row 0 is loaded once. Each pass loads row y + 1 into next before row y spreads error into
    // it, and the swap at the end makes that row current.
    load(current, 0);
    for (int32_t y = 0; y < height; ++y) {
        const bool hasNext = y + 1 < height;
        if (hasNext) load(next, y + 1);
        uint8_t* out = target.BitsPerPixel() == 24 ? target.Row(y) : nullptr;
        for (int32_t x = 0; x < width; ++x) {
            double* e = current + size_t(x + 1) * 3;
            // Only the finder sees the clamped components; the error is taken from the unclamped
            // e. Error that pushes a value past 0..255 therefore carries on to later pixels.
            const int32_t index = finder.FindIndex(toComponent(e[0]), toComponent(e[1]), toComponent(e[2]));
            const ZColour chosen = finder.ColourAt(index);
            WriteColour(target, out, x, y, chosen);
            const double error[3] = {e[0] - double(ZRed(chosen)), e[1] - double(ZGreen(chosen)),
                                     e[2] - double(ZBlue(chosen))};
            double* n = next + size_t(x + 1) * 3;
            for (int k = 0; k < 3; ++k) {
                const double scaled = error[k] * strength;
                // e[3 + k] is pixel x + 1 of the same row; for the last pixel it lands in the
                // right padding. With strength 1 and an error of 16, the neighbours get 7 right, 3
                // below-left, 5 below and 1 below-right.
                e[3 + k] += scaled * 0.4375;
                // The last row has no row below it, so its downward share is dropped.
                if (hasNext) {
                    n[k - 3] += scaled * 0.1875;
                    n[k] += scaled * 0.3125;
                    n[k + 3] += scaled * 0.0625;
                }
            }
        }
        std::swap(current, next);
    }
    SendEnd();
    return true;
}
