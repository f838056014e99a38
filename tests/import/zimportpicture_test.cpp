// Reading pictures for import: the real size, the picture cut down to at most 500 pixels, JPEGs
// decoded DCT-scaled into it and turned upright, and the statuses of files that are no pictures.
#include "import/zimportpicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "codecs/zcodec.h"
#include "codecs/zpicture.h"
#include "codecs/zpicturerows.h"
#include "imaging/filter_test_support.h"
#include "imaging/zimagefilter_resize.h"
#include "test_paths.h"

namespace {

using testsupport::ScratchDir;

ZDIB Smooth(int32_t w, int32_t h) {
    ZDIB dib;
    dib.Create(w, h, 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            dib.SetRaw(x, y, ZRgb(uint32_t(x * 255 / (w - 1)), uint32_t(y * 255 / (h - 1)),
                                  uint32_t(128 + 100 * ((x / 40 + y / 40) % 2))));
    return dib;
}

ZDIB Resized(const ZDIB& source, int32_t w, int32_t h) {
    ZDIB out;
    out.Create(w, h, 24);
    ZResizeFilter resize;
    resize.FilterRect(source, ZRect::FromSize(0, 0, source.Width(), source.Height()), out, ZRect::FromSize(0, 0, w, h));
    return out;
}

double MeanDifference(const ZDIB& a, const ZDIB& b) {
    double sum = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) {
            const ZColour p = a.GetColour(x, y), q = b.GetColour(x, y);
            for (int shift = 0; shift < 24; shift += 8) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    return sum / (3.0 * a.Width() * a.Height());
}

TEST(ImportPicture, APngIsCutDownTo500OnTheLongerSide) {
    ScratchDir dir;
    const ZDIB photo = filtertest::MakePhoto(1000, 400, 4);
    const std::string path = dir.file("photo.png");
    ASSERT_EQ(SavePicture(photo, path, 0), kPicOk);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(path, 0, picture), kPicOk);
    EXPECT_EQ(picture.width, 1000);
    EXPECT_EQ(picture.height, 400);
    EXPECT_EQ(picture.jpegScaleEighths, 0);
    ASSERT_EQ(picture.preview.Width(), 500);
    ASSERT_EQ(picture.preview.Height(), 200);
    EXPECT_EQ(MeanDifference(picture.preview, Resized(photo, 500, 200)), 0.0);
}

TEST(ImportPicture, ASmallPictureKeepsItsSize) {
    ScratchDir dir;
    const ZDIB photo = filtertest::MakePhoto(40, 30, 4);
    const std::string path = dir.file("small.bmp");
    ASSERT_EQ(SavePicture(photo, path, 0), kPicOk);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(path, 0, picture), kPicOk);
    EXPECT_EQ(picture.preview.Width(), 40);
    EXPECT_EQ(MeanDifference(picture.preview, photo), 0.0);
}

// A 2400 x 1800 JPEG (4:2:0) decodes at half size, where its colour planes are 600 x 450, and
// its rows are averaged into 500 x 375 as they come: close to the full decode cut down.
TEST(ImportPicture, ALargeJpegIsDecodedScaledAndStaysClose) {
    ScratchDir dir;
    const ZDIB photo = Smooth(2400, 1800);
    const std::string path = dir.file("photo.jpg");
    ASSERT_EQ(SavePicture(photo, path, 0), kPicOk);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(path, 0, picture), kPicOk);
    EXPECT_EQ(picture.width, 2400);
    EXPECT_EQ(picture.height, 1800);
    EXPECT_EQ(picture.jpegScaleEighths, 4);
    ASSERT_EQ(picture.preview.Width(), 500);
    ASSERT_EQ(picture.preview.Height(), 375);
    ZDIB full;
    ASSERT_EQ(LoadPicture(path, 0, full), kPicOk);
    EXPECT_LT(MeanDifference(picture.preview, Resized(full, 500, 375)), 1.5);
}

// After the dialog the conversion reads the JPEG again straight into the cells: 300 x 225 cells
// of a 2400 x 1800 photo need a quarter-size decode (colour planes of 300 x 225), and the cells
// are close to the full decode averaged down.
TEST(ImportPicture, TheConversionReadsAJpegStraightIntoTheCells) {
    ScratchDir dir;
    ZDIB photo;
    ASSERT_TRUE(photo.Create(2400, 1800, 24));
    for (int32_t y = 0; y < 1800; ++y)
        for (int32_t x = 0; x < 2400; ++x)
            photo.SetRaw(x, y, ZRgb(uint32_t(x * 255 / 2399), uint32_t(y * 255 / 1799),
                                    uint32_t(128 + 90 * std::sin(x / 60.0) * std::cos(y / 45.0))));
    const std::string path = dir.file("photo.jpg");
    ASSERT_EQ(SavePicture(photo, path, 0), kPicOk);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(path, 0, picture, false), kPicOk);
    EXPECT_EQ(picture.width, 2400);
    EXPECT_FALSE(picture.preview.HasPixels());
    ZDIB cells;
    ASSERT_EQ(ScaleImportPicture(picture, 300, 225, cells), kPicOk);
    EXPECT_EQ(picture.jpegScaleEighths, 2);
    ASSERT_EQ(cells.Width(), 300);
    ASSERT_EQ(cells.Height(), 225);
    ZDIB full;
    ASSERT_EQ(LoadPicture(path, 0, full), kPicOk);
    EXPECT_LT(MeanDifference(cells, Resized(full, 300, 225)), 1.5);

    // A file replaced by another picture while the dialog was open is not taken for it.
    ASSERT_EQ(SavePicture(Smooth(800, 600), path, 0), kPicOk);
    EXPECT_EQ(ScaleImportPicture(picture, 300, 225, cells), kPicDecoderFailed);
}

TEST(ImportPicture, OtherFormatsAreScaledFromTheWholePicture) {
    ScratchDir dir;
    const ZDIB photo = filtertest::MakePhoto(900, 600, 8);
    const std::string path = dir.file("photo.png");
    ASSERT_EQ(SavePicture(photo, path, 0), kPicOk);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(path, 0, picture, false), kPicOk);
    ZDIB cells;
    ASSERT_EQ(ScaleImportPicture(picture, 90, 60, cells), kPicOk);
    EXPECT_EQ(MeanDifference(cells, Resized(photo, 90, 60)), 0.0);
}

// A 24-bit PNG is read from its header alone before the dialog and row by row
// into the cells afterwards, never whole: the cells are exactly those of its whole picture resized.
// Palette PNGs (whose whole picture is averaged differently) are still decoded whole.
TEST(ImportPicture, A24BitPngIsReadRowByRowIntoTheCells) {
    ScratchDir dir;
    const ZDIB photo = filtertest::MakePhoto(900, 600, 8);
    ZDIB indexed;
    ASSERT_TRUE(indexed.Create(900, 600, 8));
    for (uint32_t i = 0; i < 256; ++i) indexed.SetTableColour(i, ZRgb(i, 255 - i, (i * 7) & 0xFF));
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 900; ++x) indexed.SetRaw(x, y, uint32_t((x / 7 + y / 5) % 256));
    struct Case {
        const char* name;
        const ZDIB* picture;
        bool rows;
    };
    for (const Case& c : {Case{"rgb.png", &photo, true}, Case{"indexed.png", &indexed, false}}) {
        const std::string path = dir.file(c.name);
        ASSERT_EQ(SavePicture(*c.picture, path, 0), kPicOk) << c.name;
        ZDIB whole;
        ASSERT_EQ(LoadPicture(path, 0, whole), kPicOk);
        ZImportPicture picture;
        ASSERT_EQ(LoadImportPicture(path, 0, picture, false), kPicOk) << c.name;
        EXPECT_EQ(picture.width, 900);
        EXPECT_EQ(picture.height, 600);
        EXPECT_EQ(picture.png, c.rows) << c.name;
        EXPECT_EQ(picture.whole.HasPixels(), !c.rows) << c.name;
        for (const auto& [w, h] : {std::pair{90, 60}, std::pair{300, 200}, std::pair{899, 599}, std::pair{1000, 500}}) {
            ZDIB cells;
            ASSERT_EQ(ScaleImportPicture(picture, w, h, cells), kPicOk) << c.name;
            EXPECT_EQ(picture.scaleStatus, kPicOk);
            ASSERT_EQ(cells.Width(), w);
            EXPECT_EQ(MeanDifference(cells, Resized(whole, w, h)), 0.0) << c.name << " " << w << " x " << h;
        }
        // With the preview the same: cut down to 500 x 333 from the rows.
        ZImportPicture previewed;
        ASSERT_EQ(LoadImportPicture(path, 0, previewed), kPicOk);
        ASSERT_EQ(previewed.preview.Width(), 500);
        EXPECT_EQ(MeanDifference(previewed.preview, Resized(whole, 500, previewed.preview.Height())), 0.0) << c.name;
    }

    // Cut short after the header: the header still reads, the rows do not.
    const std::string path = dir.file("rgb.png");
    zcodec::Bytes bytes;
    ASSERT_EQ(ReadPictureFile(path, bytes), kPicOk);
    bytes.resize(bytes.size() / 2);
    const std::string cut = dir.file("cut.png");
    testsupport::WriteFileBytes(cut, bytes);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(cut, 0, picture, false), kPicOk);
    ZDIB cells;
    EXPECT_EQ(ScaleImportPicture(picture, 90, 60, cells), kPicDecoderFailed);
    EXPECT_EQ(picture.scaleStatus, kPicDecoderFailed);
    EXPECT_NE(LoadImportPicture(cut, 0, picture), kPicOk);  // the preview reads the rows
}

// Only the scans of progressive files are dropped: a baseline JPEG keeps every byte at 1/8.
TEST(ImportPicture, DroppingScansLeavesABaselineJpegAsItIs) {
    ScratchDir dir;
    const std::string path = dir.file("photo.jpg");
    ASSERT_EQ(SavePicture(filtertest::MakePhoto(800, 600, 5), path, 0), kPicOk);
    zcodec::Bytes bytes;
    ASSERT_EQ(ReadPictureFile(path, bytes), kPicOk);
    zcodec::Bytes kept = bytes;
    zcodec::DropUnusedJpegScans(kept, 1);
    EXPECT_EQ(kept, bytes);
}

// An APP1 "Exif" payload holding only the orientation tag, in big-endian order.
std::vector<uint8_t> ExifWithOrientation(int orientation) {
    return {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
            0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, uint8_t(orientation), 0, 0, 0, 0, 0, 0};
}

TEST(ImportPicture, APhotoTakenUprightIsTurned) {
    ScratchDir dir;
    // Stored 1200 x 800 with the left half red; orientation 6 (a quarter turn clockwise).
    ZDIB stored;
    ASSERT_TRUE(stored.Create(1200, 800, 24));
    for (int32_t y = 0; y < 800; ++y)
        for (int32_t x = 0; x < 1200; ++x) stored.SetRaw(x, y, x < 600 ? ZRgb(230, 20, 20) : ZRgb(20, 20, 230));
    zcodec::Bytes plain;
    ASSERT_EQ(zcodec::EncodeJpeg(stored, plain), kPicOk);
    const std::vector<uint8_t> payload = ExifWithOrientation(6);
    zcodec::Bytes bytes{0xFF, 0xD8, 0xFF, 0xE1, uint8_t((payload.size() + 2) >> 8), uint8_t(payload.size() + 2)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    bytes.insert(bytes.end(), plain.begin() + 2, plain.end());
    const std::string path = dir.file("turned.jpg");
    testsupport::WriteFileBytes(path, bytes);
    ZImportPicture picture;
    ASSERT_EQ(LoadImportPicture(path, 0, picture), kPicOk);
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 1200);
    ASSERT_EQ(picture.preview.Width(), 333);
    ASSERT_EQ(picture.preview.Height(), 500);
    // Turned clockwise, the stored left half is the upright top.
    EXPECT_GT(ZRed(picture.preview.GetColour(160, 10)), 180u);
    EXPECT_GT(ZBlue(picture.preview.GetColour(160, 490)), 180u);
}

TEST(ImportPicture, FilesThatAreNoPicturesGiveTheirStatus) {
    ScratchDir dir;
    const ZDIB photo = filtertest::MakePhoto(64, 48, 2);
    zcodec::Bytes jpeg;
    ASSERT_EQ(zcodec::EncodeJpeg(photo, jpeg), kPicOk);
    testsupport::WriteFileBytes(dir.file("text.jpg"), {'h', 'e', 'l', 'l', 'o'});
    testsupport::WriteFileBytes(dir.file("empty.png"), {});
    testsupport::WriteFileBytes(dir.file("cut.jpg"), zcodec::Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)));
    testsupport::WriteFileBytes(dir.file("jpeg.png"), jpeg);  // the content decides
    testsupport::WriteFileBytes(dir.file("photo.xyz"), jpeg);
    struct Case {
        const char* name;
        int status;
    };
    const Case cases[] = {{"text.jpg", kPicDecoderFailed}, {"empty.png", kPicDecoderFailed},
                          {"cut.jpg", kPicDecoderFailed},  {"missing.jpg", kPicCannotOpen},
                          {"photo.xyz", kPicNotRead},      {"jpeg.png", kPicOk}};
    for (const Case& c : cases) {
        ZImportPicture picture;
        picture.width = 7;
        EXPECT_EQ(LoadImportPicture(dir.file(c.name), 0, picture), c.status) << c.name;
        if (c.status != kPicOk) {
            EXPECT_EQ(picture.width, 7) << "unchanged on failure: " << c.name;
        }
    }
}

}  // namespace

namespace {

// Without a preview (the batch import) the file is read once: the conversion takes the bytes read
// for the header, and only a second conversion reads the file again. The cells are the same as
// those of a picture loaded with a preview, which reads the file again for the conversion.
TEST(ImportPicture, WithoutAPreviewTheFileIsReadOnce) {
    ScratchDir dir;
    for (const char* name : {"photo.jpg", "photo.png"}) {
        const std::string path = dir.file(name);
        ASSERT_EQ(SavePicture(Smooth(640, 480), path, 0), kPicOk) << name;
        ZImportPicture previewed;
        ASSERT_EQ(LoadImportPicture(path, 0, previewed), kPicOk) << name;
        EXPECT_TRUE(previewed.fileBytes.empty()) << name;
        ZDIB expected;
        ASSERT_EQ(ScaleImportPicture(previewed, 150, 110, expected), kPicOk) << name;

        ZImportPicture picture;
        ASSERT_EQ(LoadImportPicture(path, 0, picture, false), kPicOk) << name;
        EXPECT_EQ(picture.fileBytes.size(), size_t(std::filesystem::file_size(path))) << name;
        std::filesystem::remove(path);
        ZDIB cells;
        ASSERT_EQ(ScaleImportPicture(picture, 150, 110, cells), kPicOk) << name;
        EXPECT_EQ(MeanDifference(cells, expected), 0.0) << name;
        EXPECT_TRUE(picture.fileBytes.empty()) << name;
        EXPECT_EQ(ScaleImportPicture(picture, 150, 110, cells), kPicCannotOpen) << name;
    }
}

}  // namespace
