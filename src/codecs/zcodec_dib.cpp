#include "codecs/zcodec_dib.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "codecs/zcodec_pixels.h"
#include "lib/zbytes.h"

namespace zcodec {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

struct DibHeader {
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // as stored: negative for top-down rows
    int bitsPerPixel = 0;
    uint32_t compression = kBiRgb;
    uint32_t coloursUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    uint32_t maskBytesAfterHeader = 0;
    uint32_t paletteEntrySize = 4;
};

bool ParseHeader(const uint8_t* d, size_t size, DibHeader& h) {
    if (size < 4) return false;
    h.headerSize = GetLe32(d);
    if (h.headerSize == kCoreHeaderSize) {
        if (size < kCoreHeaderSize) return false;
        h.width = GetLe16(d + 4);
        h.height = GetLe16(d + 6);
        h.bitsPerPixel = GetLe16(d + 10);
        h.paletteEntrySize = 3;
        return true;
    }
    // OS/2 2.x headers run from 16 to 64 bytes; the Windows ones are 40, 52, 56, 108 and 124.
    if (h.headerSize < 16 || h.headerSize > 1024 || size < h.headerSize) return false;
    auto field = [&](uint32_t offset) { return offset + 4 <= h.headerSize ? GetLe32(d + offset) : 0u; };
    h.width = int32_t(GetLe32(d + 4));
    h.height = int32_t(GetLe32(d + 8));
    h.bitsPerPixel = GetLe16(d + 14);
    h.compression = field(16);
    h.coloursUsed = field(32);
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
        if (h.headerSize >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = field(40 + 4 * i);
            if (h.headerSize >= 56) h.masks[3] = field(52);
        } else {
            // The plain 40-byte header keeps its masks in the first slots of the colour table.
            h.maskBytesAfterHeader = h.compression == kBiAlphaBitfields ? 16 : 12;
            if (size < h.headerSize + uint64_t(h.maskBytesAfterHeader)) return false;
            const uint8_t* m = d + h.headerSize;
            for (uint32_t i = 0; i < h.maskBytesAfterHeader / 4; ++i) h.masks[i] = GetLe32(m + 4 * i);
        }
    }
    return true;
}

bool DepthFitsCompression(const DibHeader& h) {
    switch (h.compression) {
        case kBiRgb:
            return h.bitsPerPixel == 1 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8 ||
                   h.bitsPerPixel == 16 || h.bitsPerPixel == 24 || h.bitsPerPixel == 32;
        case kBiRle8:
            return h.bitsPerPixel == 8;
        case kBiRle4:
            return h.bitsPerPixel == 4;
        case kBiBitfields:
        case kBiAlphaBitfields:
            return h.bitsPerPixel == 16 || h.bitsPerPixel == 32;
        default:
            return false;
    }
}

// One colour channel of a 16- or 32-bit pixel: its bits are cut out by the mask and widened to
// 8 bits by repeating them (5 bits abcde become abcdeabc), so full scale stays full scale.
struct Channel {
    uint32_t shift = 0;
    uint32_t valueMask = 0;
    uint8_t scale[256] = {};

    explicit Channel(uint32_t mask) {
        if (mask == 0) return;
        shift = uint32_t(std::countr_zero(mask));
        uint32_t bits = uint32_t(std::countr_one(mask >> shift));
        if (bits > 8) {  // keep the top 8 bits of wide channels
            shift += bits - 8;
            bits = 8;
        }
        valueMask = (1u << bits) - 1;
        for (uint32_t v = 0; v <= valueMask; ++v) {
            uint32_t out = v << (8 - bits);
            for (uint32_t filled = bits; filled < 8; filled += bits) out |= out >> filled;
            scale[v] = uint8_t(out);
        }
    }
    uint8_t operator()(uint32_t pixel) const { return scale[(pixel >> shift) & valueMask]; }
};

struct Layout {
    int64_t width = 0;
    int64_t height = 0;  // picture rows
    bool topDown = false;
    int64_t rowBytes = 0;
    size_t pixelOffset = 0;

    // Memory row of the bitmap for the n-th row in file order.
    int64_t MemoryRow(int64_t fileRow) const { return topDown ? height - 1 - fileRow : fileRow; }
};

uint8_t* MemoryRowPtr(ZDIB& pic, int64_t memoryRow) {
    return pic.Pixels() + size_t(memoryRow) * size_t(pic.Stride());
}

int CreatePicture(ZDIB& pic, const Layout& lay, int bits) {
    pic.SetFlags(uint16_t(pic.Flags() | ZDIB::kFlagZeroFill));
    return pic.Create(int32_t(lay.width), int32_t(lay.height), bits) ? kPicOk : kPicNoBitmap;
}

void ReadColourTable(const uint8_t* d, size_t end, const DibHeader& h, size_t tableStart, ZDIB& pic) {
    const uint64_t capacity = uint64_t(1) << h.bitsPerPixel;
    uint64_t count = h.paletteEntrySize == 3 || h.coloursUsed == 0 ? capacity : h.coloursUsed;
    count = std::min(count, capacity);
    if (end > tableStart)
        count = std::min<uint64_t>(count, (end - tableStart) / h.paletteEntrySize);
    else
        count = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* e = d + tableStart + i * h.paletteEntrySize;
        pic.SetTableColour(uint32_t(i), ZRgb(e[2], e[1], e[0]));
    }
}

int DecodeRaw(const uint8_t* d, size_t size, const DibHeader& h, const Layout& lay, bool iconAlpha, ZDIB& pic,
              bool& alphaUsed) {
    const int64_t usedRowBytes = (lay.width * h.bitsPerPixel + 7) / 8;
    if (lay.pixelOffset > size) return kPicDecoderFailed;
    // The last row may come without its padding.
    const uint64_t need = uint64_t(lay.rowBytes) * uint64_t(lay.height - 1) + uint64_t(usedRowBytes);
    if (need > size - lay.pixelOffset) return kPicDecoderFailed;
    const uint8_t* rows = d + lay.pixelOffset;

    if (h.bitsPerPixel <= 8 || h.bitsPerPixel == 24) {
        if (const int st = CreatePicture(pic, lay, h.bitsPerPixel); st != kPicOk) return st;
        for (int64_t r = 0; r < lay.height; ++r)
            std::memcpy(MemoryRowPtr(pic, lay.MemoryRow(r)), rows + r * lay.rowBytes, size_t(usedRowBytes));
        // Bits beyond the last pixel of 1- and 4-bit rows stay as the file had them: readers
        // never look at them, and the encoder clears them again.
        return kPicOk;
    }

    uint32_t masks[4];
    std::copy(std::begin(h.masks), std::end(h.masks), masks);
    if (h.compression == kBiRgb) {
        if (h.bitsPerPixel == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
        } else {
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
            // Plain 32-bit bitmaps leave the fourth byte reserved; icons keep alpha there.
            masks[3] = iconAlpha ? 0xFF000000u : 0;
        }
    }
    const int bytesPerPixel = h.bitsPerPixel / 8;
    auto pixelAt = [&](const uint8_t* p) -> uint32_t { return bytesPerPixel == 2 ? GetLe16(p) : GetLe32(p); };

    // Alpha counts only when some pixel actually uses it: writers often leave it all zero.
    alphaUsed = false;
    if (masks[3] != 0) {
        for (int64_t r = 0; r < lay.height && !alphaUsed; ++r) {
            const uint8_t* src = rows + r * lay.rowBytes;
            for (int64_t x = 0; x < lay.width; ++x) {
                if (pixelAt(src + x * bytesPerPixel) & masks[3]) {
                    alphaUsed = true;
                    break;
                }
            }
        }
    }

    if (const int st = CreatePicture(pic, lay, 24); st != kPicOk) return st;
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(alphaUsed ? masks[3] : 0);
    for (int64_t r = 0; r < lay.height; ++r) {
        const uint8_t* src = rows + r * lay.rowBytes;
        uint8_t* dst = MemoryRowPtr(pic, lay.MemoryRow(r));
        for (int64_t x = 0; x < lay.width; ++x, src += bytesPerPixel, dst += 3) {
            const uint32_t px = pixelAt(src);
            uint8_t b = blue(px), g = green(px), rd = red(px);
            if (alphaUsed) {
                const uint8_t a = alpha(px);
                b = OverWhite(b, a), g = OverWhite(g, a), rd = OverWhite(rd, a);
            }
            dst[0] = b, dst[1] = g, dst[2] = rd;
        }
    }
    return kPicOk;
}

// RLE8 and RLE4: every write is checked against the row and the picture, so runs, absolute
// stretches and deltas that point outside are dropped rather than written.
int DecodeRle(const uint8_t* d, size_t size, const DibHeader& h, const Layout& lay, ZDIB& pic) {
    if (const int st = CreatePicture(pic, lay, h.bitsPerPixel); st != kPicOk) return st;
    const bool rle8 = h.compression == kBiRle8;
    int64_t x = 0, y = 0;
    uint8_t* row = MemoryRowPtr(pic, lay.MemoryRow(0));
    auto put = [&](int64_t px, uint32_t index) {
        if (px >= lay.width) return;
        if (rle8) {
            row[px] = uint8_t(index);
        } else {
            uint8_t& b = row[px >> 1];
            b = (px & 1) ? uint8_t((b & 0xF0) | index) : uint8_t((b & 0x0F) | (index << 4));
        }
    };
    auto nextRows = [&](int64_t count) {
        y += count;
        if (y < lay.height) row = MemoryRowPtr(pic, lay.MemoryRow(y));
    };

    size_t pos = lay.pixelOffset;
    while (y < lay.height) {
        if (pos > size || size - pos < 2) return kPicDecoderFailed;  // ended before the last row
        const uint8_t count = d[pos], value = d[pos + 1];
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(x + i, rle8 ? value : ((i & 1) ? value & 0x0F : value >> 4));
            x += count;
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                nextRows(1);
                break;
            case 1:  // end of bitmap
                return kPicOk;
            case 2:  // delta: move right and up (in file order)
                if (size - pos < 2) return kPicDecoderFailed;
                x += d[pos];
                nextRows(d[pos + 1]);
                pos += 2;
                break;
            default: {  // absolute stretch, padded to a 16-bit boundary
                const size_t bytes = rle8 ? value : (value + 1u) / 2u;
                if (size - pos < bytes) return kPicDecoderFailed;
                const uint8_t* p = d + pos;
                for (int i = 0; i < value; ++i)
                    put(x + i, rle8 ? p[i] : ((i & 1) ? p[i >> 1] & 0x0F : p[i >> 1] >> 4));
                x += value;
                pos += bytes + (bytes & 1);
                break;
            }
        }
    }
    return kPicOk;
}

// Pixels whose AND-mask bit is set are transparent: they become white cloth. An indexed picture
// with any transparent pixel becomes 24 bits, since white need not be in its colour table.
int ApplyIconMask(const uint8_t* mask, int64_t maskRowBytes, const Layout& lay, ZDIB& pic) {
    auto masked = [&](int64_t fileRow, int64_t x) {
        return (mask[fileRow * maskRowBytes + (x >> 3)] >> (7 - (x & 7))) & 1;
    };
    bool any = false;
    for (int64_t r = 0; r < lay.height && !any; ++r)
        for (int64_t x = 0; x < lay.width && !any; ++x) any = masked(r, x);
    if (!any) return kPicOk;

    if (pic.BitsPerPixel() != 24) {
        ZDIB wide;
        wide.SetFlags(uint16_t(wide.Flags() | ZDIB::kFlagZeroFill));
        if (!wide.Create(pic.Width(), pic.Height(), 24)) return kPicNoBitmap;
        for (int32_t y = 0; y < pic.Height(); ++y) RowAsBgr(pic, y, wide.Row(y));
        pic = std::move(wide);
    }
    for (int64_t r = 0; r < lay.height; ++r) {
        uint8_t* dst = MemoryRowPtr(pic, lay.MemoryRow(r));
        for (int64_t x = 0; x < lay.width; ++x)
            if (masked(r, x)) std::memset(dst + 3 * x, 0xFF, 3);
    }
    return kPicOk;
}

}  // namespace

bool PeekDibHeader(const uint8_t* data, size_t size, int64_t& width, int64_t& height, int& bitsPerPixel) {
    DibHeader h;
    if (!ParseHeader(data, size, h)) return false;
    width = h.width;
    height = h.height < 0 ? -h.height : h.height;
    bitsPerPixel = h.bitsPerPixel;
    return true;
}

int DecodeDibBody(const uint8_t* data, size_t size, const DibReadOptions& options, ZDIB& out) {
    DibHeader h;
    if (data == nullptr || !ParseHeader(data, size, h) || !DepthFitsCompression(h)) return kPicDecoderFailed;
    if (h.width <= 0 || h.height == 0) return kPicDecoderFailed;

    Layout lay;
    lay.width = h.width;
    lay.topDown = h.height < 0;
    lay.height = lay.topDown ? -h.height : h.height;
    if (options.iconMask) lay.height /= 2;
    if (lay.height == 0) return kPicDecoderFailed;
    if (!PictureSizeAllowed(lay.width, lay.height)) return kPicNoBitmap;
    lay.rowBytes = ((lay.width * h.bitsPerPixel + 31) / 32) * 4;

    const size_t tableStart = size_t(h.headerSize) + h.maskBytesAfterHeader;
    uint64_t tableEntries = 0;
    if (h.bitsPerPixel <= 8) {
        tableEntries = h.paletteEntrySize == 3 || h.coloursUsed == 0 ? (1u << h.bitsPerPixel) : h.coloursUsed;
    } else if (h.paletteEntrySize == 4) {
        tableEntries = h.coloursUsed;  // an optional display palette, skipped
    }
    const uint64_t afterTable = tableStart + tableEntries * h.paletteEntrySize;
    // A stated pixel offset wins, unless it points into the header; then the rows are
    // taken to follow the table, as in icons.
    lay.pixelOffset = options.pixelOffset >= tableStart ? options.pixelOffset
                                                        : size_t(std::min<uint64_t>(afterTable, size));
    if (options.pixelOffset < tableStart && afterTable > size) return kPicDecoderFailed;

    ZDIB pic;
    bool alphaUsed = false;
    const bool rle = h.compression == kBiRle8 || h.compression == kBiRle4;
    const int st = rle ? DecodeRle(data, size, h, lay, pic)
                       : DecodeRaw(data, size, h, lay, options.iconMask, pic, alphaUsed);
    if (st != kPicOk) return st;
    if (h.bitsPerPixel <= 8)
        ReadColourTable(data, std::min<size_t>(lay.pixelOffset, size), h, tableStart, pic);

    if (options.iconMask && !alphaUsed && !rle) {
        const int64_t maskRowBytes = ((lay.width + 31) / 32) * 4;
        const uint64_t maskStart = lay.pixelOffset + uint64_t(lay.rowBytes) * uint64_t(lay.height);
        // A missing mask means an opaque icon.
        if (maskStart <= size && uint64_t(maskRowBytes) * uint64_t(lay.height) <= size - maskStart) {
            if (const int ms = ApplyIconMask(data + maskStart, maskRowBytes, lay, pic); ms != kPicOk)
                return ms;
        }
    }
    pic.SetFlags(uint16_t(pic.Flags() & ~ZDIB::kFlagZeroFill));
    out = std::move(pic);
    return kPicOk;
}

int DibWriteDepth(const ZDIB& dib) {
    const int bits = dib.BitsPerPixel();
    return bits == 1 || bits == 4 || bits == 8 ? bits : 24;
}

size_t DibBodySize(const ZDIB& dib) {
    const int bits = DibWriteDepth(dib);
    const size_t rowBytes = ((size_t(dib.Width()) * bits + 31) / 32) * 4;
    const size_t entries = bits <= 8 ? (size_t(1) << bits) : 0;
    return kInfoHeaderSize + entries * 4 + rowBytes * size_t(dib.Height());
}

void WriteDibBody(const ZDIB& dib, int heightFactor, uint8_t* p) {
    const int bits = DibWriteDepth(dib);
    const int32_t w = dib.Width(), h = dib.Height();
    const size_t rowBytes = ((size_t(w) * bits + 31) / 32) * 4;
    const size_t usedBits = size_t(w) * bits;
    const uint32_t entries = bits <= 8 ? (1u << bits) : 0;
    std::memset(p, 0, DibBodySize(dib));
    PutLe32(p + 0, kInfoHeaderSize);
    PutLe32(p + 4, uint32_t(w));
    PutLe32(p + 8, uint32_t(h * heightFactor));
    PutLe16(p + 12, 1);
    PutLe16(p + 14, uint16_t(bits));
    PutLe32(p + 16, kBiRgb);
    PutLe32(p + 20, uint32_t(rowBytes * size_t(h)));
    PutLe32(p + 24, 2835);  // 72 dots per inch
    PutLe32(p + 28, 2835);
    PutLe32(p + 32, entries);
    p += kInfoHeaderSize;
    for (uint32_t i = 0; i < entries; ++i, p += 4) {
        const ZColour c = dib.TableColour(i);
        p[0] = uint8_t(ZBlue(c)), p[1] = uint8_t(ZGreen(c)), p[2] = uint8_t(ZRed(c)), p[3] = 0;
    }
    // Rows bottom-up, as the bitmap keeps them; padding and the bits after the last pixel are 0.
    for (int32_t m = 0; m < h; ++m, p += rowBytes) {
        const int32_t y = h - 1 - m;
        if (bits == dib.BitsPerPixel()) {
            std::memcpy(p, dib.Row(y), (usedBits + 7) / 8);
            if (usedBits % 8) p[usedBits / 8] &= uint8_t(0xFF00 >> (usedBits % 8));
        } else {
            RowAsBgr(dib, y, p);
        }
    }
}

}  // namespace zcodec
