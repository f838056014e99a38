// The rebuild of the colour-index plane from the image plane, and the chart loader's hook.
#include "document/zcolourtablerebuild.h"

#include <gtest/gtest.h>

#include "document/zchartfile.h"
#include "document/zchartfile_inf.h"
#include "palette/zcloth.h"
#include "palette/zpalettemap.h"
#include "view/zcolourtable_fixture.h"

namespace {

using namespace coltable;

// Builds the rebuild request from the chart's planes, mark table, colour list, palette and cloth
// colour. The conversion tables stay null and the cloth index stays 0 unless a test passes its
// own.
ZColourIndexRebuild Rebuild(ColourChart& chart, const ZPaletteMap* tables = nullptr, int clothIndex = 0) {
    return ZColourIndexRebuild{chart.view.Planes(),     chart.marks, chart.colours, &chart.palette,
                               chart.doc.ClothColour(), clothIndex,  tables};
}

// Row 0 holds one quarter for each case. Green is the only thread, so it holds index 1. Red is
// added after it, so it becomes row 1 with sequence 2 and the code "321" that the palette gives
// red.
TEST(ZColourIndexRebuild, QuartersTakeTheIndexOfTheirColourAndClothGetsZero) {
    ColourChart chart;
    chart.Thread(kGreen, "700");
    chart.Quarter(0, 0, kGreen, 0);     // index lost: gets it back
    chart.Quarter(1, 0, kGreen, 9);     // wrong index: corrected
    chart.Quarter(2, 0, kCloth, 4, 0);  // cloth with an index: 0
    chart.Quarter(3, 0, kRed, 0);       // a palette colour the table lacks: added
    chart.Quarter(4, 0, kStray, 7);     // no thread and no palette cell: left alone
    RebuildColourIndexPlane(Rebuild(chart));
    // Quarters 0 and 1 both end on 1, the green thread's index, whether they held 0 or 9 before.
    EXPECT_EQ(chart.Attr1(0, 0), 1u);
    EXPECT_EQ(chart.Attr1(1, 0), 1u);
    EXPECT_EQ(chart.Attr1(2, 0), 0u);
    EXPECT_EQ(chart.Attr1(3, 0), 2u);
    // The stray colour matches neither a thread nor a palette cell, so it keeps both its index 7
    // and its colour.
    EXPECT_EQ(chart.Attr1(4, 0), 7u);
    EXPECT_EQ(chart.Colour(4, 0), kStray);
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(1).colour, kRed);
    EXPECT_EQ(chart.colours.Row(1).threadCode, "321");
    EXPECT_EQ(chart.colours.Row(1).sequence, 2);
}

// The bare cloth and the yellow thread share one colour. Only the cloth index decides whether a
// yellow quarter that holds an index keeps it.
TEST(ZColourIndexRebuild, ACustomClothColourKeepsTheIndexesOfItsThread) {
    // The cloth is a palette colour (index 255) that a thread shares.
    ColourChart chart;
    chart.doc.SetClothColour(kYellow, "307 (DMC)");
    chart.view.Planes().Image().Fill(kYellow);
    chart.Thread(kYellow, "307");
    chart.Quarter(0, 0, kYellow, 1);
    chart.Quarter(1, 0, kYellow, 0);
    struct Case {
        int clothIndex;
        uint32_t stitched, bare;
    };
    // With kClothFromDmc the stitched quarter keeps index 1 and the bare one stays 0. With cloth
    // index 3, both quarters read 0.
    const Case cases[] = {{kClothFromDmc, 1, 0}, {3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clothIndex);
        // The rebuild in one pass can clear this quarter to 0, so each case first puts index 1
        // back and starts from the same plane.
        chart.Quarter(0, 0, kYellow, 1);
        RebuildColourIndexPlane(Rebuild(chart, nullptr, c.clothIndex));
        EXPECT_EQ(chart.Attr1(0, 0), c.stitched);
        EXPECT_EQ(chart.Attr1(1, 0), c.bare);
        // Quarter (5, 5) comes from the cloth fill and never held an index, so it must read 0 in
        // every case.
        EXPECT_EQ(chart.Attr1(5, 5), 0u);
    }
}

// Blue sits at column 0, row 5, and red at column 1, row 0. The list starts with blue, so the scan
// goes down each column before moving right.
TEST(ZColourIndexRebuild, ThreadsAreAddedInColumnOrder) {
    ColourChart chart;
    chart.Quarter(0, 5, kBlue, 0);
    chart.Quarter(1, 0, kRed, 0);
    RebuildColourIndexPlane(Rebuild(chart));
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(0).colour, kBlue);
    EXPECT_EQ(chart.colours.Row(1).colour, kRed);
}

// Cell i of the old table pairs with cell i of the current one. 0x1010E0 lies near the old
// 0x0000F0 and becomes kRed. 0xE01010 lies near 0xF00000 and becomes kBlue. They take indexes 1
// and 2 in the order the scan meets them.
TEST(ZColourIndexRebuild, ConversionTablesMoveUnknownColoursToTheNearestThread) {
    ColourChart chart;
    ZDIB oldTable, currentTable;
    oldTable.Create(2, 1, 24);
    currentTable.Create(2, 1, 24);
    oldTable.SetRaw(0, 0, 0x0000F0);
    oldTable.SetRaw(1, 0, 0xF00000);
    currentTable.SetRaw(0, 0, kRed);
    currentTable.SetRaw(1, 0, kBlue);
    ZPaletteMap tables;
    ASSERT_TRUE(tables.SetTables(oldTable, currentTable));
    chart.Quarter(0, 0, 0x1010E0, 3);  // nearest to red
    chart.Quarter(0, 1, 0xE01010, 0);  // nearest to blue
    RebuildColourIndexPlane(Rebuild(chart, &tables));
    EXPECT_EQ(chart.Colour(0, 0), kRed);
    EXPECT_EQ(chart.Attr1(0, 0), 1u);
    EXPECT_EQ(chart.Colour(0, 1), kBlue);
    EXPECT_EQ(chart.Attr1(0, 1), 2u);
    EXPECT_EQ(chart.colours.Count(), 2);
}

// There are more colours than the mark table can hold. Every colour still gets a colour-list row,
// but only the colours that found a slot get a non-zero index.
TEST(ZColourIndexRebuild, AFullMarkTableLeavesTheRemainingColoursUnindexed) {
    ColourChart chart;
    // A palette of 240 colours, every one of them in the picture.
    constexpr int kColours = 240;
    ZDIB image;
    image.Create(20, 12, 24);
    std::string codes;
    for (int i = 0; i < kColours; ++i) {
        // Colour i sits at column i / 12, row i % 12. Its red part 10 + i keeps all 240 colours
        // distinct; for example, i = 239 gives red 249 at column 19, row 11.
        image.SetRaw(i / 12, i % 12, ZRgb(10 + i, 3 * (i % 7), 200));
        codes += std::to_string(1000 + i) + "\n";
    }
    chart.palette.SetColourImage(image);
    chart.palette.SetCodeText(codes);
    chart.view.CreatePlanes(40, 12, kCloth);
    for (int i = 0; i < kColours; ++i) chart.Quarter(i / 12, i % 12, ZRgb(10 + i, 3 * (i % 7), 200), 0);

    RebuildColourIndexPlane(Rebuild(chart));
    EXPECT_EQ(chart.colours.Count(), kColours);
    const int inTable = chart.marks.CountInUse();
    EXPECT_GE(inTable, 200);
    EXPECT_LE(inTable, ZMarkTable::kSize);
    // Each quarter must hold exactly what Find reports for its colour. Only the positive indexes
    // are counted, and that count must match the slots in use.
    int indexed = 0;
    for (int i = 0; i < kColours; ++i) {
        const int index = chart.marks.Find(ZRgb(10 + i, 3 * (i % 7), 200));
        EXPECT_EQ(chart.Attr1(i / 12, i % 12), uint32_t(index));
        if (index > 0) ++indexed;
    }
    EXPECT_EQ(indexed, inTable);
}

// With attribute plane 1 released, the rebuild does nothing at all: even the red quarter, a
// palette colour, adds no thread.
TEST(ZColourIndexRebuild, NothingHappensWithoutAttributePlaneOne) {
    ColourChart chart;
    chart.view.Planes().Attr1().Release();
    chart.Quarter(0, 0, kRed, 0);
    RebuildColourIndexPlane(Rebuild(chart));
    EXPECT_EQ(chart.colours.Count(), 0);
}

// Run through chart.ops, the rebuild leaves no history step and turns recording back on
// afterwards. The view stays unmodified, yet the red cell is still indexed and the count column
// shows 1.
TEST(ZColourIndexRebuild, TheOperationRunsWithRecordingOffAndRestoresIt) {
    ColourChart chart;
    chart.Cell(0, 0, kRed);
    chart.StartHistory();
    chart.ops.RebuildColourIndexPlane();
    EXPECT_EQ(chart.doc.History().Count(), 0);
    EXPECT_TRUE(chart.ops.Recording());
    EXPECT_EQ(chart.Attr1(1, 1), 1u);
    EXPECT_EQ(chart.Column(0, kColumnCount), "1");
    EXPECT_FALSE(chart.view.Modified());
}

// The lookup must receive the chart's paletteId of 20. With the cloth taken from the palette, the
// grey quarter that held index 5 becomes the "414" thread. Dark red becomes "815".
TEST(ZColourIndexRebuild, LoaderHookUsesTheChartsPaletteAndCloth) {
    ColourChart chart;
    ZChart& doc = chart.doc;
    doc.NewEmptyChart(4, 4);
    doc.SetClothColour(kGrey, "414 (DMC)");
    doc.Info().settings.clothColourIndex = kClothFromDmc;
    doc.Info().settings.paletteId = 20;
    doc.Planes().Image().Fill(kGrey);
    doc.Planes().Image().SetRaw(0, 0, kDarkRed);
    doc.Planes().Attr1().SetRaw(1, 1, 5);
    int askedFor = 0;
    const auto hook = MakeColourIndexRebuildHook("", [&](int id) -> const ZPalette* {
        askedFor = id;
        return &chart.palette;
    });
    hook(doc);
    EXPECT_EQ(askedFor, 20);
    // The stitched quarter of the cloth's colour is a thread of that colour (cloth taken from the
    // palette); the bare ones stay bare.
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(0).threadCode, "815");
    EXPECT_EQ(chart.colours.Row(1).threadCode, "414");
    EXPECT_EQ(doc.Planes().Attr1().GetRaw(0, 0), 1u);
    EXPECT_EQ(doc.Planes().Attr1().GetRaw(1, 1), 2u);
    EXPECT_EQ(doc.Planes().Attr1().GetRaw(1, 0), 0u);
}

// With no palette lookup, only red, already a thread, gets index 1. Blue stays 0 and adds no row.
TEST(ZColourIndexRebuild, LoaderHookWithoutAPaletteOnlyIndexesKnownColours) {
    ColourChart chart;
    chart.Thread(kRed, "321");
    ZChart& doc = chart.doc;
    doc.NewEmptyChart(4, 4);
    doc.Planes().Image().SetRaw(0, 0, kRed);
    doc.Planes().Image().SetRaw(1, 0, kBlue);
    MakeColourIndexRebuildHook("")(doc);
    EXPECT_EQ(doc.Planes().Attr1().GetRaw(0, 0), 1u);
    EXPECT_EQ(doc.Planes().Attr1().GetRaw(1, 0), 0u);
    EXPECT_EQ(chart.colours.Count(), 1);
}

}  // namespace
