// Reduced-size JPEG reading: the header alone, the choice of the DCT scale that keeps every colour
// plane at least as detailed as the picture it is cut down to, and rows decoded at 1/8 .. 1/1 of
// the size handed to a sink one by one; damaged and absurd files fail cleanly.
#include "codecs/zpicturerows.h"

#include <gtest/gtest.h>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <vector>

#include "codecs/zcodec.h"
#include "lib_codec_test_util.h"

using codectest::SmoothColour;
using zcodec::Bytes;

namespace {

Bytes SmoothJpeg(int w, int h) {
    ZDIB picture;
    EXPECT_TRUE(picture.Create(w, h, 24));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.SetRaw(x, y, SmoothColour(x, y, w, h));
    Bytes bytes;
    EXPECT_EQ(zcodec::EncodeJpeg(picture, bytes), kPicOk);
    return bytes;
}

// Keeps the rows it is given.
class RowRecorder : public ZPictureRowSink {
public:
    bool Begin(int32_t width, int32_t height) override {
        if (refuse) return false;
        this->width = width;
        this->height = height;
        return true;
    }
    void Row(const uint8_t* bgr) override { rows.emplace_back(bgr, bgr + size_t(width) * 3); }
    ZColour At(int x, int y) const {
        const uint8_t* p = rows[size_t(y)].data() + size_t(x) * 3;
        return ZRgb(p[2], p[1], p[0]);
    }
    bool refuse = false;
    int32_t width = 0, height = 0;
    std::vector<std::vector<uint8_t>> rows;
};

// A busy picture (every block has strong AC coefficients), written progressive by libjpeg.
Bytes BusyProgressiveJpeg(int w, int h, bool grey, unsigned restartInterval) {
    jpeg_compress_struct ci;
    jpeg_error_mgr err;
    ci.err = jpeg_std_error(&err);
    jpeg_create_compress(&ci);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&ci, &buffer, &size);
    ci.image_width = JDIMENSION(w);
    ci.image_height = JDIMENSION(h);
    ci.input_components = grey ? 1 : 3;
    ci.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&ci);
    jpeg_set_quality(&ci, 90, TRUE);
    jpeg_simple_progression(&ci);
    ci.restart_interval = restartInterval;
    jpeg_start_compress(&ci, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    uint32_t noise = 12345;
    while (ci.next_scanline < ci.image_height) {
        const int y = int(ci.next_scanline);
        for (size_t i = 0; i < row.size(); ++i) {
            noise = noise * 1103515245u + 12345u;
            row[i] = uint8_t(((noise >> 16) & 0x3F) + (int(i) / 3 + y) % 190);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&ci, &p, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// libjpeg's own decode at 1/8 with block-wise colour upsampling: blue, green, red rows.
std::vector<std::vector<uint8_t>> LibjpegEighth(const Bytes& bytes) {
    jpeg_decompress_struct ci;
    jpeg_error_mgr err;
    ci.err = jpeg_std_error(&err);
    jpeg_create_decompress(&ci);
    jpeg_mem_src(&ci, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&ci, TRUE);
    ci.out_color_space = JCS_EXT_BGR;
    ci.scale_num = 1;
    ci.scale_denom = 8;
    ci.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&ci);
    std::vector<std::vector<uint8_t>> rows;
    while (ci.output_scanline < ci.output_height) {
        std::vector<uint8_t> row(size_t(ci.output_width) * 3);
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&ci, &p, 1);
        rows.push_back(std::move(row));
    }
    jpeg_finish_decompress(&ci);
    jpeg_destroy_decompress(&ci);
    return rows;
}

TEST(JpegRows, TheHeaderGivesSizeSubsamplingAndOrientation) {
    const Bytes bytes = SmoothJpeg(200, 120);
    ZPictureHeader header;
    ASSERT_EQ(zcodec::ReadJpegHeader(bytes.data(), bytes.size(), header), kPicOk);
    EXPECT_EQ(header.width, 200);
    EXPECT_EQ(header.height, 120);
    EXPECT_EQ(header.orientation, 1);
    // The encoder's default: colour planes at half the size both ways (4:2:0).
    EXPECT_EQ(header.chromaDivisorX, 2);
    EXPECT_EQ(header.chromaDivisorY, 2);
    EXPECT_FALSE(header.progressive);
    EXPECT_EQ(header.UprightWidth(), 200);
}

struct ScaleCase {
    int32_t width, height, divisor, minWidth, minHeight, eighths;
};

TEST(JpegRows, TheScaleKeepsEveryColourPlaneAtLeastAsLargeAsTheTarget) {
    const ScaleCase cases[] = {
        {6000, 4000, 2, 500, 333, 2},  // 24 MP 4:2:0: colour planes 750 x 500 at 1/4
        {3000, 2000, 2, 500, 333, 4},  // 6 MP 4:2:0: 1/4 would leave 375 colour samples
        {3000, 2000, 1, 500, 333, 2},  // 4:4:4: the planes are the picture's size
        {3088, 2056, 2, 500, 332, 4},  // 1/8 would leave the colour planes 193 across
        {800, 600, 2, 500, 375, 8},    // small pictures decode whole
        {8000, 1000, 2, 500, 62, 1},   // colour planes of exactly 500 x 63 will do
        {1000, 8000, 2, 62, 500, 1},
        {7000, 1000, 2, 500, 71, 2},   // 1/8 would leave 438 across
        {16000, 12000, 2, 500, 375, 1},
    };
    for (const ScaleCase& c : cases) {
        ZPictureHeader h;
        h.width = c.width;
        h.height = c.height;
        h.chromaDivisorX = h.chromaDivisorY = c.divisor;
        EXPECT_EQ(zcodec::JpegScaleEighths(h, c.minWidth, c.minHeight), c.eighths) << c.width << "x" << c.height;
    }
}

TEST(JpegRows, RowsComeAtTheScaledSize) {
    const int w = 203, h = 117;
    const Bytes bytes = SmoothJpeg(w, h);
    for (const int eighths : {1, 2, 4, 8}) {
        RowRecorder sink;
        ASSERT_EQ(zcodec::DecodeJpegRows(bytes.data(), bytes.size(), eighths, sink), kPicOk) << eighths;
        const int sw = (w * eighths + 7) / 8, sh = (h * eighths + 7) / 8;
        ASSERT_EQ(sink.width, sw);
        ASSERT_EQ(sink.height, sh);
        ASSERT_EQ(int(sink.rows.size()), sh);
        // Each scaled pixel shows the picture's colour at its place.
        int worst = 0;
        for (int y = 1; y + 1 < sh; ++y)
            for (int x = 1; x + 1 < sw; ++x) {
                const ZColour want = SmoothColour(std::min(w - 1, x * 8 / eighths + 4 / eighths),
                                                std::min(h - 1, y * 8 / eighths + 4 / eighths), w, h);
                const ZColour got = sink.At(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
            }
        EXPECT_LE(worst, 12) << eighths;
    }
}

TEST(JpegRows, DamagedDataFailsCleanly) {
    const Bytes bytes = SmoothJpeg(64, 48);
    RowRecorder sink;
    // Cut in the middle of the picture data.
    EXPECT_EQ(zcodec::DecodeJpegRows(bytes.data(), bytes.size() / 2, 2, sink), kPicDecoderFailed);
    const Bytes text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    ZPictureHeader header;
    EXPECT_EQ(zcodec::ReadJpegHeader(text.data(), text.size(), header), kPicDecoderFailed);
    EXPECT_EQ(zcodec::DecodeJpegRows(text.data(), text.size(), 8, sink), kPicDecoderFailed);
    EXPECT_EQ(zcodec::ReadJpegHeader(bytes.data(), 3, header), kPicDecoderFailed);
    RowRecorder refusing;
    refusing.refuse = true;
    EXPECT_EQ(zcodec::DecodeJpegRows(bytes.data(), bytes.size(), 8, refusing), kPicNoBitmap);
}

// A header that claims 60000 x 60000 pixels is refused before any pixel memory is spent.
TEST(JpegRows, AbsurdSizesAreRefusedFromTheHeader) {
    Bytes bytes = SmoothJpeg(16, 16);
    bool patched = false;
    for (size_t i = 2; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {  // SOF0: length, precision, height, width
            bytes[i + 5] = 0xEA;
            bytes[i + 6] = 0x60;
            bytes[i + 7] = 0xEA;
            bytes[i + 8] = 0x60;
            patched = true;
            break;
        }
    }
    ASSERT_TRUE(patched);
    ZPictureHeader header;
    EXPECT_EQ(zcodec::ReadJpegHeader(bytes.data(), bytes.size(), header), kPicNoBitmap);
    RowRecorder sink;
    EXPECT_EQ(zcodec::DecodeJpegRows(bytes.data(), bytes.size(), 1, sink), kPicNoBitmap);
    EXPECT_TRUE(sink.rows.empty());
}

// A progressive picture at 1/8 is read from its DC scans alone into DC-only block buffers; the
// rows must be exactly libjpeg's own 1/8 decode of the whole file.
TEST(JpegRows, ProgressivePicturesAtOneEighthGiveLibjpegsOwnPixels) {
    struct Case {
        int width, height;
        bool grey;
        unsigned restartInterval;
    };
    for (const Case& c : {Case{203, 141, false, 0}, Case{640, 480, false, 0}, Case{203, 141, true, 0},
                          Case{333, 250, false, 3}}) {
        const Bytes bytes = BusyProgressiveJpeg(c.width, c.height, c.grey, c.restartInterval);
        ZPictureHeader header;
        ASSERT_EQ(zcodec::ReadJpegHeader(bytes.data(), bytes.size(), header), kPicOk);
        ASSERT_TRUE(header.progressive);
        const auto expected = LibjpegEighth(bytes);
        RowRecorder rows;
        ASSERT_EQ(zcodec::DecodeJpegRows(bytes.data(), bytes.size(), 1, rows), kPicOk);
        EXPECT_EQ(rows.width, (c.width + 7) / 8);
        ASSERT_EQ(rows.rows.size(), expected.size()) << c.width << " x " << c.height;
        for (size_t y = 0; y < expected.size(); ++y)
            ASSERT_EQ(rows.rows[y], expected[y]) << "row " << y << " of " << c.width << " x " << c.height
                                                 << (c.grey ? " grey" : "");
    }
}

// Cut anywhere (in the DC scans or in the later ones), a progressive picture fails at 1/8 as well.
TEST(JpegRows, TruncatedProgressivePicturesFailAtOneEighth) {
    const Bytes bytes = BusyProgressiveJpeg(203, 141, false, 0);
    for (const double share : {0.1, 0.3, 0.6, 0.9, 0.995}) {
        const Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(double(bytes.size()) * share));
        RowRecorder rows;
        EXPECT_EQ(zcodec::DecodeJpegRows(cut.data(), cut.size(), 1, rows), kPicDecoderFailed) << share;
    }
}

}  // namespace
