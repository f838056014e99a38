/*
 * Tests the colour filters of the picture import. ZReplaceColourFilter maps each pixel to its
 * nearest list colour, and ZPickColourFilter grows a list with pixels lying far from every list
 * colour. ZErrorDiffusionFilter also maps to list colours, but passes a share of each pixel's
 * error, scaled by a strength, to neighbours not yet visited. Bitmaps come from the shared support
 * helpers, and results are compared as colour vectors in row order.
 */
#include "imaging/zimagefilter_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "filter_test_support.h"

namespace {

using filtertest::Grey;
using filtertest::MakePhoto;
using filtertest::MakePicture;
using filtertest::NotifyRecorder;
using filtertest::Pixels;

// Tags are all zero here, because these tests compare colours only.
ZColourItems List(std::initializer_list<ZColour> colours) {
    ZColourItems list;
    for (ZColour c : colours) list.push_back({c, 0});
    return list;
}

std::vector<ZColour> Colours(const ZColourItems& list) {
    std::vector<ZColour> out;
    for (const ZTaggedColour& item : list) out.push_back(item.col);
    return out;
}

const ZColour kBlack = ZRgb(0, 0, 0), kWhite = ZRgb(255, 255, 255);

TEST(ZImageFilterReplaceC, EveryPixelTakesItsNearestListColour) {
    const ZDIB source = MakePicture(
        3, 2, {ZRgb(10, 0, 0), ZRgb(250, 5, 5), Grey(130), Grey(120), ZRgb(0, 0, 240), Grey(127)});
    const ZColourItems list = List({kBlack, kWhite, ZRgb(255, 0, 0), ZRgb(0, 0, 255)});
    ZDIB target;
    ASSERT_TRUE(target.Create(3, 2, 24));
    ASSERT_TRUE(ZReplaceColourFilter().ReplaceColours(target, source, list));
    // Grey 127 is 3 * 127^2 = 48387 from black and 3 * 128^2 = 49152 from white, so it turns
    // black, while grey 130 turns white.
    EXPECT_EQ(Pixels(target),
              (std::vector<ZColour>{kBlack, ZRgb(255, 0, 0), kWhite, kBlack, ZRgb(0, 0, 255), kBlack}));

    ZDIB inPlace = MakePicture(3, 2, Pixels(source));  // the import maps the work bitmap onto itself
    // Passing one bitmap as both source and target must give the same pixels as the separate
    // target above.
    ASSERT_TRUE(ZReplaceColourFilter().ReplaceColours(inPlace, inPlace, list));
    EXPECT_EQ(Pixels(inPlace), Pixels(target));
}

TEST(ZImageFilterReplaceC, RefusesMismatchedSizesIndexedTargetsAndEmptyLists) {
    const ZDIB source = MakePhoto(4, 3);
    ZDIB otherSize, indexed, good;
    otherSize.Create(3, 3, 24);
    indexed.Create(4, 3, 8);
    good.Create(4, 3, 24);
    good.Fill(Grey(7));
    struct Case {
        ZDIB* target;
        ZColourItems list;
    };
    // Each case breaks one precondition: a target of another size, an 8-bit indexed target, or an
    // empty list.
    const Case cases[] = {{&otherSize, List({kBlack})}, {&indexed, List({kBlack})}, {&good, {}}};
    for (const Case& c : cases) {
        ZReplaceColourFilter filter;
        EXPECT_FALSE(filter.ReplaceColours(*c.target, source, c.list));
        EXPECT_EQ(filter.ErrorCode(), ZImageFilter::kErrorBadArgument);
    }
    // The refused call with an empty list left the good target's fill in place, so nothing was
    // written before the refusal.
    EXPECT_EQ(Pixels(good), std::vector<ZColour>(12, Grey(7)));
}

TEST(ZImageFilterPickCol, AddsColoursFartherThanTheThresholdFromEveryListColour) {
    // Distances to black: 80 stays (not larger), 81 is added; later pixels see it too.
    const ZDIB dib =
        MakePicture(5, 1, {ZRgb(80, 0, 0), ZRgb(81, 0, 0), ZRgb(100, 0, 0), ZRgb(0, 0, 81), ZRgb(0, 0, 81)});
    ZColourItems list = List({kBlack});
    // The comparison is strictly greater-than. (100, 0, 0) lies only 19 from the just-added (81,
    // 0, 0), and the first (0, 0, 81) is about 114.6 from it, so it is added. The second (0, 0,
    // 81) is then at distance 0.
    ASSERT_TRUE(ZPickColourFilter().Pick(dib, list, 80.0));
    EXPECT_EQ(Colours(list), (std::vector<ZColour>{kBlack, ZRgb(81, 0, 0), ZRgb(0, 0, 81)}));

    // Threshold between integers: sqrt(2) = 1.414 > 1.4 is far, sqrt(1) is near.
    const ZDIB close = MakePicture(2, 1, {ZRgb(1, 0, 0), ZRgb(1, 1, 0)});
    ZColourItems single = List({kBlack});
    ASSERT_TRUE(ZPickColourFilter().Pick(close, single, 1.4));
    EXPECT_EQ(Colours(single), (std::vector<ZColour>{kBlack, ZRgb(1, 1, 0)}));

    // An empty list takes the first pixel, then compares against it.
    ZColourItems empty;
    // (81, 0, 0) is 1 from the first pixel and (100, 0, 0) is 20, so both stay out. (0, 0, 81) is
    // sqrt(6400 + 6561) ≈ 113.8 away and is added.
    ASSERT_TRUE(ZPickColourFilter().Pick(dib, empty, 80.0));
    EXPECT_EQ(Colours(empty), (std::vector<ZColour>{ZRgb(80, 0, 0), ZRgb(0, 0, 81)}));
}

TEST(ZImageFilterPickCol, MatchesTheLiteralSearchOnAPhoto) {
    // Every pixel against every list colour with square roots, as the definition reads.
    auto reference = [](const ZDIB& dib, ZColourItems list, double threshold) {
        for (int y = 0; y < dib.Height(); ++y) {
            for (int x = 0; x < dib.Width(); ++x) {
                const ZColour c = dib.GetColour(x, y);
                // The starting value lies far above the largest RGB distance, sqrt(3) * 255 ≈
                // 441.7. An empty list therefore makes the first pixel count as far for every
                // threshold tested.
                double smallest = 999999.9;
                for (const ZTaggedColour& item : list)
                    smallest = std::min(smallest, std::sqrt(double(ZColourDistance2(c, item.col))));
                // Colours join the list at once, so later pixels are measured against them too.
                if (smallest > threshold) list.push_back({c, 0});
            }
        }
        return list;
    };
    const ZDIB photo = MakePhoto(41, 29, 8);
    // At threshold 0, any colour not already in the list is added. At 500, above the largest
    // possible distance, only an empty list gains a colour: its first pixel.
    for (double threshold : {0.0, 3.0, 10.5, 40.0, 80.0, 500.0}) {
        for (const ZColourItems& start : {ZColourItems{}, List({kBlack, kWhite, ZRgb(128, 64, 200)})}) {
            ZColourItems list = start;
            ASSERT_TRUE(ZPickColourFilter().Pick(photo, list, threshold));
            EXPECT_EQ(Colours(list), Colours(reference(photo, start, threshold)))
                << "threshold " << threshold << " start " << start.size();
        }
    }
}

TEST(ZImageFilterRndDither, StrengthZeroGivesTheSameAsReplaceC) {
    const ZDIB source = MakePhoto(37, 23, 4);
    const ZColourItems list = List({kBlack, kWhite, ZRgb(200, 30, 30), ZRgb(30, 200, 30), ZRgb(30, 30, 200),
                                  Grey(128), ZRgb(250, 250, 0), ZRgb(120, 60, 20)});
    ZDIB dithered, replaced;
    dithered.Create(37, 23, 24);
    replaced.Create(37, 23, 24);
    // With strength 0 no error is passed on, so each pixel is simply its nearest list colour, as
    // ReplaceColours gives.
    ASSERT_TRUE(ZErrorDiffusionFilter().Dither(dithered, source, 0.0, list));
    ASSERT_TRUE(ZReplaceColourFilter().ReplaceColours(replaced, source, list));
    EXPECT_EQ(Pixels(dithered), Pixels(replaced));

    ZDIB strong;
    strong.Create(37, 23, 24);
    ASSERT_TRUE(ZErrorDiffusionFilter().Dither(strong, source, 0.4, list));
    // At strength 0.4, the diffused error changes at least one pixel of this photo.
    EXPECT_NE(Pixels(strong), Pixels(replaced));
}

TEST(ZImageFilterRndDither, DiffusesTheErrorWithTheFourWeights) {
    // All grey 100 with black and white, strength 1, by hand:
    // (0,0) 100 -> black, error 100: right +43.75, below +31.25, below right +6.25.
    // (1,0) 143.75 -> white, error -111.25: below left -20.86, below -34.77.
    // (0,1) 110.39 -> black, error 110.39: right +48.30. (1,1) 119.78 -> black.
    // Strength 0.4: (1,0) gets only 117.5 and stays black; (0,1) 121.31 black; (1,1) collects
    // 100 + 2.5 + 14.69 + 21.23 = 138.42 and turns white.
    struct Case {
        double strength;
        std::vector<ZColour> expected;
    };
    const Case cases[] = {{1.0, {kBlack, kWhite, kBlack, kBlack}}, {0.4, {kBlack, kBlack, kBlack, kWhite}}};
    for (const Case& c : cases) {
        const ZDIB source = MakePicture(2, 2, std::vector<ZColour>(4, Grey(100)));
        ZDIB target;
        target.Create(2, 2, 24);
        ASSERT_TRUE(ZErrorDiffusionFilter().Dither(target, source, c.strength, List({kBlack, kWhite})));
        EXPECT_EQ(Pixels(target), c.expected) << c.strength;
    }
    // Over a large flat grey, dithering mixes black and white in about the grey's proportion.
    const ZDIB flat = MakePicture(64, 64, std::vector<ZColour>(64 * 64, Grey(64)));
    ZDIB mixed;
    mixed.Create(64, 64, 24);
    ASSERT_TRUE(ZErrorDiffusionFilter().Dither(mixed, flat, 1.0, List({kBlack, kWhite})));
    int whites = 0;
    for (ZColour c : Pixels(mixed)) whites += c == kWhite;
    // Grey 64 is 64 / 255 ≈ 0.251 of the way to white, so about 1028 of the 4096 pixels should
    // come out white, within 3 percentage points.
    EXPECT_NEAR(whites / 4096.0, 64.0 / 255.0, 0.03);
}

TEST(ZImageFilterRndDither, RefusesMismatchedSizesAndEmptyLists) {
    const ZDIB source = MakePhoto(4, 3);
    ZDIB otherSize, good;
    otherSize.Create(4, 4, 24);
    good.Create(4, 3, 24);
    ZErrorDiffusionFilter a, b;
    // The 4 x 4 target differs from the 4 x 3 source in height. The second call shows that an
    // empty list alone is enough to refuse.
    EXPECT_FALSE(a.Dither(otherSize, source, 0.4, List({kBlack})));
    EXPECT_FALSE(b.Dither(good, source, 0.4, {}));
    // Each filter object keeps its own error code, which is why two instances are used for the two
    // failures.
    EXPECT_EQ(a.ErrorCode(), ZImageFilter::kErrorBadArgument);
    EXPECT_EQ(b.ErrorCode(), ZImageFilter::kErrorBadArgument);
}

}  // namespace
