/*
 * Implements the back buffer: Resize keeps a pitch-by-rows block of words that only grows, and
 * drawing writes colours converted by Word. HLine, VLine, FrameRect and the triangles all reduce
 * to PatternHLine and PatternVLine. Clipping to the visible size happens only in those two, in
 * FillRect and in the pixel accessors.
 */
#include "render/zbackbuffer.h"

#include <algorithm>
#include <new>

namespace {

// Rounds down to a multiple of 32 and adds 33, so the result always exceeds n: 100 gives 96 + 33 =
// 129, and 128 gives 161.
int32_t RoundedStorage(int32_t n) {
    return (n / 32) * 32 + 33;
}

}  // namespace

bool ZBackBuffer::Resize(int32_t width, int32_t height) {
    constexpr int32_t kMaxSide = 1 << 15;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        pixels_.clear();
        width_ = height_ = pitch_ = rows_ = 0;
        // A zero side means an empty buffer and returns true. A negative side or one over 32768
        // returns false. Both cases leave every size at 0.
        return width == 0 || height == 0;
    }
    // Storage is reallocated only when the new size exceeds the pitch or the row count. Shrinking
    // keeps the old storage and pitch; reallocating discards the contents and fills white.
    if (width > pitch_ || height > rows_) {
        // Taking the max keeps one axis from shrinking when only the other grows.
        const int32_t pitch = std::max(pitch_, RoundedStorage(width));
        const int32_t rows = std::max(rows_, RoundedStorage(height));
        try {
            pixels_.assign(size_t(pitch) * size_t(rows), Word(0xFFFFFF));
        } catch (const std::bad_alloc&) {
            pixels_.clear();
            width_ = height_ = pitch_ = rows_ = 0;
            return false;
        }
        pitch_ = pitch;
        rows_ = rows;
    }
    width_ = width;
    height_ = height;
    return true;
}

ZColour ZBackBuffer::Pixel(int32_t x, int32_t y) const {
    // Pixels outside the visible area read as colour 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return ColourOf(Row(y)[x]);
}

void ZBackBuffer::SetPixel(int32_t x, int32_t y, ZColour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = Word(colour);
}

void ZBackBuffer::FillRect(const ZRect& rect, ZColour colour) {
    // min and max accept reversed corners: left 10, right 3 fills columns 3..10.
    const int32_t x0 = std::max(std::min(rect.left, rect.right), 0);
    const int32_t x1 = std::min(std::max(rect.left, rect.right), width_ - 1);
    const int32_t y0 = std::max(std::min(rect.top, rect.bottom), 0);
    const int32_t y1 = std::min(std::max(rect.top, rect.bottom), height_ - 1);
    if (x0 > x1 || y0 > y1) return;
    const uint32_t word = Word(colour);
    for (int32_t y = y0; y <= y1; ++y) std::fill(Row(y) + x0, Row(y) + x1 + 1, word);
}

// Each side is clipped on its own, so a partly visible frame draws only its visible sides, and the
// corners are written twice.
void ZBackBuffer::FrameRect(const ZRect& rect, ZColour colour) {
    HLine(rect.left, rect.right, rect.top, colour);
    HLine(rect.left, rect.right, rect.bottom, colour);
    VLine(rect.left, rect.top, rect.bottom, colour);
    VLine(rect.right, rect.top, rect.bottom, colour);
}

void ZBackBuffer::PatternHLine(int32_t x0, int32_t x1, int32_t y, ZColour a, ZColour b, int32_t run) {
    if (y < 0 || y >= height_ || run <= 0) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    const uint32_t words[2] = {Word(a), Word(b)};
    uint32_t* row = Row(y);
    // After clamping, x is never negative, so the bit tests for runs 1 and 2 give the same phase
    // as x / run in the general case.
    if (run == 1) {
        for (int32_t x = x0; x <= x1; ++x) row[x] = words[x & 1];
    } else if (run == 2) {
        for (int32_t x = x0; x <= x1; ++x) row[x] = words[(x >> 1) & 1];
    } else {
        for (int32_t x = x0; x <= x1; ++x) row[x] = words[(x / run) & 1];
    }
}

void ZBackBuffer::PatternVLine(int32_t x, int32_t y0, int32_t y1, ZColour a, ZColour b, int32_t run) {
    if (x < 0 || x >= width_ || run <= 0) return;
    if (y0 > y1) std::swap(y0, y1);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_ - 1);
    const uint32_t words[2] = {Word(a), Word(b)};
    for (int32_t y = y0; y <= y1; ++y) Row(y)[x] = words[(y / run) & 1];
}

// Row i spans 2 * (height - 1 - i) + 1 pixels: height 3 draws widths 5, 3 and 1, the last at the
// apex. A height of 0 or less draws nothing.
void ZBackBuffer::FillTriangleDown(int32_t centreX, int32_t top, int32_t height, ZColour colour) {
    for (int32_t i = 0; i < height; ++i) {
        const int32_t half = height - 1 - i;
        HLine(centreX - half, centreX + half, top + i, colour);
    }
}

// The sideways twin of FillTriangleDown: width 3 draws columns of 5, 3 and 1 pixels, ending at the
// apex on the right.
void ZBackBuffer::FillTriangleRight(int32_t left, int32_t centreY, int32_t width, ZColour colour) {
    for (int32_t i = 0; i < width; ++i) {
        const int32_t half = width - 1 - i;
        VLine(left + i, centreY - half, centreY + half, colour);
    }
}
