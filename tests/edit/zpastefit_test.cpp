// Pasted pixels from another chart become this chart's threads.
#include "edit/zpastefit.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/zdib.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"

namespace {

// Pixels of this colour are the sheet: in the fitting test they keep their colour and index 0.
constexpr ZColour kSheet = 0xD0E0F0;
// Three distinct palette colours; green gets no thread code in ThreeCellPalette, so no lookup may
// ever return it.
constexpr ZColour kRed = 0x2020C0, kBlue = 0xC02020, kGreen = 0x20A020;

// A 3-cell palette: red "321", blue "797", an empty cell of green (no thread).
ZPalette ThreeCellPalette() {
    // The palette's colours come from a 3 x 1 24-bit image, one pixel per cell, in the same order
    // as the code lines below.
    ZDIB colours;
    EXPECT_TRUE(colours.Create(3, 1, 24));
    colours.SetRaw(0, 0, kRed);
    colours.SetRaw(1, 0, kBlue);
    colours.SetRaw(2, 0, kGreen);
    ZPalette palette;
    EXPECT_TRUE(palette.SetColourImage(colours));
    // The code lines are matched to the cells in order, and the third line is empty.
    palette.SetCodeText("321\n797\n\n");
    return palette;
}

TEST(PasteFit, NearestThreadSkipsEmptyCells) {
    const ZPalette palette = ThreeCellPalette();
    ZColour nearest = 0;
    // 0x20B020 is closest to green, so any hit other than green shows that cells without a thread
    // are passed over.
    ASSERT_TRUE(NearestPaletteThread(palette, 0x20B020, nearest));  // green itself has no thread
    EXPECT_NE(nearest, kGreen);
    ASSERT_TRUE(NearestPaletteThread(palette, 0x3030B0, nearest));
    EXPECT_EQ(nearest, kRed);
    // An empty palette has no thread at all, so the lookup fails.
    EXPECT_FALSE(NearestPaletteThread(ZPalette(), kRed, nearest));
}

TEST(PasteFit, TableColoursGetIndexesOthersBecomeThreads) {
    const ZPalette palette = ThreeCellPalette();
    ZMarkTable marks;
    // A positive index is needed here because 0 is the index that pixels outside the table keep.
    const int redIndex = marks.Assign(kRed);
    ASSERT_GT(redIndex, 0);

    // Pixels: red (in the table), a near-blue (not a thread), the sheet colour, black, white.
    const std::vector<ZColour> row = {kRed, 0xB03030, kSheet, 0x000000, 0xFFFFFF, 0xB03030};
    ZDIB image, attr1;
    ASSERT_TRUE(image.Create(int32_t(row.size()), 1, 24));
    ASSERT_TRUE(attr1.Create(int32_t(row.size()), 1, 8));
    // Every index starts at 0, so any non-zero index afterwards was written by the fitting.
    attr1.Fill(0);
    for (size_t i = 0; i < row.size(); ++i) image.SetRaw(int32_t(i), 0, row[i]);

    std::vector<ZColour> added;
    // The callback is asked for a palette thread that the table lacks, and its return value
    // becomes that colour's index; here it also logs each request.
    const int replaced = FitPastedColours(image, attr1, kSheet, marks, palette, [&](ZColour colour) {
        added.push_back(colour);
        return marks.Assign(colour);
    });
    // Two pixels changed but the count is 1, so it counts colours rather than pixels. Red is
    // already in the table, and the sheet, black and white are left as they are.
    EXPECT_EQ(replaced, 1);
    ASSERT_EQ(added, std::vector<ZColour>{kBlue});  // once, although two pixels had the colour
    const int blueIndex = marks.Find(kBlue);
    ASSERT_GT(blueIndex, 0);
    // Sheet, black and white keep both their colour and index 0.
    const std::vector<ZColour> colours = {kRed, kBlue, kSheet, 0x000000, 0xFFFFFF, kBlue};
    const std::vector<uint32_t> indexes = {uint32_t(redIndex), uint32_t(blueIndex), 0, 0, 0, uint32_t(blueIndex)};
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(image.GetColour(int32_t(i), 0), colours[i]) << i;
        EXPECT_EQ(attr1.GetRaw(int32_t(i), 0), indexes[i]) << i;
    }
}

TEST(PasteFit, WithoutPaletteColoursStay) {
    ZMarkTable marks;
    ZDIB image, attr1;
    ASSERT_TRUE(image.Create(1, 1, 24));
    image.SetRaw(0, 0, kGreen);
    // With an empty palette and a null callback nothing is fitted, even though attr1 was never
    // created.
    EXPECT_EQ(FitPastedColours(image, attr1, kSheet, marks, ZPalette(), nullptr), 0);
    EXPECT_EQ(image.GetColour(0, 0), kGreen);
}

}  // namespace
