// ICO codec: choice of the largest image, BMP-style entries with their AND mask, PNG entries,
// the single-image writer and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"
#include "own_codec_fixtures.h"

using namespace ownfix;

namespace {

// Masked pixels, and pixels with zero alpha, are expected to come out as this white.
constexpr ZColour kWhite = ZRgb(255, 255, 255);

// A component with alpha over white, rounded to nearest.
uint32_t Over(uint32_t c, uint32_t a) {
    // Blends one channel over white in floating point. For c = 0x20 and a = 0x80: (32 * 128 + 255
    // * 127) / 255 = 143.06, and adding 0.5 before truncation gives 143.
    return uint32_t((c * a + 255.0 * (255 - a)) / 255.0 + 0.5);
}

// A BMP-style entry of a solid colour (24 bits) with an optional AND mask function.
IconImage SolidEntry(int size, ZColour colour, const std::function<bool(int, int)>& masked = nullptr) {
    DibLayout s;
    s.width = size, s.height = size, s.bits = 24;
    s.pixels = PackRows(size, size, 24, 4, [&](int, int) { return Bgr(colour); });
    // Pixel rows are packed bottom-up, so the lambda's r is a stored row. The mask lambda turns it
    // back into picture row size - 1 - r, which lets callers of masked think in picture
    // coordinates. Without a masked function every mask bit is 0.
    const Bytes mask =
        PackRows(size, size, 1, 4, [&](int x, int r) { return masked && masked(x, size - 1 - r) ? 1u : 0u; });
    return {size, size, 24, IconBody(s, mask)};
}

// Each pixel is the palette index (x + r) % pal.size(), with r the stored, bottom-up row. The mask
// is all zero, so no pixel is transparent.
IconImage IndexedEntry(int size, int bits, const std::vector<ZColour>& pal) {
    DibLayout s;
    s.width = size, s.height = size, s.bits = bits, s.palette = pal;
    s.pixels = PackRows(size, size, bits, 4, [&](int x, int r) { return uint32_t(x + r) % pal.size(); });
    return {size, size, bits, IconBody(s, PackRows(size, size, 1, 4, [](int, int) { return 0u; }))};
}

TEST(IcoRead, TakesTheLargestImageWhateverItsPlace) {
    const ZColour small = ZRgb(10, 20, 30), large = ZRgb(200, 100, 50);
    // Both directory orders are tried, so the choice must depend on size alone and not on the
    // entry's position.
    for (bool largeFirst : {false, true}) {
        std::vector<IconImage> images = {SolidEntry(16, small), SolidEntry(32, large)};
        if (largeFirst) std::swap(images[0], images[1]);
        const Bytes file = IcoFile(images);
        ZDIB dib;
        ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
        EXPECT_EQ(dib.Width(), 32);
        EXPECT_EQ(dib.Height(), 32);
        EXPECT_EQ(dib.GetColour(5, 7), large);
    }
}

TEST(IcoRead, EqualSizesAreDecidedByDepth) {
    // There are three 16-pixel entries, of depth 4, 24 and 8. The 24-bit one in the middle wins,
    // so equal sizes are settled by the greater depth.
    const Bytes file = IcoFile({IndexedEntry(16, 4, DistinctPalette(16)), SolidEntry(16, ZRgb(1, 2, 3)),
                                IndexedEntry(16, 8, DistinctPalette(256))});
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.BitsPerPixel(), 24);
    EXPECT_EQ(dib.GetColour(0, 0), ZRgb(1, 2, 3));
}

TEST(IcoRead, SizesComeFromTheImagesNotTheDirectory) {
    std::vector<IconImage> images = {SolidEntry(8, ZRgb(1, 1, 1)), SolidEntry(24, ZRgb(2, 2, 2))};
    // This entry's directory claims 256 x 256 but its bitmap is 8 x 8. The 24-pixel entry still
    // wins, so the directory sizes play no part in the choice.
    images[0].width = images[0].height = 0;  // claims 256 x 256
    const Bytes file = IcoFile(images);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.Width(), 24);
}

TEST(IcoRead, AndMaskMakesPixelsWhite) {
    // Masks the diagonal and the left column of the 5 x 5 picture. For example, (3, 3) and (0, 4)
    // turn white while (4, 0) stays blue.
    const auto masked = [](int x, int y) { return x == y || x == 0; };
    const Bytes file = IcoFile({SolidEntry(5, ZRgb(0, 0, 200), masked)});
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dib.GetColour(x, y), masked(x, y) ? kWhite : ZRgb(0, 0, 200)) << x << y;
}

TEST(IcoRead, IndexedEntriesStayIndexedUnlessMasked) {
    const auto pal = DistinctPalette(16);
    Bytes file = IcoFile({IndexedEntry(8, 4, pal)});
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    // With no mask bit set, the 4-bit indices are kept as they are.
    EXPECT_EQ(dib.BitsPerPixel(), 4);
    EXPECT_EQ(dib.GetRaw(3, 0), uint32_t(3 + 7) % 16);  // picture row 0 is file row 7

    // Set the mask bit of picture pixel (2, 0): the last mask row, first byte.
    file[file.size() - 4] = 0x20;
    // For an 8-wide entry a mask row is one byte padded to four, so file.size() - 4 starts the
    // last stored row, and bit 0x20 is x = 2. One set mask bit forces 24 bits so the pixel can be
    // white, while the other pixels keep their palette colours.
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.BitsPerPixel(), 24);
    EXPECT_EQ(dib.GetColour(2, 0), kWhite);
    EXPECT_EQ(dib.GetColour(3, 0), pal[(3 + 7) % 16]);
}

// Builds a 2 x 1 picture with channels 0x20, 0x40, 0x60. Pixel 1 always has alpha 0, pixel 0 gets
// alphaOfFirst in the top byte, and maskFirst sets the AND bit of pixel 0 only.
Bytes Alpha32Icon(uint32_t alphaOfFirst, bool maskFirst) {
    DibLayout s;
    s.width = 2, s.height = 1, s.bits = 32;
    s.pixels = PackRows(2, 1, 32, 4,
                        [&](int x, int) { return x ? 0x00204060u : (alphaOfFirst << 24) | 0x00204060u; });
    const Bytes mask = PackRows(2, 1, 1, 4, [&](int x, int) { return x == 0 && maskFirst ? 1u : 0u; });
    return IcoFile({{2, 2, 32, IconBody(s, mask)}});
}

TEST(IcoRead, ThirtyTwoBitAlphaWinsOverTheMask) {
    // The second pixel has alpha 0 and becomes white; the first is half covered.
    Bytes file = Alpha32Icon(0x80, false);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.GetColour(1, 0), kWhite);
    // Alpha 0x80 moves each channel about halfway to white: Over(0x20, 0x80) = 143.
    EXPECT_EQ(dib.GetColour(0, 0), ZRgb(Over(0x20, 0x80), Over(0x40, 0x80), Over(0x60, 0x80)));
}

TEST(IcoRead, ThirtyTwoBitWithoutAlphaUsesTheMask) {
    // Every alpha byte is zero, so alpha is treated as absent. Pixel 1 stays opaque and only the
    // masked pixel 0 turns white.
    Bytes file = Alpha32Icon(0, true);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.GetColour(0, 0), kWhite);
    EXPECT_EQ(dib.GetColour(1, 0), ZRgb(0x20, 0x40, 0x60));
}

TEST(IcoRead, PngEntryIsDecodedByThePngCodec) {
    const ZDIB big = codectest::MakePattern(48, 40);
    zcodec::Bytes png;
    ASSERT_EQ(zcodec::EncodePng(big, png), kPicOk);
    // The 48 x 40 PNG entry is larger than the 16-pixel bitmap entry, so its decoded colours must
    // match the source exactly.
    const Bytes file = IcoFile({SolidEntry(16, ZRgb(9, 9, 9)), {48, 40, 32, png}});
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_TRUE(codectest::SameColours(dib, big));
}

TEST(IcoRead, ABrokenLargestImageGivesWayToTheNext) {
    std::vector<IconImage> images = {SolidEntry(16, ZRgb(7, 8, 9)), SolidEntry(32, ZRgb(1, 1, 1))};
    // Offset 14 of the bitmap header is the bit count. The larger entry then cannot decode, and
    // the decoder falls back to the 16-pixel entry instead of failing.
    images[1].body[14] = 7;  // depth 7: not a bitmap
    const Bytes file = IcoFile(images);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.Width(), 16);
    EXPECT_EQ(dib.GetColour(3, 3), ZRgb(7, 8, 9));
}

TEST(IcoRead, MissingMaskMeansOpaque) {
    // Every pixel is masked, so a visible colour at (4, 4) can only mean that no mask was applied.
    IconImage entry = SolidEntry(8, ZRgb(3, 4, 5), [](int, int) { return true; });
    // An 8-pixel mask row is one byte padded to four, so 8 rows of 4 bytes make up the whole mask.
    entry.body.erase(entry.body.end() - 8 * 4, entry.body.end());  // drop the mask
    const Bytes file = IcoFile({entry});
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    EXPECT_EQ(dib.GetColour(4, 4), ZRgb(3, 4, 5));
}

class IcoRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(IcoRoundTrip, KeepsColours) {
    const int depth = GetParam();
    const ZDIB source = codectest::MakePattern(20, 12, depth);
    zcodec::Bytes bytes;
    ASSERT_EQ(zcodec::EncodeIco(source, bytes), kPicOk);
    // Bytes 4-5 of the ICO header hold the image count, and the writer stores exactly one image.
    EXPECT_EQ(GetLe16(&bytes[4]), 1u);
    ZDIB back;
    ASSERT_EQ(zcodec::DecodeIco(bytes.data(), bytes.size(), back), kPicOk);
    // Depths up to 8 come back indexed at the same depth; 16 and 32 come back as 24 bits.
    EXPECT_EQ(back.BitsPerPixel(), depth <= 8 ? depth : 24);
    EXPECT_TRUE(codectest::SameColours(source, back));
}

INSTANTIATE_TEST_SUITE_P(Depths, IcoRoundTrip, ::testing::Values(1, 4, 8, 16, 24, 32));

TEST(IcoWrite, SidesUpTo256AreStoredAsTheyShould) {
    const ZDIB full = codectest::MakePattern(256, 3);
    zcodec::Bytes bytes;
    ASSERT_EQ(zcodec::EncodeIco(full, bytes), kPicOk);
    // Bytes 6 and 7 are the width and height of the first directory entry, which follows the
    // 6-byte header.
    EXPECT_EQ(bytes[6], 0);  // 256 is stored as 0
    EXPECT_EQ(bytes[7], 3);
    ZDIB back;
    ASSERT_EQ(zcodec::DecodeIco(bytes.data(), bytes.size(), back), kPicOk);
    EXPECT_TRUE(codectest::SameColours(full, back));

    // A side one pixel past 256 is refused with kPicDecoderFailed, and an empty picture gets
    // kPicNoBitmap.
    const ZDIB tooWide = codectest::MakePattern(257, 2);
    EXPECT_EQ(zcodec::EncodeIco(tooWide, bytes), kPicDecoderFailed);
    EXPECT_EQ(zcodec::EncodeIco(ZDIB(), bytes), kPicNoBitmap);
}

TEST(IcoDamaged, TruncationsAndBadDirectoriesFailCleanly) {
    const Bytes full = IcoFile({SolidEntry(4, ZRgb(1, 2, 3))});
    // A 4 x 4 entry ends with 16 mask bytes, four rows of one byte padded to four. Each cut n
    // removes at least one colour byte. Cuts that only shorten the mask are skipped, since a
    // missing mask is accepted as opaque.
    for (size_t n = 0; n + 4 * 4 < full.size(); ++n) {  // up to the last colour row
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeIco(full.data(), n, dib), kPicDecoderFailed) << n;
    }
    // The directory entry starts at byte 6, so its image offset field sits at 6 + 12 = 18. Byte 2
    // is the type and byte 4 the image count.
    const std::vector<std::function<void(Bytes&)>> spoilers = {
        [](Bytes& b) { b[2] = 3; },                     // not an icon or cursor
        [](Bytes& b) { b[4] = 0; },                     // no images
        [](Bytes& b) { b[4] = 200; },                   // more entries than the file holds
        [](Bytes& b) { PutLe32(&b[18], 0xFFFFFF00); },  // image offset past the end
        [](Bytes& b) { PutLe32(&b[18], 2); },           // image offset inside the directory
    };
    for (const auto& spoil : spoilers) {
        Bytes bad = full;
        spoil(bad);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeIco(bad.data(), bad.size(), dib), kPicDecoderFailed);
    }
}

TEST(IcoDamaged, PngEntryWithAbsurdSidesFailsCleanly) {
    // IHDR claims 2^32 - 1 on both sides: comparing entries must not overflow.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 8; ++i) png.push_back(0xFF);
    Append(png, {8, 2, 0, 0, 0, 0, 0, 0, 0});
    // A directory size of 0 stands for 256, so the entry's real size can come only from the PNG
    // header.
    const Bytes file = IcoFile({{0, 0, 32, png}});
    ZDIB dib;
    EXPECT_NE(zcodec::DecodeIco(file.data(), file.size(), dib), kPicOk);
    // A failed decode must leave the picture without pixels.
    EXPECT_FALSE(dib.HasPixels());
}

TEST(IcoDamaged, HugeEntryIsRefusedBeforeAllocation) {
    IconImage entry = SolidEntry(4, ZRgb(1, 2, 3));
    // Offsets 4 and 8 of the bitmap header are width and height. Both are raised far beyond what
    // the few stored bytes could hold, and the size check answers kPicNoBitmap instead of
    // allocating.
    PutLe32(&entry.body[4], 50000);
    PutLe32(&entry.body[8], 100000);
    const Bytes file = IcoFile({entry});
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeIco(file.data(), file.size(), dib), kPicNoBitmap);
}

}  // namespace
