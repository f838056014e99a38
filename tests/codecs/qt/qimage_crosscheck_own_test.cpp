// Independent check of the project's own BMP, ICO and TGA codecs: Qt's image readers decode
// the same bytes (hand-built files and the files our encoders write) and every pixel must match
// exactly. Translucent pixels are composited over white on both sides. PCX has no Qt reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <functional>
#include <string>
#include <vector>

#include "codecs/lib_codec_test_util.h"
#include "codecs/own_codec_fixtures.h"
#include "codecs/zcodec.h"

using namespace ownfix;

namespace {

struct OwnFile {
    std::string name;
    const char* qtFormat;
    Bytes bytes;
    // Channel widths (red, green, blue) of 16-bit pixels. Qt widens them by a plain shift (5 bits
    // 11111 become 248); we repeat the top bits (255), so that white stays white.
    int narrowChannels[3] = {0, 0, 0};
};

uint32_t Widen(uint32_t qtValue, int bits) {
    if (bits == 0) return qtValue;
    const uint32_t v = qtValue >> (8 - bits);
    return ((v << (8 - bits)) | (v >> (2 * bits - 8))) & 0xFF;
}

using Decoder = int (*)(const uint8_t*, size_t, ZDIB&);

Decoder DecoderFor(const char* qtFormat) {
    const std::string f = qtFormat;
    if (f == "bmp") return zcodec::DecodeBmp;
    if (f == "ico") return zcodec::DecodeIco;
    return zcodec::DecodeTga;
}

uint32_t Over(uint32_t c, uint32_t a) {
    return (c * a + 255u * (255u - a) + 127u) / 255u;
}

Bytes Encoded(int (*encode)(const ZDIB&, zcodec::Bytes&), const ZDIB& dib) {
    zcodec::Bytes out;
    EXPECT_EQ(encode(dib, out), kPicOk);
    return out;
}

ZDIB Indexed(int w, int h, int bits) {
    ZDIB dib = codectest::MakePattern(w, h, bits);
    for (uint32_t i = 0; i < uint32_t(dib.ColourTableEntries()); ++i)
        dib.SetTableColour(i, DistinctPalette(256)[i]);
    return dib;
}

std::vector<OwnFile> Files() {
    std::vector<OwnFile> files;
    auto pattern24 = [](int w, int h, bool topDown) {
        return PackRows(w, h, 24, 4, [=](int x, int r) {
            return Bgr(codectest::PatternColour(x, topDown ? r : h - 1 - r));
        });
    };
    // BMP: every depth and header kind.
    for (int bits : {1, 4, 8}) {
        DibLayout s;
        s.width = 13, s.height = 5, s.bits = bits, s.palette = DistinctPalette(1 << bits);
        s.pixels =
            PackRows(13, 5, bits, 4, [=](int x, int r) { return uint32_t(x * 3 + r * 5) % (1u << bits); });
        files.push_back({"bmp" + std::to_string(bits), "bmp", BmpFile(s)});
    }
    {
        DibLayout s;
        s.width = 7, s.height = -3, s.bits = 24, s.pixels = pattern24(7, 3, true);
        files.push_back({"bmp24TopDown", "bmp", BmpFile(s)});
    }
    {
        DibLayout s;
        s.headerSize = 12, s.width = 6, s.height = 3, s.bits = 8, s.palette = DistinctPalette(256);
        s.pixels = PackRows(6, 3, 8, 4, [](int x, int r) { return uint32_t(x * 40 + r); });
        files.push_back({"bmpOs2Core", "bmp", BmpFile(s)});
    }
    {
        DibLayout s;
        s.width = 9, s.height = 4, s.bits = 16;
        s.pixels = PackRows(9, 4, 16, 4, [](int x, int r) { return uint32_t(x * 3571 + r * 977) & 0x7FFF; });
        files.push_back({"bmp555", "bmp", BmpFile(s), {5, 5, 5}});
        s.compression = 3, s.masksAfterHeader = true;
        s.masks[0] = 0xF800, s.masks[1] = 0x07E0, s.masks[2] = 0x001F;
        s.pixels = PackRows(9, 4, 16, 4, [](int x, int r) { return uint32_t(x * 3571 + r * 977) & 0xFFFF; });
        files.push_back({"bmp565", "bmp", BmpFile(s), {5, 6, 5}});
    }
    {
        DibLayout s;
        s.width = 5, s.height = 3, s.bits = 32;
        s.pixels = PackRows(5, 3, 32, 4, [](int x, int r) { return Bgr(codectest::PatternColour(x, 2 - r)); });
        files.push_back({"bmp32", "bmp", BmpFile(s)});
    }
    {
        DibLayout s;
        s.headerSize = 124, s.width = 4, s.height = 2, s.bits = 32, s.compression = 3;
        s.masks[0] = 0x00FF0000, s.masks[1] = 0x0000FF00, s.masks[2] = 0x000000FF, s.masks[3] = 0xFF000000;
        s.pixels = PackRows(4, 2, 32, 4, [](int x, int r) {
            return Bgr(codectest::PatternColour(x, r)) | uint32_t(x * 80 + r * 10) << 24;
        });
        files.push_back({"bmpV5Alpha", "bmp", BmpFile(s)});
    }
    {
        DibLayout s;
        // Run-length files that set every pixel: pixels skipped by a delta or an early end of
        // line are index 0 for us and transparent for Qt (bmp_test covers them).
        s.width = 6, s.height = 3, s.bits = 8, s.compression = 1, s.palette = DistinctPalette(4),
        s.coloursUsed = 4;
        s.pixels = {6, 1, 0, 0, 0, 3, 2, 3, 2, 0, 3, 1, 0, 0, 2, 2, 0, 4, 1, 2, 3, 0, 0, 1};
        files.push_back({"bmpRle8", "bmp", BmpFile(s)});
    }
    {
        DibLayout s;
        s.width = 5, s.height = 2, s.bits = 4, s.compression = 2, s.palette = DistinctPalette(16);
        s.pixels = {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x66, 0, 1};
        files.push_back({"bmpRle4", "bmp", BmpFile(s)});
    }
    for (int bits : {1, 4, 8, 24}) {
        const ZDIB dib = bits == 24 ? codectest::MakePattern(11, 7) : Indexed(11, 7, bits);
        files.push_back({"bmpWritten" + std::to_string(bits), "bmp", Encoded(zcodec::EncodeBmp, dib)});
    }

    // ICO: two sizes, a masked entry, alpha, and what the encoder writes. Qt ignores the AND
    // mask of 24-bit entries (we apply it, ico_test checks that), so only indexed entries carry
    // a mask here.
    {
        DibLayout small;
        small.width = 8, small.height = 8, small.bits = 8, small.palette = DistinctPalette(256);
        small.pixels = PackRows(8, 8, 8, 4, [](int x, int r) { return uint32_t(x * 9 + r); });
        DibLayout large;
        large.width = 16, large.height = 16, large.bits = 24, large.pixels = pattern24(16, 16, false);
        const Bytes mask8 = PackRows(8, 8, 1, 4, [](int, int) { return 0u; });
        const Bytes mask16 = PackRows(16, 16, 1, 4, [](int, int) { return 0u; });
        files.push_back(
            {"icoTwoSizesMasked", "ico",
             IcoFile({{8, 8, 8, IconBody(small, mask8)}, {16, 16, 24, IconBody(large, mask16)}})});
    }
    {
        DibLayout s;
        s.width = 8, s.height = 8, s.bits = 8, s.palette = DistinctPalette(256);
        s.pixels = PackRows(8, 8, 8, 4, [](int x, int r) { return uint32_t(x * 9 + r); });
        const Bytes mask = PackRows(8, 8, 1, 4, [](int x, int r) { return x == r || x < 2 ? 1u : 0u; });
        files.push_back({"icoMasked8", "ico", IcoFile({{8, 8, 8, IconBody(s, mask)}})});
    }
    {
        DibLayout s;
        s.width = 4, s.height = 4, s.bits = 32;
        s.pixels = PackRows(4, 4, 32, 4, [](int x, int r) {
            return Bgr(codectest::PatternColour(x, 3 - r)) | uint32_t(x * 85) << 24;
        });
        files.push_back(
            {"ico32Alpha", "ico",
             IcoFile({{4, 4, 32, IconBody(s, PackRows(4, 4, 1, 4, [](int, int) { return 0u; }))}})});
    }
    files.push_back({"icoWritten24", "ico", Encoded(zcodec::EncodeIco, codectest::MakePattern(32, 32))});
    files.push_back({"icoWritten8", "ico", Encoded(zcodec::EncodeIco, Indexed(16, 16, 8))});

    // TGA: origins, alpha and what the encoder writes. Qt reads only uncompressed true-colour
    // pictures that end with the TGA 2.0 footer; tga_test covers the other kinds.
    for (uint8_t descriptor : {0x00, 0x20}) {
        TgaSpec s;
        s.width = 5, s.height = 3, s.descriptor = descriptor, s.footer = true;
        s.pixels = PackRows(5, 3, 24, 1, [=](int x, int r) {
            return Bgr(codectest::PatternColour(x, descriptor ? r : 2 - r));
        });
        files.push_back({descriptor ? "tgaTopLeft" : "tgaBottomLeft", "tga", TgaFile(s)});
    }
    {
        TgaSpec s;
        s.width = 4, s.height = 3, s.depth = 32, s.descriptor = 0x28, s.footer = true;
        s.pixels = PackRows(4, 3, 32, 1, [](int x, int r) {
            return Bgr(codectest::PatternColour(x, r)) | uint32_t(x * 60 + r * 20) << 24;
        });
        files.push_back({"tga32Alpha", "tga", TgaFile(s)});
    }
    files.push_back({"tgaWritten24", "tga", Encoded(zcodec::EncodeTga, codectest::MakePattern(10, 6))});
    return files;
}

class OwnCodecCrosscheck : public ::testing::TestWithParam<OwnFile> {};

TEST_P(OwnCodecCrosscheck, QtReadsTheSamePixels) {
    const OwnFile& f = GetParam();
    if (!QImageReader::supportedImageFormats().contains(QByteArray(f.qtFormat)))
        GTEST_SKIP() << "no Qt image plugin for " << f.qtFormat;

    ZDIB ours;
    ASSERT_EQ(DecoderFor(f.qtFormat)(f.bytes.data(), f.bytes.size(), ours), kPicOk);

    QByteArray data(reinterpret_cast<const char*>(f.bytes.data()), qsizetype(f.bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, f.qtFormat);
    QImage theirs = reader.read();
    ASSERT_FALSE(theirs.isNull()) << "Qt cannot read " << f.name << ": "
                                  << reader.errorString().toStdString();
    // Icons: Qt reads the first image; ours reads the largest. Pick Qt's largest too.
    if (std::string(f.qtFormat) == "ico") {
        QBuffer again(&data);
        QImageReader all(&again, f.qtFormat);
        for (int i = 0; i < all.imageCount(); ++i) {
            all.jumpToImage(i);
            const QImage im = all.read();
            if (qint64(im.width()) * im.height() > qint64(theirs.width()) * theirs.height()) theirs = im;
        }
    }
    theirs = theirs.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ours.Width(), theirs.width());
    ASSERT_EQ(ours.Height(), theirs.height());
    for (int y = 0; y < theirs.height(); ++y)
        for (int x = 0; x < theirs.width(); ++x) {
            const QRgb q = theirs.pixel(x, y);
            const uint32_t a = uint32_t(qAlpha(q));
            const ZColour expected = ZRgb(Widen(Over(uint32_t(qRed(q)), a), f.narrowChannels[0]),
                                         Widen(Over(uint32_t(qGreen(q)), a), f.narrowChannels[1]),
                                         Widen(Over(uint32_t(qBlue(q)), a), f.narrowChannels[2]));
            ASSERT_EQ(ours.GetColour(x, y), expected) << f.name << " pixel (" << x << "," << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Files, OwnCodecCrosscheck, ::testing::ValuesIn(Files()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
