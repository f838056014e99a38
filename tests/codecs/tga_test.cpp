// TGA codec: both origins and directions, every image type and depth read, run-length packets,
// the writer and damaged files.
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

using codectest::PatternColour;

// Raw pixels of the pattern in file order for the given descriptor (origin and direction).
Bytes PatternPixels(int w, int h, uint8_t descriptor, const std::function<Bytes(ZColour, int, int)>& encode) {
    Bytes out;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int x = (descriptor & 0x10) ? w - 1 - c : c;
            const int y = (descriptor & 0x20) ? r : h - 1 - r;
            Append(out, encode(PatternColour(x, y), x, y));
        }
    return out;
}

Bytes AsBgr(ZColour c, int, int) {
    return {uint8_t(ZBlue(c)), uint8_t(ZGreen(c)), uint8_t(ZRed(c))};
}

class TgaOrientation : public ::testing::TestWithParam<uint8_t> {};

TEST_P(TgaOrientation, PixelsLandWhereTheDescriptorSays) {
    TgaSpec s;
    s.width = 5, s.height = 3, s.descriptor = GetParam();
    s.pixels = PatternPixels(5, 3, s.descriptor, AsBgr);
    const Bytes file = TgaFile(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeTga(file.data(), file.size(), dib), kPicOk);
    ASSERT_EQ(dib.BitsPerPixel(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.GetColour(x, y), PatternColour(x, y)) << x << "," << y;
}

// Bottom-left, bottom-right, top-left, top-right.
INSTANTIATE_TEST_SUITE_P(Origins, TgaOrientation, ::testing::Values(0x00, 0x10, 0x20, 0x30));

struct TgaCase {
    std::string name;
    std::function<Bytes()> build;
    int depth;
    std::function<ZColour(int, int)> expected;  // on a 4 x 3 picture
};

uint32_t Over(uint32_t c, uint32_t a) {
    return uint32_t((c * a + 255.0 * (255 - a)) / 255.0 + 0.5);
}

ZColour Grey(int x, int y) {
    const uint32_t g = uint32_t(x * 40 + y * 70);
    return ZRgb(g, g, g);
}

std::vector<TgaCase> Cases() {
    std::vector<TgaCase> v;
    const auto map = DistinctPalette(6);
    auto mapIndex = [](int x, int y) { return uint32_t(2 + (x + y) % 6); };  // the map starts at index 2
    v.push_back({"colourMapped",
                 [=] {
                     TgaSpec s;
                     s.imageType = 1, s.mapType = 1, s.mapFirst = 2, s.map = map;
                     s.width = 4, s.height = 3, s.depth = 8, s.descriptor = 0x20;
                     s.id = {'h', 'e', 'l', 'l', 'o'};
                     s.pixels = PatternPixels(
                         4, 3, 0x20, [&](ZColour, int x, int y) { return Bytes{uint8_t(mapIndex(x, y))}; });
                     return TgaFile(s);
                 },
                 8, [=](int x, int y) { return map[mapIndex(x, y) - 2]; }});
    v.push_back({"grey",
                 [] {
                     TgaSpec s;
                     s.imageType = 3, s.width = 4, s.height = 3, s.depth = 8;
                     s.pixels = PatternPixels(
                         4, 3, 0, [](ZColour, int x, int y) { return Bytes{uint8_t(ZRed(Grey(x, y)))}; });
                     return TgaFile(s);
                 },
                 8, Grey});
    v.push_back({"rgb555",
                 [] {
                     TgaSpec s;
                     s.width = 4, s.height = 3, s.depth = 16;
                     s.pixels = PatternPixels(4, 3, 0, [](ZColour, int x, int y) {
                         const uint32_t w =
                             uint32_t(x * 8 + y) << 10 | uint32_t(31 - x) << 5 | uint32_t(y * 9);
                         return Bytes{uint8_t(w), uint8_t(w >> 8)};
                     });
                     return TgaFile(s);
                 },
                 24,
                 [](int x, int y) {
                     auto widen = [](uint32_t v) { return (v << 3) | (v >> 2); };
                     return ZRgb(widen(uint32_t(x * 8 + y)), widen(uint32_t(31 - x)), widen(uint32_t(y * 9)));
                 }});
    v.push_back(
        {"bgraOverWhite",
         [] {
             TgaSpec s;
             s.width = 4, s.height = 3, s.depth = 32, s.descriptor = 8;
             s.pixels = PatternPixels(4, 3, 0, [](ZColour c, int x, int) {
                 return Bytes{uint8_t(ZBlue(c)), uint8_t(ZGreen(c)), uint8_t(ZRed(c)), uint8_t(x * 85)};
             });
             return TgaFile(s);
         },
         24,
         [](int x, int y) {
             const ZColour c = PatternColour(x, y);
             const uint32_t a = uint32_t(x * 85);
             return ZRgb(Over(ZRed(c), a), Over(ZGreen(c), a), Over(ZBlue(c), a));
         }});
    v.push_back({"bgraWithoutAlphaIsOpaque",
                 [] {
                     TgaSpec s;
                     s.width = 4, s.height = 3, s.depth = 32;
                     s.pixels = PatternPixels(4, 3, 0, [](ZColour c, int, int) {
                         return Bytes{uint8_t(ZBlue(c)), uint8_t(ZGreen(c)), uint8_t(ZRed(c)), 0};
                     });
                     return TgaFile(s);
                 },
                 24, PatternColour});
    // Run-length types: a run packet that crosses from the first row into the second, raw
    // packets and runs of one.
    v.push_back({"rleTrueColour",
                 [] {
                     TgaSpec s;
                     s.imageType = 10, s.width = 4, s.height = 3, s.depth = 24, s.descriptor = 0x20;
                     s.pixels = {0x85, 3, 2,   1,             // run of 6 (row 0 and half of row 1)
                                 0x01, 0, 100, 200, 3, 2, 1,  // raw 2
                                 0x83, 0, 100, 200};          // run of 4 (row 2)
                     return TgaFile(s);
                 },
                 24,
                 [](int x, int y) {
                     const int i = y * 4 + x;
                     return i < 6 || i == 7 ? ZRgb(1, 2, 3) : ZRgb(200, 100, 0);
                 }});
    v.push_back({"rleColourMapped",
                 [=] {
                     TgaSpec s;
                     s.imageType = 9, s.mapType = 1, s.map = map;
                     s.width = 4, s.height = 3, s.depth = 8;
                     s.pixels = {0x8B, 4};  // one run of 12
                     return TgaFile(s);
                 },
                 8, [=](int, int) { return map[4]; }});
    v.push_back({"rleGrey",
                 [] {
                     TgaSpec s;
                     s.imageType = 11, s.width = 4, s.height = 3, s.depth = 8;
                     s.pixels = {0x03, 10, 20, 30, 40, 0x87, 99};  // raw 4 (bottom row), run of 8
                     return TgaFile(s);
                 },
                 8,
                 [](int x, int y) {
                     const uint32_t g = y == 2 ? uint32_t(10 * (x + 1)) : 99;
                     return ZRgb(g, g, g);
                 }});
    return v;
}

class TgaFixture : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaFixture, DecodesToTheExpectedPixels) {
    const TgaCase& c = GetParam();
    const Bytes file = c.build();
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeTga(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.BitsPerPixel(), c.depth);
    ASSERT_EQ(dib.Width(), 4);
    ASSERT_EQ(dib.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dib.GetColour(x, y), c.expected(x, y)) << "(" << x << "," << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TgaFixture, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

class TgaRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(TgaRoundTrip, KeepsColours) {
    const int depth = GetParam();
    ZDIB source = codectest::MakePattern(9, 5, depth);
    if (depth <= 8)
        for (uint32_t i = 0; i < uint32_t(source.ColourTableEntries()); ++i)
            source.SetTableColour(i, DistinctPalette(256)[i]);
    zcodec::Bytes bytes;
    ASSERT_EQ(zcodec::EncodeTga(source, bytes), kPicOk);
    EXPECT_EQ(bytes[2], depth <= 8 ? 1 : 2);
    EXPECT_EQ(0, std::memcmp(&bytes[bytes.size() - 18], "TRUEVISION-XFILE.", 18));
    ZDIB back;
    ASSERT_EQ(zcodec::DecodeTga(bytes.data(), bytes.size(), back), kPicOk);
    EXPECT_EQ(back.BitsPerPixel(), depth <= 8 ? 8 : 24);
    if (depth == 8) {
        EXPECT_TRUE(codectest::SameRawValues(source, back));
    }
    EXPECT_TRUE(codectest::SameColours(source, back));
}

INSTANTIATE_TEST_SUITE_P(Depths, TgaRoundTrip, ::testing::Values(1, 4, 8, 16, 24, 32));

TEST(TgaDamaged, TruncatedRawAndRleFilesFail) {
    TgaSpec raw;
    raw.width = 3, raw.height = 2;
    raw.pixels = PatternPixels(3, 2, 0, AsBgr);
    TgaSpec rle;
    rle.imageType = 10, rle.width = 3, rle.height = 2;
    rle.pixels = {0x82, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const TgaSpec& s : {raw, rle}) {
        const Bytes full = TgaFile(s);
        ZDIB ok;
        ASSERT_EQ(zcodec::DecodeTga(full.data(), full.size(), ok), kPicOk);
        for (size_t n = 0; n < full.size(); ++n) {
            ZDIB dib;
            EXPECT_EQ(zcodec::DecodeTga(full.data(), n, dib), kPicDecoderFailed) << n;
        }
    }
}

TEST(TgaDamaged, PacketsBeyondThePictureAreIgnored) {
    TgaSpec s;
    s.imageType = 11, s.width = 2, s.height = 2, s.depth = 8;
    s.pixels = {0xFF, 7, 0xFF, 8, 0x7F};  // runs of 128 for a picture of 4 pixels
    const Bytes file = TgaFile(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeTga(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.GetRaw(1, 1), 7u);
}

TEST(TgaDamaged, UnsupportedOrInconsistentHeaders) {
    struct Case {
        const char* name;
        std::function<void(TgaSpec&)> spoil;
        int status;
    };
    const std::vector<Case> cases = {
        {"type 0", [](TgaSpec& s) { s.imageType = 0; }, kPicDecoderFailed},
        {"type 32", [](TgaSpec& s) { s.imageType = 32; }, kPicDecoderFailed},
        {"depth 12", [](TgaSpec& s) { s.depth = 12; }, kPicDecoderFailed},
        {"mapped without map", [](TgaSpec& s) { s.imageType = 1, s.depth = 8; }, kPicDecoderFailed},
        {"zero width", [](TgaSpec& s) { s.width = 0; }, kPicDecoderFailed},
        {"65535 x 65535", [](TgaSpec& s) { s.width = s.height = 65535; }, kPicNoBitmap},
    };
    for (const Case& c : cases) {
        TgaSpec s;
        s.width = 2, s.height = 2, s.pixels = Bytes(12, 0x40);
        c.spoil(s);
        const Bytes file = TgaFile(s);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeTga(file.data(), file.size(), dib), c.status) << c.name;
    }
}

TEST(TgaDamaged, ColourMapLongerThanTheFileFails) {
    TgaSpec s;
    s.imageType = 1, s.mapType = 1, s.map = DistinctPalette(4), s.width = 1, s.height = 1, s.depth = 8;
    s.pixels = {0};
    Bytes file = TgaFile(s);
    PutLe16(&file[5], 60000);
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeTga(file.data(), file.size(), dib), kPicDecoderFailed);
}

}  // namespace
