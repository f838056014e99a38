// ZSoft PCX: a 128-byte header and run-length encoded scan lines of one or more planes.
// Read: 1 bit (1 plane, or 2 to 4 planes of EGA colours), 4 bits, 8 bits with the 256-colour
// palette at the end, 24 bits as three 8-bit planes. Written: 8 bits and 24 bits, version 5.
#include <algorithm>
#include <cstring>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zcodec_pixels.h"
#include "lib/zbytes.h"

namespace zcodec {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 0x0A;
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr size_t kTailPaletteSize = 1 + 768;
constexpr int kMaxRun = 63;

// Decodes scan lines one at a time. A run that goes past the end of a line carries over into
// the next one (some writers do that), but never past the line buffer.
class LineDecoder {
public:
    LineDecoder(const uint8_t* data, size_t end, bool rle)
        : d_(data), end_(end), pos_(kHeaderSize), rle_(rle) {}

    bool Fill(uint8_t* line, size_t length) {
        size_t i = 0;
        while (i < length) {
            if (runLeft_ > 0) {
                const size_t n = std::min(runLeft_, length - i);
                std::memset(line + i, runValue_, n);
                i += n;
                runLeft_ -= n;
                continue;
            }
            if (pos_ >= end_) return false;
            const uint8_t b = d_[pos_++];
            if (rle_ && (b & 0xC0) == 0xC0) {
                if (pos_ >= end_) return false;
                runLeft_ = b & 0x3F;
                runValue_ = d_[pos_++];
            } else {
                line[i++] = b;
            }
        }
        return true;
    }

private:
    const uint8_t* d_;
    size_t end_;
    size_t pos_;
    bool rle_;
    size_t runLeft_ = 0;
    uint8_t runValue_ = 0;
};

void AppendRle(const uint8_t* src, size_t n, Bytes& out) {
    for (size_t i = 0; i < n;) {
        const uint8_t v = src[i];
        size_t run = 1;
        while (i + run < n && run < kMaxRun && src[i + run] == v) ++run;
        // Single bytes with both top bits set would read as a run count: they go as runs of 1.
        if (run > 1 || (v & 0xC0) == 0xC0) out.push_back(uint8_t(0xC0 | run));
        out.push_back(v);
        i += run;
    }
}

}  // namespace

int DecodePcx(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < kHeaderSize || data[0] != kManufacturer || data[1] > 5 || data[2] > 1)
        return kPicDecoderFailed;
    const int bits = data[3];
    const int planes = data[65];
    const int32_t xmin = GetLe16(data + 4), ymin = GetLe16(data + 6);
    const int32_t xmax = GetLe16(data + 8), ymax = GetLe16(data + 10);
    const size_t bytesPerLine = GetLe16(data + 66);
    if (xmax < xmin || ymax < ymin) return kPicDecoderFailed;
    const int32_t width = xmax - xmin + 1, height = ymax - ymin + 1;

    int outBits;
    if (bits == 1 && planes == 1)
        outBits = 1;
    else if ((bits == 1 && planes >= 2 && planes <= 4) || (bits == 4 && planes == 1))
        outBits = 4;
    else if (bits == 8 && planes == 1)
        outBits = 8;
    else if (bits == 8 && planes == 3)
        outBits = 24;
    else
        return kPicDecoderFailed;
    if (bytesPerLine == 0 || bytesPerLine * 8 < size_t(width) * size_t(bits)) return kPicDecoderFailed;
    if (!PictureSizeAllowed(width, height)) return kPicNoBitmap;

    // 8-bit pictures carry their palette after the pixel data, behind a marker byte; without
    // it they are taken as grey.
    const bool tailPalette = outBits == 8 && size >= kHeaderSize + kTailPaletteSize &&
                             data[size - kTailPaletteSize] == kPaletteMarker;
    const size_t dataEnd = tailPalette ? size - kTailPaletteSize : size;

    // A run of two bytes stands for at most 63: data too short for every line even at that
    // packing is refused before any pixel memory is taken.
    const size_t lineBytes = size_t(planes) * bytesPerLine;
    const uint64_t maxExpansion = data[2] == 1 ? kMaxRun / 2 + 1 : 1;
    if ((dataEnd - kHeaderSize) * maxExpansion < uint64_t(lineBytes) * uint64_t(height))
        return kPicDecoderFailed;

    ZDIB pic;
    pic.SetFlags(uint16_t(pic.Flags() | ZDIB::kFlagZeroFill));
    if (!pic.Create(width, height, outBits)) return kPicNoBitmap;
    if (outBits == 4) {
        for (uint32_t i = 0; i < 16; ++i) {
            const uint8_t* e = data + 16 + 3 * i;
            pic.SetTableColour(i, ZRgb(e[0], e[1], e[2]));
        }
    } else if (outBits == 8) {
        for (uint32_t i = 0; i < 256; ++i) {
            if (!tailPalette) {
                pic.SetTableColour(i, ZRgb(i, i, i));
                continue;
            }
            const uint8_t* e = data + size - 768 + 3 * i;
            pic.SetTableColour(i, ZRgb(e[0], e[1], e[2]));
        }
    }

    std::vector<uint8_t> line(lineBytes);
    LineDecoder decoder(data, dataEnd, data[2] == 1);
    for (int32_t y = 0; y < height; ++y) {
        if (!decoder.Fill(line.data(), lineBytes)) return kPicDecoderFailed;
        uint8_t* row = pic.Row(y);
        if (outBits == 24) {
            const uint8_t* red = line.data();
            const uint8_t* green = red + bytesPerLine;
            const uint8_t* blue = green + bytesPerLine;
            for (int32_t x = 0; x < width; ++x, row += 3)
                row[0] = blue[x], row[1] = green[x], row[2] = red[x];
        } else if (bits == 1 && planes > 1) {
            for (int32_t x = 0; x < width; ++x) {
                uint32_t index = 0;
                for (int p = 0; p < planes; ++p)
                    index |= uint32_t((line[p * bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1) << p;
                pic.SetRaw(x, y, index);
            }
        } else {
            // 1, 4 and 8 bits in one plane have the bitmap's own packing.
            std::memcpy(row, line.data(), (size_t(width) * bits + 7) / 8);
        }
    }
    pic.SetFlags(uint16_t(pic.Flags() & ~ZDIB::kFlagZeroFill));
    out = std::move(pic);
    return kPicOk;
}

int EncodePcx(const ZDIB& dib, Bytes& out) {
    out.clear();
    if (!dib.HasPixels()) return kPicNoBitmap;
    const int32_t w = dib.Width(), h = dib.Height();
    if (w > 0xFFFF || h > 0xFFFF) return kPicDecoderFailed;

    // Indexed bitmaps are written as 8 bits with their colour table, the rest as 24 bits.
    const bool indexed = dib.BitsPerPixel() <= 8;
    const int planes = indexed ? 1 : 3;
    const size_t bytesPerLine = size_t(w + 1) & ~size_t(1);  // even, as readers expect
    out.assign(kHeaderSize, 0);
    out.reserve(kHeaderSize + size_t(h) * bytesPerLine * planes + kTailPaletteSize);
    uint8_t* p = out.data();
    p[0] = kManufacturer;
    p[1] = 5;
    p[2] = 1;
    p[3] = 8;
    PutLe16(p + 8, uint16_t(w - 1));
    PutLe16(p + 10, uint16_t(h - 1));
    PutLe16(p + 12, 72);
    PutLe16(p + 14, 72);
    p[65] = uint8_t(planes);
    PutLe16(p + 66, uint16_t(bytesPerLine));
    PutLe16(p + 68, 1);  // colour palette

    std::vector<uint8_t> line(bytesPerLine * planes, 0);
    std::vector<uint8_t> bgr(indexed ? 0 : size_t(w) * 3);
    for (int32_t y = 0; y < h; ++y) {
        if (indexed) {
            for (int32_t x = 0; x < w; ++x) line[x] = uint8_t(dib.GetRaw(x, y));
        } else {
            RowAsBgr(dib, y, bgr.data());
            for (int32_t x = 0; x < w; ++x) {
                line[x] = bgr[3 * x + 2];
                line[bytesPerLine + x] = bgr[3 * x + 1];
                line[2 * bytesPerLine + x] = bgr[3 * x];
            }
        }
        // Runs stop at the end of every plane's line.
        for (int pl = 0; pl < planes; ++pl) AppendRle(line.data() + pl * bytesPerLine, bytesPerLine, out);
    }
    if (indexed) {
        out.push_back(kPaletteMarker);
        for (uint32_t i = 0; i < 256; ++i) {
            const ZColour c = dib.TableColour(i);  // 0 beyond a smaller table
            out.push_back(uint8_t(ZRed(c)));
            out.push_back(uint8_t(ZGreen(c)));
            out.push_back(uint8_t(ZBlue(c)));
        }
    }
    return kPicOk;
}

}  // namespace zcodec
