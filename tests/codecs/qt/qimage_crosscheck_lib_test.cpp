// An independent check of the library-backed codecs: Qt's image readers decode the same bytes
// and the pixels must agree (exactly for lossless formats, closely for JPEG). Files come from
// both sides: written by Qt and read by the codecs, written by the codecs and read by Qt.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <functional>

#include "codecs/zcodec.h"

using zcodec::Bytes;

namespace {

using Decoder = std::function<int(const uint8_t*, size_t, ZDIB&)>;

// A 61 by 43 picture whose channels wrap modulo 256. Alpha follows (x * 37 + y * 11) % 256 only
// when withAlpha is set, for example 48 at (1, 1); otherwise every pixel is opaque.
QImage Pattern(QImage::Format format, bool withAlpha = false) {
    QImage image(61, 43, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = withAlpha ? (x * 37 + y * 11) % 256 : 255;
            image.setPixelColor(x, y, QColor((x * 4) % 256, (y * 6) % 256, (x * y) % 256, alpha));
        }
    return image;
}

// Red runs 0 to 255 across the 96 columns, green 0 to 255 down the 64 rows, and blue stays at 120.
QImage Smooth() {
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 255 / 95, y * 255 / 63, 120));
    return image;
}

// Qt encodes into an in-memory buffer; a quality of -1 selects Qt's default.
Bytes Written(const QImage& image, const char* format, int quality = -1) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return Bytes(data.begin(), data.end());
}

QImage ReadByQt(const Bytes& bytes, const char* format) {
    QImage image;
    // The format is given explicitly, so Qt does not guess it from the bytes.
    EXPECT_TRUE(image.loadFromData(bytes.data(), int(bytes.size()), format)) << format;
    return image;
}

// Compares every pixel, Qt's colour composited over white first.
::testing::AssertionResult SamePixels(const QImage& qt, const ZDIB& ours, int tolerance) {
    if (qt.width() != ours.Width() || qt.height() != ours.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    // ARGB32 is non-premultiplied, so qRed and the other channel getters return straight values
    // before compositing.
    const QImage argb = qt.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            const int a = qAlpha(p);
            auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            const int want[3] = {over(qRed(p)), over(qGreen(p)), over(qBlue(p))};
            const ZColour c = ours.GetColour(x, y);
            const int got[3] = {int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))};
            for (int i = 0; i < 3; ++i)
                if (std::abs(want[i] - got[i]) > tolerance)
                    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") channel " << i
                                                         << ": Qt " << want[i] << ", ours " << got[i];
        }
    return ::testing::AssertionSuccess();
}

// The picture is built by a function, so each test creates its own QImage when it runs.
struct QtWrittenCase {
    const char* name;
    std::function<QImage()> image;
    const char* format;
    Decoder decode;
    int tolerance;
};

void PrintTo(const QtWrittenCase& c, std::ostream* os) {
    *os << c.name;
}

class WrittenByQt : public ::testing::TestWithParam<QtWrittenCase> {};

TEST_P(WrittenByQt, OurDecoderAgreesWithQt) {
    const QtWrittenCase& c = GetParam();
    // Qt writes the bytes; both Qt and our decoder then read those same bytes, and the two results
    // are compared.
    const Bytes bytes = Written(c.image(), c.format);
    ZDIB ours;
    ASSERT_EQ(c.decode(bytes.data(), bytes.size(), ours), kPicOk);
    EXPECT_TRUE(SamePixels(ReadByQt(bytes, c.format), ours, c.tolerance));
}

// The tolerance is 0 for exact lossless cases, 1 for cases with alpha or 16-bit grey, and 2 for
// JPEG.
INSTANTIATE_TEST_SUITE_P(
    Formats, WrittenByQt,
    ::testing::Values(
        QtWrittenCase{"pngRgb", [] { return Pattern(QImage::Format_RGB32); }, "PNG", zcodec::DecodePng, 0},
        QtWrittenCase{"pngAlpha", [] { return Pattern(QImage::Format_ARGB32, true); }, "PNG",
                      zcodec::DecodePng, 1},
        QtWrittenCase{"pngIndexed",
                      [] { return Pattern(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8); },
                      "PNG", zcodec::DecodePng, 0},
        QtWrittenCase{"pngGrey16", [] { return Pattern(QImage::Format_Grayscale16); }, "PNG",
                      zcodec::DecodePng, 1},
        QtWrittenCase{"jpegColour", Smooth, "JPEG", zcodec::DecodeJpeg, 2},
        QtWrittenCase{"jpegGrey", [] { return Smooth().convertToFormat(QImage::Format_Grayscale8); }, "JPEG",
                      zcodec::DecodeJpeg, 2},
        QtWrittenCase{"tiffRgb", [] { return Pattern(QImage::Format_RGB32); }, "TIFF", zcodec::DecodeTiff, 0},
        QtWrittenCase{"tiffAlpha", [] { return Pattern(QImage::Format_ARGB32, true); }, "TIFF",
                      zcodec::DecodeTiff, 1},
        QtWrittenCase{"tiffIndexed",
                      [] { return Pattern(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8); },
                      "TIFF", zcodec::DecodeTiff, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct OursWrittenCase {
    const char* name;
    int depth;
    std::function<int(const ZDIB&, Bytes&)> encode;
    Decoder decode;
    const char* format;
    int tolerance;
};

void PrintTo(const OursWrittenCase& c, std::ostream* os) {
    *os << c.name;
}

class WrittenByUs : public ::testing::TestWithParam<OursWrittenCase> {};

// The reference is Qt's decode of the bytes we wrote, not the source bitmap.
TEST_P(WrittenByUs, QtReadsWhatWeWrote) {
    const OursWrittenCase& c = GetParam();
    ZDIB dib;
    ASSERT_TRUE(dib.Create(96, 64, c.depth));
    // At depth 8, x / 6 + y / 4 * 16 runs over 16 by 16 blocks of 6 by 4 pixels, from 0 at the top
    // left to 255 at the bottom right.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            dib.SetRaw(x, y,
                       c.depth <= 8 ? uint32_t(x / 6 + y / 4 * 16) : ZRgb(x * 255 / 95, y * 255 / 63, 120));
    Bytes bytes;
    ASSERT_EQ(c.encode(dib, bytes), kPicOk);
    ZDIB ours;
    ASSERT_EQ(c.decode(bytes.data(), bytes.size(), ours), kPicOk);
    EXPECT_TRUE(SamePixels(ReadByQt(bytes, c.format), ours, c.tolerance));
}

// JPEG is the only lossy case here, so it alone gets a tolerance of 2.
INSTANTIATE_TEST_SUITE_P(
    Formats, WrittenByUs,
    ::testing::Values(OursWrittenCase{"png24", 24, zcodec::EncodePng, zcodec::DecodePng, "PNG", 0},
                      OursWrittenCase{"png8", 8, zcodec::EncodePng, zcodec::DecodePng, "PNG", 0},
                      OursWrittenCase{"png4", 4, zcodec::EncodePng, zcodec::DecodePng, "PNG", 0},
                      OursWrittenCase{"jpeg24", 24,
                                      [](const ZDIB& d, Bytes& b) { return zcodec::EncodeJpeg(d, b); },
                                      zcodec::DecodeJpeg, "JPEG", 2},
                      OursWrittenCase{"gif8", 8, zcodec::EncodeGif, zcodec::DecodeGif, "GIF", 0},
                      OursWrittenCase{"gif24", 24, zcodec::EncodeGif, zcodec::DecodeGif, "GIF", 0},
                      OursWrittenCase{"tiff24", 24, zcodec::EncodeTiff, zcodec::DecodeTiff, "TIFF", 0},
                      OursWrittenCase{"tiff8", 8, zcodec::EncodeTiff, zcodec::DecodeTiff, "TIFF", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
