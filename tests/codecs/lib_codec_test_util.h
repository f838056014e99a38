/*
 * Fills bitmaps with fixed patterns and compares two bitmaps either by decoded colour, with an
 * optional per-component tolerance, or by stored raw values plus colour table. Bitmaps of depth 8
 * or less get index values and deeper ones get RGB colours. Each comparison scans rows from the
 * top and stops at the first mismatch, so the gtest message describes only that one mismatch.
 */
#pragma once
// Helpers of the library-backed codec tests: bitmaps filled with known patterns and pixel
// comparisons that name the first differing pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lib/zdib.h"

namespace codectest {

// A smooth but varied 24-bit picture: every pixel differs from its neighbours.
inline ZColour PatternColour(int x, int y) {
    // Each component wraps modulo 256. For example, (1,2) gives red 7+6=13, green 2+22+40=64 and
    // blue 2+90=92.
    return ZRgb(uint32_t(x * 7 + y * 3) & 0xFF, uint32_t(x * 2 + y * 11 + 40) & 0xFF,
                uint32_t(x * y + 90) & 0xFF);
}

// For depth 8 or less this stores the index x*5+y*3 and leaves the colour table to the caller;
// PcxRoundTrip fills it before comparing colours.
inline ZDIB MakePattern(int w, int h, int depth = 24) {
    ZDIB dib;
    EXPECT_TRUE(dib.Create(w, h, depth));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dib.SetRaw(x, y, depth <= 8 ? uint32_t(x * 5 + y * 3) : PatternColour(x, y));
    return dib;
}

// Smooth colours that survive lossy compression closely.
inline ZColour SmoothColour(int x, int y, int w, int h) {
    // Red runs from 0 at the left edge to 255 at the right edge, green does the same from top to
    // bottom, and blue stays at 128. The ternary keeps a 1-pixel width or height from dividing by
    // zero. For example, with w=200, x=100 gives 25500/199=128.
    return ZRgb(uint32_t(x * 255 / (w - 1 ? w - 1 : 1)), uint32_t(y * 255 / (h - 1 ? h - 1 : 1)), 128);
}

// Largest per-component difference of the colours of two bitmaps of equal size.
inline int MaxColourDifference(const ZDIB& a, const ZDIB& b) {
    // Only a's width and height are walked, so b must be at least as large as a.
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const ZColour ca = a.GetColour(x, y), cb = b.GetColour(x, y);
            // The shifts 0, 8 and 16 pick the three 8-bit components; bits above 24 are ignored.
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(int((ca >> shift) & 0xFF) - int((cb >> shift) & 0xFF)));
        }
    return worst;
}

// Sizes are checked first, so a size mismatch is reported instead of pixel reads outside the
// smaller bitmap. The first component that differs by more than the tolerance ends the scan.
inline ::testing::AssertionResult SameColours(const ZDIB& a, const ZDIB& b, int tolerance = 0) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure()
               << "sizes " << a.Width() << "x" << a.Height() << " and " << b.Width() << "x" << b.Height();
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const ZColour ca = a.GetColour(x, y), cb = b.GetColour(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(int((ca >> shift) & 0xFF) - int((cb >> shift) & 0xFF)) > tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << "," << y << ") " << std::hex << ca << " vs " << cb;
            }
        }
    return ::testing::AssertionSuccess();
}

// This is stricter than SameColours: the depths must match and the stored values must be equal.
// After that, the colour tables must also agree, so identical indices with a different table still
// fail.
inline ::testing::AssertionResult SameRawValues(const ZDIB& a, const ZDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitsPerPixel() != b.BitsPerPixel())
        return ::testing::AssertionFailure()
               << "shape differs: depth " << a.BitsPerPixel() << " vs " << b.BitsPerPixel();
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetRaw(x, y) != b.GetRaw(x, y))
                return ::testing::AssertionFailure()
                       << "raw at (" << x << "," << y << ") " << a.GetRaw(x, y) << " vs " << b.GetRaw(x, y);
    for (int i = 0; i < a.ColourTableEntries(); ++i)
        if (a.TableColour(uint32_t(i)) != b.TableColour(uint32_t(i)))
            return ::testing::AssertionFailure() << "table entry " << i << " differs";
    return ::testing::AssertionSuccess();
}

}  // namespace codectest
