/*
 * Writes JPEGs with libjpeg in RGB, grey, CMYK with and without the Adobe marker, and YCCK, as
 * baseline or progressive. It checks that zcodec::DecodeJpeg gives 24-bit pictures within a small
 * per-channel error of what LayoutColour predicts from the same SmoothColour values that MakeJpeg
 * wrote. Other tests insert an Exif orientation segment after SOI and expect an upright picture,
 * round-trip EncodeJpeg at every depth and pin its default quality. Further tests patch the frame
 * header found by FindSofSizeOffset to check refusals of huge sizes and bad component counts. Two
 * tests save pictures to the output directory for a visual check.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"
#include "support/test_paths.h"

using codectest::MakePattern;
using codectest::MaxColourDifference;
using codectest::SameColours;
using codectest::SmoothColour;
using zcodec::Bytes;

namespace {

// kCmykAdobe and kYcck files carry the Adobe marker; kCmykPlain files do not.
enum class Kind { kRgb, kGrey, kCmykAdobe, kCmykPlain, kYcck };

struct JpegLayout {
    int width = 48;
    int height = 32;
    Kind kind = Kind::kRgb;
    bool progressive = false;
    std::vector<uint8_t> app1;  // written as an APP1 segment when not empty
};

constexpr uint32_t kBlackInk = 40;  // the K of the CMYK test pictures

// The colour the test pictures show at (x, y).
ZColour LayoutColour(const JpegLayout& s, int x, int y) {
    const ZColour c = SmoothColour(x, y, s.width, s.height);
    if (s.kind == Kind::kGrey) {
        // Grey pictures are written from the red channel, so the expected grey is red.
        const uint32_t g = ZRed(c);
        return ZRgb(g, g, g);
    }
    if (s.kind == Kind::kRgb) return c;
    // Every CMYK picture carries the same black ink, which darkens each channel by (255 - 40) /
    // 255. For example, 200 becomes (200 * 215 + 127) / 255 = 169.
    auto scaled = [](uint32_t v) { return (v * (255 - kBlackInk) + 127) / 255; };
    return ZRgb(scaled(ZRed(c)), scaled(ZGreen(c)), scaled(ZBlue(c)));
}

// Writes the JPEG with libjpeg itself.
Bytes MakeJpeg(const JpegLayout& s) {
    jpeg_compress_struct ci;
    jpeg_error_mgr err;
    ci.err = jpeg_std_error(&err);
    jpeg_create_compress(&ci);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and fills in buffer and size; the buffer is released
    // with std::free below.
    jpeg_mem_dest(&ci, &buffer, &size);
    ci.image_width = JDIMENSION(s.width);
    ci.image_height = JDIMENSION(s.height);
    const bool cmyk = s.kind == Kind::kCmykAdobe || s.kind == Kind::kCmykPlain || s.kind == Kind::kYcck;
    ci.input_components = s.kind == Kind::kGrey ? 1 : cmyk ? 4 : 3;
    // in_color_space must be set before jpeg_set_defaults, which chooses the stored colour space
    // and tables from it.
    ci.in_color_space = s.kind == Kind::kGrey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&ci);
    // CMYK input is stored as YCCK, for which libjpeg writes the Adobe marker; plain CMYK has the
    // marker switched off.
    if (s.kind == Kind::kYcck) jpeg_set_colorspace(&ci, JCS_YCCK);
    if (s.kind == Kind::kCmykPlain) ci.write_Adobe_marker = FALSE;
    // TRUE limits the quantisation values to the baseline range.
    jpeg_set_quality(&ci, 95, TRUE);
    if (s.progressive) jpeg_simple_progression(&ci);
    jpeg_start_compress(&ci, TRUE);
    // libjpeg requires extra markers to be written after jpeg_start_compress and before the first
    // scanline.
    if (!s.app1.empty()) jpeg_write_marker(&ci, JPEG_APP0 + 1, s.app1.data(), unsigned(s.app1.size()));
    // The buffer is sized for the widest row, four bytes per pixel; grey and RGB use only its
    // first bytes.
    std::vector<uint8_t> row(size_t(s.width) * 4);
    while (ci.next_scanline < ci.image_height) {
        const int y = int(ci.next_scanline);
        for (int x = 0; x < s.width; ++x) {
            const ZColour c = SmoothColour(x, y, s.width, s.height);
            const uint8_t rgb[3] = {uint8_t(ZRed(c)), uint8_t(ZGreen(c)), uint8_t(ZBlue(c))};
            if (s.kind == Kind::kGrey) {
                row[size_t(x)] = rgb[0];
            } else if (!cmyk) {
                for (int i = 0; i < 3; ++i) row[size_t(x) * 3 + i] = rgb[i];
            } else {
                // Ink amounts; Adobe's files (and YCCK, which always carries its marker) invert them.
                const bool inverted = s.kind != Kind::kCmykPlain;
                for (int i = 0; i < 3; ++i)
                    row[size_t(x) * 4 + i] = uint8_t(inverted ? rgb[i] : 255 - rgb[i]);
                // The fixed ink 40 is stored as 215 in inverted files.
                row[size_t(x) * 4 + 3] = uint8_t(inverted ? 255 - kBlackInk : kBlackInk);
            }
        }
        JSAMPROW p = row.data();
        // One row is written per call, and next_scanline advances after each.
        jpeg_write_scanlines(&ci, &p, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    // Copies the libjpeg buffer into a vector so the buffer can be freed right away.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

struct KindCase {
    const char* name;
    Kind kind;
    bool progressive;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class JpegKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(JpegKindTest, DecodesToTwentyFourBits) {
    JpegLayout s;
    s.kind = GetParam().kind;
    s.progressive = GetParam().progressive;
    const Bytes bytes = MakeJpeg(s);
    ZDIB dib;
    ASSERT_EQ(zcodec::DecodeJpeg(bytes.data(), bytes.size(), dib), kPicOk);
    ASSERT_EQ(dib.Width(), s.width);
    ASSERT_EQ(dib.Height(), s.height);
    EXPECT_EQ(dib.BitsPerPixel(), 24);
    // Holds the largest difference on any channel of any pixel; every kind must keep it at 8 or
    // less.
    int worst = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const ZColour got = dib.GetColour(x, y), want = LayoutColour(s, x, y);
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
            // Grey files must come back with exactly equal channels, not just nearly grey ones.
            if (s.kind == Kind::kGrey) {
                ASSERT_EQ(ZRed(got), ZGreen(got));
                ASSERT_EQ(ZRed(got), ZBlue(got));
            }
        }
    EXPECT_LE(worst, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegKindTest,
    ::testing::Values(KindCase{"baseline", Kind::kRgb, false}, KindCase{"progressive", Kind::kRgb, true},
                      KindCase{"grey", Kind::kGrey, false}, KindCase{"greyProgressive", Kind::kGrey, true},
                      KindCase{"cmykAdobe", Kind::kCmykAdobe, false},
                      KindCase{"cmykPlain", Kind::kCmykPlain, false}, KindCase{"ycck", Kind::kYcck, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An APP1 "Exif" payload holding only the orientation tag, in big-endian order.
std::vector<uint8_t> ExifWithOrientation(int orientation) {
    // The single entry has tag 0x0112 of type 3 (SHORT) and count 1, with the orientation in the
    // first two bytes of its value field. The closing four zeros mean there is no next IFD.
    return {'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0, 42,
            0,    0,    0,   8,  // TIFF header, IFD0 at 8
            0,    1,             // one entry
            0x01, 0x12, 0,   3,   0, 0, 0,   1,   0, uint8_t(orientation),
            0,    0,    0,   0,   0, 0};
}

// Four flat quadrants, so that the corners survive compression exactly enough to be named.
ZColour Quadrant(int x, int y, int w, int h) {
    // The index counts the right half as 1 and the bottom half as 2, so 0 is the top-left red and
    // 3 the bottom-right yellow.
    static const ZColour kColours[4] = {ZRgb(250, 0, 0), ZRgb(0, 250, 0), ZRgb(0, 0, 250), ZRgb(250, 250, 0)};
    return kColours[(x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0)];
}

TEST(JpegExif, PhotosAreTurnedUpright) {
    // Corner colours (top-left, top-right, bottom-left, bottom-right) of the upright picture,
    // for a stored picture whose quadrants are 0 1 / 2 3.
    const int corners[9][4] = {{},           {0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1},
                               {0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, {1, 3, 0, 2}};
    // Row 0 of corners is unused because orientations run from 1 to 8; under orientation 6, for
    // instance, stored quadrant 2 ends up at the top-left. The sides differ so that swapped axes
    // show in the size.
    const int w = 64, h = 32;
    ZDIB picture;
    ASSERT_TRUE(picture.Create(w, h, 24));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.SetRaw(x, y, Quadrant(x, y, w, h));
    Bytes plain;
    ASSERT_EQ(zcodec::EncodeJpeg(picture, plain), kPicOk);

    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        // Insert the APP1 segment right after SOI.
        const std::vector<uint8_t> payload = ExifWithOrientation(orientation);
        // The segment length counts its own two bytes, hence payload + 2, stored big-endian. The
        // SOI of plain is skipped below with begin() + 2.
        Bytes bytes = {
            0xFF, 0xD8, 0xFF, 0xE1, uint8_t((payload.size() + 2) >> 8), uint8_t(payload.size() + 2)};
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        bytes.insert(bytes.end(), plain.begin() + 2, plain.end());
        ZDIB dib;
        ASSERT_EQ(zcodec::DecodeJpeg(bytes.data(), bytes.size(), dib), kPicOk);
        // The orientation 6 result is saved as a PNG for a visual check.
        if (orientation == 6) {
            Bytes png;
            ASSERT_EQ(zcodec::EncodePng(dib, png), kPicOk);
            testsupport::WriteFileBytes(testsupport::OutputPath("jpeg_exif6_upright.png"), png);
        }
        // Orientations 5 to 8 transpose the picture, which swaps its width and height.
        const bool swapped = orientation >= 5;
        ASSERT_EQ(dib.Width(), swapped ? h : w);
        ASSERT_EQ(dib.Height(), swapped ? w : h);
        const int dw = dib.Width(), dh = dib.Height();
        // Samples two pixels in from each corner; a tolerance of 12 per channel absorbs
        // compression error.
        const ZColour seen[4] = {dib.GetColour(2, 2), dib.GetColour(dw - 3, 2), dib.GetColour(2, dh - 3),
                                dib.GetColour(dw - 3, dh - 3)};
        for (int i = 0; i < 4; ++i) {
            const int q = corners[orientation][i];
            // q % 2 picks the right column and q / 2 the bottom row of the stored picture, so q =
            // 2 reads Quadrant(0, 31).
            const ZColour want = Quadrant(q % 2 ? w - 1 : 0, q / 2 ? h - 1 : 0, w, h);
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(int((seen[i] >> shift) & 0xFF), int((want >> shift) & 0xFF), 12)
                    << "corner " << i;
        }
    }
}

TEST(JpegRoundTrip, EveryDepthWrittenAtQualityNinety) {
    const int w = 64, h = 32;
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        ZDIB dib;
        ASSERT_TRUE(dib.Create(w, h, depth));
        // Flat 16-pixel blocks at the indexed depths: colour edges blur in any JPEG, so only the
        // block centres are compared there.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Indexed depths store the block index x / 16 + 2 * (y / 16).
                if (depth <= 8)
                    dib.SetRaw(x, y, uint32_t(x / 16 + 2 * (y / 16)));
                else if (depth == 16)
                    dib.SetRaw(x, y, uint32_t((x / 16) << 12 | (y / 16) << 4));
                else
                    dib.SetRaw(x, y, SmoothColour(x, y, w, h));
            }
        Bytes bytes;
        ASSERT_EQ(zcodec::EncodeJpeg(dib, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(zcodec::DecodeJpeg(bytes.data(), bytes.size(), back), kPicOk);
        ASSERT_EQ(back.BitsPerPixel(), 24);
        ASSERT_EQ(back.Width(), w);
        ASSERT_EQ(back.Height(), h);
        // Full-colour depths are compared everywhere within 10; the others only at the block
        // centres (8, 24, ...) within 12.
        if (depth >= 24) {
            EXPECT_LE(MaxColourDifference(dib, back), 10);
            continue;
        }
        for (int y = 8; y < h; y += 16)
            for (int x = 8; x < w; x += 16) {
                const ZColour want = dib.GetColour(x, y), got = back.GetColour(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 12) << x << "," << y;
            }
    }
}

TEST(JpegEncode, DefaultQualityIsNinety) {
    const ZDIB dib = MakePattern(32, 32);
    Bytes byDefault, at90, at50;
    ASSERT_EQ(zcodec::EncodeJpeg(dib, byDefault), kPicOk);
    ASSERT_EQ(zcodec::EncodeJpeg(dib, at90, 90), kPicOk);
    ASSERT_EQ(zcodec::EncodeJpeg(dib, at50, 50), kPicOk);
    // Identical bytes show that leaving out the quality is the same as passing 90, and the lower
    // quality must give a smaller file.
    EXPECT_EQ(byDefault, at90);
    EXPECT_NE(at90, at50);
    EXPECT_LT(at50.size(), at90.size());
}

// The SOF0 segment's height and width fields, found by walking the markers.
size_t FindSofSizeOffset(const Bytes& b) {
    // The search starts after SOI. Each segment is two marker bytes plus a length that counts
    // itself, and the loop stops at a byte that is not 0xFF or when fewer than five bytes remain.
    size_t i = 2;
    while (i + 4 < b.size() && b[i] == 0xFF) {
        const uint8_t marker = b[i + 1];
        const size_t len = size_t(b[i + 2]) << 8 | b[i + 3];
        // In baseline (C0) and progressive (C2) frames, the marker, length and one precision byte
        // are followed by height and width, two bytes each, hence i + 5. A result of 0 means not
        // found; it can never be a real offset because the search starts at 2.
        if (marker == 0xC0 || marker == 0xC2) return i + 5;
        i += 2 + len;
    }
    return 0;
}

TEST(JpegDecode, RefusesHugeSizes) {
    JpegLayout s;
    Bytes bytes = MakeJpeg(s);
    const size_t at = FindSofSizeOffset(bytes);
    ASSERT_NE(at, 0u);
    struct Size {
        uint16_t w, h;
    };
    // Writes height, then width, big-endian. Each pass overwrites all four bytes, so sizes from
    // earlier passes do not mix in.
    for (Size size : {Size{40000, 10}, Size{10, 40000}, Size{25000, 25000}}) {
        bytes[at] = uint8_t(size.h >> 8);
        bytes[at + 1] = uint8_t(size.h);
        bytes[at + 2] = uint8_t(size.w >> 8);
        bytes[at + 3] = uint8_t(size.w);
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeJpeg(bytes.data(), bytes.size(), dib), kPicNoBitmap)
            << size.w << "x" << size.h;
    }
}

TEST(JpegDecode, TruncatedAndDamagedDataFails) {
    JpegLayout s;
    s.width = 96;
    s.height = 96;
    for (bool progressive : {false, true}) {
        s.progressive = progressive;
        const Bytes good = MakeJpeg(s);
        // Cuts range from nothing to losing the last ten bytes, and each failure must leave the
        // picture empty.
        for (size_t cut : {size_t(0), size_t(3), size_t(100), good.size() / 2, good.size() - 10}) {
            ZDIB dib;
            EXPECT_EQ(zcodec::DecodeJpeg(good.data(), cut, dib), kPicDecoderFailed)
                << "cut at " << cut << (progressive ? " progressive" : "");
            EXPECT_FALSE(dib.HasPixels());
        }
        Bytes badComponents = good;
        const size_t sof = FindSofSizeOffset(good);
        // The component count follows the four size bytes, at sof + 4.
        badComponents[sof + 4] = 7;  // seven components in the frame header
        ZDIB dib;
        EXPECT_EQ(zcodec::DecodeJpeg(badComponents.data(), badComponents.size(), dib), kPicDecoderFailed);
    }
    // sizeof also counts the final NUL.
    const uint8_t notJpeg[] = "\x89PNG not a jpeg";
    ZDIB dib;
    EXPECT_EQ(zcodec::DecodeJpeg(notJpeg, sizeof notJpeg, dib), kPicDecoderFailed);
    // A null pointer with zero length must fail as well.
    EXPECT_EQ(zcodec::DecodeJpeg(nullptr, 0, dib), kPicDecoderFailed);
}

TEST(JpegEncode, PictureForALook) {
    ZDIB dib;
    ASSERT_TRUE(dib.Create(96, 64, 24));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) dib.SetRaw(x, y, SmoothColour(x, y, 96, 64));
    // Only the encode status is checked; the saved file is just for looking at.
    Bytes bytes;
    ASSERT_EQ(zcodec::EncodeJpeg(dib, bytes), kPicOk);
    testsupport::WriteFileBytes(testsupport::OutputPath("jpeg_gradient.jpg"), bytes);
}

}  // namespace
