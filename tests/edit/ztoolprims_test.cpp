#include "edit/ztoolprims.h"

#include <gtest/gtest.h>

namespace {

ZDIB Plane8(int w, int h, uint8_t fill) {
    ZDIB dib;
    dib.Create(w, h, 8);
    dib.Fill(fill);
    return dib;
}

int Count(const ZDIB& dib, uint32_t value) {
    int n = 0;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) n += dib.GetRaw(x, y) == value ? 1 : 0;
    return n;
}

}  // namespace

TEST(ZToolPrims, LinePatternTexts) {
    const ZDashPattern dotted = ParseDashPattern("10101010");
    EXPECT_EQ(dotted.length, 8);
    EXPECT_EQ(dotted.bits, 0x55u);
    const ZDashPattern none = ParseDashPattern("");
    EXPECT_EQ(none.bits, 0xFFu);
    EXPECT_EQ(none.length, 8);
    EXPECT_EQ(ParseDashPattern(std::string(40, '1')).length, 32);
}

TEST(ZToolPrims, PatternLineSteepAndBackwards) {
    ZRunCollector runs;
    PatternLine(runs, 6, 8, 0, 0, 2, ZDashPattern{});  // cells (3, 4) back to (0, 0)
    ASSERT_EQ(runs.spans.size(), 10u);                 // 5 cells of 2 rows each
    EXPECT_EQ(runs.spans.front(), (ZRunCollector::Span{8, 6, 7}));
    EXPECT_EQ(runs.spans.back(), (ZRunCollector::Span{1, 0, 1}));
}

TEST(ZToolPrims, FloodFillStopsAtOtherValuesAndReportsItsBounds) {
    ZDIB dib = Plane8(10, 10, 0);
    for (int y = 0; y < 10; ++y) dib.SetRaw(5, y, 1);  // a wall
    dib.SetRaw(2, 2, 3);
    ZRect filled;
    ASSERT_TRUE(FloodFillPlane(dib, 0, 0, 7, filled));
    EXPECT_EQ(filled, (ZRect{0, 0, 4, 9}));
    EXPECT_EQ(Count(dib, 7), 49);
    EXPECT_EQ(dib.GetRaw(2, 2), 3u);
    EXPECT_FALSE(FloodFillPlane(dib, 1, 1, 7, filled));  // already that value
    EXPECT_FALSE(FloodFillPlane(dib, 10, 0, 9, filled));
}

TEST(ZToolPrims, FloodFillIsFourConnected) {
    ZDIB dib = Plane8(4, 4, 0);
    dib.SetRaw(1, 0, 1);
    dib.SetRaw(0, 1, 1);
    ZRect filled;
    ASSERT_TRUE(FloodFillPlane(dib, 0, 0, 5, filled));
    EXPECT_EQ(Count(dib, 5), 1);  // the diagonal does not connect
}

TEST(ZToolPrims, FloodFillOf24BitColours) {
    ZDIB dib;
    dib.Create(6, 3, 24);
    dib.Fill(0xFFFFFF);
    dib.SetRaw(3, 0, 0xFEFFFF);  // one unit off: not the same colour
    dib.SetRaw(3, 1, 0xFEFFFF);
    dib.SetRaw(3, 2, 0xFEFFFF);
    ZRect filled;
    ASSERT_TRUE(FloodFillPlane(dib, 0, 0, 0x00FF00, filled));
    EXPECT_EQ(Count(dib, 0x00FF00), 9);
    EXPECT_EQ(dib.GetRaw(4, 1), 0xFFFFFFu);
}

// A 500 x 500 serpentine: one corridor a pixel wide folded back and forth, 250 000 pixels deep.
// A recursive fill would run out of stack and a fill with a small table of pending seeds would
// stop early; this one fills all of it.
TEST(ZToolPrims, FloodFillOfALongSerpentineFillsItAll) {
    constexpr int kSize = 500;
    ZDIB dib = Plane8(kSize, kSize, 0);
    // Walls on every odd row, open at the right end on rows 1, 5, 9 ... and at the left end on
    // rows 3, 7, 11 ...
    for (int y = 1; y < kSize; y += 2) {
        const bool openRight = (y / 2) % 2 == 0;
        for (int x = 0; x < kSize; ++x) dib.SetRaw(x, y, 1);
        dib.SetRaw(openRight ? kSize - 1 : 0, y, 0);
    }
    const int open = Count(dib, 0);
    ZRect filled;
    ZFloodFillStats stats;
    ASSERT_TRUE(FloodFillPlane(dib, 0, 0, 9, filled, &stats));
    EXPECT_EQ(Count(dib, 9), open);
    // Linear work: every pixel filled once, and no more seeds than pixels.
    EXPECT_EQ(stats.filled, open);
    EXPECT_LE(stats.seeds, stats.filled);
    EXPECT_EQ(Count(dib, 0), 0);
    EXPECT_EQ(filled, (ZRect{0, 0, kSize - 1, kSize - 1}));
}

TEST(ZToolPrims, FloodFillOfACombNeedsThousandsOfSeeds) {
    constexpr int kSize = 500;
    ZDIB dib = Plane8(kSize, kSize, 0);
    // A comb: a free top row and 250 teeth (free columns) separated by walls; every tooth is a
    // separate seed pending at the same time.
    for (int y = 1; y < kSize; ++y)
        for (int x = 1; x < kSize; x += 2) dib.SetRaw(x, y, 1);
    const int open = Count(dib, 0);
    ZRect filled;
    ZFloodFillStats stats;
    ASSERT_TRUE(FloodFillPlane(dib, kSize / 2, 0, 4, filled, &stats));
    EXPECT_EQ(Count(dib, 4), open);
    EXPECT_EQ(stats.filled, open);
    EXPECT_LE(stats.seeds, stats.filled);
}

TEST(ZToolPrims, WriterClipsToThePlanes) {
    ZPlaneSet planes;
    ASSERT_TRUE(planes.Create(4, 4, 0xFFFFFF));
    ZPlaneRunWriter writer(planes, ZQuarter{0x0000FF, 3, 2});
    writer.Run(-1, 0, 3);
    writer.Run(1, -5, 1);
    writer.Run(2, 3, 10);
    ASSERT_TRUE(writer.Wrote());
    EXPECT_EQ(writer.Bounds(), (ZRect{0, 1, 3, 2}));
    EXPECT_EQ(planes.Image().GetRaw(0, 1), 0x0000FFu);
    EXPECT_EQ(planes.Attr1().GetRaw(1, 1), 3u);
    EXPECT_EQ(planes.Attr2().GetRaw(3, 2), 2u);
    EXPECT_EQ(planes.Image().GetRaw(2, 1), 0xFFFFFFu);
}
