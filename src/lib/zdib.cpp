/*
 * Manages the one block a ZDIB owns. Create sizes and allocates it, writes the header and the
 * default colour table, and points colourTable_ and pixels_ into it. Every pixel access goes
 * through Row, which maps top-down y onto the bottom-up rows. GetRaw and SetRaw do the per-depth
 * packing, GetColour adds the table lookup and 5-5-5 decoding, and Fill and CopyRect are built on
 * them. A move hands the block over and leaves the source empty, with its flags kept.
 */
#include "lib/zdib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "lib/zbytes.h"

namespace {

// The standard 16-colour table, as colours.
constexpr ZColour kStandard16[16] = {
    ZRgb(0, 0, 0),       ZRgb(128, 0, 0),   ZRgb(0, 128, 0),   ZRgb(128, 128, 0),
    ZRgb(0, 0, 128),     ZRgb(128, 0, 128), ZRgb(0, 128, 128), ZRgb(192, 192, 192),
    ZRgb(128, 128, 128), ZRgb(255, 0, 0),   ZRgb(0, 255, 0),   ZRgb(255, 255, 0),
    ZRgb(0, 0, 255),     ZRgb(255, 0, 255), ZRgb(0, 255, 255), ZRgb(255, 255, 255),
};

// Any other request becomes 24. For example 2 or 0 gives 24.
int32_t NormalisedDepth(int32_t bits) {
    switch (bits) {
        case 1: case 4: case 8: case 16: case 24: case 32: return bits;
        default: return 24;
    }
}

}  // namespace

ZDIB::ZDIB(ZDIB&& other) noexcept { *this = std::move(other); }

ZDIB& ZDIB::operator=(ZDIB&& other) noexcept {
    // Without this guard, a self-move would take the block and then null every pointer, leaving
    // the object empty.
    if (this == &other) return *this;
    block_ = std::move(other.block_);
    pixels_ = other.pixels_;
    colourTable_ = other.colourTable_;
    width_ = other.width_;
    height_ = other.height_;
    blockSize_ = other.blockSize_;
    bitsPerPixel_ = other.bitsPerPixel_;
    colourTableEntries_ = other.colourTableEntries_;
    stride_ = other.stride_;
    flags_ = other.flags_;
    other.pixels_ = nullptr;
    other.colourTable_ = nullptr;
    other.width_ = other.height_ = 0;
    other.blockSize_ = 0;
    other.bitsPerPixel_ = other.colourTableEntries_ = other.stride_ = 0;
    return *this;
}

// flags_ survives, so a zero-fill flag set before Create still applies to it.
void ZDIB::Release() {
    block_.reset();
    pixels_ = nullptr;
    colourTable_ = nullptr;
    width_ = height_ = 0;
    blockSize_ = 0;
    bitsPerPixel_ = colourTableEntries_ = stride_ = 0;
}

bool ZDIB::Create(int32_t width, int32_t height, int32_t bitsPerPixel) {
    Release();
    // A zero width with a non-zero height, or the other way round, passes. It gives a bitmap with
    // no pixel bytes, for which HasPixels is false.
    if (width < 0 || height < 0 || (width == 0 && height == 0)) return false;
    const int32_t bits = NormalisedDepth(bitsPerPixel);
    // Rows round up to whole 32-bit words. For example width 3 at 24 bits is 72 bits, giving (72 +
    // 31) / 32 * 4 = 12 bytes, of which 3 are padding. Width 33 at 1 bit gives 8 bytes.
    const int64_t stride = ((int64_t(width) * bits + 31) / 32) * 4;
    const int64_t pixelBytes = stride * height;
    // The limit is checked in 64 bits, before any narrowing to size_t, int32 or uint32.
    if (pixelBytes > kMaxPixelBytes) return false;
    // Every depth below 24 gets 2^bits entries, for example 256 at 8 bits. 24 and 32 bits get no
    // table.
    const int32_t entries = bits < 24 ? (1 << bits) : 0;
    const int64_t total = kHeaderSize + int64_t(entries) * 4 + pixelBytes;

    uint8_t* raw = new (std::nothrow) uint8_t[size_t(total)];
    if (raw == nullptr) return false;
    block_.reset(raw);
    // The header and table are always zeroed, so fields WriteHeader skips and entries the default
    // table leaves out read 0. Pixel bytes are cleared only with kFlagZeroFill.
    std::memset(raw, 0, size_t(kHeaderSize) + size_t(entries) * 4);
    if (flags_ & kFlagZeroFill) std::memset(raw + kHeaderSize + entries * 4, 0, size_t(pixelBytes));

    width_ = width;
    height_ = height;
    bitsPerPixel_ = bits;
    stride_ = int32_t(stride);
    colourTableEntries_ = entries;
    blockSize_ = uint32_t(total);
    colourTable_ = raw + kHeaderSize;
    pixels_ = raw + kHeaderSize + size_t(entries) * 4;
    // Only the one-bit flag follows the depth. Every other flag keeps the caller's setting.
    if (bits == 1) flags_ |= kFlagOneBit; else flags_ &= uint16_t(~kFlagOneBit);
    WriteHeader();
    SetDefaultColourTable();
    return true;
}

bool ZDIB::CopyFrom(const ZDIB& other) {
    if (this == &other) return true;
    // A source with no block empties this bitmap and reports failure.
    if (!other.block_) {
        Release();
        return false;
    }
    const uint16_t keepFlags = flags_;
    // Zero fill is switched off because the memcpy overwrites every byte anyway. The caller's
    // flags, not the source's, are restored afterwards.
    flags_ = uint16_t(flags_ & ~kFlagZeroFill);
    const bool ok = Create(other.width_, other.height_, other.bitsPerPixel_);
    flags_ = keepFlags;
    if (!ok) return false;
    // The same size and depth give the same block size, so the copy covers the header, table and
    // pixels exactly.
    std::memcpy(block_.get(), other.block_.get(), blockSize_);
    return true;
}

// Needs block_ allocated, so Create calls it only after the pointers are set. Offsets 24 to 31 and
// 36 to 39 keep the zeros from Create.
void ZDIB::WriteHeader() {
    uint8_t* h = block_.get();
    PutLe32(h + 0, kHeaderSize);
    PutLe32(h + 4, uint32_t(width_));
    PutLe32(h + 8, uint32_t(height_));
    PutLe16(h + 12, 1);
    PutLe16(h + 14, uint16_t(bitsPerPixel_));
    PutLe32(h + 16, 0);
    PutLe32(h + 20, uint32_t(stride_) * uint32_t(height_));
    PutLe32(h + 32, uint32_t(colourTableEntries_));
}

void ZDIB::SetDefaultColourTable() {
    switch (colourTableEntries_) {
        case 2:
            SetTableColour(0, ZRgb(0, 0, 0));
            SetTableColour(1, ZRgb(255, 255, 255));
            break;
        case 16:
            for (uint32_t i = 0; i < 16; ++i) SetTableColour(i, kStandard16[i]);
            break;
        case 256:
            for (uint32_t i = 0; i < 16; ++i) SetTableColour(i, kStandard16[i]);
            for (uint32_t i = 0; i < 240; ++i) {
                // The truncated ramp runs from 0 at i = 0 through 128 at i = 120 to 254 at i =
                // 239.
                const uint32_t grey = std::min<uint32_t>(255, uint32_t(i * 1.0666667));
                SetTableColour(16 + i, ZRgb(grey, grey, grey));
            }
            break;
        default:
            break;
    }
}

ZColour ZDIB::TableColour(uint32_t index) const {
    if (index >= uint32_t(colourTableEntries_)) return 0;
    const uint8_t* e = colourTable_ + index * 4;
    // Table entries are stored blue, green, red, so the bytes are swapped back into 0x00BBGGRR.
    return ZRgb(e[2], e[1], e[0]);
}

void ZDIB::SetTableColour(uint32_t index, ZColour colour) {
    if (index >= uint32_t(colourTableEntries_)) return;
    uint8_t* e = colourTable_ + index * 4;
    e[0] = uint8_t(ZBlue(colour));
    e[1] = uint8_t(ZGreen(colour));
    e[2] = uint8_t(ZRed(colour));
    e[3] = 0;
}

uint32_t ZDIB::GetRaw(int32_t x, int32_t y) const {
    if (!HasPixels()) return 0;
    // HasPixels guarantees width_ and height_ of at least 1, so the clamp range is valid. For
    // example x = -5 reads column 0.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* row = Row(y);
    switch (bitsPerPixel_) {
        // For example x = 10 reads byte 1 shifted right by 7 - 2 = 5.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
        case 4: return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
        case 8: return row[x];
        case 16: return uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
        case 24: {
            const uint8_t* p = row + 3 * size_t(x);
            return ZRgb(p[2], p[1], p[0]);
        }
        default: {
            const uint8_t* p = row + 4 * size_t(x);
            return ZRgb(p[2], p[1], p[0]);
        }
    }
}

ZColour ZDIB::GetColour(int32_t x, int32_t y) const {
    const uint32_t raw = GetRaw(x, y);
    switch (bitsPerPixel_) {
        case 1: case 4: case 8:
            return raw < uint32_t(colourTableEntries_) ? TableColour(raw) : raw;
        case 16: {
            const uint32_t r = (raw >> 10) & 31, g = (raw >> 5) & 31, b = raw & 31;
            // Each 5-bit field is widened by repeating its top bits. For example 31 becomes 255
            // and 16 becomes 128 | 4 = 132.
            return ZRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
        }
        default:
            // At 32 bits GetRaw has already dropped the fourth byte.
            return raw;
    }
}

void ZDIB::SetRaw(int32_t x, int32_t y, uint32_t value) {
    if (!HasPixels() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* row = Row(y);
    switch (bitsPerPixel_) {
        case 1: {
            const uint8_t mask = uint8_t(0x80 >> (x & 7));
            if (value & 1) row[x >> 3] |= mask; else row[x >> 3] &= uint8_t(~mask);
            break;
        }
        case 4: {
            uint8_t& b = row[x >> 1];
            // The other pixel's nibble in the shared byte is kept.
            b = (x & 1) ? uint8_t((b & 0xF0) | (value & 0x0F)) : uint8_t((b & 0x0F) | ((value & 0x0F) << 4));
            break;
        }
        case 8: row[x] = uint8_t(value); break;
        case 16:
            row[2 * x] = uint8_t(value);
            row[2 * x + 1] = uint8_t(value >> 8);
            break;
        case 24: {
            uint8_t* p = row + 3 * size_t(x);
            p[0] = uint8_t(ZBlue(value));
            p[1] = uint8_t(ZGreen(value));
            p[2] = uint8_t(ZRed(value));
            break;
        }
        default: {
            uint8_t* p = row + 4 * size_t(x);
            p[0] = uint8_t(ZBlue(value));
            p[1] = uint8_t(ZGreen(value));
            p[2] = uint8_t(ZRed(value));
            p[3] = 0;
            break;
        }
    }
}

void ZDIB::Fill(uint32_t value) {
    if (!HasPixels()) return;
    const size_t rowBytes = size_t(stride_);
    switch (bitsPerPixel_) {
        case 1: std::memset(pixels_, value ? 0xFF : 0x00, rowBytes * height_); return;
        // Multiplying by 0x11 repeats the nibble. For example 0x0A becomes 0xAA.
        case 4: std::memset(pixels_, int((value & 0x0F) * 0x11), rowBytes * height_); return;
        case 8: std::memset(pixels_, int(value & 0xFF), rowBytes * height_); return;
        default: break;
    }
    // Wider pixels: fill the first row pixel by pixel, then copy it to every other row.
    for (int32_t x = 0; x < width_; ++x) SetRaw(x, 0, value);
    // The memcpy also copies row 0's padding bytes, which SetRaw never wrote, into every other
    // row.
    const uint8_t* first = Row(0);
    for (int32_t y = 1; y < height_; ++y) std::memcpy(Row(y), first, rowBytes);
}

void ZDIB::CopyRect(const ZDIB& source, const ZRect& sourceRect, int32_t x, int32_t y) {
    if (!HasPixels() || !source.HasPixels()) return;
    const int32_t left = std::min(sourceRect.left, sourceRect.right);
    const int32_t top = std::min(sourceRect.top, sourceRect.bottom);
    const int32_t w = sourceRect.Width();
    const int32_t h = sourceRect.Height();
    const bool sameDepth = source.bitsPerPixel_ == bitsPerPixel_;
    for (int32_t dy = 0; dy < h; ++dy) {
        for (int32_t dx = 0; dx < w; ++dx) {
            // Source reads clamp, so a rectangle running past the source repeats its edge pixels.
            // Target pixels outside the bitmap are dropped by SetRaw.
            const uint32_t v = sameDepth ? source.GetRaw(left + dx, top + dy) : source.GetColour(left + dx, top + dy);
            SetRaw(x + dx, y + dy, v);
        }
    }
}
