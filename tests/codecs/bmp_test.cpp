// BMP codec: round trips of every depth, hand-built files of every header kind, depth and
// compression, and damaged input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"
#include "own_codec_fixtures.h"

using namespace ownfix;

namespace {

using ColourAt = std::function<ZColour(int x, int y)>;

::testing::AssertionResult HasColours(const ZDIB& dib, int w, int h, const ColourAt& expected) {
    // The size test comes first, so the pixel loop, which is bounded by w and h, reads only inside
    // the bitmap. The loop stops at the first mismatch, so a failure names one position and gives
    // both colours in hex.
    if (dib.Width() != w || dib.Height() != h)
        return ::testing::AssertionFailure() << "size " << dib.Width() << "x" << dib.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (dib.GetColour(x, y) != expected(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                                     << dib.GetColour(x, y) << ", expected " << expected(x, y);
    return ::testing::AssertionSuccess();
}

// --- Round trips -------------------------------------------------------------------------------

class BmpRoundTrip : public ::testing::TestWithParam<int> {};

// Encodes a 13 x 7 pattern at the given depth and decodes it again. Indexed depths must come back
// unchanged; deeper ones come back as 24-bit pixels of the same colours.
TEST_P(BmpRoundTrip, KeepsColoursAndIndexedDepths) {
    const int depth = GetParam();
    ZDIB source = codectest::MakePattern(13, 7, depth);  // odd width: row padding is exercised
    // Indexed pictures get a palette of distinct colours, so a mixed-up or shifted colour table
    // would change the decoded colours and not just the raw indexes.
    if (depth <= 8)
        for (uint32_t i = 0; i < uint32_t(source.ColourTableEntries()); ++i)
            source.SetTableColour(i, DistinctPalette(256)[i]);
    zcodec::Bytes bytes;
    ASSERT_EQ(zcodec::EncodeBmp(source, bytes), kPicOk);
    ZDIB back;
    ASSERT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), back), kPicOk);
    // Depths 1, 4 and 8 are written as they are, while 16, 24 and 32 are all written as 24 bits,
    // so a 32-bit source decodes to depth 24.
    const int written = depth <= 8 ? depth : 24;
    EXPECT_EQ(back.BitsPerPixel(), written);
    // Offset 28 is the 14-byte file header plus 14 bytes into the info header. Every written depth
    // is at most 24, so the low byte of the 16-bit field holds all of it.
    EXPECT_EQ(bytes[28], written);  // biBitCount
    if (depth <= 8) {
        // Raw values are compared only at indexed depths, where they are palette indexes. At 16
        // and 32 bits the stored layout changes, so only the colours can match.
        EXPECT_TRUE(codectest::SameRawValues(source, back));
    }
    EXPECT_TRUE(codectest::SameColours(source, back));
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpRoundTrip, ::testing::Values(1, 4, 8, 16, 24, 32));

TEST(BmpEncode, WritesStandardHeadersAndZeroPadding) {
    ZDIB dib;
    ASSERT_TRUE(dib.Create(3, 2, 24));
    // Filling the whole stride with 0xAB before Fill leaves garbage in whatever padding each row
    // holds. Zero pad bytes in the output then show that the encoder writes padding itself instead
    // of copying memory.
    std::memset(dib.Pixels(), 0xAB, size_t(dib.Stride()) * 2);  // padding bytes hold garbage
    dib.Fill(ZRgb(1, 2, 3));
    zcodec::Bytes b;
    ASSERT_EQ(zcodec::EncodeBmp(dib, b), kPicOk);
    // A 14-byte file header, a 40-byte info header and two rows of 3 pixels x 3 bytes = 9 bytes,
    // each rounded up to 12; there is no colour table at 24 bits.
    ASSERT_EQ(b.size(), 14u + 40u + 2u * 12u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // The file size field must equal the number of bytes produced, here 14 + 40 + 24 = 78.
    EXPECT_EQ(GetLe32(&b[2]), b.size());
    // Pixels start straight after the two headers, at 14 + 40 = 54.
    EXPECT_EQ(GetLe32(&b[10]), 54u);
    EXPECT_EQ(GetLe32(&b[14]), 40u);
    EXPECT_EQ(GetLe32(&b[18]), 3u);
    // A positive height of 2 means the rows are stored bottom-up.
    EXPECT_EQ(GetLe32(&b[22]), 2u);
    EXPECT_EQ(GetLe32(&b[30]), 0u);  // BI_RGB
    // ZRgb(1, 2, 3) is stored blue first as 3, 2, 1 for each of the 3 pixels, followed by 3 zero
    // pad bytes where the source memory held 0xAB.
    const zcodec::Bytes firstRow = {3, 2, 1, 3, 2, 1, 3, 2, 1, 0, 0, 0};
    EXPECT_EQ(zcodec::Bytes(b.begin() + 54, b.begin() + 66), firstRow);
}

TEST(BmpEncode, ClearsBitsAfterTheLastPixelOfPackedRows) {
    ZDIB dib;
    // Three 1-bit pixels take the top three bits of one byte. Filling the stride with 0xFF also
    // sets the five unused bits and any padding.
    ASSERT_TRUE(dib.Create(3, 1, 1));
    std::memset(dib.Pixels(), 0xFF, size_t(dib.Stride()));
    zcodec::Bytes b;
    ASSERT_EQ(zcodec::EncodeBmp(dib, b), kPicOk);
    // The pixel offset is read from the header rather than computed, so the test does not depend
    // on how many colour table entries come before the pixels.
    const size_t rows = GetLe32(&b[10]);
    // The single row is one byte padded to four. 0xE0 is 11100000: the three pixels are set and
    // the five trailing bits are cleared.
    EXPECT_EQ(zcodec::Bytes(b.begin() + long(rows), b.end()), (zcodec::Bytes{0xE0, 0, 0, 0}));
}

// A default-constructed ZDIB has no pixels, and the encoder must report kPicNoBitmap for it.
TEST(BmpEncode, RefusesAnEmptyBitmap) {
    ZDIB empty;
    zcodec::Bytes b;
    EXPECT_EQ(zcodec::EncodeBmp(empty, b), kPicNoBitmap);
}

// --- Hand-built files ---------------------------------------------------------------------------

struct BmpCase {
    // Used as the test name, so each must be unique and a valid identifier.
    std::string name;
    // Builds the complete file bytes each time the case runs.
    std::function<Bytes()> build;
    // The BitsPerPixel the decoder must report; bit-field, 16-bit and 32-bit files all decode to
    // 24.
    int depth;
    int width, height;
    // Expected colour by picture position, with y = 0 as the top row whatever the file's row
    // order.
    ColourAt expected;
};

// Index patterns by picture position; the files store them in their own row order.
uint32_t IndexPattern(int x, int y, int colours) {
    // For example, x = 2 and y = 1 with 4 colours give (6 + 5) % 4 = 3. Because the formula mixes
    // x and y, neighbouring rows differ and a row flip shows.
    return uint32_t(x * 3 + y * 5) % uint32_t(colours);
}

std::vector<BmpCase> BmpCases() {
    std::vector<BmpCase> cases;
    for (int bits : {1, 4, 8}) {
        // The 1- and 4-bit files carry their full 2 and 16 colours. The 8-bit file's table has
        // only 3 entries, and the decoder must accept that length from coloursUsed = 3.
        const int colours = bits == 8 ? 3 : (1 << bits);  // the 8-bit file lists 3 colours only
        const auto pal = DistinctPalette(colours);
        cases.push_back({"indexed" + std::to_string(bits) + "BottomUp",
                         [=] {
                             DibLayout s;
                             s.width = 13, s.height = 5, s.bits = bits, s.palette = pal;
                             // Zero leaves the colours-used field empty, so the table size follows
                             // from the depth; 3 gives the short 8-bit table its length.
                             s.coloursUsed = bits == 8 ? 3 : 0;
                             s.pixels = PackRows(13, 5, bits, 4, [&](int x, int r) {
                                 // The file is bottom-up, so file row r holds picture row 4 - r:
                                 // the first stored row is the bottom of the 5-row picture.
                                 return IndexPattern(x, 4 - r, colours);
                             });
                             return BmpFile(s);
                         },
                         bits, 13, 5, [=](int x, int y) { return pal[IndexPattern(x, y, colours)]; }});
    }
    const auto pal8 = DistinctPalette(7);
    cases.push_back({"indexed8TopDown",
                     [=] {
                         DibLayout s;
                         // A height of -4 makes the file top-down, so file row r is picture row r
                         // and the pattern below is not flipped.
                         s.width = 5, s.height = -4, s.bits = 8, s.palette = pal8, s.coloursUsed = 7;
                         s.pixels = PackRows(5, 4, 8, 4, [](int x, int r) { return IndexPattern(x, r, 7); });
                         return BmpFile(s);
                     },
                     8, 5, 4, [=](int x, int y) { return pal8[IndexPattern(x, y, 7)]; }});
    cases.push_back({"os2Core4",
                     [=] {
                         DibLayout s;
                         // A 12-byte core header. Its height of 3 is positive, so file row r holds
                         // picture row 2 - r.
                         s.headerSize = 12, s.width = 6, s.height = 3, s.bits = 4,
                         s.palette = DistinctPalette(16);
                         s.pixels =
                             PackRows(6, 3, 4, 4, [](int x, int r) { return IndexPattern(x, 2 - r, 16); });
                         return BmpFile(s);
                     },
                     4, 6, 3, [](int x, int y) { return DistinctPalette(16)[IndexPattern(x, y, 16)]; }});
    // 16 bits: 5-5-5 by default, 5-6-5 by bit fields; 5 and 6 bits widen by repeating their top bits.
    cases.push_back(
        {"rgb555",
         [] {
             DibLayout s;
             // With no compression and no masks, the decoder must fall back to 5 bits per channel.
             s.width = 3, s.height = 2, s.bits = 16;
             s.pixels = PackRows(3, 2, 16, 4, [](int x, int r) {
                 // Red, green and blue sit at bits 10-14, 5-9 and 0-4. 0x7C00, 0x03E0 and 0x001F
                 // are pure red, green and blue. 0x4210 puts 16 in each channel, which widens to
                 // 16 << 3 | 16 >> 2 = 132.
                 const uint32_t words[2][3] = {{0x7C00, 0x03E0, 0x001F}, {0x0000, 0x7FFF, 0x4210}};
                 // words is in picture order; for 2 bottom-up rows, file row r takes picture row 1
                 // - r.
                 return words[1 - r][x];
             });
             return BmpFile(s);
         },
         24, 3, 2,
         [](int x, int y) {
             const ZColour c[2][3] = {{ZRgb(255, 0, 0), ZRgb(0, 255, 0), ZRgb(0, 0, 255)},
                                     {ZRgb(0, 0, 0), ZRgb(255, 255, 255), ZRgb(132, 132, 132)}};
             return c[y][x];
         }});
    cases.push_back(
        {"bitfields565",
         [] {
             DibLayout s;
             // Compression 3, with the masks stored after the info header, selects 5-6-5.
             s.width = 3, s.height = 2, s.bits = 16, s.compression = 3, s.masksAfterHeader = true;
             s.masks[0] = 0xF800, s.masks[1] = 0x07E0, s.masks[2] = 0x001F;
             s.pixels = PackRows(3, 2, 16, 4, [](int x, int r) {
                 // 0x0820 holds red 1 and green 1, which widen to 1 << 3 | 1 >> 2 = 8 and 1 << 2 |
                 // 1 >> 4 = 4. 0x8410 holds red 16, green 32 and blue 16, giving 132, 32 << 2 | 32
                 // >> 4 = 130, and 132.
                 const uint32_t words[2][3] = {{0xF800, 0x07E0, 0x001F}, {0x0820, 0xFFFF, 0x8410}};
                 return words[1 - r][x];
             });
             return BmpFile(s);
         },
         24, 3, 2,
         [](int x, int y) {
             const ZColour c[2][3] = {{ZRgb(255, 0, 0), ZRgb(0, 255, 0), ZRgb(0, 0, 255)},
                                     {ZRgb(8, 4, 0), ZRgb(255, 255, 255), ZRgb(132, 130, 132)}};
             return c[y][x];
         }});
    cases.push_back({"rgb24",
                     [] {
                         DibLayout s;
                         s.width = 5, s.height = 3, s.bits = 24;
                         s.pixels = PackRows(5, 3, 24, 4, [](int x, int r) {
                             // PatternColour is indexed by picture row, so file row r asks for row
                             // 2 - r of the 3-row picture.
                             return Bgr(codectest::PatternColour(x, 2 - r));
                         });
                         return BmpFile(s);
                     },
                     24, 5, 3, codectest::PatternColour});
    cases.push_back({"rgb32ReservedByteIgnored",
                     [] {
                         DibLayout s;
                         s.width = 4, s.height = 2, s.bits = 32;
                         s.pixels = PackRows(4, 2, 32, 4, [](int x, int r) {
                             // The pixel at x = 1 sets the top byte, which plain 32-bit data
                             // leaves unused; the expected colours ignore it.
                             return Bgr(codectest::PatternColour(x, 1 - r)) | (x == 1 ? 0x80000000u : 0);
                         });
                         return BmpFile(s);
                     },
                     24, 4, 2, codectest::PatternColour});
    // A V5 header whose alpha mask is used: translucent pixels over white.
    cases.push_back(
        {"v5AlphaOverWhite",
         [] {
             DibLayout s;
             // A 124-byte header with compression 3 and a nonzero alpha mask.
             s.headerSize = 124, s.width = 3, s.height = 1, s.bits = 32, s.compression = 3;
             s.masks[0] = 0x00FF0000, s.masks[1] = 0x0000FF00, s.masks[2] = 0x000000FF,
             s.masks[3] = 0xFF000000;
             s.pixels = PackRows(3, 1, 32, 4, [](int x, int) {
                 // Alpha 0xFF keeps the colour 0x10, 0x20, 0x30. Alpha 0 turns the pixel white.
                 // Black at alpha 0x80 over white comes out at 127 in each channel.
                 const uint32_t px[3] = {0xFF102030, 0x00102030, 0x80000000};
                 return px[x];
             });
             return BmpFile(s);
         },
         24, 3, 1,
         [](int x, int) {
             const ZColour c[3] = {ZRgb(0x10, 0x20, 0x30), ZRgb(255, 255, 255), ZRgb(127, 127, 127)};
             return c[x];
         }});
    // A V4 header with an alpha mask that no pixel uses: the picture is opaque.
    cases.push_back({"v4UnusedAlphaIsOpaque",
                     [] {
                         DibLayout s;
                         // A 108-byte header whose alpha mask is set, yet both pixels have alpha
                         // 0. If that alpha were applied they would turn white, but the expected
                         // colours are the stored ones.
                         s.headerSize = 108, s.width = 2, s.height = 1, s.bits = 32, s.compression = 3;
                         s.masks[0] = 0x00FF0000, s.masks[1] = 0x0000FF00, s.masks[2] = 0x000000FF,
                         s.masks[3] = 0xFF000000;
                         s.pixels =
                             PackRows(2, 1, 32, 4, [](int x, int) { return x ? 0x00A0B0C0u : 0x00010203u; });
                         return BmpFile(s);
                     },
                     24, 2, 1, [](int x, int) { return x ? ZRgb(0xA0, 0xB0, 0xC0) : ZRgb(1, 2, 3); }});
    return cases;
}

class BmpFixture : public ::testing::TestWithParam<BmpCase> {};

// Builds each case's file, decodes it, and checks the reported depth and every pixel against the
// case's colour function.
TEST_P(BmpFixture, DecodesToTheExpectedPixels) {
    const BmpCase& c = GetParam();
    const Bytes bytes = c.build();
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), kPicOk);
    EXPECT_EQ(dib.BitsPerPixel(), c.depth);
    EXPECT_TRUE(HasColours(dib, c.width, c.height, c.expected));
}

// The lambda names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Kinds, BmpFixture, ::testing::ValuesIn(BmpCases()),
                         [](const auto& info) { return info.param.name; });

// --- Run-length encoded files -------------------------------------------------------------------

// RLE8, 6 x 4: a run, an absolute stretch with its pad byte, end of line, a delta, a run longer
// than the row, end of bitmap. Rows in file order (bottom first):
//   r0: 1 1 1 2 3 2   r1: 3 3 . . . .   r2: . . . . 1 1   r3: 2 2 2 2 2 2   (. = untouched, index 0)
Bytes Rle8File() {
    DibLayout s;
    // Compression 1 is RLE8; the 4-entry palette covers indexes 0 to 3.
    s.width = 6, s.height = 4, s.bits = 8, s.compression = 1, s.palette = DistinctPalette(4);
    // Codes are count-value pairs. 3, 1 writes three 1s. 0, 3 is an absolute stretch of 2, 3, 2
    // plus one pad byte to reach an even length. 0, 0 ends a line. 0, 2, 2, 1 moves 2 right and 1
    // up, from x 2 of r1 to x 4 of r2. 10, 2 is cut at 6 pixels. 0, 1 ends the bitmap.
    s.pixels = {3,  1, 0, 3, 2, 3, 2, 0, 0, 0,  // r0
                2,  3, 0, 2, 2, 1,              // r1, then delta (2, 1)
                2,  1, 0, 0,                    // r2
                10, 2, 0, 1};                   // r3: 10 pixels into a row of 6
    return BmpFile(s);
}

// RLE4, 5 x 3: r0: 1 2 1 2 1   r1: 3 4 5 . .   r2: . . . . 6 (the run of 3 is cut at the row end)
Bytes Rle4File() {
    DibLayout s;
    // Compression 2 is RLE4.
    s.width = 5, s.height = 3, s.bits = 4, s.compression = 2, s.palette = DistinctPalette(16);
    // 5, 0x12 writes five pixels, taking the high and low nibbles in turn: 1 2 1 2 1. The absolute
    // stretch 0, 3 needs the two data bytes 0x34 0x50, already an even count, so no pad follows.
    // The delta then moves from x 3 of r1 by 1 right and 1 up to x 4 of r2, where the run of three
    // 6s is cut after one pixel.
    s.pixels = {5, 0x12, 0,    0,     // r0
                0, 3,    0x34, 0x50,  // r1: absolute 3 pixels in 2 bytes (no pad)
                0, 2,    1,    1,     // delta (1, 1): to x 4 of r2
                3, 0x67, 0,    1};    // r2
    return BmpFile(s);
}

TEST(BmpRle, Rle8RunsAbsoluteDeltaAndEndOfLine) {
    const Bytes bytes = Rle8File();
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(dib.BitsPerPixel(), 8);
    const uint32_t rows[4][6] = {
        {1, 1, 1, 2, 3, 2}, {3, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1}, {2, 2, 2, 2, 2, 2}};
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dib.GetRaw(x, 3 - r), rows[r][x]) << x << "," << r;
    // The palette from the file becomes the colour table.
    EXPECT_EQ(dib.TableColour(2), DistinctPalette(4)[2]);
}

TEST(BmpRle, Rle4NibblesAbsoluteAndDelta) {
    const Bytes bytes = Rle4File();
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(dib.BitsPerPixel(), 4);
    const uint32_t rows[3][5] = {{1, 2, 1, 2, 1}, {3, 4, 5, 0, 0}, {0, 0, 0, 0, 6}};
    // File row r of 3 is picture row 2 - r.
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.GetRaw(x, 2 - r), rows[r][x]) << x << "," << r;
}

TEST(BmpRle, DeltaOutOfThePictureEndsDecodingWithoutWriting) {
    DibLayout s;
    s.width = 4, s.height = 2, s.bits = 8, s.compression = 1, s.palette = DistinctPalette(4);
    // File row 0 gets four 1s, then the delta 200, 200 leaves the 4 x 2 picture. Decoding stops
    // there with success, so the run 4, 3 after it never writes file row 1, which is picture row
    // 0.
    s.pixels = {4, 1, 0, 2, 200, 200, 4, 3};  // a delta far beyond the last row, then a stray run
    const Bytes bytes = BmpFile(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), kPicOk);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(dib.GetRaw(x, 1), 1u);
        EXPECT_EQ(dib.GetRaw(x, 0), 0u);
    }
}

// Each stream stops short, either inside a code or before any end-of-bitmap code, and each must
// give kPicDecoderFailed.
TEST(BmpRle, StreamsThatEndEarlyOrOverrunTheirDataFail) {
    DibLayout s;
    s.width = 4, s.height = 2, s.bits = 8, s.compression = 1, s.palette = DistinctPalette(4);
    const std::vector<Bytes> streams = {
        {4, 1, 0, 0},      // the second row never comes
        {0, 40, 1, 2, 3},  // absolute stretch of 40 with 3 bytes present
        {0, 2, 5},         // delta without its offsets
        {4},               // half a code
    };
    for (const Bytes& stream : streams) {
        s.pixels = stream;
        const Bytes bytes = BmpFile(s);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), kPicDecoderFailed);
    }
}

// --- Damaged input ------------------------------------------------------------------------------

TEST(BmpDamaged, EveryTruncationOfAFileFailsCleanly) {
    // 5 pixels x 3 bytes = 15 per row, padded to 16.
    DibLayout s;
    s.width = 5, s.height = 3, s.bits = 24;
    s.pixels = PackRows(5, 3, 24, 4, [](int x, int r) { return Bgr(codectest::PatternColour(x, r)); });
    const Bytes full = BmpFile(s);
    // Every prefix shorter than the full file minus one byte, including length 0, must fail and
    // leave the target without pixels.
    for (size_t n = 0; n < full.size() - 1; ++n) {
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeBmp(full.data(), n, dib), kPicDecoderFailed) << "length " << n;
        EXPECT_FALSE(dib.HasPixels());
    }
    // Only the padding of the last row may be missing.
    ZDIB dib;
    // Dropping one byte loses only the last row's single pad byte, so this length still decodes.
    EXPECT_EQ(zcodec::DecodeBmp(full.data(), full.size() - 1, dib), kPicOk);
}

TEST(BmpDamaged, BadHeadersGiveDecoderFailedAndHugeSizesNoBitmap) {
    struct Case {
        const char* name;
        std::function<void(DibLayout&)> spoil;
        int status;
    };
    // Header faults give kPicDecoderFailed. The three huge sizes give kPicNoBitmap even though the
    // file holds just 16 pixel bytes, so the size is refused before the data length is compared.
    const std::vector<Case> cases = {
        {"zero width", [](DibLayout& s) { s.width = 0; }, kPicDecoderFailed},
        {"negative width", [](DibLayout& s) { s.width = -3; }, kPicDecoderFailed},
        {"zero height", [](DibLayout& s) { s.height = 0; }, kPicDecoderFailed},
        {"depth 7", [](DibLayout& s) { s.bits = 7; }, kPicDecoderFailed},
        {"RLE8 at 24 bits", [](DibLayout& s) { s.compression = 1; }, kPicDecoderFailed},
        {"JPEG inside", [](DibLayout& s) { s.compression = 4; }, kPicDecoderFailed},
        {"header size 17000", [](DibLayout& s) { s.headerSize = 17000; }, kPicDecoderFailed},
        {"width 2^30", [](DibLayout& s) { s.width = 1 << 30; }, kPicNoBitmap},
        {"height -2^31", [](DibLayout& s) { s.height = INT32_MIN; }, kPicNoBitmap},
        {"40000 x 40000", [](DibLayout& s) { s.width = 40000, s.height = 40000; }, kPicNoBitmap},
    };
    for (const Case& c : cases) {
        DibLayout s;
        s.width = 2, s.height = 2, s.bits = 24;
        // 16 bytes are exactly two rows of 2 x 3 = 6 bytes, each padded to 8, so the unspoiled
        // file would decode.
        s.pixels = Bytes(16, 0x55);
        // One field is spoiled after the defaults are set, so each case differs from a valid file
        // in that field alone.
        c.spoil(s);
        const Bytes bytes = BmpFile(s);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), c.status) << c.name;
    }
}

TEST(BmpDamaged, NotABitmapAndNullInput) {
    // Thirty bytes are enough for the headers, but they do not start with BM.
    const Bytes text = {'H', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!',
                        '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'};
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeBmp(text.data(), text.size(), dib), kPicDecoderFailed);
    // A null pointer with length 0 must fail as well.
    EXPECT_EQ(zcodec::DecodeBmp(nullptr, 0, dib), kPicDecoderFailed);
}

TEST(BmpDamaged, APixelOffsetPastTheEndFails) {
    DibLayout s;
    s.width = 2, s.height = 2, s.bits = 24, s.pixels = Bytes(16, 1);
    Bytes bytes = BmpFile(s);
    // Bytes 10-13 are the pixel offset, and 0xFFFFFFF0 lies far past the end of the 70-byte file.
    PutLe32(&bytes[10], 0xFFFFFFF0u);
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeBmp(bytes.data(), bytes.size(), dib), kPicDecoderFailed);
}

TEST(BmpDamaged, AFailedDecodeLeavesTheTargetAsItWas) {
    // The target holds a 4 x 4 pattern before the call.
    ZDIB dib = codectest::MakePattern(4, 4);
    // The 28 bytes hold a file header and an info header with width 1 and height 1, but only up to
    // its plane count of 1. The bit count and everything after it are missing.
    const Bytes bad = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                       40,  0,   0, 0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0};
    EXPECT_EQ(zcodec::DecodeBmp(bad.data(), bad.size(), dib), kPicDecoderFailed);
    // The width and a pixel still match the pattern, so the failed decode has not touched the
    // target.
    EXPECT_EQ(dib.Width(), 4);
    EXPECT_EQ(dib.GetColour(1, 1), codectest::PatternColour(1, 1));
}

}  // namespace
