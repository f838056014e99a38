// The picture file layer: format codes by extension and by content, the dialog filter lines,
// loading with its status codes, and saving through a temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/zpicture.h"
#include "lib/zwritefaults.h"
#include "lib_codec_test_util.h"
#include "own_codec_fixtures.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::ScratchDir;
using testsupport::WriteFileBytes;

// PictureFormatFromPath must return the paired code for each path. Case is ignored ("A.BMP",
// "t.TIFF"), and ".dib" shares code 1 with ".bmp". Only the extension of the last path component
// counts: "/d/x.y/pic.png" gives 3, while "dir.bmp/file" and "a.png.bak" give 0. No extension, an
// unknown one such as ".j2k", a trailing dot and the empty string all give 0.
TEST(PictureFormats, ByExtensionInLowerCase) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"a.bmp", 1}, {"A.BMP", 1},        {"x.dib", 1},     {"p.JPG", 2},          {"p.jpeg", 2},
        {"q.png", 3}, {"g.gif", 4},        {"t.tif", 5},     {"t.TIFF", 5},         {"i.ico", 6},
        {"t.tga", 7}, {"p.Pcx", 8},        {"j.jp2", 9},     {"/d/x.y/pic.png", 3}, {"noext", 0},
        {"a.txt", 0}, {"dir.bmp/file", 0}, {"a.png.bak", 0}, {"a.j2k", 0},          {"a.", 0},
        {"", 0},
    };
    // Streaming the path into the failure message makes a failing case name itself.
    for (const auto& [path, code] : cases) EXPECT_EQ(PictureFormatFromPath(path), code) << path;
}

// The arrays are indexed by code - 1, so their order must follow the format codes 1 to 9. Each
// default extension must also map back to its own code through PictureFormatFromPath.
TEST(PictureFormats, FilterLinesAndExtensions) {
    const char* lines[] = {"Bitmap (*.bmp)|*.bmp|", "Jpeg (*.jpg)|*.jpg;*.jpeg|", "PNG (*.png)|*.png|",
                           "GIF (*.gif)|*.gif|",    "TIFF (*.tif)|*.tif;*.tiff|", "Icon (*.ico)|*.ico|",
                           "TGA (*.tga)|*.tga|",    "PCX (*.pcx)|*.pcx|",         "Jpeg-2000 (*.jp2)|*.jp2|"};
    const char* extensions[] = {".bmp", ".jpg", ".png", ".gif", ".tif", ".ico", ".tga", ".pcx", ".jp2"};
    for (int code = 1; code <= 9; ++code) {
        EXPECT_STREQ(PictureFilterLine(code), lines[code - 1]);
        EXPECT_STREQ(PictureDefaultExtension(code), extensions[code - 1]);
        EXPECT_EQ(PictureFormatFromPath(std::string("x") + extensions[code - 1]), code);
    }
    // A code outside 1..9, including 0 and negatives, must give empty strings rather than fail.
    for (int code : {0, 10, -1}) {
        EXPECT_STREQ(PictureFilterLine(code), "");
        EXPECT_STREQ(PictureDefaultExtension(code), "");
    }
    // The import list is a combined entry over all nine default extensions, then each filter line
    // in code order, then a catch-all entry. The combined entry lists only the defaults, so
    // "*.jpeg" and "*.tiff" appear only in their own lines.
    EXPECT_EQ(PictureImportFilterList(),
              "Image Files(*.bmp;*.jpg;*.png;*.gif;*.tif;*.ico;*.tga;*.pcx;*.jp2)|"
              "*.bmp;*.jpg;*.png;*.gif;*.tif;*.ico;*.tga;*.pcx;*.jp2|"
              "Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|"
              "TIFF (*.tif)|*.tif;*.tiff|Icon (*.ico)|*.ico|TGA (*.tga)|*.tga|PCX (*.pcx)|*.pcx|"
              "Jpeg-2000 (*.jp2)|*.jp2|All file(*.*)|*.*|");
}

TEST(PictureFormats, ByContent) {
    const ZDIB pic = codectest::MakePattern(6, 4);
    // For these five codes, EncodePicture's own output must be recognised by content as the same
    // code.
    for (int code : {kPicFormatBmp, kPicFormatIco, kPicFormatPcx, kPicFormatTga, kPicFormatPng}) {
        zcodec::Bytes bytes;
        ASSERT_EQ(EncodePicture(code, pic, bytes), kPicOk) << code;
        EXPECT_EQ(PictureFormatFromContent(bytes.data(), bytes.size()), code);
    }
    // Strings that hold zero bytes are built with an explicit length, since a plain literal would
    // end at the first zero byte. Text and empty input must give kPicFormatNone.
    const std::vector<std::pair<std::string, int>> magics = {
        {std::string("\xFF\xD8\xFF\xE0", 4), kPicFormatJpeg},
        {"GIF89a..", kPicFormatGif},
        {std::string("II*\0", 4), kPicFormatTiff},
        {std::string("MM\0*", 4), kPicFormatTiff},
        {std::string("\0\0\0\x0CjP  \r\n\x87\n", 12), kPicFormatJp2},
        {"plain text", kPicFormatNone},
        {"", kPicFormatNone},
    };
    for (const auto& [bytes, code] : magics)
        EXPECT_EQ(PictureFormatFromContent(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                  code);
}

// Each test gets its own scratch directory, so counting the entries in it tells exactly which
// files a save left behind.
class PictureFiles : public ::testing::Test {
protected:
    ScratchDir dir;
    ZDIB pattern = codectest::MakePattern(17, 9);
};

TEST_F(PictureFiles, SavesAndLoadsEachOwnFormatByExtension) {
    // With code 0, both save and load pick the format from the extension, including the upper-case
    // ".TGA" and the ".dib" alias.
    for (const char* name : {"p.bmp", "p.ico", "p.TGA", "p.pcx", "p.dib"}) {
        const std::string path = dir.file(name);
        ASSERT_EQ(SavePicture(pattern, path, 0), kPicOk) << name;
        ZDIB back;
        ASSERT_EQ(LoadPicture(path, 0, back), kPicOk) << name;
        EXPECT_TRUE(codectest::SameColours(pattern, back)) << name;
    }
    // Only the pictures remain: no temporary files beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);
}

// An explicit TGA code overrides the ".dat" extension when saving. Loading with 0 then returns
// kPicNotRead even though TGA bytes are recognisable by content (see ByContent), because the
// extension names no format. Passing the code explicitly reads the file.
TEST_F(PictureFiles, AnExplicitCodeWinsOverTheExtension) {
    const std::string path = dir.file("picture.dat");
    ASSERT_EQ(SavePicture(pattern, path, kPicFormatTga), kPicOk);
    ZDIB back;
    EXPECT_EQ(LoadPicture(path, 0, back), kPicNotRead);
    ASSERT_EQ(LoadPicture(path, kPicFormatTga, back), kPicOk);
    EXPECT_TRUE(codectest::SameColours(pattern, back));
}

// A bitmap stored under a ".pcx" name must still load with the bitmap's colours. The decoder is
// therefore chosen from the content when the extension names a known format.
TEST_F(PictureFiles, ARenamedFileIsReadByItsContent) {
    zcodec::Bytes bmp;
    ASSERT_EQ(EncodePicture(kPicFormatBmp, pattern, bmp), kPicOk);
    const std::string path = dir.file("really-a-bitmap.pcx");
    WriteFileBytes(path, bmp);
    ZDIB back;
    ASSERT_EQ(LoadPicture(path, 0, back), kPicOk);
    EXPECT_TRUE(codectest::SameColours(pattern, back));
}

TEST_F(PictureFiles, LoadStatusCodes) {
    // One file per failure: 100 bytes of 0x42 under a bitmap name, an empty TGA, a two-byte text
    // file, a bitmap header claiming 100000 by 2 pixels at 24 bits with only 8 pixel bytes, and a
    // directory named like a bitmap.
    WriteFileBytes(dir.file("garbage.bmp"), std::vector<unsigned char>(100, 0x42));
    WriteFileBytes(dir.file("empty.tga"), {});
    WriteFileBytes(dir.file("notes.txt"), {'h', 'i'});
    ownfix::DibLayout huge;
    huge.width = 100000, huge.height = 2, huge.bits = 24, huge.pixels = ownfix::Bytes(8, 0);
    WriteFileBytes(dir.file("huge.bmp"), ownfix::BmpFile(huge));
    fs::create_directory(dir.file("folder.bmp"));

    struct Case {
        std::string name;
        int format;
        int status;
    };
    // A missing file or a directory gives kPicCannotOpen, undecodable content gives
    // kPicDecoderFailed, and an extension with no format or a code of 10 or -3 gives kPicNotRead.
    // The oversized header gives kPicNoBitmap.
    const std::vector<Case> cases = {
        {"missing.bmp", 0, kPicCannotOpen},    {"folder.bmp", 0, kPicCannotOpen},
        {"garbage.bmp", 0, kPicDecoderFailed}, {"empty.tga", 0, kPicDecoderFailed},
        {"notes.txt", 0, kPicNotRead},         {"notes.txt", 10, kPicNotRead},
        {"notes.txt", -3, kPicNotRead},        {"huge.bmp", 0, kPicNoBitmap},
    };
    for (const Case& c : cases) {
        // The output starts as a 2 by 2 pattern, so the width check after the call detects any
        // change a failed load made.
        ZDIB out = codectest::MakePattern(2, 2);
        EXPECT_EQ(LoadPicture(dir.file(c.name), c.format, out), c.status) << c.name;
        EXPECT_EQ(out.Width(), 2) << "a failed load must leave the bitmap alone: " << c.name;
    }
}

// The file starts like a bitmap but is one byte over kMaxPictureFileBytes, so the size alone must
// make the load fail with kPicDecoderFailed.
TEST_F(PictureFiles, FilesOverOneGibibyteAreNotRead) {
    const std::string path = dir.file("big.bmp");
    WriteFileBytes(path, {'B', 'M'});
    fs::resize_file(path, kMaxPictureFileBytes + 1);  // sparse: costs no disk
    ZDIB out;
    EXPECT_EQ(LoadPicture(path, 0, out), kPicDecoderFailed);
}

TEST_F(PictureFiles, SaveStatusCodes) {
    // An unknown extension or code 12 gives kPicNotRead, an empty ZDIB gives kPicNoBitmap, and a
    // missing folder gives kPicCannotOpen. A 300-pixel-wide icon gives kPicDecoderFailed, the
    // encoder's failure code reused by saving.
    EXPECT_EQ(SavePicture(pattern, dir.file("x.txt"), 0), kPicNotRead);
    EXPECT_EQ(SavePicture(pattern, dir.file("x.bmp"), 12), kPicNotRead);
    EXPECT_EQ(SavePicture(ZDIB(), dir.file("x.bmp"), 0), kPicNoBitmap);
    EXPECT_EQ(SavePicture(pattern, dir.file("no/such/folder/x.bmp"), 0), kPicCannotOpen);
    EXPECT_EQ(SavePicture(codectest::MakePattern(300, 2), dir.file("wide.ico"), 0), kPicDecoderFailed);
    // A failed save must not create the target file.
    EXPECT_FALSE(fs::exists(dir.file("x.txt")));
    EXPECT_FALSE(fs::exists(dir.file("wide.ico")));
}

TEST_F(PictureFiles, AFailedSaveLeavesNoTemporaryAndNoPartialFile) {
    // A folder in the way: the rename cannot replace it.
    fs::create_directory(dir.file("taken.bmp"));
    // An entry inside keeps the directory non-empty.
    fs::create_directory(dir.file("taken.bmp/inside"));
    EXPECT_EQ(SavePicture(pattern, dir.file("taken.bmp"), 0), kPicCannotOpen);
    EXPECT_TRUE(fs::is_directory(dir.file("taken.bmp")));
    // Only taken.bmp may remain, so whatever the save wrote before the failed rename must have
    // been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(PictureFiles, AnInjectedWriteFaultKeepsThePreviousPictureByteForByte) {
    const std::string path = dir.file("keep.png");
    ASSERT_EQ(SavePicture(codectest::MakePattern(5, 5), path, 0), kPicOk);
    const auto before = ReadFileBytes(path);
    // Each entry sets one field of ZWriteFaults. Every one must turn the save into kPicCannotOpen,
    // keep the earlier PNG byte for byte and leave no second file.
    const ZWriteFaults faults[] = {
        {.failCreate = true}, {.failWriteAt = 1}, {.failFileFlush = true},
        {.failRename = true}, {.failFolderFlush = true}, {.diskSpace = 0}, {.diskSpace = 40},
    };
    for (const ZWriteFaults& fault : faults) {
        // This object lives for one pass of the loop, so each fault ends before the next one is
        // tried.
        const ZScopedWriteFaults failing(fault);
        EXPECT_EQ(SavePicture(pattern, path, 0), kPicCannotOpen);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST_F(PictureFiles, OverwritingReplacesTheFileAndKeepsItsPermissions) {
    const std::string path = dir.file("keep.pcx");
    WriteFileBytes(path, {'o', 'l', 'd'});
    // Setting the mode to owner read-write plus group read gives something to compare after the
    // file is replaced.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(SavePicture(pattern, path, 0), kPicOk);
    zcodec::Bytes expected;
    ASSERT_EQ(EncodePicture(kPicFormatPcx, pattern, expected), kPicOk);
    // The new bytes must equal a fresh PCX encoding of the pattern, and the old mode bits must
    // survive.
    EXPECT_EQ(ReadFileBytes(path), expected);
    // Masking with perms::all drops the set-id and sticky bits before comparing.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Saving through link.bmp must keep the link itself and put the picture into real.bmp, which is
// then loaded directly.
TEST_F(PictureFiles, SavingThroughASymlinkReplacesTheLinkedFile) {
    const std::string real = dir.file("real.bmp"), link = dir.file("link.bmp");
    WriteFileBytes(real, {'x'});
    fs::create_symlink(real, link);
    ASSERT_EQ(SavePicture(pattern, link, 0), kPicOk);
    EXPECT_TRUE(fs::is_symlink(link));
    ZDIB back;
    ASSERT_EQ(LoadPicture(real, 0, back), kPicOk);
    EXPECT_TRUE(codectest::SameColours(pattern, back));
}

}  // namespace

namespace {

// Writes the same gradient through each own format, reads it back, and lays the four results
// side by side in one PNG for a human look (test-output/own_codecs_round_trip.png).
TEST(PictureLook, OwnFormatsSideBySide) {
    constexpr int kSide = 64;
    ZDIB gradient;
    ASSERT_TRUE(gradient.Create(kSide, kSide, 24));
    // Red rises 4 per column, green 4 per row, and blue falls 2 per column from 255; for example,
    // (63, 63) gives 252, 252, 129.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            gradient.SetRaw(x, y, ZRgb(uint32_t(x * 4), uint32_t(y * 4), uint32_t(255 - x * 2)));
    ZDIB sheet;
    // Four 64-wide tiles with three 4-pixel gaps: 4 * 64 + 3 * 4 = 268 columns, prefilled white so
    // the gaps show.
    ASSERT_TRUE(sheet.Create(4 * kSide + 3 * 4, kSide, 24));
    sheet.Fill(ZRgb(255, 255, 255));
    const int formats[] = {kPicFormatBmp, kPicFormatIco, kPicFormatTga, kPicFormatPcx};
    for (int i = 0; i < 4; ++i) {
        zcodec::Bytes bytes;
        ASSERT_EQ(EncodePicture(formats[i], gradient, bytes), kPicOk);
        ZDIB back;
        ASSERT_EQ(DecodePicture(formats[i], bytes.data(), bytes.size(), back), kPicOk);
        EXPECT_TRUE(codectest::SameColours(gradient, back)) << formats[i];
        // Tile i starts at x = i * 68, giving 0, 68, 136 and 204.
        sheet.CopyRect(back, ZRect{0, 0, kSide - 1, kSide - 1}, i * (kSide + 4), 0);
    }
    // Code 0 makes the ".png" extension choose the format of the sheet.
    EXPECT_EQ(SavePicture(sheet, testsupport::OutputPath("own_codecs_round_trip.png"), 0), kPicOk);
}

}  // namespace
