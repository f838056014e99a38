#pragma once
// ZDIB: a device-independent bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel.
//
// One owned block holds the 40-byte bitmap information header, the colour table (4 bytes an
// entry: blue, green, red, 0) and the pixel rows. Rows are stored bottom-up (picture row y is
// memory row height - 1 - y) and padded to a multiple of 4 bytes. A 24-bit pixel is the bytes
// blue, green, red; a 32-bit pixel blue, green, red, 0. At 4 bits the even x is the high nibble;
// at 1 bit the leftmost pixel is the most significant bit. A 16-bit pixel is 5-5-5 RGB
// (blue in the low bits), the common layout of 16-bit device-independent bitmaps.
//
// Reads clamp their coordinates into the bitmap; writes outside it do nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "lib/zcolour.h"
#include "lib/zrect.h"

class ZDIB {
public:
    enum Flag : uint16_t {
        kFlagOneBit = 1,         // one bit per pixel
        kFlagSystemSurface = 2,  // pixels shared with a platform surface (kept for stored flags)
        kFlagZeroFill = 4,       // fill the pixels with 0 on creation
    };
    static constexpr int32_t kHeaderSize = 40;
    // Larger requests fail cleanly instead of attempting the allocation.
    static constexpr int64_t kMaxPixelBytes = int64_t(1) << 31;

    ZDIB() = default;
    ZDIB(ZDIB&& other) noexcept;
    ZDIB& operator=(ZDIB&& other) noexcept;
    ZDIB(const ZDIB&) = delete;
    ZDIB& operator=(const ZDIB&) = delete;

    // Replaces any previous content. Bits per pixel other than 1, 4, 8, 16, 24, 32 become 24.
    // Fails for negative sizes, for a zero width together with a zero height, and when the
    // block would be absurdly large or cannot be allocated (the bitmap is then empty).
    bool Create(int32_t width, int32_t height, int32_t bitsPerPixel);
    // Same size, depth, colour table and pixels as the other bitmap.
    bool CopyFrom(const ZDIB& other);
    void Release();

    bool HasPixels() const { return pixels_ != nullptr && width_ > 0 && height_ > 0; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t BitsPerPixel() const { return bitsPerPixel_; }
    int32_t Stride() const { return stride_; }
    int32_t ColourTableEntries() const { return colourTableEntries_; }
    uint32_t BlockSize() const { return blockSize_; }
    uint16_t Flags() const { return flags_; }
    void SetFlags(uint16_t flags) { flags_ = flags; }

    // The whole block: header, colour table, pixels.
    const uint8_t* Block() const { return block_.get(); }
    uint8_t* Pixels() { return pixels_; }
    const uint8_t* Pixels() const { return pixels_; }
    // First byte of picture row y (top-down numbering); y must be inside the bitmap.
    uint8_t* Row(int32_t y) { return pixels_ + size_t(height_ - 1 - y) * size_t(stride_); }
    const uint8_t* Row(int32_t y) const { return pixels_ + size_t(height_ - 1 - y) * size_t(stride_); }

    // Colour table entries as colours (0x00BBGGRR); out-of-range indexes read 0 / write nothing.
    ZColour TableColour(uint32_t index) const;
    void SetTableColour(uint32_t index, ZColour colour);
    uint8_t* ColourTableBytes() { return colourTable_; }
    const uint8_t* ColourTableBytes() const { return colourTable_; }

    // The stored value: the index at 1, 4 and 8 bits, the 16-bit word at 16 bits, the colour at
    // 24 and 32 bits. Coordinates are clamped; 0 when there are no pixels.
    uint32_t GetRaw(int32_t x, int32_t y) const;
    // The raw value mapped through the colour table at 1, 4 and 8 bits (an index beyond the
    // table comes back unchanged), decoded from 5-5-5 at 16 bits, the colour otherwise.
    ZColour GetColour(int32_t x, int32_t y) const;
    // Stores the low bits of the value (1, 4, 8, 16 bits) or the colour (24, 32 bits).
    void SetRaw(int32_t x, int32_t y, uint32_t value);
    // 1 bit: all ones for a non-zero value; 4 bits: the low nibble in both halves of each byte;
    // 8 and 16 bits: the value; 24 and 32 bits: the colour.
    void Fill(uint32_t value);
    // Copies a rectangle of the source to (x, y): raw values when both depths are equal,
    // colours otherwise; every target pixel goes through SetRaw.
    void CopyRect(const ZDIB& source, const ZRect& sourceRect, int32_t x, int32_t y);

private:
    void WriteHeader();
    void SetDefaultColourTable();

    std::unique_ptr<uint8_t[]> block_;
    uint8_t* pixels_ = nullptr;
    uint8_t* colourTable_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t blockSize_ = 0;
    int32_t bitsPerPixel_ = 0;
    int32_t colourTableEntries_ = 0;
    int32_t stride_ = 0;
    uint16_t flags_ = kFlagSystemSurface;
};
