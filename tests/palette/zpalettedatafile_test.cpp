// The palette data file: written by the generator's writer and read back by the palette loader,
// and the file generated from the project's tables at build time.
#include "palette/zpalettedatafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "codecs/zcodec.h"
#include "palette/zpalettedatawriter.h"
#include "palette/zpaletteinfo.h"
#include "palette/zpaletteload.h"
#include "palette/zpalettemap.h"
#include "palette/ztexturegen.h"
#include "lib/zwritefaults.h"
#include "test_paths.h"

namespace {

// Compares sizes first and then raw pixel values one by one, stopping at the first difference.
bool SamePixels(const ZDIB& a, const ZDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t x = 0; x < a.Width(); ++x) {
            if (a.GetRaw(x, y) != b.GetRaw(x, y)) return false;
        }
    }
    return true;
}

TEST(PaletteDataWriter, WrittenFileLoadsBackWithCodesExclusionsAndTexture) {
    const testsupport::ScratchDir dir;
    // Palette 0 is DMC with 23 threads, codes 100 to 122, each with a red level equal to its
    // index; thread 4 is excluded. Palette 1 is Toho with no threads. Delica is not written at
    // all.
    std::vector<ZPaletteSource> palettes(2);
    palettes[0].paletteId = kPaletteDmc;
    palettes[0].sourceName = "dmc.csv";
    for (int i = 0; i < 23; ++i) {
        palettes[0].threads.push_back({std::to_string(100 + i), ZRgb(uint32_t(i), 2, 3), "", i == 4});
    }
    palettes[1].paletteId = kPaletteTohoBest;
    palettes[1].sourceName = "toho.csv";
    ZDIB texture;
    ASSERT_TRUE(MakeTextureImage(texture));
    const std::string path = dir.file("ZTK7301.DAT");
    std::string error;
    ASSERT_TRUE(WritePaletteDataFile(path, palettes, texture, error)) << error;
    // A successful write leaves no ".part" working file beside the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    ZPalette dmc;
    ZLArray<ZTaggedColour> candidates;
    // 23 threads in columns of 20 give a 2 x 20 grid. Thread 22 (code "122") lands at column 1,
    // row 2, and the 17 cells after it are white padding without codes.
    ASSERT_EQ(LoadPalette(kPaletteDmc, path, &dmc, &candidates), kPaletteLoadOk);
    EXPECT_EQ(dmc.Width(), 2);
    EXPECT_EQ(dmc.Height(), 20);
    EXPECT_EQ(dmc.CellCode(1, 2), "122");
    EXPECT_EQ(dmc.CellCode(1, 3), "") << "the padding cells have no code";
    EXPECT_EQ(dmc.CellColour(1, 3), kPaletteWhite);
    EXPECT_EQ(dmc.CellFlag(0, 4), kCellFlagExcluded);
    // Candidates hold white first, then the 22 threads that are not excluded.
    EXPECT_EQ(candidates.size(), 1u + 22u) << "white, then every thread but the excluded one";
    // The raw code text joins the codes with line feeds, although the writer's own code text uses
    // CRLF.
    EXPECT_NE(dmc.RawCodeText().find("100\n101\n"), std::string::npos);

    // Toho without threads: one cell without a code.
    ZPalette toho;
    ASSERT_EQ(LoadPalette(kPaletteTohoBest, path, &toho, nullptr), kPaletteLoadOk);
    EXPECT_EQ(toho.CellCount(), 1);
    EXPECT_EQ(toho.CellCode(0, 0), "");

    // Delica was not written.
    ZPalette delica;
    EXPECT_EQ(LoadPalette(kPaletteDelica, path, &delica, nullptr), kPaletteLoadNotExtracted);

    ZDIB readTexture;
    ASSERT_EQ(ReadPaletteDataPicture(path, kTextureBlockName, readTexture), kPaletteDataOk);
    EXPECT_EQ(readTexture.BitsPerPixel(), 8);
    EXPECT_TRUE(SamePixels(readTexture, texture)) << "texels are grey levels, kept as indexes";

    // The map built from the written file returns a thread's own colour for it; thread 7's colour
    // is ZRgb(7, 2, 3).
    ZPaletteMap map;
    ASSERT_TRUE(map.Load(path, kPaletteDmc));
    ZColour mapped = 0;
    EXPECT_TRUE(map.MapOldColour(ZRgb(7, 2, 3), mapped));
    EXPECT_EQ(mapped, ZRgb(7, 2, 3));
}

TEST(PaletteDataWriter, FailureLeavesNoFile) {
    const testsupport::ScratchDir dir;
    ZDIB texture;
    ASSERT_TRUE(MakeTextureImage(texture));
    std::vector<ZPaletteSource> palettes(1);
    // 7 is refused as an unknown palette. The second write fails because its folder does not
    // exist.
    palettes[0].paletteId = 7;
    std::string error;
    const std::string path = dir.file("ZTK7301.DAT");
    EXPECT_FALSE(WritePaletteDataFile(path, palettes, texture, error));
    EXPECT_NE(error.find("unknown palette"), std::string::npos);
    palettes[0].paletteId = kPaletteDmc;
    EXPECT_FALSE(WritePaletteDataFile(dir.file("no/folder/ZTK7301.DAT"), palettes, texture, error));
    // Neither failed write may create the target file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PaletteDataWriter, AnInjectedFaultKeepsThePreviousDataFileByteForByte) {
    const testsupport::ScratchDir dir;
    ZDIB texture;
    ASSERT_TRUE(MakeTextureImage(texture));
    std::vector<ZPaletteSource> palettes(1);
    palettes[0].paletteId = kPaletteDmc;
    palettes[0].sourceName = "dmc.csv";
    palettes[0].threads.push_back({"310", ZRgb(0, 0, 0), "", false});
    const std::string path = dir.file("ZTK7301.DAT");
    std::string error;
    ASSERT_TRUE(WritePaletteDataFile(path, palettes, texture, error)) << error;
    // The bytes of a good file are saved, so they can be compared after each failing write of the
    // changed palette.
    const auto before = testsupport::ReadFileBytes(path);
    palettes[0].threads.push_back({"321", ZRgb(200, 0, 0), "", false});
    // Each entry makes one step of the write fail: creating the file, a given write call, flushing
    // the file, renaming it into place, or flushing the folder. The last entry sets a diskSpace
    // limit of 200 instead.
    const ZWriteFaults faults[] = {
        {.failCreate = true}, {.failWriteAt = 1}, {.failWriteAt = 3}, {.failFileFlush = true},
        {.failRename = true}, {.failFolderFlush = true}, {.diskSpace = 200},
    };
    for (const ZWriteFaults& fault : faults) {
        // The fault applies only while this scoped object lives, so each pass of the loop injects
        // just one fault.
        const ZScopedWriteFaults failing(fault);
        EXPECT_FALSE(WritePaletteDataFile(path, palettes, texture, error));
        EXPECT_EQ(testsupport::ReadFileBytes(path), before);
        // Exactly one entry left in the folder means no temporary or partial file was left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// The file generated beside the program from data/palettes.
class GeneratedDataFile : public ::testing::Test {
protected:
    // The build-directory macro and the file name are adjacent string literals, so they join into
    // one path at compile time.
    static std::string Path() { return CROSSLOOM_BINARY_DIR "/ZTK7301.DAT"; }

    // Counts only cells with a non-empty code, so white padding cells are not counted.
    static int CodedCells(const ZPalette& palette) {
        int count = 0;
        for (const std::string& code : palette.Codes()) count += !code.empty();
        return count;
    }
};

TEST_F(GeneratedDataFile, AllFourPalettesLoad) {
    ASSERT_TRUE(std::filesystem::exists(Path())) << Path();
    struct Case {
        int id;
        int minimumCodes;
    };
    // These are lower bounds only, so the checks hold as long as each table keeps at least that
    // many threads.
    const Case cases[] = {{kPaletteDmc, 400}, {kPaletteDelica, 1000}, {kPaletteTohoBest, 500}};
    for (const Case& c : cases) {
        ZPalette palette;
        ZLArray<ZTaggedColour> candidates;
        ASSERT_EQ(LoadPalette(c.id, Path(), &palette, &candidates), kPaletteLoadOk) << c.id;
        EXPECT_GE(CodedCells(palette), c.minimumCodes) << c.id;
        EXPECT_EQ(palette.Height(), 20) << c.id;
        ASSERT_FALSE(candidates.empty());
        // White with tag 0 must lead every palette's candidate list.
        EXPECT_EQ(candidates.front(), (ZTaggedColour{kPaletteWhite, 0})) << c.id;
        EXPECT_GE(candidates.size(), size_t(c.minimumCodes)) << c.id;
        ZPaletteMap map;
        EXPECT_TRUE(map.Load(Path(), c.id)) << c.id;
    }
    // Palette 2 has no public colour data: it loads as one cell without a code.
    ZPalette flower;
    ZLArray<ZTaggedColour> candidates;
    ASSERT_EQ(LoadPalette(kPaletteDanishFlowerThread, Path(), &flower, &candidates), kPaletteLoadOk);
    EXPECT_EQ(flower.CellCount(), 1);
    EXPECT_EQ(flower.CellCode(0, 0), "");
    // With no coded cell, white is the only candidate.
    EXPECT_EQ(candidates, (ZLArray<ZTaggedColour>{{kPaletteWhite, 0}}));
}

TEST_F(GeneratedDataFile, KnownThreadsHaveTheirColours) {
    ZPalette dmc;
    ASSERT_EQ(LoadPalette(kPaletteDmc, Path(), &dmc, nullptr), kPaletteLoadOk);
    struct Case {
        const char* code;
        int maxSum;
        int minSum;
    };
    // 310 is near black, BLANC near white (sum of the three channels).
    const Case cases[] = {{"310", 60, 0}, {"BLANC", 765, 720}};
    for (const Case& c : cases) {
        ZColour colour = 0;
        ASSERT_TRUE(dmc.FindColourByCode(c.code, colour)) << c.code;
        const int sum = int(ZRed(colour) + ZGreen(colour) + ZBlue(colour));
        EXPECT_LE(sum, c.maxSum) << c.code;
        EXPECT_GE(sum, c.minSum) << c.code;
    }
    // Catalogue order runs down the first column.
    EXPECT_EQ(dmc.CellCode(0, 0), "BLANC");
    EXPECT_EQ(dmc.CellCode(0, 1), "ECRU");
    // With 20 rows, Codes()[20] is the first code of the second column.
    EXPECT_EQ(dmc.CellCode(1, 0), dmc.Codes()[20]);

    ZPalette delica;
    ASSERT_EQ(LoadPalette(kPaletteDelica, Path(), &delica, nullptr), kPaletteLoadOk);
    ZColour black = 0;
    ASSERT_TRUE(delica.FindColourByCode("DB-0010", black));
    // Delica's DB-0010 must be near black: its channel sum is at most 90.
    EXPECT_LE(ZRed(black) + ZGreen(black) + ZBlue(black), 90u);
}

// For a human look: each palette's grid with cells enlarged to 12 x 6 pixels.
TEST_F(GeneratedDataFile, WritesPalettePicturesToLookAt) {
    for (const int id : {kPaletteDmc, kPaletteDelica, kPaletteTohoBest}) {
        ZPalette palette;
        ASSERT_EQ(LoadPalette(id, Path(), &palette, nullptr), kPaletteLoadOk);
        ZDIB look;
        // Each cell takes a 12 x 6 block, and pixels in the block's last column or row are skipped
        // so the grey fill shows as grid lines.
        ASSERT_TRUE(look.Create(palette.Width() * 12, palette.Height() * 6, 24));
        look.Fill(ZRgb(128, 128, 128));
        for (int32_t y = 0; y < look.Height(); ++y) {
            for (int32_t x = 0; x < look.Width(); ++x) {
                if (x % 12 == 11 || y % 6 == 5) continue;
                look.SetRaw(x, y, palette.CellColour(x / 12, y / 6));
            }
        }
        zcodec::Bytes png;
        ASSERT_EQ(zcodec::EncodePng(look, png), kPicOk);
        // The picture is only written to the test output folder; no pixels are checked.
        testsupport::WriteFileBytes(testsupport::OutputPath("palette-" + std::to_string(id) + ".png"), png);
    }
}

TEST_F(GeneratedDataFile, HoldsTheTexturePicture) {
    ZDIB texture;
    ASSERT_EQ(ReadPaletteDataPicture(Path(), kTextureBlockName, texture), kPaletteDataOk);
    ZDIB expected;
    ASSERT_TRUE(MakeTextureImage(expected));
    EXPECT_EQ(texture.BitsPerPixel(), 8);
    // The stored texture must equal a freshly generated one pixel for pixel.
    EXPECT_TRUE(SamePixels(texture, expected));
}

}  // namespace
