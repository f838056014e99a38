/*
 * Tests LoadPalette, which reads a palette's picture block and code-text block from a data file
 * into a ZPalette and, when a list is given, fills the list with candidate colours. It also checks
 * the status messages and caption in both languages. The fixture writes data files into a scratch
 * folder, and TearDown resets the language. A failed load must leave the palette, its selection
 * and the candidate list as they were. The tests that change TMPDIR check how the temporary file
 * is used.
 */
#include "palette/zpaletteload.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/zlanguage.h"
#include "palette_fixture.h"

namespace {

using palettetest::ColumnImage;
using palettetest::MakeDataFile;
using palettetest::Png;

constexpr ZColour kBlack = ZRgb(0, 0, 0);
constexpr ZColour kRed = ZRgb(199, 43, 59);
constexpr ZColour kGreen = ZRgb(5, 101, 23);

class PaletteLoad : public ::testing::Test {
protected:
    void TearDown() override { ResetLanguageForTests(); }

    // A DMC palette of 2 x 2 cells: black, red, white, green; green is excluded.
    std::string DmcFile() {
        // Block C11B holds the DMC picture and C12 its codes. The picture fills down the columns,
        // so cell (1, 1) is green and matches the fourth code line, which is excluded.
        return MakeDataFile(dir_, {{"C11B", Png(ColumnImage(2, 2, {kBlack, kRed, 0xFFFFFF, kGreen}))},
                                   {"C12", "# DMC\r\n310\r\n321\r\nB5200\r\n699|!\r\n"}});
    }
    testsupport::ScratchDir dir_;
};

TEST_F(PaletteLoad, LoadsGridCodesFlagsGeometryAndCandidates) {
    ZPalette palette;
    // The list starts filled, to show that loading replaces it. White leads, then black and red,
    // all with tag 0. The white cell is not added a second time, and excluded green is left out.
    ZLArray<ZTaggedColour> candidates = {{kRed, 5}};
    ASSERT_EQ(LoadPalette(kPaletteDmc, DmcFile(), &palette, &candidates), kPaletteLoadOk);
    EXPECT_EQ(palette.Width(), 2);
    EXPECT_EQ(palette.Height(), 2);
    EXPECT_EQ(palette.Codes(), (std::vector<std::string>{"310", "321", "B5200", "699"}));
    EXPECT_EQ(palette.CellColour(1, 1), kGreen);
    EXPECT_EQ(palette.CellFlag(1, 1), kCellFlagExcluded);
    EXPECT_EQ(palette.Geometry(), kLoadedCellGeometry);
    EXPECT_EQ(palette.Geometry().cellWidth, 52);
    EXPECT_TRUE(palette.CodesPresent());
    EXPECT_EQ(candidates, (ZLArray<ZTaggedColour>{{0xFFFFFF, 0}, {kBlack, 0}, {kRed, 0}}));

    // Without a candidate list only the palette changes.
    ZPalette again;
    EXPECT_EQ(LoadPalette(kPaletteDmc, DmcFile(), &again, nullptr), kPaletteLoadOk);
}

TEST_F(PaletteLoad, EachPaletteReadsItsOwnBlocksAndUnknownIdentifiersReadDmc) {
    const std::string path = MakeDataFile(dir_, {{"C11B", Png(ColumnImage(1, 1, {kBlack}))},
                                                 {"C12", "310\n"},
                                                 {"C21B", Png(ColumnImage(1, 1, {0xFFFFFF}))},
                                                 {"C22", "# none\n"},
                                                 {"C31B", Png(ColumnImage(1, 2, {kRed, kGreen}))},
                                                 {"C32B", "DB-0723\nDB-0655\n"},
                                                 {"C41", Png(ColumnImage(1, 1, {kGreen}))},
                                                 {"C42", "55\n"}});
    struct Case {
        int id;
        const char* firstCode;
        int32_t height;
    };
    // Each identifier reads its own blocks: DMC reads C11B/C12, palette 2 reads C21B/C22, Delica
    // reads C31B/C32B and Toho reads C41/C42. Identifier 99 falls back to DMC. Palette 2's code
    // text holds only a comment, so its cell has no code.
    const Case cases[] = {{kPaletteDmc, "310", 1},
                          {kPaletteDanishFlowerThread, "", 1},
                          {kPaletteDelica, "DB-0723", 2},
                          {kPaletteTohoBest, "55", 1},
                          {99, "310", 1}};
    for (const Case& c : cases) {
        ZPalette palette;
        ASSERT_EQ(LoadPalette(c.id, path, &palette, nullptr), kPaletteLoadOk) << c.id;
        EXPECT_EQ(palette.CellCode(0, 0), c.firstCode) << c.id;
        EXPECT_EQ(palette.Height(), c.height) << c.id;
    }
}

TEST_F(PaletteLoad, FailuresNameTheirStateAndKeepThePreviousPalette) {
    const std::string good = DmcFile();
    const std::string noImage = MakeDataFile(dir_, {{"C12", "310\n"}}, "no-image.dat");
    const std::string notPng = MakeDataFile(dir_, {{"C11B", "not a picture"}, {"C12", "310\n"}}, "bad.dat");
    const std::string noCodes =
        MakeDataFile(dir_, {{"C11B", Png(ColumnImage(1, 1, {kGreen}))}}, "no-codes.dat");
    // 101000 cells: more than any palette may have; refused before the pixels are decoded.
    const std::string huge =
        MakeDataFile(dir_, {{"C11B", Png(ColumnImage(1000, 101, {}))}, {"C12", "310\n"}}, "huge.dat");
    struct Case {
        std::string path;
        ZPaletteLoadStatus status;
    };
    // A missing file or a missing picture block gives "not extracted". An undecodable or oversized
    // picture gives "not read". A picture without a code block gives "codes not extracted".
    const Case cases[] = {
        {dir_.file("missing.dat"), kPaletteLoadNotExtracted},
        {noImage, kPaletteLoadNotExtracted},
        {notPng, kPaletteLoadNotRead},
        {noCodes, kPaletteLoadCodesNotExtracted},
        {huge, kPaletteLoadNotRead},
    };
    for (const Case& c : cases) {
        ZPalette palette;
        ZLArray<ZTaggedColour> candidates = {{kRed, 0}};
        // A good palette is loaded and a cell selected first, so each failure can be shown to
        // change nothing.
        ASSERT_EQ(LoadPalette(kPaletteDmc, good, &palette, nullptr), kPaletteLoadOk);
        palette.SelectCell(0, 1);
        EXPECT_EQ(LoadPalette(kPaletteDmc, c.path, &palette, &candidates), c.status) << c.path;
        EXPECT_EQ(palette.Width(), 2) << c.path;
        EXPECT_EQ(palette.CellCode(0, 1), "321") << c.path;
        EXPECT_EQ(palette.Selected(), (ZPaletteCell{0, 1})) << c.path;
        EXPECT_EQ(candidates, (ZLArray<ZTaggedColour>{{kRed, 0}})) << c.path;
    }
    // A null palette is refused with its own status.
    EXPECT_EQ(LoadPalette(kPaletteDmc, good, nullptr, nullptr), kPaletteLoadNoPalette);
}

TEST_F(PaletteLoad, CodeTextFarLongerThanTheGridKeepsOnlyWhatFits) {
    std::string codes = "# long\n";
    // The 200000 "|!" lines make the 1 x 2 grid's second cell excluded and without a code. Lines
    // beyond the grid reach no cell but stay in the raw text. That text is "310" (3 bytes) plus 3
    // bytes for each "|!" with its line feed; the comment line is dropped.
    for (int i = 0; i < 200000; ++i) codes += "|!\n";
    const std::string path =
        MakeDataFile(dir_, {{"C11B", Png(ColumnImage(1, 2, {kRed, kGreen}))}, {"C12", "310\n" + codes}});
    ZPalette palette;
    ZLArray<ZTaggedColour> candidates;
    ASSERT_EQ(LoadPalette(kPaletteDmc, path, &palette, &candidates), kPaletteLoadOk);
    EXPECT_EQ(palette.Codes(), (std::vector<std::string>{"310", ""}));
    EXPECT_EQ(palette.CellFlag(0, 0), kCellFlagNone);
    EXPECT_EQ(palette.CellFlag(0, 1), kCellFlagExcluded);
    // After white, only red is a candidate, because the second cell is excluded.
    EXPECT_EQ(candidates, (ZLArray<ZTaggedColour>{{0xFFFFFF, 0}, {kRed, 0}}));
    EXPECT_EQ(palette.RawCodeText().size(), 3 + 200000 * 3u);
}

TEST_F(PaletteLoad, NoTemporaryFileIsItsOwnFailure) {
    const std::string good = DmcFile();
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    // Pointing TMPDIR at a missing folder makes the temporary file impossible to create. The old
    // value is put back before the checks, so later tests see it.
    setenv("TMPDIR", dir_.file("no/such/folder").c_str(), 1);
    ZPalette palette;
    const ZPaletteLoadStatus status = LoadPalette(kPaletteDmc, good, &palette, nullptr);
    if (saved) {
        setenv("TMPDIR", keep.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(status, kPaletteLoadNoTempFile);
    // The palette was never loaded before, so it stays empty.
    EXPECT_TRUE(palette.IsEmpty());
}

TEST_F(PaletteLoad, LeavesNoTemporaryFilesBehind) {
    const std::string good = DmcFile();
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    const testsupport::ScratchDir temp;
    // A fresh, empty TMPDIR lets the test see that both a successful load and a failed load remove
    // their temporary files.
    setenv("TMPDIR", temp.path().c_str(), 1);
    ZPalette palette;
    const ZPaletteLoadStatus ok = LoadPalette(kPaletteDmc, good, &palette, nullptr);
    const ZPaletteLoadStatus failed = LoadPalette(kPaletteDmc, dir_.file("missing.dat"), &palette, nullptr);
    if (saved) {
        setenv("TMPDIR", keep.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(ok, kPaletteLoadOk);
    EXPECT_EQ(failed, kPaletteLoadNotExtracted);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST_F(PaletteLoad, MessagesInBothLanguages) {
    struct Case {
        ZPaletteLoadStatus status;
        const char* english;
        const char* japanese;
    };
    // Statuses without a message of their own map to an empty string in both languages.
    const Case cases[] = {
        {kPaletteLoadNoTempFile, "Failed to create temporary file.",
         "一時ファイルの作成ができませんでした。"},
        {kPaletteLoadNotExtracted, "Failed to extract data file.",
         "データファイルの取り出しができませんでした。"},
        {kPaletteLoadNotRead, "Failed to read palette.", "パレットの読込ができませんでした。"},
        {kPaletteLoadCodesNotOpened, "Failed to lload palette file.",
         "パレットファイルの読み込みに失敗しました。"},
        {kPaletteLoadOk, "", ""},
        {kPaletteLoadNoPalette, "", ""},
        {kPaletteLoadCodesNotExtracted, "", ""},
    };
    SetLanguage(kLangEnglish);
    EXPECT_EQ(PaletteLoadCaption(), "Loading Palette");
    for (const Case& c : cases) EXPECT_EQ(PaletteLoadMessage(c.status), c.english) << c.status;
    ResetLanguageForTests();
    SetLanguage(kLangJapanese);
    EXPECT_EQ(PaletteLoadCaption(), "パレットの読込");
    for (const Case& c : cases) EXPECT_EQ(PaletteLoadMessage(c.status), c.japanese) << c.status;
}

}  // namespace
