/*
 * Builds TIFFs with libtiff itself across photometric kinds, bit depths, compressions, tiling and
 * orientation, decodes them with zcodec::DecodeTiff and compares every pixel with ExpectedColour.
 * Sample is the single source of values: MakeTiff packs its samples into the file, and
 * ExpectedColour turns the same samples into the colour the decoder should produce. A round trip
 * runs the encoder's output back through the decoder. Hand-assembled one-strip greyscale files
 * drive the size-limit and damaged-data cases, where libtiff could not be made to write the broken
 * layout.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <cstring>
#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"
#include "support/test_paths.h"

using codectest::MakePattern;
using codectest::SameColours;
using codectest::SameRawValues;
using zcodec::Bytes;

namespace {

// Each kind is mapped to a TIFF photometric value in MakeTiff and to a sample count in Channels.
enum class Photo { kGrey, kWhiteIsZero, kRgb, kRgba, kPalette, kCmyk, kYcbcrJpeg };

// What a hand-made TIFF holds; the samples come from Sample().
struct TiffLayout {
    Photo photo = Photo::kRgb;
    int bits = 8;
    uint16_t compression = COMPRESSION_NONE;
    bool tiled = false;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    // 37 = 2 × 16 + 5 and 29 = 3 × 8 + 5, so the last tile column, the last tile row and the last
    // strip are all partial.
    int width = 37, height = 29;  // not multiples of the 16-pixel tiles or the 8-row strips
};

// kGrey, kWhiteIsZero and kPalette store a single sample per pixel.
int Channels(Photo p) {
    switch (p) {
        case Photo::kRgb:
        case Photo::kYcbcrJpeg:
            return 3;
        case Photo::kRgba:
        case Photo::kCmyk:
            return 4;
        default:
            return 1;
    }
}

// Gives the stored value of channel c at (x, y), kept inside the range of s.bits. For example, at
// (0, 0), channel 0, v = 1, so 8 bits give 19 and 16 bits give 19 × 257 = 4883.
uint32_t Sample(const TiffLayout& s, int x, int y, int c) {
    const uint32_t maxVal = (1u << s.bits) - 1;
    // JPEG is lossy, so YCbCr uses a smooth ramp: at most 36 × 6 = 216 across and 28 × 8 = 224
    // down, with blue fixed at 100.
    if (s.photo == Photo::kYcbcrJpeg) return uint32_t(c == 0 ? x * 6 : c == 1 ? y * 8 : 100);  // smooth
    // Alpha cycles through transparent, opaque and half along the diagonals, so compositing is
    // tested at all three levels.
    if (s.photo == Photo::kRgba && c == 3) return std::array<uint32_t, 3>{0, 255, 128}[size_t(x + y) % 3];
    // Black is fixed at 30, and cyan, magenta and yellow stay below 200.
    if (s.photo == Photo::kCmyk) return c == 3 ? 30 : uint32_t(x * 5 + y * 2 + c * 40) % 200;
    const uint32_t v = uint32_t(x * 5 + y * 3 + c * 7 + 1);
    if (s.bits == 16) return (v * 19 % 256) * 257;  // exact after scaling to 8 bits
    // With 1 bit this is v × 19 mod 2, the parity of v. For palettes the value is the index
    // itself.
    return (v * 19) % (maxVal + 1);
}

// Entry i of the palette that MakeTiff writes into the colormap tag; ExpectedColour looks palette
// samples up here too.
ZColour PaletteColour(int i) {
    return ZRgb(uint32_t(i * 37 % 256), uint32_t(255 - i), uint32_t(i * 11 % 256));
}

ZColour ExpectedColour(const TiffLayout& s, int x, int y) {
    // Sixteen-bit values divide by 257 exactly because Sample multiplied by 257. Other depths
    // scale linearly: 2-bit value 2 becomes 2 × 255 / 3 = 170.
    auto to8 = [&](uint32_t v) { return s.bits == 16 ? v / 257 : v * 255 / ((1u << s.bits) - 1); };
    switch (s.photo) {
        case Photo::kGrey: {
            const uint32_t g = to8(Sample(s, x, y, 0));
            return ZRgb(g, g, g);
        }
        case Photo::kWhiteIsZero: {
            // Min-is-white inverts the level: a stored 0 is white.
            const uint32_t g = 255 - to8(Sample(s, x, y, 0));
            return ZRgb(g, g, g);
        }
        case Photo::kPalette:
            return PaletteColour(int(Sample(s, x, y, 0)));
        case Photo::kRgba: {
            const uint32_t a = Sample(s, x, y, 3);
            // Alpha is written unassociated, so the colour is composited over white with rounding.
            // The rgba8 case allows a difference of 1.
            auto over = [&](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            return ZRgb(over(Sample(s, x, y, 0)), over(Sample(s, x, y, 1)), over(Sample(s, x, y, 2)));
        }
        case Photo::kCmyk: {
            // Each ink removes its own share and black's: C = 0 with K = 30 gives 255 × 225 / 255
            // = 225.
            auto ink = [&](int c) { return (255 - Sample(s, x, y, c)) * (255 - Sample(s, x, y, 3)) / 255; };
            return ZRgb(ink(0), ink(1), ink(2));
        }
        default:
            // RGB and YCbCr both expect the samples as RGB, because the JPEG case hands libtiff
            // RGB scanlines.
            return ZRgb(to8(Sample(s, x, y, 0)), to8(Sample(s, x, y, 1)), to8(Sample(s, x, y, 2)));
    }
}

// Writes the TIFF with libtiff itself, into a scratch file, and returns its bytes.
Bytes MakeTiff(const TiffLayout& s) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("t.tif");
    // Every later field is set on this handle, and the bytes are read back only after TIFFClose.
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    const int ch = Channels(s.photo);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(s.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(s.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(s.bits));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(ch));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, s.compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, s.orientation);
    // RGB is the default and stays for both kRgb and kRgba.
    uint16_t photometric = PHOTOMETRIC_RGB;
    switch (s.photo) {
        case Photo::kGrey:
            photometric = PHOTOMETRIC_MINISBLACK;
            break;
        case Photo::kWhiteIsZero:
            photometric = PHOTOMETRIC_MINISWHITE;
            break;
        case Photo::kPalette:
            photometric = PHOTOMETRIC_PALETTE;
            break;
        case Photo::kCmyk:
            photometric = PHOTOMETRIC_SEPARATED;
            break;
        case Photo::kYcbcrJpeg:
            photometric = PHOTOMETRIC_YCBCR;
            break;
        default:
            break;
    }
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    if (s.photo == Photo::kYcbcrJpeg) {
        // With JPEGCOLORMODE_RGB, libtiff accepts RGB scanlines and converts them to YCbCr itself,
        // so pack can write plain RGB.
        TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 95);
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (s.photo == Photo::kCmyk) TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
    if (s.photo == Photo::kRgba) {
        // One extra sample is declared as unassociated alpha, meaning its colours are not
        // premultiplied.
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (s.photo == Photo::kPalette) {
        std::vector<uint16_t> r(256), g(256), b(256);
        for (int i = 0; i < 256; ++i) {
            // TIFF colormaps hold 16-bit entries; multiplying by 257 maps 0..255 onto 0..65535
            // exactly.
            r[size_t(i)] = uint16_t(ZRed(PaletteColour(i)) * 257);
            g[size_t(i)] = uint16_t(ZGreen(PaletteColour(i)) * 257);
            b[size_t(i)] = uint16_t(ZBlue(PaletteColour(i)) * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    // Packs `count` pixels from column x0 of row y into dst, samples interleaved and packed from
    // the high bit down. Positions outside the picture, which are tile padding, are written as 0.
    // The memset is needed because sub-byte samples are ORed into place.
    auto pack = [&](int x0, int y, int count, uint8_t* dst) {
        std::memset(dst, 0, (size_t(count) * ch * s.bits + 7) / 8);
        for (int x = x0; x < x0 + count; ++x)
            for (int c = 0; c < ch; ++c) {
                const uint32_t v = (x < s.width && y < s.height) ? Sample(s, x, y, c) : 0;
                // Bit position of sample c of the pixel. With 4 bits and one channel, the fourth
                // pixel starts at bit 12, which is byte 1, shift 8 − 4 − 4 = 0, the low nibble.
                const size_t bit = (size_t(x - x0) * ch + c) * s.bits;
                if (s.bits == 16) {
                    const uint16_t word = uint16_t(v);
                    std::memcpy(dst + bit / 8, &word, 2);  // native order, as libtiff expects
                } else {
                    dst[bit / 8] |= uint8_t(v << (8 - s.bits - bit % 8));
                }
            }
    };
    if (s.tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 16u);
        std::vector<uint8_t> tile(size_t(TIFFTileSize(tif)));
        // Bytes in one 16-pixel row of a tile; rows sit back to back inside the buffer sized by
        // TIFFTileSize.
        const size_t tileRow = (16 * size_t(ch) * s.bits + 7) / 8;
        // Tiles start at 0, 16 and 32 across a 37-pixel width, so the right and bottom edge tiles
        // are partly padding.
        for (int ty = 0; ty < s.height; ty += 16)
            for (int tx = 0; tx < s.width; tx += 16) {
                for (int r = 0; r < 16; ++r) pack(tx, ty + r, 16, tile.data() + size_t(r) * tileRow);
                EXPECT_GT(TIFFWriteTile(tif, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0), 0);
            }
    } else {
        // JPEG strips are 16 rows and others 8; 29 rows leave a partial last strip either way.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, s.photo == Photo::kYcbcrJpeg ? 16u : 8u);
        std::vector<uint8_t> line(size_t(TIFFScanlineSize(tif)));
        for (int y = 0; y < s.height; ++y) {
            pack(0, y, s.width, line.data());
            EXPECT_EQ(TIFFWriteScanline(tif, line.data(), uint32_t(y), 0), 1);
        }
    }
    TIFFClose(tif);
    // The returned bytes are the complete file that libtiff wrote.
    return testsupport::ReadFileBytes(path);
}

// expectDepth is the BitsPerPixel the decoder should choose; tolerance is the largest difference
// allowed per 8-bit channel.
struct DecodeCase {
    const char* name;
    TiffLayout params;
    int expectDepth;
    int tolerance;
};

// Lets gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class TiffDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TiffDecodeTest, DecodesEveryPixel) {
    const TiffLayout& s = GetParam().params;
    const Bytes bytes = MakeTiff(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeTiff(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(dib.Width(), s.width);
    ASSERT_EQ(dib.Height(), s.height);
    EXPECT_EQ(dib.BitsPerPixel(), GetParam().expectDepth);
    // A bottom-left file stores its bottom row first. The decoder returns the picture top-down, so
    // the expected value comes from the mirrored row.
    const bool flipped = s.orientation == ORIENTATION_BOTLEFT;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const ZColour want = ExpectedColour(s, x, flipped ? s.height - 1 - y : y), got = dib.GetColour(x, y);
            // Red, green and blue are compared one byte at a time so that a tolerance can apply to
            // each channel.
            for (int shift = 0; shift < 24; shift += 8)
                ASSERT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), GetParam().tolerance)
                    << "at " << x << "," << y << " got " << std::hex << got << " want " << want;
            // Indexed output must also keep the file's indices, not just matching colours.
            if (dib.BitsPerPixel() <= 8) {
                ASSERT_EQ(dib.GetRaw(x, y), Sample(s, x, y, 0));
            }
        }
}

TiffLayout TiffCase(Photo photo, int bits, uint16_t compression = COMPRESSION_NONE, bool tiled = false) {
    TiffLayout s;
    s.photo = photo;
    s.bits = bits;
    s.compression = compression;
    s.tiled = tiled;
    return s;
}

TiffLayout BottomFirst() {
    TiffLayout s = TiffCase(Photo::kRgb, 8, COMPRESSION_LZW);
    s.orientation = ORIENTATION_BOTLEFT;
    s.height = 150;  // more than one band of rows
    return s;
}

// Palettes keep 1, 4 or 8 bits, and 2-bit palettes come back as 4. The tiled 8-bit palette expects
// 24 while the strip version keeps 8, and every other kind expects 24.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TiffDecodeTest,
    ::testing::Values(DecodeCase{"rgb8", TiffCase(Photo::kRgb, 8), 24, 0},
                      DecodeCase{"rgb8LzwTiled", TiffCase(Photo::kRgb, 8, COMPRESSION_LZW, true), 24, 0},
                      DecodeCase{"rgb16Deflate", TiffCase(Photo::kRgb, 16, COMPRESSION_ADOBE_DEFLATE), 24, 0},
                      DecodeCase{"rgb8PackBits", TiffCase(Photo::kRgb, 8, COMPRESSION_PACKBITS), 24, 0},
                      DecodeCase{"rgba8", TiffCase(Photo::kRgba, 8, COMPRESSION_LZW), 24, 1},
                      DecodeCase{"grey1", TiffCase(Photo::kGrey, 1), 24, 0},
                      DecodeCase{"grey2", TiffCase(Photo::kGrey, 2), 24, 0},
                      DecodeCase{"grey4Tiled", TiffCase(Photo::kGrey, 4, COMPRESSION_NONE, true), 24, 0},
                      DecodeCase{"grey8", TiffCase(Photo::kGrey, 8, COMPRESSION_LZW), 24, 0},
                      DecodeCase{"grey16", TiffCase(Photo::kGrey, 16), 24, 0},
                      DecodeCase{"minIsWhite1", TiffCase(Photo::kWhiteIsZero, 1, COMPRESSION_PACKBITS), 24, 0},
                      DecodeCase{"minIsWhite8", TiffCase(Photo::kWhiteIsZero, 8), 24, 0},
                      DecodeCase{"palette1", TiffCase(Photo::kPalette, 1), 1, 0},
                      DecodeCase{"palette2", TiffCase(Photo::kPalette, 2), 4, 0},
                      DecodeCase{"palette4", TiffCase(Photo::kPalette, 4, COMPRESSION_PACKBITS), 4, 0},
                      DecodeCase{"palette8", TiffCase(Photo::kPalette, 8, COMPRESSION_LZW), 8, 0},
                      DecodeCase{"palette8Tiled", TiffCase(Photo::kPalette, 8, COMPRESSION_LZW, true), 24, 0},
                      DecodeCase{"cmyk8", TiffCase(Photo::kCmyk, 8, COMPRESSION_LZW), 24, 1},
                      DecodeCase{"ycbcrJpeg", TiffCase(Photo::kYcbcrJpeg, 8, COMPRESSION_JPEG), 24, 8},
                      DecodeCase{"bottomFirst", BottomFirst(), 24, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Depths up to 8 keep their depth and indices; 16 and 32 come back as 24.
TEST(TiffRoundTrip, EveryDepthWritten) {
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        ZDIB dib = MakePattern(41, 300, depth);  // several strips
        // Entry 200 differs from the pattern's palette, so SameColours holds only if the written
        // colormap carries the DIB's own table.
        if (depth == 8) dib.SetTableColour(200, ZRgb(1, 2, 3));
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeTiff(dib, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeTiff(bytes.data(), bytes.size(), back), kPicOk);
        EXPECT_EQ(back.BitsPerPixel(), depth <= 8 ? depth : 24);
        if (depth <= 8) {
            EXPECT_TRUE(SameRawValues(dib, back));
        }
        EXPECT_TRUE(SameColours(dib, back));
    }
}

// A little-endian greyscale TIFF made by hand: one 8-bit strip at `stripOffset` of
// `stripBytes` bytes, the directory right after the header, pixel bytes after the directory.
Bytes HandMadeGrey(uint32_t width, uint32_t height, uint32_t stripOffset, uint32_t stripBytes,
                   const Bytes& pixels) {
    // Little-endian "II" byte order, magic 42, first directory at offset 8.
    Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    struct Tag {
        uint16_t tag, type;
        uint32_t value;
    };
    // Tags in ascending order: width, length, bits per sample 8, compression 1 (none), photometric
    // 1 (min-is-black), strip offset, one sample per pixel, rows per strip = height, strip byte
    // count. Type 3 is SHORT and type 4 is LONG.
    const Tag tags[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},
                        {259, 3, 1},     {262, 3, 1},      {273, 4, stripOffset},
                        {277, 3, 1},     {278, 4, height}, {279, 4, stripBytes}};
    auto u16 = [&](uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto u32 = [&](uint32_t v) {
        b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    // Nine entries of 12 bytes each: tag, type, a count of 1 and the value.
    u16(9);
    for (const Tag& t : tags) {
        u16(t.tag);
        u16(t.type);
        u32(1);
        u32(t.value);  // a SHORT sits in the low half: little-endian makes that the same bytes
    }
    // A next-directory offset of 0 ends the chain, and the pixel bytes follow.
    u32(0);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// 8 header + 2 count + 108 entry + 4 link bytes = 122, the offset where HandMadeGrey places the
// pixels.
constexpr uint32_t kHandPixelsAt = 8 + 2 + 9 * 12 + 4;

TEST(TiffDecode, HandMadeFileReads) {
    // Three columns by two rows, stored row by row.
    const Bytes pixels = {0, 50, 100, 150, 200, 250};
    const Bytes bytes = HandMadeGrey(3, 2, kHandPixelsAt, 6, pixels);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeTiff(bytes.data(), bytes.size(), dib), kPicOk);
    EXPECT_EQ(dib.GetColour(1, 0), ZRgb(50, 50, 50));
    EXPECT_EQ(dib.GetColour(2, 1), ZRgb(250, 250, 250));
}

// Each header is well formed with 16 bytes of strip, yet the size must be refused with
// kPicNoBitmap rather than kPicDecoderFailed.
TEST(TiffDecode, RefusesHugeSizes) {
    struct Size {
        uint32_t w, h;
    };
    for (Size size : {Size{40000, 10}, Size{10, 40000}, Size{30000, 30000}}) {
        const Bytes bytes = HandMadeGrey(size.w, size.h, kHandPixelsAt, 16, Bytes(16, 0));
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeTiff(bytes.data(), bytes.size(), dib), kPicNoBitmap)
            << size.w << "x" << size.h;
    }
}

TEST(TiffDecode, DamagedDataFails) {
    TiffLayout s = TiffCase(Photo::kRgb, 8, COMPRESSION_LZW);
    s.width = s.height = 64;
    const Bytes good = MakeTiff(s);
    // libtiff writes the pixel data first and the directory at the end: any cut loses the tags.
    for (size_t cut : {size_t(0), size_t(4), size_t(8), good.size() / 2, good.size() - 8}) {
        // Every cut, including zero bytes and a bare header, must fail rather than yield a partial
        // picture.
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeTiff(good.data(), cut, dib), kPicDecoderFailed) << "cut at " << cut;
    }
    ZDIB dib;
    // The strip offset of 5000 points past the end of a 128-byte file.
    const Bytes beyondEnd = HandMadeGrey(3, 2, 5000, 6, Bytes(6, 7));
    EXPECT_EQ(zcodec::DecodeTiff(beyondEnd.data(), beyondEnd.size(), dib), kPicDecoderFailed);
    // The strip claims 600 bytes, 30 × 20, but only 100 follow.
    const Bytes cutStrip = HandMadeGrey(30, 20, kHandPixelsAt, 600, Bytes(100, 7));
    EXPECT_EQ(zcodec::DecodeTiff(cutStrip.data(), cutStrip.size(), dib), kPicDecoderFailed);
    // Begins with the little-endian byte-order mark but is not a TIFF header; sizeof also counts
    // the final NUL.
    const uint8_t notTiff[] = "II+ not a tiff";
    EXPECT_EQ(zcodec::DecodeTiff(notTiff, sizeof notTiff, dib), kPicDecoderFailed);
}

}  // namespace
