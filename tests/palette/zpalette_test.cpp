/*
 * Tests the palette grid. An image gives one colour per cell, and the cells are numbered down each
 * column and then across. A code text fills the cells in that order with codes and optional flags.
 * The same column order decides which cell wins when a colour or code repeats, which cells go into
 * the candidate list and which can be selected. A new image is turned into 24 bits and clears the
 * codes, flags and selection, while a refused image keeps the previous grid.
 */
#include "palette/zpalette.h"

#include <gtest/gtest.h>

namespace {

// A grid of width x height cells whose colours are given column by column (cell-number order).
ZDIB ColumnImage(int32_t width, int32_t height, const std::vector<ZColour>& colours) {
    ZDIB image;
    EXPECT_TRUE(image.Create(width, height, 24));
    for (size_t i = 0; i < colours.size(); ++i) {
        // Entry i goes to column i / height and row i % height: with height 3, entry 4 lands at
        // column 1, row 1.
        image.SetRaw(int32_t(i / size_t(height)), int32_t(i % size_t(height)), colours[i]);
    }
    return image;
}

constexpr ZColour kBlack = ZRgb(0, 0, 0);
constexpr ZColour kRed = ZRgb(199, 43, 59);
constexpr ZColour kGreen = ZRgb(5, 101, 23);
constexpr ZColour kBlue = ZRgb(43, 36, 119);

// 2 columns of 3: numbers 1..6 run down the first column, then the second.
ZPalette SmallPalette(const char* codeText) {
    ZPalette palette;
    // Cell 3 is white and red repeats at cells 2 and 5, which the later tests rely on.
    EXPECT_TRUE(palette.SetColourImage(ColumnImage(2, 3, {kBlack, kRed, kPaletteWhite, kGreen, kRed, kBlue})));
    palette.SetCodeText(codeText);
    return palette;
}

TEST(Palette, CellsAreNumberedColumnByColumn) {
    const ZPalette palette = SmallPalette("");
    // A cell's number is column * height + row + 1, so (1,2) gives 1*3+2+1 = 6. A cell outside the
    // grid gives 0, and a number outside 1..6 gives an invalid cell.
    EXPECT_EQ(palette.CellCount(), 6);
    EXPECT_EQ(palette.CellNumber(0, 0), 1);
    EXPECT_EQ(palette.CellNumber(0, 2), 3);
    EXPECT_EQ(palette.CellNumber(1, 0), 4);
    EXPECT_EQ(palette.CellNumber(1, 2), 6);
    EXPECT_EQ(palette.CellNumber(2, 0), 0);
    EXPECT_EQ(palette.CellOfNumber(5), (ZPaletteCell{1, 1}));
    EXPECT_FALSE(palette.CellOfNumber(7).IsValid());
    EXPECT_FALSE(palette.CellOfNumber(0).IsValid());
}

TEST(Palette, CodeTextFillsCellsInNumberOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> codes;
        bool present;
    };
    const Case cases[] = {
        // Shorter than the grid: the rest stay empty.
        {"310\n321\n", {"310", "321", "", "", "", ""}, true},
        // Longer: the surplus is ignored.
        {"1\n2\n3\n4\n5\n6\n7\n8\n", {"1", "2", "3", "4", "5", "6"}, true},
        // Comments take no cell, empty lines do.
        {"# DMC\n310\n\n# more\n666|!\n", {"310", "", "666", "", "", ""}, true},
        {"# nothing but a header\n", {"", "", "", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        const ZPalette palette = SmallPalette(c.text);
        EXPECT_EQ(palette.Codes(), c.codes) << c.text;
        // CodesPresent is false when no line of the text fills a cell, even though the cells
        // exist.
        EXPECT_EQ(palette.CodesPresent(), c.present) << c.text;
    }
    // Carriage returns are dropped and comment lines are left out of the raw text. A trailing "|!"
    // marks the cell excluded and is not part of its code.
    const ZPalette palette = SmallPalette("# DMC\r\n310\r\n\r\n666|!\r\n");
    EXPECT_EQ(palette.RawCodeText(), "310\n\n666|!");
    EXPECT_EQ(palette.CellCode(0, 2), "666");
    EXPECT_EQ(palette.CellFlag(0, 2), kCellFlagExcluded);
    EXPECT_EQ(palette.CellFlag(0, 0), kCellFlagNone);
}

TEST(Palette, CandidateListStartsWithWhiteAndSkipsWhiteAndExcludedCells) {
    // Cell 3 is white, cell 4 (green) excluded; the duplicate red stays.
    const ZPalette palette = SmallPalette("310\n321\nB5200\n699|!\n321b\n820|\n");
    // The list starts with a stale entry, which FillCandidateList must replace instead of
    // appending to.
    ZLArray<ZTaggedColour> list = {{kGreen, 7}};
    palette.FillCandidateList(list);
    // White comes first with tag 0, then the grid in number order without white cell 3 and
    // excluded cell 4.
    const ZLArray<ZTaggedColour> expected = {
        {kPaletteWhite, 0}, {kBlack, 0}, {kRed, 0}, {kRed, 0}, {kBlue, 0}};
    EXPECT_EQ(list, expected);

    ZPalette noWhite;
    ASSERT_TRUE(noWhite.SetColourImage(ColumnImage(1, 1, {kBlue})));
    noWhite.FillCandidateList(list);
    // A grid with no white cell still gets white at the front.
    EXPECT_EQ(list, (ZLArray<ZTaggedColour>{{kPaletteWhite, 0}, {kBlue, 0}}));
}

TEST(Palette, FindsCellsByColourAndCodeInScanOrder) {
    ZPalette palette = SmallPalette("310\n321\nB5200\n699\n321\n0\n");
    ZPaletteCell cell;
    std::string code;
    // Red lies at cells 2 and 5: the first in column order wins.
    ASSERT_TRUE(palette.FindCellByColour(kRed, &cell, &code));
    EXPECT_EQ(cell, (ZPaletteCell{0, 1}));
    EXPECT_EQ(code, "321");
    // Finding a cell does not select it; SelectCellByColour does.
    EXPECT_FALSE(palette.HasSelection());
    EXPECT_FALSE(palette.FindCellByColour(ZRgb(1, 2, 3), &cell, &code));

    ASSERT_TRUE(palette.SelectCellByColour(kBlue));
    EXPECT_EQ(palette.Selected(), (ZPaletteCell{1, 2}));
    EXPECT_EQ(palette.SelectedColour(), kBlue);
    EXPECT_EQ(palette.SelectedCode(), "0");

    ZColour colour = 0;
    ASSERT_TRUE(palette.FindColourByCode("699", colour));
    EXPECT_EQ(colour, kGreen);
    EXPECT_FALSE(palette.FindColourByCode("Blanc", colour)) << "codes compare case-sensitively";
    EXPECT_FALSE(palette.FindColourByCode("", colour)) << "no cell has an empty code";

    ASSERT_TRUE(palette.SelectByCode("321"));
    EXPECT_EQ(palette.Selected(), (ZPaletteCell{0, 1}));
    EXPECT_FALSE(palette.SelectByCode("9999"));
    EXPECT_EQ(palette.Selected(), (ZPaletteCell{0, 1})) << "a failed search keeps the selection";
}

TEST(Palette, FirstCodedCellSkipsEmptyAndZeroCodes) {
    ZPaletteCell cell;
    // Empty codes and "0" are skipped, so the first coded cell is number 4, at (1,0).
    EXPECT_TRUE(SmallPalette("\n0\n\n310\n").FindFirstCodedCell(cell));
    EXPECT_EQ(cell, (ZPaletteCell{1, 0}));
    EXPECT_FALSE(SmallPalette("0\n\n0\n").FindFirstCodedCell(cell));
}

TEST(Palette, SelectabilityFollowsFlagAndHiddenZeroCodes) {
    // Cell 2 has code 0, which is hidden by default, so it cannot be selected until hiding is
    // turned off. A cell flagged current, or one outside the grid, is not selectable.
    ZPalette palette = SmallPalette("310\n0\n666\n");
    EXPECT_TRUE(palette.IsSelectable(0, 0));
    EXPECT_FALSE(palette.IsSelectable(0, 1));
    palette.SetHideCodeZero(false);
    EXPECT_TRUE(palette.IsSelectable(0, 1));
    palette.SetCellFlag(0, 2, kCellFlagCurrent);
    EXPECT_FALSE(palette.IsSelectable(0, 2));
    EXPECT_FALSE(palette.IsSelectable(5, 5));
    EXPECT_FALSE(palette.SelectCell(5, 5));
    EXPECT_FALSE(palette.HasSelection());
    EXPECT_EQ(palette.SelectedCode(), "");
}

TEST(Palette, ColourImageOfAnyDepthBecomesTwentyFourBitsAndResetsTheGrid) {
    ZDIB indexed;
    ASSERT_TRUE(indexed.Create(2, 1, 8));
    // Pixel values 4 and 9 index the colour table, and the palette must store the colours looked
    // up from them.
    indexed.SetTableColour(4, kGreen);
    indexed.SetTableColour(9, kBlue);
    indexed.SetRaw(0, 0, 4);
    indexed.SetRaw(1, 0, 9);
    // These codes, the flag on cell 2 and the selection at (1,1) must all be cleared by the new
    // image.
    ZPalette palette = SmallPalette("310\n|!\n");
    palette.SelectCell(1, 1);
    ASSERT_TRUE(palette.SetColourImage(indexed));
    EXPECT_EQ(palette.Colors().BitsPerPixel(), 24);
    EXPECT_EQ(palette.CellColour(0, 0), kGreen);
    EXPECT_EQ(palette.CellColour(1, 0), kBlue);
    // The new grid is 2 by 1, so it has two empty codes and no flags.
    EXPECT_EQ(palette.Codes(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(palette.CellFlag(0, 0), 0);
    EXPECT_FALSE(palette.HasSelection());
}

TEST(Palette, RefusesEmptyAndHugeGridsAndKeepsThePreviousOne) {
    ZPalette palette = SmallPalette("310\n");
    EXPECT_FALSE(palette.SetColourImage(ZDIB()));
    ZDIB huge;
    // 1000 by 101 is 101000 cells. Like the empty image, it is refused, and the 2 by 3 grid and
    // its code "310" stay.
    ASSERT_TRUE(huge.Create(1000, 101, 24));  // 101000 cells
    EXPECT_FALSE(palette.SetColourImage(huge));
    EXPECT_EQ(palette.Width(), 2);
    EXPECT_EQ(palette.CellCode(0, 0), "310");
}

}  // namespace
