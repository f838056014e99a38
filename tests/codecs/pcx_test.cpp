// PCX codec: 1-bit, EGA planes, 4, 8 and 24 bits, runs across scan lines, the writer and
// damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"
#include "own_codec_fixtures.h"

using namespace ownfix;

namespace {

constexpr ZColour kBlack = ZRgb(0, 0, 0);
constexpr ZColour kWhite = ZRgb(255, 255, 255);

// The status is checked with a non-fatal EXPECT and the bitmap is returned either way, so a test
// that expects a failure status still gets an object back.
ZDIB Decode(const Bytes& file, int expectStatus = kPicOk) {
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodePcx(file.data(), file.size(), dib), expectStatus);
    return dib;
}

// The palette is deterministic, so each call returns entries equal to those of earlier calls, and
// the tests compare against fresh copies.
std::vector<ZColour> Palette256() {
    return DistinctPalette(256);
}

TEST(PcxRead, OneBitMonochrome) {
    // 10 x 3, two bytes a line; bit set = white.
    PcxSpec s;
    s.bits = 1, s.planes = 1, s.width = 10, s.height = 3, s.bytesPerLine = 2;
    s.data = PcxRunsOfOne({0xA5, 0x40, 0xFF, 0xC0, 0x00, 0x00});
    const ZDIB dib = Decode(PcxFile(s));
    ASSERT_EQ(dib.BitsPerPixel(), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool white = (y == 0) ? ((0xA540 >> (15 - x)) & 1) : (y == 1);
            EXPECT_EQ(dib.GetColour(x, y), white ? kWhite : kBlack) << x << "," << y;
        }
}

TEST(PcxRead, EightBitWithTailPaletteAndPaddedLines) {
    PcxSpec s;
    s.bits = 8, s.planes = 1, s.width = 5, s.height = 3, s.bytesPerLine = 6;
    Bytes raw;
    for (int y = 0; y < 3; ++y) {
        // The largest index is 4*50+2=202, which stays inside the 256-entry palette.
        for (int x = 0; x < 5; ++x) raw.push_back(uint8_t(x * 50 + y));
        // The sixth byte of each 6-byte line lies beyond the 5 pixels. If the decoder kept it,
        // every later pixel would shift by one.
        raw.push_back(0xEE);  // padding byte
    }
    s.data = PcxRunsOfOne(raw);
    s.tailPalette = Palette256();
    const ZDIB dib = Decode(PcxFile(s));
    ASSERT_EQ(dib.BitsPerPixel(), 8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.GetColour(x, y), Palette256()[x * 50 + y]);
}

TEST(PcxRead, EightBitWithoutPaletteIsGrey) {
    PcxSpec s;
    s.bits = 8, s.planes = 1, s.width = 2, s.height = 1, s.bytesPerLine = 2;
    // 0x30 is below 0xC0, so it stands as a literal byte. 0xF0 has its top two bits set, so it
    // must be written as a run of one (0xC1). Without a palette, the indices come back as greys.
    s.data = {0x30, 0xC1, 0xF0};
    const ZDIB dib = Decode(PcxFile(s));
    EXPECT_EQ(dib.GetColour(0, 0), ZRgb(0x30, 0x30, 0x30));
    EXPECT_EQ(dib.GetColour(1, 0), ZRgb(0xF0, 0xF0, 0xF0));
}

TEST(PcxRead, TwentyFourBitsAsThreePlanes) {
    PcxSpec s;
    // Each scan line holds the red, green and blue planes in turn, each 3 bytes plus a zero pad
    // that fills bytesPerLine 4.
    s.bits = 8, s.planes = 3, s.width = 3, s.height = 2, s.bytesPerLine = 4;
    Bytes raw;
    for (int y = 0; y < 2; ++y)
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < 3; ++x) {
                const ZColour c = codectest::PatternColour(x, y);
                raw.push_back(uint8_t(plane == 0 ? ZRed(c) : plane == 1 ? ZGreen(c) : ZBlue(c)));
            }
            raw.push_back(0);
        }
    s.data = PcxRunsOfOne(raw);
    const ZDIB dib = Decode(PcxFile(s));
    ASSERT_EQ(dib.BitsPerPixel(), 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(dib.GetColour(x, y), codectest::PatternColour(x, y));
}

TEST(PcxRead, SixteenColourPlanesUseTheHeaderPalette) {
    // 4 planes of 1 bit, 9 x 1: pixel x has index x, except the last, which has 15.
    PcxSpec s;
    // Two bytes per plane cover 9 one-bit pixels, and plane p holds bit p of each index. Pixel 8
    // has index 15, so its bit is set in all four planes, at 0x8000>>8 in the second byte.
    s.bits = 1, s.planes = 4, s.width = 9, s.height = 1, s.bytesPerLine = 2;
    s.headerPalette = DistinctPalette(16);
    Bytes raw;
    for (int plane = 0; plane < 4; ++plane) {
        uint32_t bits = 0;
        for (int x = 0; x < 9; ++x)
            if (((x == 8 ? 15 : x) >> plane) & 1) bits |= 0x8000u >> x;
        raw.push_back(uint8_t(bits >> 8));
        raw.push_back(uint8_t(bits));
    }
    s.data = PcxRunsOfOne(raw);
    const ZDIB dib = Decode(PcxFile(s));
    ASSERT_EQ(dib.BitsPerPixel(), 4);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(dib.GetColour(x, 0), DistinctPalette(16)[x == 8 ? 15 : x]) << x;
}

TEST(PcxRead, FourBitsInOnePlane) {
    PcxSpec s;
    s.bits = 4, s.planes = 1, s.width = 3, s.height = 1, s.bytesPerLine = 2;
    s.headerPalette = DistinctPalette(16);
    // The literal 0x1A gives the nibbles 1 and 10, high nibble first. 0xF0 has to go through a run
    // of one and gives 15, followed by a pad nibble that is not part of the 3-pixel width.
    s.data = {0x1A, 0xC1, 0xF0};
    const ZDIB dib = Decode(PcxFile(s));
    EXPECT_EQ(dib.GetRaw(0, 0), 1u);
    EXPECT_EQ(dib.GetRaw(1, 0), 10u);
    EXPECT_EQ(dib.GetRaw(2, 0), 15u);
    EXPECT_EQ(dib.GetColour(1, 0), DistinctPalette(16)[10]);
}

TEST(PcxRead, RunsMayCrossScanLines) {
    PcxSpec s;
    s.bits = 8, s.planes = 1, s.width = 4, s.height = 3, s.bytesPerLine = 4;
    s.data = {0xC6, 5, 0xC6, 9};  // 6 + 6 bytes over lines of 4
    s.tailPalette = Palette256();
    const ZDIB dib = Decode(PcxFile(s));
    // The pixels are counted in decode order, y*4+x: the first six get 5 and the last six get 9.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.GetRaw(x, y), y * 4 + x < 6 ? 5u : 9u);
}

TEST(PcxRead, RunsPastThePictureAreBounded) {
    PcxSpec s;
    s.bits = 8, s.planes = 1, s.width = 2, s.height = 2, s.bytesPerLine = 2;
    // Each 0xFF is a run of 63. The first run alone covers the 4-byte picture, so the later runs
    // of 8 and 9 must be dropped without writing past the bitmap.
    s.data = {0xFF, 7, 0xFF, 8, 0xFF, 9};
    const ZDIB dib = Decode(PcxFile(s));
    EXPECT_EQ(dib.GetRaw(1, 1), 7u);
}

class PcxRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PcxRoundTrip, KeepsColours) {
    const int depth = GetParam();
    ZDIB source = codectest::MakePattern(11, 6, depth);
    // Indexed sources get the distinct 256-entry palette, so a colour comparison can tell their
    // indices apart.
    if (depth <= 8)
        for (uint32_t i = 0; i < uint32_t(source.ColourTableEntries()); ++i)
            source.SetTableColour(i, Palette256()[i]);
    zcodec::Bytes bytes;
    ASSERT_EQ(zcodec::EncodePcx(source, bytes), kPicOk);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 5);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 8);
    // The writer always uses 8 bits per plane: one plane for indexed sources and three for direct
    // colour.
    EXPECT_EQ(bytes[65], depth <= 8 ? 1 : 3);
    // 11 pixels round up to an even 12 bytes per line.
    EXPECT_EQ(GetLe16(&bytes[66]), 12u);  // even
    if (depth <= 8) {
        // The 0x0C marker is followed by 256*3=768 palette bytes, so it sits 769 bytes from the
        // end.
        EXPECT_EQ(bytes[bytes.size() - 769], 0x0C);
    }
    ZDIB back;
    ASSERT_EQ(zcodec::DecodePcx(bytes.data(), bytes.size(), back), kPicOk);
    // Only the depth-8 source keeps its shape, so the raw values can be compared only for that
    // depth.
    EXPECT_EQ(back.BitsPerPixel(), depth <= 8 ? 8 : 24);
    if (depth == 8) {
        EXPECT_TRUE(codectest::SameRawValues(source, back));
    }
    EXPECT_TRUE(codectest::SameColours(source, back));
}

INSTANTIATE_TEST_SUITE_P(Depths, PcxRoundTrip, ::testing::Values(1, 4, 8, 16, 24, 32));

// 0xC5 is 0xC0 or above, so even a single byte of it needs the run form. The count fits in the low
// six bits, giving 0xFF (63) and 0xC7 (7).
TEST(PcxWrite, HighBytesAreWrittenAsRunsAndRunsStopAtSixtyThree) {
    ZDIB dib;
    ASSERT_TRUE(dib.Create(70, 1, 8));
    dib.Fill(0xC5);
    zcodec::Bytes bytes;
    ASSERT_EQ(zcodec::EncodePcx(dib, bytes), kPicOk);
    // 70 bytes of 0xC5: a run of 63 and a run of 7.
    EXPECT_EQ(zcodec::Bytes(bytes.begin() + 128, bytes.begin() + 132),
              (zcodec::Bytes{0xFF, 0xC5, 0xC7, 0xC5}));
}

// The file is 128 header bytes plus 24 data bytes, each written as a 2-byte run. Every prefix
// shorter than the full file must fail, whether it cuts the header or the data.
TEST(PcxDamaged, TruncationsFail) {
    PcxSpec s;
    s.bits = 8, s.planes = 3, s.width = 3, s.height = 2, s.bytesPerLine = 4;
    s.data = PcxRunsOfOne(Bytes(24, 0x11));
    const Bytes full = PcxFile(s);
    for (size_t n = 0; n < full.size(); ++n) {
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodePcx(full.data(), n, dib), kPicDecoderFailed) << n;
    }
}

TEST(PcxDamaged, BadHeaders) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        int status;
    };
    // xmin 10 at offset 4 exceeds xmax 2, and "short lines" gives fewer line bytes than the 3
    // pixels. The "huge" case uses an even bytesPerLine that is large enough, so only its 60001 x
    // 60001 size is refused, with kPicNoBitmap.
    const std::vector<Case> cases = {
        {"manufacturer", [](Bytes& b) { b[0] = 0x0B; }, kPicDecoderFailed},
        {"version 9", [](Bytes& b) { b[1] = 9; }, kPicDecoderFailed},
        {"encoding 2", [](Bytes& b) { b[2] = 2; }, kPicDecoderFailed},
        {"xmax < xmin", [](Bytes& b) { PutLe16(&b[4], 10); }, kPicDecoderFailed},
        {"short lines", [](Bytes& b) { PutLe16(&b[66], 2); }, kPicDecoderFailed},
        {"no line bytes", [](Bytes& b) { PutLe16(&b[66], 0); }, kPicDecoderFailed},
        {"8 bits x 4 planes", [](Bytes& b) { b[65] = 4; }, kPicDecoderFailed},
        {"2 bits", [](Bytes& b) { b[3] = 2, b[65] = 1; }, kPicDecoderFailed},
        {"huge", [](Bytes& b) { PutLe16(&b[8], 60000), PutLe16(&b[10], 60000), PutLe16(&b[66], 60002); },
         kPicNoBitmap},
    };
    PcxSpec s;
    s.bits = 8, s.planes = 3, s.width = 3, s.height = 2, s.bytesPerLine = 4;
    s.data = PcxRunsOfOne(Bytes(24, 0x11));
    for (const Case& c : cases) {
        // Each case spoils a fresh copy of the file, so only one field differs from a valid file.
        Bytes file = PcxFile(s);
        c.spoil(file);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodePcx(file.data(), file.size(), dib), c.status) << c.name;
    }
}

}  // namespace
