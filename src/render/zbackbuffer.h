#pragma once
// ZBackBuffer: the picture every paint of the view is composed in before it goes to the screen,
// one 32-bit word per pixel laid out as the window layer blits it without conversion
// (0xFFRRGGBB, rows top-down). Primitives clip to the buffer and never allocate.
#include <cstdint>
#include <vector>

#include "lib/zcolour.h"
#include "lib/zrect.h"

class ZBackBuffer {
public:
    // The pixel word of a colour (0x00BBGGRR).
    static constexpr uint32_t Word(ZColour c) {
        return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    static constexpr ZColour ColourOf(uint32_t word) {
        return ((word >> 16) & 0xFFu) | (word & 0xFF00u) | ((word & 0xFFu) << 16);
    }

    // Sets the visible size. Storage grows in steps of 32 pixels (plus a margin) so that resizing
    // a window pixel by pixel does not reallocate on every step. False when the size is absurd or
    // memory is short (the buffer is then empty).
    bool Resize(int32_t width, int32_t height);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Words per row of storage.
    int32_t Pitch() const { return pitch_; }
    uint32_t* Row(int32_t y) { return pixels_.data() + size_t(y) * size_t(pitch_); }
    const uint32_t* Row(int32_t y) const { return pixels_.data() + size_t(y) * size_t(pitch_); }
    uint32_t* Data() { return pixels_.data(); }

    ZColour Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, ZColour colour);
    void Fill(ZColour colour) { FillRect(ZRect{0, 0, width_ - 1, height_ - 1}, colour); }
    void FillRect(const ZRect& rect, ZColour colour);
    // One-pixel outline.
    void FrameRect(const ZRect& rect, ZColour colour);
    // Lines whose pixels alternate between two colours in runs of `run` pixels, the pattern
    // anchored at window position 0 so that neighbouring lines and repaints line up.
    void PatternHLine(int32_t x0, int32_t x1, int32_t y, ZColour a, ZColour b, int32_t run);
    void PatternVLine(int32_t x, int32_t y0, int32_t y1, ZColour a, ZColour b, int32_t run);
    void HLine(int32_t x0, int32_t x1, int32_t y, ZColour c) { PatternHLine(x0, x1, y, c, c, 1); }
    void VLine(int32_t x, int32_t y0, int32_t y1, ZColour c) { PatternVLine(x, y0, y1, c, c, 1); }
    // A filled triangle pointing down (apex at (x, y + h - 1)) or right (apex at (x + h - 1, y)).
    void FillTriangleDown(int32_t centreX, int32_t top, int32_t height, ZColour colour);
    void FillTriangleRight(int32_t left, int32_t centreY, int32_t width, ZColour colour);

private:
    std::vector<uint32_t> pixels_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pitch_ = 0;
    int32_t rows_ = 0;
};
