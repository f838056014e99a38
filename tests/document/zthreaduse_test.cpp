/*
 * Checks how thread use is worked out from a chart: the cloth cell size from count, cloth kind and
 * unit, the thread path each stitch kind costs, the factors that turn path into metres and skeins,
 * and the texts shown for them. Aida builds the chart info that ClothCellOf reads.
 * ComputeThreadUse turns one tally and a cell size into path, metres and skeins under a strands
 * and allowance setting. TallyThreads gathers one tally per thread from planes and shapes, and
 * ChartThreadUse sums a whole document, switching to bead counts for a bead palette.
 */
#include "document/zthreaduse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/zcell.h"
#include "document/zchartinfo.h"
#include "lib/zlanguage.h"
#include "oxs_fixture.h"
#include "document/zthreadtally.h"

namespace {

using namespace oxstest;

// countUnit 1 reads the count per inch, as the 14-count cell of 2.54 / 14 cm below shows.
ZChartInfo Aida(float count, int16_t strands) {
    ZChartInfo info;
    info.settings.clothKind = kClothAida;
    info.settings.horizontalCount = count;
    info.countUnit = 1;
    info.threadsPerStitch = strands;
    return info;
}

TEST(ThreadUse, ClothCellFollowsCountKindAndUnit) {
    const ZClothCell aida14 = ClothCellOf(Aida(14, 2));
    EXPECT_NEAR(aida14.widthCm, 2.54 / 14, 1e-9);
    EXPECT_NEAR(aida14.heightCm, 2.54 / 14, 1e-9);
    ZChartInfo linen = Aida(28, 2);
    linen.settings.clothKind = kClothLinen;  // 28 threads an inch over two: 14 stitches
    EXPECT_NEAR(ClothCellOf(linen).widthCm, 2.54 / 14, 1e-9);
    ZChartInfo metric = Aida(5.5, 2);
    metric.countUnit = 0;  // 5.5 stitches a centimetre
    EXPECT_NEAR(ClothCellOf(metric).widthCm, 1 / 5.5, 1e-9);
    ZChartInfo tall = Aida(14, 2);
    // A vertical count sets the height alone, here 2.54 / 7 ≈ 0.363 cm.
    tall.settings.verticalCount = 7;
    EXPECT_NEAR(ClothCellOf(tall).heightCm, 2.54 / 7, 1e-9);
}

// 100 x 100 full crosses on 14-count Aida with two strands: 87.6 m of path, 118.3 m with the
// tails and the 20 % allowance, 4.93 skeins: 5 to buy.
TEST(ThreadUse, HundredByHundredBlockOnFourteenCountAida) {
    ZThreadTally tally;
    tally.fullCrosses = 10000;
    const ZThreadUse use = ComputeThreadUse(tally, ClothCellOf(Aida(14, 2)), ZThreadUseSettings{2, 20});
    const double cell = 2.54 / 14;
    // One cross costs two diagonals of √2 cells plus two cell widths: 0.5132 + 0.3629 = 0.8761 cm,
    // times 10000 = 8761 cm.
    const double path = 10000 * (2 * std::sqrt(2.0) * cell + 2 * cell);
    EXPECT_NEAR(use.pathCm, path, 1e-6);
    // 87.61 m × 45 / 40 = 98.56 m, then × 1.2 for the 20 % setting gives 118.27 m.
    EXPECT_NEAR(use.metres, path / 100 * 45 / 40 * 1.2, 1e-6);
    EXPECT_NEAR(use.metres, 118.3, 0.1);
    EXPECT_NEAR(use.skeins, 4.93, 0.01);
    EXPECT_EQ(use.skeinsToBuy, 5);
    EXPECT_EQ(SkeinText(use, kLangEnglish), "5");
    // The combined text gives metres to one decimal and the whole skeins to buy.
    EXPECT_EQ(ThreadUseText(use, kLangEnglish), "118.3 m, 5 skeins");
}

TEST(ThreadUse, KindsAndSettings) {
    const ZClothCell cell = ClothCellOf(Aida(14, 2));
    const double w = cell.widthCm;
    const double cross = 2 * std::sqrt(2.0) * w + 2 * w, half = std::sqrt(2.0) * w + w;
    // Paths in cell widths w: a petite is half a cross, a quarter half of the √2 + 1 half path,
    // two half legs one half path, a three-quarter 1.5 of it; back stitch costs 3w a cell, long
    // and specialty stitches 2w a cell, and knots kKnotCm each.
    const struct {
        ZThreadTally tally;
        double path;
    } cases[] = {
        {{.fullCrosses = 1}, cross},
        {{.petites = 1}, cross / 2},
        {{.quarters = 1}, half / 2},
        {{.halfLegs = 2}, half},
        {{.threeQuarters = 1}, half * 1.5},
        {{.backStitchCells = 2}, 6 * w},
        {{.longStitchCells = 5}, 10 * w},
        {{.knots = 3}, 3 * kKnotCm},
        {{.specialtyCells = 4}, 8 * w},
    };
    for (const auto& c : cases) EXPECT_NEAR(ComputeThreadUse(c.tally, cell, {2, 0}).pathCm, c.path, 1e-9);
    ZThreadTally one;
    one.fullCrosses = 100;
    const double twoStrands = ComputeThreadUse(one, cell, {2, 0}).skeins;
    // Three strands need 1.5 times the skeins of two, and a 50 % allowance scales metres by 1.5.
    EXPECT_NEAR(ComputeThreadUse(one, cell, {3, 0}).skeins, twoStrands * 1.5, 1e-12);
    EXPECT_NEAR(ComputeThreadUse(one, cell, {2, 50}).metres, ComputeThreadUse(one, cell, {2, 0}).metres * 1.5, 1e-9);
    // Even 100 crosses buy a whole skein; an empty tally buys none and its skein text is empty.
    EXPECT_EQ(ComputeThreadUse(one, cell, {2, 0}).skeinsToBuy, 1);
    EXPECT_EQ(ComputeThreadUse(ZThreadTally{}, cell, {2, 20}).skeinsToBuy, 0);
    EXPECT_EQ(SkeinText(ComputeThreadUse(ZThreadTally{}, cell, {2, 20}), kLangEnglish), "");
    EXPECT_EQ(SkeinText(BeadUse(120), kLangEnglish), "120 beads");
    // Bead use is counted in beads, and one bead still reads "1 beads".
    EXPECT_EQ(ThreadUseText(BeadUse(1), kLangEnglish), "1 beads");
}

TEST(ThreadUse, TallyOfAChart) {
    Chart c;
    c.doc.NewChartInfo(2, 4, 2);
    ASSERT_TRUE(c.doc.NewEmptyChart(8, 4));
    const int black = AddThread(c.marks, c.colours, kBlack, "310", false);
    const int red = AddThread(c.marks, c.colours, kRed, "321", false);
    ZPlaneSet& p = c.doc.Planes();
    WriteCell(p, 0, 0, ZQuarter{kBlack, uint8_t(black), 0});
    WriteCell(p, 1, 0, ZQuarter{kBlack, uint8_t(black), 0});
    WriteQuarter(p, 2, 0, 1, 0, ZQuarter{kRed, uint8_t(red), kPartialHalf});
    WriteQuarter(p, 2, 0, 0, 1, ZQuarter{kRed, uint8_t(red), kPartialHalf});
    WriteQuarter(p, 3, 0, 0, 0, ZQuarter{kRed, uint8_t(red), kPartialThreeQuarter});
    WriteQuarter(p, 0, 1, 1, 1, ZQuarter{kRed, uint8_t(red), kPartialPetite});
    // A cell of four quarter colours counts a quarter of a cross for each.
    WriteCell(p, 1, 1, ZQuarter{kBlack, uint8_t(black), 0});
    // Red then takes the bottom-right quarter, leaving black 3 − 0.25 = 2.75 crosses and red 0.25.
    WriteQuarter(p, 1, 1, 1, 1, ZQuarter{kRed, uint8_t(red), 0});
    ZShape back = ZShape::MakeLine(ZPointF{0, 0}, ZPointF{200, 200});
    back.penColour = kRed;
    c.shapes->Append(back);
    ZShape longLine = ZShape::MakeLine(ZPointF{0, 0}, ZPointF{600, 0});
    longLine.penColour = kRed;
    c.shapes->Append(longLine);
    ZShape cut = ZShape::MakeLine(ZPointF{0, 0}, ZPointF{600, 0});
    cut.category = kCategoryCutLine;
    cut.penColour = kRed;
    c.shapes->Append(cut);
    const auto tallies = TallyThreads(p, 2, *c.shapes, c.colours);
    ASSERT_EQ(tallies.size(), 2u);
    EXPECT_DOUBLE_EQ(tallies[0].fullCrosses, 2.75);
    EXPECT_DOUBLE_EQ(tallies[1].fullCrosses, 0.25);
    EXPECT_EQ(tallies[1].halfLegs, 2);
    EXPECT_EQ(tallies[1].threeQuarters, 1);
    EXPECT_EQ(tallies[1].petites, 1);
    EXPECT_NEAR(tallies[1].backStitchCells, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(tallies[1].longStitchCells, 3, 1e-9);
    const ZChartThreadUse use = ChartThreadUse(c.doc, 20);
    ASSERT_EQ(use.rows.size(), 2u);
    EXPECT_GT(use.rows[0].metres, 0);
    EXPECT_NEAR(use.metres, use.rows[0].metres + use.rows[1].metres, 1e-9);
    EXPECT_EQ(use.skeinsToBuy, 2);
    // A bead chart counts beads.
    c.doc.Info().settings.paletteId = 20;
    const ZChartThreadUse beads = ChartThreadUse(c.doc, 20);
    EXPECT_TRUE(beads.beadChart);
    // Cells count by their top-left quarter, as the stitch count does.
    EXPECT_EQ(beads.rows[0].beadCount, 3);
    EXPECT_EQ(beads.rows[1].beadCount, 1);
    EXPECT_EQ(beads.beads, 4);
}

}  // namespace
