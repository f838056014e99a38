/*
 * Writes JPEG 2000 files and bare codestreams in memory with OpenJPEG, then checks that
 * zcodec::DecodeJp2 turns each into a 24-bit picture matching an expected colour at every pixel. A
 * J2kSpec describes the components, colour space and a sample function. MakeJ2k feeds it to
 * OpenJPEG's encoder through write, skip and seek callbacks that share one byte buffer and
 * position. DecodeCase pairs a spec builder with the expected colour and a per-channel tolerance,
 * and kCases drives the parameterised test. Further tests round-trip EncodeJp2 and patch or
 * rebuild the SIZ segment to check that oversized, damaged or memory-hungry headers are refused.
 */
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"

using codectest::MakePattern;
using codectest::SameColours;
using zcodec::Bytes;

namespace {

// One component as OpenJPEG sees it: precision in bits, signedness, horizontal and vertical
// subsampling factors, and an alpha flag. Component{12} sets only the precision, and Component{8,
// true} makes it signed.
struct Component {
    uint32_t prec = 8;
    bool sgnd = false;
    uint32_t dx = 1, dy = 1;
    bool alpha = false;
};

// A picture for OpenJPEG to write: components and the value of each sample.
struct J2kSpec {
    // The default 27 x 19 is odd on both sides, so 2 x 2 subsampled components get a partial last
    // column and row.
    uint32_t width = 27, height = 19;
    std::vector<Component> comps;
    OPJ_COLOR_SPACE space = OPJ_CLRSPC_SRGB;
    OPJ_CODEC_FORMAT format = OPJ_CODEC_JP2;
    std::function<int(int c, uint32_t x, uint32_t y)> sample;  // x, y in the component's grid
};

// The user pointer is a pair of buffer and current position. The buffer grows only when a write
// passes its end, so after a seek back, earlier bytes are overwritten in place. Returning n tells
// OpenJPEG that every byte was taken.
OPJ_SIZE_T Append(void* buffer, OPJ_SIZE_T n, void* user) {
    auto* out = static_cast<std::pair<Bytes, size_t>*>(user);
    if (out->second + n > out->first.size()) out->first.resize(out->second + n);
    std::memcpy(out->first.data() + out->second, buffer, n);
    out->second += n;
    return n;
}
// A skip only moves the position. The resize of a later write past the gap fills it with zeros.
OPJ_OFF_T SkipOut(OPJ_OFF_T n, void* user) {
    static_cast<std::pair<Bytes, size_t>*>(user)->second += size_t(n);
    return n;
}
// Moves the write position to an absolute offset and always reports success.
OPJ_BOOL SeekOut(OPJ_OFF_T pos, void* user) {
    static_cast<std::pair<Bytes, size_t>*>(user)->second = size_t(pos);
    return OPJ_TRUE;
}

// Writes the picture losslessly with OpenJPEG itself.
Bytes MakeJ2k(const J2kSpec& s) {
    // Each component grid is the picture size divided by its subsampling and rounded up, so 27 x
    // 19 with dx = dy = 2 gives 14 x 10. The memset clears every field not set below.
    std::vector<opj_image_cmptparm_t> parts(s.comps.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        std::memset(&parts[i], 0, sizeof parts[i]);
        parts[i].dx = s.comps[i].dx;
        parts[i].dy = s.comps[i].dy;
        parts[i].w = (s.width + s.comps[i].dx - 1) / s.comps[i].dx;
        parts[i].h = (s.height + s.comps[i].dy - 1) / s.comps[i].dy;
        parts[i].prec = s.comps[i].prec;
        parts[i].sgnd = s.comps[i].sgnd;
    }
    opj_image_t* image = opj_image_create(uint32_t(parts.size()), parts.data(), s.space);
    // The image canvas spans from (0, 0) to width x height, the same size the component grids were
    // derived from.
    image->x1 = s.width;
    image->y1 = s.height;
    for (size_t i = 0; i < parts.size(); ++i) {
        image->comps[i].alpha = s.comps[i].alpha ? 1 : 0;
        // Samples are stored row by row in the component's own grid, so a subsampled component
        // asks sample for fewer positions.
        for (uint32_t y = 0; y < parts[i].h; ++y)
            for (uint32_t x = 0; x < parts[i].w; ++x)
                image->comps[i].data[y * parts[i].w + x] = s.sample(int(i), x, y);
    }
    opj_cparameters_t params;
    opj_set_default_encoder_parameters(&params);
    // One layer at rate 0 asks OpenJPEG for lossless coding, which lets most cases demand exact
    // colours.
    params.tcp_numlayers = 1;
    params.tcp_rates[0] = 0;
    params.cp_disto_alloc = 1;
    // Three resolution levels halve each grid twice; 27 x 19, and 14 x 10 for subsampled chroma,
    // still keep samples at the coarsest level.
    params.numresolution = 3;
    opj_codec_t* codec = opj_create_compress(s.format);
    // These are EXPECTs because gtest's ASSERT macros can only be used in functions returning
    // void. A failure still lets the cleanup below run.
    EXPECT_TRUE(opj_setup_encoder(codec, &params, image));
    std::pair<Bytes, size_t> out;
    // OPJ_FALSE makes this an output stream. No free function is given because out lives in this
    // stack frame.
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_user_data(stream, &out, nullptr);
    opj_stream_set_write_function(stream, Append);
    opj_stream_set_skip_function(stream, SkipOut);
    opj_stream_set_seek_function(stream, SeekOut);
    EXPECT_TRUE(opj_start_compress(codec, image, stream));
    EXPECT_TRUE(opj_encode(codec, stream));
    EXPECT_TRUE(opj_end_compress(codec, stream));
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return out.first;
}

// Gives a repeatable sample in 0..255 that is shifted per component. For example, c = 2, x = 3, y
// = 1 gives 27 + 5 + 120 = 152.
int Smooth(int c, uint32_t x, uint32_t y) {
    return int((x * 9 + y * 5 + uint32_t(c) * 60) % 256);
}
// Cycles 0, 255 and 128 along diagonals, so every row holds transparent, opaque and half-covered
// pixels.
int Alpha(uint32_t x, uint32_t y) {
    return std::array<int, 3>{0, 255, 128}[(x + y) % 3];
}
// Blends over white with integer rounding. For example, c = 100 and a = 128 give (12800 + 32385 +
// 127) / 255 = 177.
uint8_t Over(int c, int a) {
    return uint8_t((c * a + 255 * (255 - a) + 127) / 255);
}

// Each decoded pixel must match expected(x, y) within tolerance on each of its three 8-bit
// channels.
struct DecodeCase {
    const char* name;
    std::function<J2kSpec()> make;
    std::function<ZColour(uint32_t x, uint32_t y)> expected;
    int tolerance;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

J2kSpec Rgb(OPJ_CODEC_FORMAT format) {
    J2kSpec s;
    s.comps.resize(3);
    s.format = format;
    s.sample = Smooth;
    return s;
}

ZColour RgbExpected(uint32_t x, uint32_t y) {
    return ZRgb(uint32_t(Smooth(0, x, y)), uint32_t(Smooth(1, x, y)), uint32_t(Smooth(2, x, y)));
}

const DecodeCase kCases[] = {
    {"rgbJp2", [] { return Rgb(OPJ_CODEC_JP2); }, RgbExpected, 0},
    {"rgbCodestream", [] { return Rgb(OPJ_CODEC_J2K); }, RgbExpected, 0},
    {"grey8",
     [] {
         J2kSpec s;
         s.comps.resize(1);
         s.space = OPJ_CLRSPC_GRAY;
         s.sample = Smooth;
         return s;
     },
     [](uint32_t x, uint32_t y) { return ZRgb(Smooth(0, x, y), Smooth(0, x, y), Smooth(0, x, y)); }, 0},
    {"grey12",
     [] {
         J2kSpec s;
         // Samples reach 26 * 150 + 18 * 10 = 4080, which fits in 12 bits. The expected grey
         // scales by 255 / 4095 and rounds, so 4080 becomes 254; a tolerance of 1 allows for
         // rounding.
         s.comps = {Component{12}};
         s.space = OPJ_CLRSPC_GRAY;
         s.sample = [](int, uint32_t x, uint32_t y) { return int(x * 150 + y * 10); };
         return s;
     },
     [](uint32_t x, uint32_t y) {
         const uint32_t v = uint32_t(std::lround((x * 150.0 + y * 10.0) * 255.0 / 4095.0));
         return ZRgb(v, v, v);
     },
     1},
    {"signed8",
     [] {
         J2kSpec s;
         s.comps = {Component{8, true}};
         s.space = OPJ_CLRSPC_GRAY;
         // Signed samples run from -128 to 127. The expected grey is the unsigned Smooth value, so
         // the decoder must add 128 back.
         s.sample = [](int, uint32_t x, uint32_t y) { return Smooth(0, x, y) - 128; };
         return s;
     },
     [](uint32_t x, uint32_t y) { return ZRgb(Smooth(0, x, y), Smooth(0, x, y), Smooth(0, x, y)); }, 0},
    {"greyAlpha",
     [] {
         J2kSpec s;
         // The second component is flagged as alpha, and the expected grey is Over(grey, alpha),
         // so decoded alpha must be flattened onto white.
         s.comps = {Component{}, Component{8, false, 1, 1, true}};
         s.space = OPJ_CLRSPC_GRAY;
         s.sample = [](int c, uint32_t x, uint32_t y) { return c == 1 ? Alpha(x, y) : Smooth(0, x, y); };
         return s;
     },
     [](uint32_t x, uint32_t y) {
         const uint8_t v = Over(Smooth(0, x, y), Alpha(x, y));
         return ZRgb(v, v, v);
     },
     0},
    {"rgba",
     [] {
         J2kSpec s;
         s.comps = {Component{}, Component{}, Component{}, Component{8, false, 1, 1, true}};
         s.sample = [](int c, uint32_t x, uint32_t y) { return c == 3 ? Alpha(x, y) : Smooth(c, x, y); };
         return s;
     },
     [](uint32_t x, uint32_t y) {
         const int a = Alpha(x, y);
         return ZRgb(Over(Smooth(0, x, y), a), Over(Smooth(1, x, y), a), Over(Smooth(2, x, y), a));
     },
     0},
    {"ycc420",
     [] {
         J2kSpec s;
         // Both chroma components are subsampled 2 x 2 in a YCC colour space, so the decoder has
         // to upsample them and convert to RGB.
         s.comps = {Component{}, Component{8, false, 2, 2}, Component{8, false, 2, 2}};
         s.space = OPJ_CLRSPC_SYCC;
         // Flat chroma per 2 x 2 block: grey-blue.
         s.sample = [](int c, uint32_t x, uint32_t y) {
             return c == 0 ? int(x * 4 + y * 3) : c == 1 ? 150 : 128;
         };
         return s;
     },
     [](uint32_t x, uint32_t y) {
         // With Cr at 128, red equals luma. Cb - 128 = 22 lowers green by 0.344136 * 22 and raises
         // blue by 1.772 * 22, so luma 100 gives 100, 92, 139.
         const double luma = x * 4.0 + y * 3.0;
         auto clamp = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
         return ZRgb(clamp(luma), clamp(luma - 0.344136 * 22), clamp(luma + 1.772 * 22));
     },
     1},
};

class Jp2DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Jp2DecodeTest, DecodesEveryPixel) {
    const J2kSpec s = GetParam().make();
    const Bytes bytes = MakeJ2k(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeJp2(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(uint32_t(dib.Width()), s.width);
    ASSERT_EQ(uint32_t(dib.Height()), s.height);
    EXPECT_EQ(dib.BitsPerPixel(), 24);
    for (uint32_t y = 0; y < s.height; ++y)
        for (uint32_t x = 0; x < s.width; ++x) {
            const ZColour got = dib.GetColour(int(x), int(y)), want = GetParam().expected(x, y);
            // Channels are compared one byte at a time. ASSERT stops at the first bad pixel, so
            // one fault does not flood the log.
            for (int shift = 0; shift < 24; shift += 8)
                ASSERT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), GetParam().tolerance)
                    << x << "," << y << " got " << std::hex << got << " want " << want;
        }
}

// Test names come from the case names.
INSTANTIATE_TEST_SUITE_P(Kinds, Jp2DecodeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Jp2Decode, FiveComponentsAreRefused) {
    J2kSpec s = Rgb(OPJ_CODEC_J2K);
    // Five components in an unspecified colour space must be refused with kPicDecoderFailed.
    s.comps.resize(5);
    s.space = OPJ_CLRSPC_UNSPECIFIED;
    const Bytes bytes = MakeJ2k(s);
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeJp2(bytes.data(), bytes.size(), dib), kPicDecoderFailed);
}

TEST(Jp2RoundTrip, EveryDepthWrittenLosslessly) {
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        const ZDIB dib = MakePattern(45, 31, depth);
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeJp2(dib, bytes), kPicOk);
        // At least 12 bytes are required so that byte 4 can be read. The JP2 signature box type
        // starts there, while a bare codestream would begin FF 4F.
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(bytes[4], 'j');  // a JP2 file, not a bare codestream
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeJp2(bytes.data(), bytes.size(), back), kPicOk);
        // Whatever the source depth, decoding always gives 24 bits.
        EXPECT_EQ(back.BitsPerPixel(), 24);
        EXPECT_TRUE(SameColours(dib, back));
    }
}

TEST(Jp2RoundTrip, TinyPictures) {
    // Sides of 1 to 3 with a height one greater cover small, non-square pictures.
    for (int side : {1, 2, 3}) {
        const ZDIB dib = MakePattern(side, side + 1);
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeJp2(dib, bytes), kPicOk) << side;
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeJp2(bytes.data(), bytes.size(), back), kPicOk);
        EXPECT_TRUE(SameColours(dib, back));
    }
}

TEST(Jp2Decode, RefusesHugeSizes) {
    const Bytes good = MakeJ2k(Rgb(OPJ_CODEC_J2K));
    // SIZ follows SOC: FF4F FF51 Lsiz Rsiz Xsiz Ysiz XOsiz YOsiz XTsiz YTsiz (big-endian); one
    // tile of the whole size keeps the header valid.
    ASSERT_EQ(good[2], 0xFF);
    // Following the layout above, Xsiz sits at offset 8, Ysiz at 12, XTsiz at 24 and YTsiz at 28.
    ASSERT_EQ(good[3], 0x51);
    struct Size {
        uint32_t w, h;
    };
    for (Size size : {Size{40000, 10}, Size{10, 40000}, Size{30000, 30000}}) {
        Bytes big = good;
        // Each 32-bit field is written most significant byte first, so i = 0 takes bits 31-24.
        for (int i = 0; i < 4; ++i) {
            big[8 + size_t(i)] = uint8_t(size.w >> (24 - 8 * i));
            big[12 + size_t(i)] = uint8_t(size.h >> (24 - 8 * i));
            big[24 + size_t(i)] = uint8_t(size.w >> (24 - 8 * i));
            big[28 + size_t(i)] = uint8_t(size.h >> (24 - 8 * i));
        }
        ZDIB dib;
        // Oversized pictures get kPicNoBitmap, the size refusal, and not the generic failure.
        EXPECT_EQ(zcodec::DecodeJp2(big.data(), big.size(), dib), kPicNoBitmap) << size.w << "x" << size.h;
    }
}

// The codestream with its SIZ segment replaced: an image of w x h in tiles of tw x th with
// `components` 8-bit components. The rest of the codestream stays as it was.
Bytes WithSiz(const Bytes& codestream, uint32_t w, uint32_t h, uint32_t tw, uint32_t th,
              uint16_t components) {
    Bytes siz = {0xFF, 0x51};
    auto u16 = [&](uint32_t v) { siz.insert(siz.end(), {uint8_t(v >> 8), uint8_t(v)}); };
    auto u32 = [&](uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    };
    // Lsiz counts itself, Rsiz, eight 32-bit fields and Csiz (2 + 2 + 32 + 2 = 38), plus three
    // bytes per component; 100 components give 338.
    u16(38u + 3u * components);
    u16(0);
    for (uint32_t v : {w, h, 0u, 0u, tw, th, 0u, 0u}) u32(v);
    u16(components);
    // Each component gets Ssiz 7, meaning 8-bit unsigned because Ssiz stores precision minus one,
    // and subsampling 1 on both axes.
    for (int i = 0; i < components; ++i) siz.insert(siz.end(), {7, 1, 1});
    // The old segment ends after SOC (2), its marker (2) and the length read from offsets 4-5,
    // which already counts its own two bytes.
    const size_t oldEnd = 2 + 2 + (size_t(codestream[4]) << 8 | codestream[5]);
    Bytes out(codestream.begin(), codestream.begin() + 2);
    out.insert(out.end(), siz.begin(), siz.end());
    out.insert(out.end(), codestream.begin() + long(oldEnd), codestream.end());
    return out;
}

// OpenJPEG sets up every tile and component while reading the header; a few bytes must not be
// able to claim gigabytes that way.
TEST(Jp2Decode, RefusesHeadersThatWouldExhaustMemory) {
    const Bytes good = MakeJ2k(Rgb(OPJ_CODEC_J2K));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each header stays well formed but asks for 65025 tiles, many components, no component, or
    // zero-width tiles. Every case must fail with kPicDecoderFailed.
    const Case cases[] = {
        {"65025 one-pixel tiles", WithSiz(good, 255, 255, 1, 1, 3)},
        {"100 components", WithSiz(good, 27, 19, 27, 19, 100)},
        {"16384 components", WithSiz(good, 27, 19, 27, 19, 16384)},
        {"no components", WithSiz(good, 27, 19, 27, 19, 0)},
        {"zero tile width", WithSiz(good, 27, 19, 0, 19, 3)},
    };
    for (const Case& c : cases) {
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeJp2(c.bytes.data(), c.bytes.size(), dib), kPicDecoderFailed) << c.name;
    }
    const Bytes same = WithSiz(good, 27, 19, 27, 19, 3);  // the helper itself keeps a valid file valid
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeJp2(same.data(), same.size(), dib), kPicOk);
}

TEST(Jp2Decode, DamagedDataFails) {
    for (OPJ_CODEC_FORMAT format : {OPJ_CODEC_JP2, OPJ_CODEC_J2K}) {
        const Bytes good = MakeJ2k(Rgb(format));
        // Cuts range from nothing to losing only the last two bytes, for both a JP2 file and a
        // bare codestream.
        for (size_t cut : {size_t(0), size_t(4), size_t(12), size_t(40), good.size() / 2, good.size() - 2}) {
            ZDIB dib;
            EXPECT_EQ(zcodec::DecodeJp2(good.data(), cut, dib), kPicDecoderFailed) << "cut at " << cut;
        }
    }
    // A 12-byte box with the signature box type, but text where the signature content should be.
    // sizeof also counts the final NUL.
    const uint8_t notJp2[] = "\x00\x00\x00\x0cjP  not really";
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeJp2(notJp2, sizeof notJp2, dib), kPicDecoderFailed);
}

}  // namespace
