/*
 * Tests three things. ReadPaletteCsv turns a thread table into ZPaletteThread records in table
 * order. ChoosePaletteLayout picks a grid for a thread count. MakePaletteColourImage and
 * MakePaletteCodeText turn threads into a palette picture and its code text. Columns are found by
 * their header names, so their order is free and extra columns are ignored. Every reading error
 * names the line it found. The image and the code text both fill cells down each column in thread
 * order.
 */
#include "palette/zpalettecsv.h"

#include <gtest/gtest.h>

#include "palette/zpalettebuild.h"
#include "palette/zpalettecodes.h"

namespace {

TEST(PaletteCsv, ReadsRowsInTableOrder) {
    std::vector<ZPaletteThread> threads;
    std::string error;
    // Three bytes ahead of the header, CRLF endings, a blank row, a quoted name that holds a comma
    // and spaces around a number are all accepted.
    ASSERT_TRUE(
        ReadPaletteCsv("\xEF\xBB\xBF"
                       "code,r,g,b,name\r\nBLANC,252,251,248,White\r\n\r\n"
                       "310,0,0,0,\"Black, deep\"\r\n699, 5 ,101,23,Green",
                       threads, error))
        << error;
    const std::vector<ZPaletteThread> expected = {
        {"BLANC", ZRgb(252, 251, 248), "White", false},
        {"310", ZRgb(0, 0, 0), "Black, deep", false},
        {"699", ZRgb(5, 101, 23), "Green", false},
    };
    EXPECT_EQ(threads, expected);
}

TEST(PaletteCsv, ColumnsMayComeInAnyOrderWithAnOptionalExcludeColumn) {
    std::vector<ZPaletteThread> threads;
    std::string error;
    ASSERT_TRUE(
        ReadPaletteCsv("b,g,r,exclude,code,extra\n3,2,1,yes,A,x\n6,5,4,,B,y\n9,8,7,0,C,z\n", threads, error))
        << error;
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads[0], (ZPaletteThread{"A", ZRgb(1, 2, 3), "", true}));
    EXPECT_FALSE(threads[1].excluded);
    EXPECT_FALSE(threads[2].excluded);
}

TEST(PaletteCsv, HeaderOnlyTableHasNoThreads) {
    // The list starts with one entry to show that reading replaces the list rather than appending
    // to it.
    std::vector<ZPaletteThread> threads = {{"x", 0, "", false}};
    std::string error;
    ASSERT_TRUE(ReadPaletteCsv("code,r,g,b,name\n", threads, error));
    EXPECT_TRUE(threads.empty());
}

TEST(PaletteCsv, RejectsDamagedTablesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "no header"},
        {"code,r,g\n1,2,3\n", "line 1"},
        {"code,r,g,b\n310,0,0\n", "line 2: too few"},
        {"code,r,g,b\n310,0,256,0\n", "line 2: r, g and b"},
        {"code,r,g,b\n310,0,-1,0\n", "line 2: r, g and b"},
        {"code,r,g,b\n310,0,1.5,0\n", "line 2: r, g and b"},
        {"code,r,g,b\n310,0,,0\n", "line 2: r, g and b"},
        {"code,r,g,b\n310,0,0,0\n\n310,1,1,1\n", "line 4: the code \"310\" appears twice"},
        {"code,r,g,b\n,0,0,0\n", "line 2: the code"},
        {"code,r,g,b\n#1,0,0,0\n", "line 2: the code"},
        {"code,r,g,b\n1|!,0,0,0\n", "line 2: the code"},
        {"code,r,g,b\n\"310,0,0,0\n", "line 2: unterminated quote"},
        {"code,r,g,b,exclude\n310,0,0,0,maybe\n", "line 2: exclude"},
    };
    for (const Case& c : cases) {
        std::vector<ZPaletteThread> threads;
        std::string error;
        EXPECT_FALSE(ReadPaletteCsv(c.text, threads, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(PaletteLayout, ColumnsOfFixedHeightInCatalogueOrder) {
    struct Case {
        size_t count;
        ZPaletteLayout layout;
    };
    // The height is 20 unless another is given, and the column count rounds up. For example, 21
    // threads need 2 columns, 489 need 25, and zero threads still get a 1 x 1 grid. With a height
    // of 2, five threads take 3 columns.
    const Case cases[] = {{0, {1, 1}},   {1, {1, 1}},     {7, {1, 7}},      {20, {1, 20}},
                          {21, {2, 20}}, {489, {25, 20}}, {1288, {65, 20}}, {824, {42, 20}}};
    for (const Case& c : cases) EXPECT_EQ(ChoosePaletteLayout(c.count), c.layout) << c.count;
    EXPECT_EQ(ChoosePaletteLayout(5, 2), (ZPaletteLayout{3, 2}));
}

TEST(PaletteLayout, ColourImageRunsDownColumnsAndPadsWithWhite) {
    const std::vector<ZPaletteThread> threads = {
        {"a", ZRgb(1, 0, 0), "", false}, {"b", ZRgb(2, 0, 0), "", false}, {"c", ZRgb(3, 0, 0), "", true}};
    ZDIB image;
    // In a 2 x 2 grid the third thread starts column 1, and the one unused cell becomes white.
    ASSERT_TRUE(MakePaletteColourImage(threads, {2, 2}, image));
    EXPECT_EQ(image.BitsPerPixel(), 24);
    EXPECT_EQ(image.GetRaw(0, 0), ZRgb(1, 0, 0));
    EXPECT_EQ(image.GetRaw(0, 1), ZRgb(2, 0, 0));
    EXPECT_EQ(image.GetRaw(1, 0), ZRgb(3, 0, 0));
    EXPECT_EQ(image.GetRaw(1, 1), 0xFFFFFFu);
    EXPECT_FALSE(MakePaletteColourImage(threads, {1, 2}, image)) << "three threads do not fit two cells";

    // Each title line is written as a '#' comment, every line ends in CRLF, and the excluded
    // thread carries "|!". Reading the text back therefore yields only the three code lines.
    const std::string text = MakePaletteCodeText(threads, {"Test palette", "second line"});
    EXPECT_EQ(text, "# Test palette\r\n# second line\r\na\r\nb\r\nc|!\r\n");
    EXPECT_EQ(ReadCodeTextLines(text), (std::vector<std::string>{"a", "b", "c|!"}));
}

}  // namespace
