/*
 * Checks the PNG decoder against PNGs that libpng itself writes from a PngLayout. MakePng fills
 * every sample from the fixed Sample function, and ExpectedColour predicts each decoded pixel,
 * with alpha and tRNS transparency laid over white, so no reference files are needed. The same
 * parameter cases also drive the row-streaming path (ReadPngHeader, then DecodePngRows into a
 * RowKeeper), which must match the whole decode byte for byte. The remaining tests cover both
 * encoders at every depth, raw indexes surviving in an 8-bit plane, sizes refused before any
 * allocation, and damaged input.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zpicturerows.h"
#include "lib_codec_test_util.h"
#include "support/test_paths.h"

using codectest::MakePattern;
using codectest::SameColours;
using codectest::SameRawValues;
using zcodec::Bytes;

namespace {

// What a hand-made PNG holds: IHDR values, samples per pixel given by a generator.
struct PngLayout {
    // Fields are IHDR values for libpng; the defaults are a 13 by 11, 8-bit RGB picture without
    // interlace or tRNS.
    int width = 13;
    int height = 11;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    bool trns = false;  // a tRNS chunk (palette alpha, or grey/RGB value 0 transparent)
};

// Samples per pixel for a libpng colour type. Any type not listed, such as RGBA, counts as 4.
int Channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// The sample of channel c at (x, y), within the bit depth. Alpha samples take 0, full and half.
uint32_t Sample(const PngLayout& s, int x, int y, int c) {
    // The largest sample at this depth, for example 15 at 4 bits.
    const uint32_t maxVal = (1u << s.bitDepth) - 1;
    // Alpha exists only when the colour type has the alpha bit, and it is always the last channel.
    const bool isAlpha = (s.colourType & PNG_COLOR_MASK_ALPHA) && c == Channels(s.colourType) - 1;
    if (isAlpha) {
        const uint32_t a8[3] = {0, 255, 128};
        // At 16 bits the 8-bit alpha is multiplied by 257, so dividing by 257 restores it exactly:
        // 128 * 257 = 32896.
        return s.bitDepth == 16 ? a8[(x + y) % 3] * 257 : a8[(x + y) % 3];
    }
    const uint32_t v = uint32_t(x * 5 + y * 3 + c * 7 + 1);
    // Palette samples are indexes kept below the table size 1 << bitDepth, for example v mod 4 at
    // 2 bits.
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) return v % (maxVal + 1);
    if (s.bitDepth == 16) return (v * 19 % 256) * 257;  // exact after scaling to 8 bits
    // For example, at x = 1, y = 0, c = 0: v = 6 and 6 * 19 = 114. At 4 bits this gives 114 % 16 =
    // 2.
    return (v * 19) % (maxVal + 1);
}

// The 8-bit value the test expects a sample to decode to. A 16-bit sample is divided by 257; a
// lower depth is scaled by 255 / max, so 2 at 4 bits gives 2 * 255 / 15 = 34.
uint8_t To8(const PngLayout& s, uint32_t sample) {
    if (s.bitDepth == 16) return uint8_t(sample / 257);
    return uint8_t(sample * 255 / ((1u << s.bitDepth) - 1));
}

// MakePng's palette and ExpectedColour both take entry i from here, so they always agree.
ZColour PaletteColour(int i) {
    return ZRgb(uint32_t(i * 37), uint32_t(255 - i), uint32_t(i * 11 + 5));
}

// Lays c over white with alpha a, rounded to nearest: c = 0 and a = 128 give (32385 + 127) / 255 =
// 127.
uint8_t Composite(uint8_t c, uint8_t a) {
    return uint8_t((c * a + 255 * (255 - a) + 127) / 255);
}

ZColour ExpectedColour(const PngLayout& s, int x, int y) {
    const int ch = Channels(s.colourType);
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
        const int index = int(Sample(s, x, y, 0));
        const ZColour c = PaletteColour(index);
        if (!s.trns) return c;
        // Palette alpha is index * 60 mod 256, the same formula WriteRows puts into its tRNS
        // table.
        const uint8_t a = uint8_t(index * 60 % 256);
        return ZRgb(Composite(uint8_t(ZRed(c)), a), Composite(uint8_t(ZGreen(c)), a),
                    Composite(uint8_t(ZBlue(c)), a));
    }
    uint8_t v[4];
    // The tRNS value for grey and RGB is zero, so a pixel counts as transparent only when all its
    // samples are 0; it then decodes to white.
    bool transparent = s.trns;
    for (int c = 0; c < ch; ++c) {
        v[c] = To8(s, Sample(s, x, y, c));
        if (Sample(s, x, y, c) != 0) transparent = false;
    }
    if (transparent) return ZRgb(255, 255, 255);
    // Grey types, with one or two channels, repeat the grey sample into red, green and blue.
    const bool grey = ch <= 2;
    ZColour c = grey ? ZRgb(v[0], v[0], v[0]) : ZRgb(v[0], v[1], v[2]);
    if (s.colourType & PNG_COLOR_MASK_ALPHA) {
        const uint8_t a = v[ch - 1];
        c = ZRgb(Composite(uint8_t(ZRed(c)), a), Composite(uint8_t(ZGreen(c)), a),
                 Composite(uint8_t(ZBlue(c)), a));
    }
    return c;
}

// libpng's write callback: the io pointer is the Bytes buffer given to png_set_write_fn, and each
// block libpng emits is appended to it.
void Append(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

bool WriteRows(png_structp png, png_infop info, const PngLayout* s, png_bytepp rows) {
    // libpng reports errors by longjmp back here, which makes this return false. This function
    // holds only plain arrays, so the jump skips no destructors, and MakePng's vectors stay
    // outside it.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, uint32_t(s->width), uint32_t(s->height), s->bitDepth, s->colourType,
                 s->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Full 256-entry tables are built, but only the first 1 << bitDepth entries are passed, for
    // example 4 at 2 bits.
    png_color palette[256];
    png_byte alphas[256];
    for (int i = 0; i < 256; ++i) {
        const ZColour c = PaletteColour(i);
        palette[i] = png_color{uint8_t(ZRed(c)), uint8_t(ZGreen(c)), uint8_t(ZBlue(c))};
        alphas[i] = uint8_t(i * 60 % 256);
    }
    if (s->colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 1 << s->bitDepth);
    if (s->trns) {
        png_color_16 zero{};
        if (s->colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alphas, 1 << s->bitDepth, nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &zero);
    }
    // libpng needs this order: info first, then the image rows, then the end chunk.
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// Writes the PNG that PngLayout describes with libpng itself.
Bytes MakePng(const PngLayout& s) {
    const int ch = Channels(s.colourType);
    // Rows are packed bytes, for example (13 * 1 * 1 + 7) / 8 = 2 for 1-bit grey, or 13 * 3 * 16 /
    // 8 = 78 for 16-bit RGB.
    const size_t rowBytes = (size_t(s.width) * ch * s.bitDepth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(size_t(s.height), std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < ch; ++c) {
                const uint32_t v = Sample(s, x, y, c);
                // The bit offset of this sample within its row.
                const size_t bit = (size_t(x) * ch + c) * s.bitDepth;
                auto& row = rows[size_t(y)];
                // 16-bit samples are stored big-endian, as PNG requires.
                if (s.bitDepth == 16) {
                    row[bit / 8] = png_byte(v >> 8);
                    row[bit / 8 + 1] = png_byte(v);
                } else {
                    // Sub-byte samples pack from the most significant bit down: at 2 bits with bit
                    // % 8 = 2, the shift is 8 - 2 - 2 = 4. The rows start zeroed, so OR-ing is
                    // enough.
                    row[bit / 8] |= png_byte(v << (8 - s.bitDepth - bit % 8));
                }
            }
    // libpng takes the image as an array of row pointers.
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, nullptr);
    const bool ok = WriteRows(png, info, &s, pointers.data());
    // Both structs are freed whether or not the write succeeded.
    png_destroy_write_struct(&png, &info);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
    // return void.
    EXPECT_TRUE(ok);
    return out;
}

// expectDepth is the bits per pixel that DecodePng must produce for the layout.
struct DecodeCase {
    const char* name;
    PngLayout params;
    int expectDepth;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class PngDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecodeTest, DecodesEveryPixel) {
    const DecodeCase& dc = GetParam();
    const Bytes bytes = MakePng(dc.params);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodePng(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(dib.Width(), dc.params.width);
    ASSERT_EQ(dib.Height(), dc.params.height);
    EXPECT_EQ(dib.BitsPerPixel(), dc.expectDepth);
    for (int y = 0; y < dc.params.height; ++y)
        for (int x = 0; x < dc.params.width; ++x) {
            const ZColour want = ExpectedColour(dc.params, x, y);
            ASSERT_EQ(dib.GetColour(x, y), want) << "at " << x << "," << y;
            // Indexed output must keep the palette index itself as the raw value, not only the
            // colour it maps to.
            if (dc.expectDepth <= 8) {
                ASSERT_EQ(dib.GetRaw(x, y), Sample(dc.params, x, y, 0));
            }
        }
}

// Keeps the rows a row-by-row decode hands over.
class RowKeeper : public ZPictureRowSink {
public:
    // Records the size and accepts the picture, so the decode goes on to hand over rows.
    bool Begin(int32_t w, int32_t h) override {
        width = w;
        height = h;
        return true;
    }
    // Copies width * 3 bytes of blue-green-red per row.
    void Row(const uint8_t* bgr) override { rows.emplace_back(bgr, bgr + size_t(width) * 3); }
    int32_t width = 0, height = 0;
    std::vector<std::vector<uint8_t>> rows;
};

// Pictures that decode to 24 bits without interlacing come row by row with exactly the whole
// decode's pixels (alpha over white included); the others say so in their header and are refused.
TEST_P(PngDecodeTest, RowsStreamWhereThePictureDecodesTo24BitsRowByRow) {
    const DecodeCase& dc = GetParam();
    const Bytes bytes = MakePng(dc.params);
    ZPictureHeader header;
    ASSERT_EQ(zcodec::ReadPngHeader(bytes.data(), bytes.size(), header), kPicOk);
    EXPECT_EQ(header.width, dc.params.width);
    EXPECT_EQ(header.height, dc.params.height);
    EXPECT_EQ(header.orientation, 1);
    // Streaming is expected only for a 24-bit, non-interlaced result; for example, rgb8interlaced
    // and palette4 must return kPicNotRead and hand over no row.
    const bool streams = dc.expectDepth == 24 && !dc.params.interlaced;
    EXPECT_EQ(header.rowsStream, streams);
    RowKeeper keeper;
    const int status = zcodec::DecodePngRows(bytes.data(), bytes.size(), keeper);
    if (!streams) {
        EXPECT_EQ(status, kPicNotRead);
        EXPECT_TRUE(keeper.rows.empty());
        return;
    }
    ASSERT_EQ(status, kPicOk);
    ZDIB whole;
    ASSERT_EQ(zcodec::DecodePng(bytes.data(), bytes.size(), whole), kPicOk);
    ASSERT_EQ(keeper.rows.size(), size_t(whole.Height()));
    // Row y of the stream must equal whole.Row(y) over width * 3 bytes, so row padding is never
    // compared.
    for (int32_t y = 0; y < whole.Height(); ++y)
        ASSERT_EQ(0, std::memcmp(keeper.rows[size_t(y)].data(), whole.Row(y), size_t(whole.Width()) * 3)) << y;
}

TEST(PngRows, DamagedDataFailsCleanly) {
    PngLayout layout;
    layout.colourType = PNG_COLOR_TYPE_RGB;
    const Bytes bytes = MakePng(layout);
    ZPictureHeader header;
    // Cuts the PNG at 0, 7 and 20 bytes, at half its length, and with its last 30 bytes missing.
    for (const size_t keep : {size_t(0), size_t(7), size_t(20), bytes.size() / 2, bytes.size() - 30}) {
        const Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
        RowKeeper keeper;
        // The header read is checked only for the short cuts. IHDR ends at byte 33 (an 8-byte
        // signature plus a 25-byte chunk), so a longer cut may still have a readable header.
        if (keep < 40) {
            EXPECT_NE(zcodec::ReadPngHeader(cut.data(), cut.size(), header), kPicOk) << keep;
        }
        EXPECT_NE(zcodec::DecodePngRows(cut.data(), cut.size(), keeper), kPicOk) << keep;
    }
}

// Starts from the 13 by 11 default size and sets only the colour type, depth and flags.
PngLayout PngCase(int colourType, int bitDepth, bool interlaced = false, bool trns = false) {
    PngLayout s;
    s.colourType = colourType;
    s.bitDepth = bitDepth;
    s.interlaced = interlaced;
    s.trns = trns;
    return s;
}

// Palettes without tRNS stay indexed, with a 2-bit palette widened to 4 bits. Every other case,
// including the palette with tRNS, decodes to 24 bits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngDecodeTest,
    ::testing::Values(DecodeCase{"grey1", PngCase(PNG_COLOR_TYPE_GRAY, 1), 24},
                      DecodeCase{"grey2", PngCase(PNG_COLOR_TYPE_GRAY, 2), 24},
                      DecodeCase{"grey4", PngCase(PNG_COLOR_TYPE_GRAY, 4, true), 24},
                      DecodeCase{"grey8", PngCase(PNG_COLOR_TYPE_GRAY, 8), 24},
                      DecodeCase{"grey8trns", PngCase(PNG_COLOR_TYPE_GRAY, 8, false, true), 24},
                      DecodeCase{"grey16interlaced", PngCase(PNG_COLOR_TYPE_GRAY, 16, true), 24},
                      DecodeCase{"greyalpha8", PngCase(PNG_COLOR_TYPE_GRAY_ALPHA, 8), 24},
                      DecodeCase{"greyalpha16", PngCase(PNG_COLOR_TYPE_GRAY_ALPHA, 16), 24},
                      DecodeCase{"rgb8", PngCase(PNG_COLOR_TYPE_RGB, 8), 24},
                      DecodeCase{"rgb8interlaced", PngCase(PNG_COLOR_TYPE_RGB, 8, true), 24},
                      DecodeCase{"rgb16interlaced", PngCase(PNG_COLOR_TYPE_RGB, 16, true), 24},
                      DecodeCase{"rgb8trns", PngCase(PNG_COLOR_TYPE_RGB, 8, false, true), 24},
                      DecodeCase{"rgba8", PngCase(PNG_COLOR_TYPE_RGBA, 8), 24},
                      DecodeCase{"rgba8interlaced", PngCase(PNG_COLOR_TYPE_RGBA, 8, true), 24},
                      DecodeCase{"rgba16interlaced", PngCase(PNG_COLOR_TYPE_RGBA, 16, true), 24},
                      DecodeCase{"palette1", PngCase(PNG_COLOR_TYPE_PALETTE, 1), 1},
                      DecodeCase{"palette2", PngCase(PNG_COLOR_TYPE_PALETTE, 2, true), 4},
                      DecodeCase{"palette4", PngCase(PNG_COLOR_TYPE_PALETTE, 4), 4},
                      DecodeCase{"palette8", PngCase(PNG_COLOR_TYPE_PALETTE, 8), 8},
                      DecodeCase{"palette8interlaced", PngCase(PNG_COLOR_TYPE_PALETTE, 8, true), 8},
                      DecodeCase{"palette8trns", PngCase(PNG_COLOR_TYPE_PALETTE, 8, false, true), 24}),
    [](const auto& info) { return std::string(info.param.name); });

// The chart's 8-bit planes are stored as palette PNGs: every raw value and all 256 table entries
// must come back unchanged, whatever the table holds.
TEST(PngRoundTrip, EightBitPlaneKeepsIndexesAndTable) {
    // Entry i is (i, 0, 0), and entry 7 is then set to black, a duplicate of entry 0. Raw values
    // must still come back unchanged from both encoders.
    ZDIB plane;
    ASSERT_TRUE(plane.Create(37, 19, 8));
    for (int i = 0; i < 256; ++i)
        plane.SetTableColour(uint32_t(i), ZRgb(uint32_t(i), 0, 0));  // duplicates too
    plane.SetTableColour(7, ZRgb(0, 0, 0));
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 37; ++x) plane.SetRaw(x, y, uint32_t((x * 31 + y * 17) % 256));
    // Both encoders have the same function type, so they share one list and can be compared to
    // label the trace.
    for (const auto encode : {zcodec::EncodePng, zcodec::EncodeFlatAreasPng}) {
        SCOPED_TRACE(encode == zcodec::EncodePng ? "photo" : "flat areas");
        Bytes bytes;
        ASSERT_EQ(encode(plane, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodePng(bytes.data(), bytes.size(), back), kPicOk);
        EXPECT_TRUE(SameRawValues(plane, back));
    }
}

TEST(PngRoundTrip, EveryDepthWrittenByEitherEncoder) {
    for (const auto encode : {zcodec::EncodePng, zcodec::EncodeFlatAreasPng})
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(testing::Message() << (encode == zcodec::EncodePng ? "photo" : "flat areas") << ", depth " << depth);
        ZDIB dib = MakePattern(29, 17, depth);
        Bytes bytes;
        ASSERT_EQ(encode(dib, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodePng(bytes.data(), bytes.size(), back), kPicOk);
        // Depths up to 8 keep their depth and raw values; 16, 24 and 32 all come back as 24 bits,
        // so only their colours are compared.
        EXPECT_EQ(back.BitsPerPixel(), depth <= 8 ? depth : 24);
        if (depth <= 8) {
            EXPECT_TRUE(SameRawValues(dib, back));
        }
        EXPECT_TRUE(SameColours(dib, back));
    }
}

TEST(PngDecode, RefusesHugeSizesBeforeAllocating) {
    struct Size {
        uint32_t w, h;
    };
    // Each size is patched into a valid 4 by 4 grey PNG. Bytes 16 to 19 and 20 to 23 are IHDR's
    // big-endian width and height, after the 8-byte signature and the chunk's length and type.
    for (Size size : {Size{40000, 10}, Size{10, 40000}, Size{30000, 30000}}) {
        PngLayout s = PngCase(PNG_COLOR_TYPE_GRAY, 8);
        s.width = 4;
        s.height = 4;
        Bytes bytes = MakePng(s);
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = uint8_t(size.w >> (24 - 8 * i));
            bytes[20 + i] = uint8_t(size.h >> (24 - 8 * i));
        }
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodePng(bytes.data(), bytes.size(), dib), kPicNoBitmap)
            << size.w << "x" << size.h;
        // The refusal must come before any pixel buffer is created.
        EXPECT_FALSE(dib.HasPixels());
    }
}

TEST(PngDecode, DamagedDataFails) {
    PngLayout s = PngCase(PNG_COLOR_TYPE_RGB, 8);
    s.width = 64;
    s.height = 64;
    const Bytes good = MakePng(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodePng(good.data(), good.size(), dib), kPicOk);

    // Every truncated length, including 0, must give kPicDecoderFailed.
    for (size_t cut : {size_t(0), size_t(7), size_t(20), size_t(40), good.size() / 2, good.size() - 20}) {
        ZDIB d;
        EXPECT_EQ(zcodec::DecodePng(good.data(), cut, d), kPicDecoderFailed) << "cut at " << cut;
    }
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x55;  // inside IDAT: the CRC no longer matches
    EXPECT_EQ(zcodec::DecodePng(flipped.data(), flipped.size(), dib), kPicDecoderFailed);
    // sizeof includes the literal's trailing zero byte.
    const uint8_t notPng[] = "GIF89a not a png file at all";
    EXPECT_EQ(zcodec::DecodePng(notPng, sizeof notPng, dib), kPicDecoderFailed);
    // A null pointer with length zero must be refused, not read.
    EXPECT_EQ(zcodec::DecodePng(nullptr, 0, dib), kPicDecoderFailed);
}

TEST(PngEncode, EmptyBitmapIsRefused) {
    ZDIB empty;
    Bytes bytes;
    EXPECT_EQ(zcodec::EncodePng(empty, bytes), kPicNoBitmap);
}

// Writes a 96 by 64 gradient to the output folder for a human to look at; no pixel is checked.
TEST(PngEncode, PictureForALook) {
    ZDIB dib;
    ASSERT_TRUE(dib.Create(96, 64, 24));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) dib.SetRaw(x, y, codectest::SmoothColour(x, y, 96, 64));
    Bytes bytes;
    ASSERT_EQ(zcodec::EncodePng(dib, bytes), kPicOk);
    testsupport::WriteFileBytes(testsupport::OutputPath("png_gradient.png"), bytes);
}

}  // namespace
