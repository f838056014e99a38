// Thread names in the palette data file: the block's text, and names written by the generator
// and read back by palette.
#include "palette/zthreadnames.h"

#include <gtest/gtest.h>

#include "palette/zpalettedatawriter.h"
#include "palette/zpaletteinfo.h"
#include "palette/ztexturegen.h"
#include "test_paths.h"

TEST(ThreadNames, TextHoldsNamedThreadsOnly) {
    const std::vector<ZPaletteThread> threads = {
        {"BLANC", 0xF8FBFC, "White", false},
        {"310", 0, "Black", false},
        {"3865", 0xF9FAFA, "", false},                    // no name, no line
        {"151", 0xD7C9F0, "Very\tLight\r\nPink", false},  // blanks for tabs and line ends
        {"3823", 0, "Ultra Pale Yellow \xE2\x80\x94 pale", false},
    };
    // The expected text is one "code, tab, name, newline" line per named thread, in input order.
    // The tab in "Very\tLight" becomes one blank and the CR LF becomes two, so "Very Light  Pink"
    // cannot split its line or its code and name. Bytes above 0x7F pass through unchanged.
    const std::string text = MakeThreadNamesText(threads);
    EXPECT_EQ(text,
              "BLANC\tWhite\n310\tBlack\n151\tVery Light  Pink\n3823\tUltra Pale Yellow \xE2\x80\x94 pale\n");
    // Reading the made text back gives four entries, because the unnamed 3865 never got a line to
    // read.
    const ZThreadNames names = ParseThreadNamesText(text);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names.at("BLANC"), "White");
    EXPECT_EQ(names.at("3823"), "Ultra Pale Yellow \xE2\x80\x94 pale");
    EXPECT_EQ(names.count("3865"), 0u);
}

TEST(ThreadNames, ParsingSkipsLinesWithoutCodeOrTab) {
    // Only two of the five lines survive. "no tab" has no separator, "\tnameless" has an empty
    // code and the blank line has neither. The CR before the first LF does not end up in "Red",
    // and the last line is read without a closing LF.
    const ZThreadNames names = ParseThreadNamesText("321\tRed\r\nno tab\n\tnameless\n\n797\tRoyal Blue");
    EXPECT_EQ(names, (ZThreadNames{{"321", "Red"}, {"797", "Royal Blue"}}));
}

TEST(ThreadNames, DataFileCarriesTheNamesOfEachPalette) {
    const testsupport::ScratchDir dir;
    std::vector<ZPaletteSource> palettes(2);
    palettes[0].paletteId = kPaletteDmc;
    palettes[0].sourceName = "dmc.csv";
    palettes[0].threads = {{"321", 0x2020C0, "Red", false}, {"797", 0xA04010, "Royal Blue", false}};
    palettes[1].paletteId = kPaletteDelica;
    palettes[1].sourceName = "delica.csv";
    // ReadThreadNames gives an empty map for a palette without a block, for the unknown id 99 and
    // for a missing file alike, rather than failing.
    palettes[1].threads = {{"DB-1", 0x202020, "", false}};  // no names: no block
    ZDIB texture;
    ASSERT_TRUE(MakeTextureImage(texture));
    const std::string path = dir.file("ZTK7301.DAT");
    std::string error;
    ASSERT_TRUE(WritePaletteDataFile(path, palettes, texture, error)) << error;
    EXPECT_EQ(ReadThreadNames(path, kPaletteDmc), (ZThreadNames{{"321", "Red"}, {"797", "Royal Blue"}}));
    EXPECT_TRUE(ReadThreadNames(path, kPaletteDelica).empty());
    EXPECT_TRUE(ReadThreadNames(path, 99).empty());
    EXPECT_TRUE(ReadThreadNames(dir.file("missing.DAT"), kPaletteDmc).empty());
}

TEST(ThreadNames, GeneratedDataFileNamesTheDmcThreads) {
    // Reads the data file that the build generates, so the generator's real output is checked, not
    // a scratch file.
    const ZThreadNames names =
        ReadThreadNames(std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT", kPaletteDmc);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.at("BLANC"), "White");
}
