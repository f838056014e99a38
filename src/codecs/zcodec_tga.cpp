// Truevision TGA: colour-mapped (types 1 and 9), true-colour (2 and 10) and grey (3 and 11)
// pictures, uncompressed or run-length encoded, with either origin and either direction.
#include <cstring>

#include "codecs/zcodec.h"
#include "codecs/zcodec_pixels.h"
#include "lib/zbytes.h"

namespace zcodec {
namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kDescTopOrigin = 0x20;
constexpr uint8_t kDescRightToLeft = 0x10;
constexpr char kFooterSignature[] = "TRUEVISION-XFILE.";  // with its terminating zero: 18 bytes

enum class Kind { Mapped, Grey, GreyAlpha, Rgb555, Bgr, Bgra };

// The pixels in file order. Run packets may cross rows, so the stream is read as one sequence
// of width x height pixels; no packet can make it yield more than that.
class PixelStream {
public:
    PixelStream(const uint8_t* data, size_t size, size_t pos, size_t bytesPerPixel, bool rle)
        : d_(data), size_(size), pos_(pos), bpp_(bytesPerPixel), rle_(rle) {}

    // The next pixel's bytes, or nullptr when the data ends early.
    const uint8_t* Next() {
        if (rle_ && left_ == 0) {
            if (pos_ >= size_) return nullptr;
            const uint8_t packet = d_[pos_++];
            left_ = (packet & 0x7F) + 1;
            repeat_ = (packet & 0x80) != 0;
            if (repeat_) {
                run_ = Take();
                if (run_ == nullptr) return nullptr;
            }
        }
        if (!rle_) return Take();
        --left_;
        return repeat_ ? run_ : Take();
    }

private:
    const uint8_t* Take() {
        if (size_ - pos_ < bpp_) return nullptr;
        const uint8_t* p = d_ + pos_;
        pos_ += bpp_;
        return p;
    }

    const uint8_t* d_;
    size_t size_;
    size_t pos_;
    size_t bpp_;
    bool rle_;
    int left_ = 0;
    bool repeat_ = false;
    const uint8_t* run_ = nullptr;
};

uint8_t Widen5(uint32_t v) {
    return uint8_t((v << 3) | (v >> 2));
}

ZColour Colour555(uint16_t v) {
    return ZRgb(Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
}

// A colour-map entry of 15, 16, 24 or 32 bits; 32-bit entries keep their alpha in the top byte.
uint32_t MapEntry(const uint8_t* e, int entryBits) {
    switch (entryBits) {
        case 15:
        case 16:
            return Colour555(GetLe16(e));
        case 24:
            return ZRgb(e[2], e[1], e[0]);
        default:
            return ZRgb(e[2], e[1], e[0]) | (uint32_t(e[3]) << 24);
    }
}

// Reads the colour map into the 8-bit table; indexes without an entry stay black. Translucent
// entries are composited over white, which is the same as compositing every pixel.
void ReadColourMap(const uint8_t* map, uint32_t first, uint32_t length, int entryBits, ZDIB& pic) {
    const size_t entryBytes = size_t(entryBits + 7) / 8;
    bool alphaUsed = false;
    if (entryBits == 32)
        for (uint32_t i = 0; i < length; ++i) alphaUsed |= map[i * entryBytes + 3] != 0;
    for (uint32_t i = 0; i < 256; ++i) pic.SetTableColour(i, 0);
    for (uint32_t i = 0; i < length && first + i < 256; ++i) {
        const uint32_t v = MapEntry(map + i * entryBytes, entryBits);
        ZColour c = v & 0xFFFFFF;
        if (alphaUsed) {
            const uint32_t a = v >> 24;
            c = ZRgb(OverWhite(ZRed(c), a), OverWhite(ZGreen(c), a), OverWhite(ZBlue(c), a));
        }
        pic.SetTableColour(first + i, c);
    }
}

}  // namespace

int DecodeTga(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < kHeaderSize) return kPicDecoderFailed;
    const uint8_t idLength = data[0], mapType = data[1], imageType = data[2];
    const uint32_t mapFirst = GetLe16(data + 3), mapLength = GetLe16(data + 5);
    const int mapEntryBits = data[7];
    const int32_t width = GetLe16(data + 12), height = GetLe16(data + 14);
    const int depth = data[16];
    const uint8_t descriptor = data[17];
    if (mapType > 1) return kPicDecoderFailed;
    if (imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && imageType != 10 &&
        imageType != 11)
        return kPicDecoderFailed;

    const bool rle = imageType >= 9;
    Kind kind;
    switch (imageType & 7) {
        case 1:
            if (mapType != 1 || depth != 8) return kPicDecoderFailed;
            if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
                return kPicDecoderFailed;
            kind = Kind::Mapped;
            break;
        case 2:
            if (depth == 15 || depth == 16)
                kind = Kind::Rgb555;
            else if (depth == 24)
                kind = Kind::Bgr;
            else if (depth == 32)
                kind = Kind::Bgra;
            else
                return kPicDecoderFailed;
            break;
        case 3:
            if (depth == 8)
                kind = Kind::Grey;
            else if (depth == 16)
                kind = Kind::GreyAlpha;
            else
                return kPicDecoderFailed;
            break;
        default:
            return kPicDecoderFailed;
    }
    if (width == 0 || height == 0) return kPicDecoderFailed;
    if (!PictureSizeAllowed(width, height)) return kPicNoBitmap;

    size_t pos = kHeaderSize + idLength;
    const size_t mapBytes = mapType == 1 ? size_t(mapLength) * size_t((mapEntryBits + 7) / 8) : 0;
    if (pos > size || size - pos < mapBytes) return kPicDecoderFailed;
    const uint8_t* map = data + pos;
    pos += mapBytes;

    const size_t bytesPerPixel = size_t(depth + 7) / 8;
    // Data too short for the picture even at the best packing (a packet of one pixel stands for
    // at most 128) is refused before any pixel memory is taken.
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    const uint64_t minBytes = rle ? (pixels + 127) / 128 * (1 + bytesPerPixel) : pixels * bytesPerPixel;
    if (size - pos < minBytes) return kPicDecoderFailed;
    // Alpha counts only when some pixel uses it: many writers leave it all zero.
    bool alphaUsed = false;
    if (kind == Kind::Bgra || kind == Kind::GreyAlpha) {
        PixelStream scan(data, size, pos, bytesPerPixel, rle);
        for (uint64_t i = 0; i < pixels; ++i) {
            const uint8_t* p = scan.Next();
            if (p == nullptr) return kPicDecoderFailed;
            if (p[bytesPerPixel - 1] != 0) {
                alphaUsed = true;
                break;
            }
        }
    }

    ZDIB pic;
    const int bits = kind == Kind::Mapped || kind == Kind::Grey ? 8 : 24;
    if (!pic.Create(width, height, bits)) return kPicNoBitmap;
    if (kind == Kind::Mapped) ReadColourMap(map, mapFirst, mapLength, mapEntryBits, pic);
    if (kind == Kind::Grey)
        for (uint32_t i = 0; i < 256; ++i) pic.SetTableColour(i, ZRgb(i, i, i));

    const bool topOrigin = descriptor & kDescTopOrigin;
    const bool rightToLeft = descriptor & kDescRightToLeft;
    const int outBytes = bits / 8;
    PixelStream stream(data, size, pos, bytesPerPixel, rle);
    for (int32_t r = 0; r < height; ++r) {
        uint8_t* row = pic.Row(topOrigin ? r : height - 1 - r);
        for (int32_t c = 0; c < width; ++c) {
            const uint8_t* p = stream.Next();
            if (p == nullptr) return kPicDecoderFailed;
            uint8_t* dst = row + size_t(rightToLeft ? width - 1 - c : c) * outBytes;
            switch (kind) {
                case Kind::Mapped:
                case Kind::Grey:
                    dst[0] = p[0];
                    break;
                case Kind::GreyAlpha: {
                    const uint8_t g = alphaUsed ? OverWhite(p[0], p[1]) : p[0];
                    dst[0] = dst[1] = dst[2] = g;
                    break;
                }
                case Kind::Rgb555: {
                    const ZColour col = Colour555(GetLe16(p));
                    dst[0] = uint8_t(ZBlue(col)), dst[1] = uint8_t(ZGreen(col)), dst[2] = uint8_t(ZRed(col));
                    break;
                }
                case Kind::Bgr:
                    std::memcpy(dst, p, 3);
                    break;
                case Kind::Bgra:
                    if (alphaUsed) {
                        for (int k = 0; k < 3; ++k) dst[k] = OverWhite(p[k], p[3]);
                    } else {
                        std::memcpy(dst, p, 3);
                    }
                    break;
            }
        }
    }
    out = std::move(pic);
    return kPicOk;
}

int EncodeTga(const ZDIB& dib, Bytes& out) {
    out.clear();
    if (!dib.HasPixels()) return kPicNoBitmap;
    const int32_t w = dib.Width(), h = dib.Height();
    if (w > 0xFFFF || h > 0xFFFF) return kPicDecoderFailed;

    // Indexed bitmaps keep their colours as an 8-bit colour-mapped picture; the rest is 24 bits.
    const bool mapped = dib.BitsPerPixel() <= 8;
    const uint32_t mapLength = mapped ? uint32_t(dib.ColourTableEntries()) : 0;
    const size_t rowBytes = size_t(w) * (mapped ? 1 : 3);
    out.resize(kHeaderSize + mapLength * 3 + rowBytes * size_t(h) + 8 + sizeof(kFooterSignature), 0);
    uint8_t* p = out.data();
    p[1] = mapped ? 1 : 0;
    p[2] = mapped ? 1 : 2;
    PutLe16(p + 5, uint16_t(mapLength));
    p[7] = mapped ? 24 : 0;
    PutLe16(p + 12, uint16_t(w));
    PutLe16(p + 14, uint16_t(h));
    p[16] = mapped ? 8 : 24;
    p[17] = 0;  // bottom-left origin: rows bottom-up, as the bitmap keeps them
    p += kHeaderSize;
    for (uint32_t i = 0; i < mapLength; ++i, p += 3) {
        const ZColour c = dib.TableColour(i);
        p[0] = uint8_t(ZBlue(c)), p[1] = uint8_t(ZGreen(c)), p[2] = uint8_t(ZRed(c));
    }
    for (int32_t y = h - 1; y >= 0; --y, p += rowBytes) {
        if (mapped) {
            for (int32_t x = 0; x < w; ++x) p[x] = uint8_t(dib.GetRaw(x, y));
        } else {
            RowAsBgr(dib, y, p);
        }
    }
    // TGA 2.0 footer without extension or developer areas.
    std::memcpy(p + 8, kFooterSignature, sizeof(kFooterSignature));
    return kPicOk;
}

}  // namespace zcodec
