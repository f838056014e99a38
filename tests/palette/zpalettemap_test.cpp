/*
 * Tests ZPaletteMap, which holds two tables of equal size: old colours and current colours in
 * matching cells. The tables come from a data file or are set directly. MapOldColour finds the
 * first cell in row order that holds the old colour and returns the current colour of that cell.
 * NearestCurrentColour returns the closest current colour, taking the earlier one on ties. Before
 * any tables are loaded, and when a lookup fails, both return false and hand back the input
 * colour.
 */
#include "palette/zpalettemap.h"

#include <gtest/gtest.h>

#include "palette_fixture.h"

namespace {

using palettetest::MakeDataFile;
using palettetest::Png;

constexpr ZColour A = ZRgb(10, 10, 10), B = ZRgb(200, 0, 0), C = ZRgb(0, 200, 0), D = ZRgb(0, 0, 200);

// A picture given row by row.
ZDIB Rows(int32_t width, const std::vector<ZColour>& colours) {
    // Fills a picture of the given width left to right and top to bottom; the height is the colour
    // count divided by the width.
    ZDIB image;
    EXPECT_TRUE(image.Create(width, int32_t(colours.size()) / width, 24));
    for (size_t i = 0; i < colours.size(); ++i)
        image.SetRaw(int32_t(i) % width, int32_t(i) / width, colours[i]);
    return image;
}

TEST(PaletteMap, UnloadedTablesReturnTheColourUnchanged) {
    const ZPaletteMap map;
    ZColour out = 0;
    EXPECT_FALSE(map.MapOldColour(B, out));
    EXPECT_EQ(out, B);
    EXPECT_FALSE(map.NearestCurrentColour(C, out));
    EXPECT_EQ(out, C);
    EXPECT_FALSE(map.IsLoaded());
}

TEST(PaletteMap, OldColourMapsToThePartnerOfItsFirstOccurrenceInRowOrder) {
    ZPaletteMap map;
    // B occurs at (1, 0) and (0, 1): row order meets (1, 0) first.
    ASSERT_TRUE(map.SetTables(Rows(2, {A, B, B, C}), Rows(2, {D, C, A, B})));
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_EQ(map.Width(), 2);
    EXPECT_EQ(map.Height(), 2);
    struct Case {
        ZColour in;
        bool found;
        ZColour out;
    };
    // D is not in the old table, so it comes back unchanged with false.
    const Case cases[] = {{A, true, D}, {B, true, C}, {C, true, B}, {D, false, D}};
    for (const Case& c : cases) {
        ZColour out = 0;
        EXPECT_EQ(map.MapOldColour(c.in, out), c.found) << std::hex << c.in;
        EXPECT_EQ(out, c.out) << std::hex << c.in;
    }
}

TEST(PaletteMap, NearestCurrentColourTakesTheFirstOfEqualDistances) {
    ZPaletteMap map;
    const ZColour left = ZRgb(100, 0, 0), right = ZRgb(0, 100, 0), far = ZRgb(255, 255, 255);
    ASSERT_TRUE(map.SetTables(Rows(3, {A, B, C}), Rows(3, {far, right, left})));
    ZColour out = 0;
    // (50, 50, 0) is equally far from both; "right" comes first in row order.
    ASSERT_TRUE(map.NearestCurrentColour(ZRgb(50, 50, 0), out));
    EXPECT_EQ(out, right);
    // (90, 5, 0) is much nearer to left (100, 0, 0) than to right (0, 100, 0).
    ASSERT_TRUE(map.NearestCurrentColour(ZRgb(90, 5, 0), out));
    EXPECT_EQ(out, left);
    ASSERT_TRUE(map.NearestCurrentColour(ZRgb(240, 250, 255), out));
    EXPECT_EQ(out, far);
}

TEST(PaletteMap, TablesOfDifferentSizeAreRefused) {
    ZPaletteMap map;
    EXPECT_FALSE(map.SetTables(Rows(2, {A, B}), Rows(1, {A, B})));
    // Empty pictures are refused too, and the map stays unloaded.
    EXPECT_FALSE(map.SetTables(ZDIB(), ZDIB()));
    EXPECT_FALSE(map.IsLoaded());
}

TEST(PaletteMap, LoadsThePalettesTableBlocks) {
    const testsupport::ScratchDir dir;
    const std::string path = MakeDataFile(
        dir, {{"C11", Png(Rows(2, {A, B}))}, {"C11B", Png(Rows(2, {C, D}))}, {"C31", Png(Rows(1, {D}))}});
    ZPaletteMap dmc;
    ASSERT_TRUE(dmc.Load(path, 1));
    ZColour out = 0;
    EXPECT_TRUE(dmc.MapOldColour(B, out));
    EXPECT_EQ(out, D);

    // Delica's old and current tables are one block: colours map to themselves.
    ZPaletteMap delica;
    ASSERT_TRUE(delica.Load(path, 20));
    EXPECT_TRUE(delica.MapOldColour(D, out));
    EXPECT_EQ(out, D);

    ZPaletteMap toho;
    EXPECT_FALSE(toho.Load(path, 21));
    EXPECT_FALSE(toho.IsLoaded());
    EXPECT_FALSE(toho.Load(dir.file("missing.dat"), 1));
}

}  // namespace
