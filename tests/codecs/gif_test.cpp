/*
 * Tests the GIF decoder and encoder against files written by giflib itself. A GifSpec describes
 * the screen, frame placement, colour maps, interlacing, transparency and a second frame. MakeGif
 * feeds the spec through giflib's encoder, with PutFrame writing each frame's rows in pass order
 * and AppendBytes collecting the output in a byte vector. Decoded pictures are checked pixel by
 * pixel: white outside the frame and at the transparent index, MapColour of the pixel's index
 * elsewhere. Round trips through EncodeGif, refusal of huge frames, and failure on cut or foreign
 * data follow.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"

using codectest::MakePattern;
using codectest::SameColours;
using codectest::SameRawValues;
using zcodec::Bytes;

namespace {

// What a hand-made GIF holds; every pixel index is (x * 3 + y * 5) % colours.
struct GifSpec {
    int screenW = 20, screenH = 14;
    int left = 0, top = 0, frameW = 20, frameH = 14;
    // Number of entries in each colour map written, and the modulus of every pixel index.
    int colours = 256;
    bool localMap = false;  // the frame carries its own map (and the global one is all black)
    bool interlaced = false;
    int transparent = -1;  // transparent index of a graphic control block
    // Adds a second frame whose indexes are shifted by one; only the first frame is expected back.
    bool secondFrame = false;
};

// For example, index 3 gives (159, 21, 252). The blue channel alone tells all 256 indexes apart.
ZColour MapColour(int i) {
    return ZRgb(uint32_t(i * 53 % 256), uint32_t(i * 7 % 256), uint32_t(255 - i));
}
int IndexAt(const GifSpec& s, int x, int y) {
    return (x * 3 + y * 5) % s.colours;
}

// giflib's output callback. EGifOpen stored &out as UserData, and returning the full length
// reports every byte as written.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// With black set, every entry is black, so a pixel taken from the global map instead of the local
// one would show.
ColorMapObject* MakeMap(int count, bool black) {
    std::vector<GifColorType> colours(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ZColour c = black ? 0 : MapColour(i);
        colours[size_t(i)] = GifColorType{GifByteType(ZRed(c)), GifByteType(ZGreen(c)), GifByteType(ZBlue(c))};
    }
    // giflib copies the colours into a new map, so the vector may go when this returns; the caller
    // frees the map.
    return GifMakeMapObject(count, colours.data());
}

void PutFrame(GifFileType* gif, const GifSpec& s, int offset) {
    if (s.transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = s.transparent;
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext), GIF_OK);
    }
    ColorMapObject* local = s.localMap ? MakeMap(s.colours, false) : nullptr;
    ASSERT_EQ(EGifPutImageDesc(gif, s.left, s.top, s.frameW, s.frameH, s.interlaced, local), GIF_OK);
    // The descriptor call has made its own copy, so the local map is freed at once.
    GifFreeMapObject(local);
    std::vector<GifPixelType> line(size_t(s.frameW));
    // Interlaced frames are written pass by pass: rows 0, 8, 16..., then 4, 12..., then 2, 6,
    // 10..., then the odd rows. EGifPutLine takes lines in the order they are stored.
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < (s.interlaced ? 4 : 1); ++pass) {
        for (int y = s.interlaced ? kStart[pass] : 0; y < s.frameH; y += s.interlaced ? kStep[pass] : 1) {
            for (int x = 0; x < s.frameW; ++x)
                line[size_t(x)] = GifPixelType((IndexAt(s, x, y) + offset) % s.colours);
            // A failed ASSERT here returns from PutFrame only; MakeGif still goes on to close the
            // file.
            ASSERT_EQ(EGifPutLine(gif, line.data(), s.frameW), GIF_OK);
        }
    }
}

// Writes the GIF with giflib itself.
Bytes MakeGif(const GifSpec& s) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
    // true selects GIF89, which the graphic control extension requires.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeMap(s.colours, s.localMap);
    // 8 is the colour resolution and 0 the background index.
    EXPECT_EQ(EGifPutScreenDesc(gif, s.screenW, s.screenH, 8, 0, global), GIF_OK);
    GifFreeMapObject(global);
    PutFrame(gif, s, 0);
    if (s.secondFrame) PutFrame(gif, s, 1);
    // Closing writes the trailer and frees the handle.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return out;
}

struct DecodeCase {
    const char* name;
    GifSpec params;
    int expectDepth;
};

// Lets gtest print a case by its name.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class GifDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(GifDecodeTest, FirstFrameOverWhite) {
    const GifSpec& s = GetParam().params;
    const Bytes bytes = MakeGif(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeGif(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(dib.Width(), s.screenW);
    ASSERT_EQ(dib.Height(), s.screenH);
    EXPECT_EQ(dib.BitsPerPixel(), GetParam().expectDepth);
    for (int y = 0; y < s.screenH; ++y)
        for (int x = 0; x < s.screenW; ++x) {
            // Pixels outside the frame get index -1. They, and pixels at the transparent index,
            // expect white; all others expect their map colour.
            const bool inFrame = x >= s.left && x < s.left + s.frameW && y >= s.top && y < s.top + s.frameH;
            const int index = inFrame ? IndexAt(s, x - s.left, y - s.top) : -1;
            const ZColour want = (!inFrame || index == s.transparent) ? ZRgb(255, 255, 255) : MapColour(index);
            ASSERT_EQ(dib.GetColour(x, y), want) << x << "," << y;
            // Raw values are checked only at 8 bits, where they must be the file's indexes.
            if (dib.BitsPerPixel() == 8) {
                ASSERT_EQ(int(dib.GetRaw(x, y)), index);
            }
        }
}

GifSpec With(void (*change)(GifSpec&)) {
    GifSpec s;
    change(s);
    return s;
}

// Depth 24 is expected where some pixel must be white. Index 8 occurs among 256 colours, and a 10
// x 9 frame at 3, 2 leaves screen area uncovered. Index 9 never occurs with 4 colours, so that
// picture stays at 8 bits. Height 19 ends the interlace passes partway through a group of 8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GifDecodeTest,
    ::testing::Values(DecodeCase{"globalMap", GifSpec{}, 8},
                      DecodeCase{"localMap", With([](GifSpec& s) { s.localMap = true; }), 8},
                      DecodeCase{"interlaced", With([](GifSpec& s) {
                                     s.interlaced = true;
                                     s.frameH = s.screenH = 19;
                                 }),
                                 8},
                      DecodeCase{"fourColours", With([](GifSpec& s) { s.colours = 4; }), 8},
                      DecodeCase{"transparentUsed", With([](GifSpec& s) { s.transparent = 8; }), 24},
                      DecodeCase{"transparentUnused", With([](GifSpec& s) {
                                     s.colours = 4;
                                     s.transparent = 9;
                                 }),
                                 8},
                      DecodeCase{"frameInsideScreen", With([](GifSpec& s) {
                                     s.left = 3;
                                     s.top = 2;
                                     s.frameW = 10;
                                     s.frameH = 9;
                                 }),
                                 24},
                      DecodeCase{"twoFrames", With([](GifSpec& s) { s.secondFrame = true; }), 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GifDecode, FrameOutsideTheScreenBecomesThePicture) {
    GifSpec s;
    s.left = 15;  // reaches beyond the 20-pixel screen
    const Bytes bytes = MakeGif(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeGif(bytes.data(), bytes.size(), dib), kPicOk);
    // 15 + 20 = 35 passes the 20-pixel screen, so the frame's own 20 x 14 becomes the picture, and
    // its pixel 0, 0 is frame index 0.
    EXPECT_EQ(dib.Width(), s.frameW);
    EXPECT_EQ(dib.GetColour(0, 0), MapColour(IndexAt(s, 0, 0)));
}

// Pictures at 1, 4 and 8 bits all decode at 8 bits with the same indexes and colours. The odd
// width 23 leaves partly filled bytes at 1 and 4 bits.
TEST(GifRoundTrip, IndexedDepthsKeepIndexes) {
    for (int depth : {1, 4, 8}) {
        SCOPED_TRACE(depth);
        ZDIB dib = MakePattern(23, 9, depth);
        for (int i = 0; i < dib.ColourTableEntries(); ++i) dib.SetTableColour(uint32_t(i), MapColour(i));
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeGif(dib, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeGif(bytes.data(), bytes.size(), back), kPicOk);
        ASSERT_EQ(back.BitsPerPixel(), 8);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 23; ++x) ASSERT_EQ(back.GetRaw(x, y), dib.GetRaw(x, y));
        EXPECT_TRUE(SameColours(dib, back));
    }
}

TEST(GifRoundTrip, FewColoursExactlyManyColoursByTheCube) {
    ZDIB few;
    ASSERT_TRUE(few.Create(30, 20, 24));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            few.SetRaw(x, y, ZRgb(uint32_t(x * 8), uint32_t(y * 12), 77));  // 600 > 256
    ZDIB exact;
    ASSERT_TRUE(exact.Create(30, 20, 24));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            exact.SetRaw(x, y, ZRgb(uint32_t(x % 16 * 13), uint32_t(y % 16 * 7), 200));
    for (const ZDIB* dib : {&exact, &few}) {
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeGif(*dib, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeGif(bytes.data(), bytes.size(), back), kPicOk);
        // The 256-colour picture must match exactly; the 600-colour one may differ by the third
        // argument, 26.
        EXPECT_TRUE(SameColours(*dib, back, dib == &exact ? 0 : 26));
    }
    // 16- and 32-bit pictures are also accepted and must come back within the same 26.
    for (int depth : {16, 32}) {
        ZDIB deep = MakePattern(16, 16, depth);
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeGif(deep, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeGif(bytes.data(), bytes.size(), back), kPicOk);
        EXPECT_TRUE(SameColours(deep, back, 26)) << depth;
    }
}

// Offset of the first image descriptor's width field in a GIF that MakeGif wrote without
// extensions: header 6, screen descriptor 7, global map, then 0x2C, left, top, width.
size_t FrameWidthOffset(const GifSpec& s) {
    // With 256 colours this is 6 + 7 + 768 + 5 = 786; the 5 skips the 0x2C separator and the
    // 2-byte left and top fields.
    return 6 + 7 + 3 * size_t(s.colours) + 5;
}

TEST(GifDecode, RefusesHugeFrames) {
    GifSpec s;
    Bytes bytes = MakeGif(s);
    const size_t at = FrameWidthOffset(s);
    // This check holds only because MakeGif wrote no extension: the default spec has no
    // transparent index.
    ASSERT_EQ(bytes[at - 5], 0x2C);
    struct Size {
        int w, h;
    };
    // Sizes are written as little-endian 16-bit fields. Each pair is a frame far larger than the
    // 20 x 14 data behind it and must give kPicNoBitmap.
    for (Size size : {Size{40000, 10}, Size{10, 40000}, Size{30000, 30000}}) {
        Bytes big = bytes;
        big[at] = uint8_t(size.w);
        big[at + 1] = uint8_t(size.w >> 8);
        big[at + 2] = uint8_t(size.h);
        big[at + 3] = uint8_t(size.h >> 8);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeGif(big.data(), big.size(), dib), kPicNoBitmap) << size.w << "x" << size.h;
    }
}

TEST(GifDecode, DamagedDataFails) {
    GifSpec s;
    s.screenW = s.frameW = 64;
    s.screenH = s.frameH = 64;
    const Bytes good = MakeGif(s);
    // Cuts at 0, inside the 6-byte header, inside the screen descriptor, 4 bytes past the end of
    // the frame descriptor at 796, halfway, and 3 bytes short of the end must all fail.
    for (size_t cut : {size_t(0), size_t(6), size_t(12), size_t(800), good.size() / 2, good.size() - 3}) {
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeGif(good.data(), cut, dib), kPicDecoderFailed) << "cut at " << cut;
    }
    // A file with a screen but no frame.
    Bytes noFrame(good.begin(), good.begin() + long(6 + 7 + 3 * 256));
    // 0x3B is the GIF trailer, placed right after the global map.
    noFrame.push_back(0x3B);
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeGif(noFrame.data(), noFrame.size(), dib), kPicDecoderFailed);
    // sizeof includes the string's closing zero byte.
    const uint8_t notGif[] = "BM not a gif file";
    EXPECT_EQ(zcodec::DecodeGif(notGif, sizeof notGif, dib), kPicDecoderFailed);
}

}  // namespace
