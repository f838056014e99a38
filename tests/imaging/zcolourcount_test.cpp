// The classic conversion gives the thread count asked for: the colour division's list is trimmed
// (cheapest loss first) or topped up (farthest colour first) where the picture allows it.
#include "imaging/zcolourcount.h"

#include <gtest/gtest.h>

#include <set>

#include "filter_test_support.h"
#include "import/zimportpipeline.h"
#include "palette_csv_support.h"

namespace {

std::set<ZColour> ColoursOf(const ZDIB& dib) {
    std::set<ZColour> colours;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) colours.insert(dib.GetColour(x, y));
    return colours;
}

TEST(ClassicColourCount, APhotoGetsExactlyTheThreadsAskedFor) {
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    for (const int asked : {2, 3, 5, 12, 15, 16, 17, 20, 24, 31, 32, 33, 48, 64, 100}) {
        for (const bool dithering : {false, true}) {
            ZDIB work = filtertest::MakePhoto(80, 60, 7);
            ZColourReduction reduction;
            reduction.colours = asked;
            reduction.dithering = dithering;
            reduction.candidates = &dmc;
            ZColourItems list;
            ASSERT_TRUE(ReduceColours(work, reduction, list));
            EXPECT_EQ(int(list.size()), asked) << "dithering " << dithering;
            EXPECT_EQ(std::set<ZColour>(ColoursOf(work)).size() <= list.size(), true);
            // No duplicates, every colour a thread.
            std::set<ZColour> listed;
            for (const ZTaggedColour& item : list) listed.insert(item.col);
            EXPECT_EQ(listed.size(), list.size());
            for (const ZColour c : listed)
                EXPECT_TRUE(std::any_of(dmc.begin(), dmc.end(), [c](const ZTaggedColour& p) { return p.col == c; }));
        }
    }
}

// A small far outlier costs more to lose than one of two near greys: the greys merge.
TEST(ClassicColourCount, TrimmingMergesNearColoursBeforeAFarOne) {
    const ZColour red = ZRgb(255, 0, 0), grey120 = ZRgb(120, 120, 120), grey140 = ZRgb(140, 140, 140);
    std::vector<ZColour> pixels(64, grey120);
    for (size_t i = 0; i < 32; ++i) pixels[i] = grey140;
    pixels[63] = red;
    const ZDIB work = filtertest::MakePicture(8, 8, pixels);
    ZColourItems list{{grey120, 0}, {grey140, 0}, {red, 0}};
    FitColourCount(work, nullptr, 2, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].col, red);
}

TEST(ClassicColourCount, ToppingUpStopsAtTheColoursThePictureHas) {
    const ZColour a = ZRgb(10, 200, 30), b = ZRgb(240, 240, 10);
    std::vector<ZColour> pixels(16, a);
    for (size_t i = 0; i < 8; ++i) pixels[i] = b;
    const ZDIB work = filtertest::MakePicture(4, 4, pixels);
    ZColourItems list{{a, 0}};
    FitColourCount(work, nullptr, 5, list);
    EXPECT_EQ(list.size(), 2u);
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    ZColourItems mapped{{dmc[0].col, 0}};
    FitColourCount(work, &dmc, 5, mapped);
    // The first thread, and the nearest threads of the two colours.
    EXPECT_LE(mapped.size(), 3u);
    EXPECT_GE(mapped.size(), 2u);
}

// Small pictures sort their pixels' colours, big ones mark them in a bit per colour: both give
// every colour once, in ascending order.
TEST(DistinctColours, AscendingAndEachOnceAtEverySize) {
    for (const auto& [width, height] :
         {std::pair{1, 1}, {30, 20}, {127, 129}, {128, 128}, {300, 225}, {512, 511}, {512, 512}, {800, 700}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        ZDIB picture;
        ASSERT_TRUE(picture.Create(width, height, 24));
        uint32_t state = 99u;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                state = state * 1664525u + 1013904223u;
                // Repeats and the extremes of the colour range as well as random colours.
                const ZColour c = (x + y) % 5 == 0 ? ZColour(0xFFFFFF) : (x % 7 == 0 ? ZColour(0) : ZColour(state >> 8));
                picture.SetRaw(x, y, c);
            }
        }
        const std::set<ZColour> expected = ColoursOf(picture);
        EXPECT_EQ(DistinctColours(picture), std::vector<ZColour>(expected.begin(), expected.end()));
    }
}

}  // namespace

