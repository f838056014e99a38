/*
 * Tests ZColourDivisionFilter::Divide, which splits the colour space into boxes by halving, level
 * by level, and lists one mean colour per final box. ReferenceDivide redoes the division
 * literally, and the two lists must agree entry for entry, so its rules also fix the list's order.
 * Further cases check the split of a single colour, the list's size and tags, the refusal of bad
 * arguments and the start and end notifications.
 */
#include "imaging/zcolourdivisionfilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "filter_test_support.h"

namespace {

using filtertest::MakePhoto;
using filtertest::MakePicture;
using filtertest::NotifyRecorder;

std::vector<ZColour> Colours(const ZColourItems& list) {
    std::vector<ZColour> out;
    for (const ZTaggedColour& item : list) out.push_back(item.col);
    return out;
}

// The division written out literally: every box scans every pixel, means and variances in
// floating point.
ZColourItems ReferenceDivide(const ZDIB& dib, int levels) {
    struct Rgb {
        int c[3];
    };
    std::vector<Rgb> px;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) {
            const ZColour c = dib.GetRaw(x, y);
            px.push_back({{int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c))}});
        }
    ZColourItems list;
    // Each box is inclusive per component between lo and hi. The lambda finds the count, the sums
    // and the least and greatest value present per component, then either ends as a list entry or
    // splits. The lower child is processed before the upper, so entries come in depth-first order.
    std::function<void(const int*, const int*, int)> process = [&](const int* lo, const int* hi, int depth) {
        long count = 0;
        double sum[3] = {0, 0, 0};
        // These start inverted, so an empty box keeps smallest = hi and largest = lo and hands its
        // children its own bounds swapped. For a box that is itself inverted, the swap gives a
        // real range again, which is how children reach pixels outside their parent.
        int smallest[3] = {hi[0], hi[1], hi[2]}, largest[3] = {lo[0], lo[1], lo[2]};
        auto inside = [&](const Rgb& p) {
            for (int k = 0; k < 3; ++k)
                if (p.c[k] < lo[k] || p.c[k] > hi[k]) return false;
            return true;
        };
        for (const Rgb& p : px) {
            if (!inside(p)) continue;
            ++count;
            for (int k = 0; k < 3; ++k) {
                sum[k] += p.c[k];
                smallest[k] = std::min(smallest[k], p.c[k]);
                largest[k] = std::max(largest[k], p.c[k]);
            }
        }
        double mean[3], var[3] = {0, 0, 0};
        // An empty box's mean is the midpoint by integer division: lo 30 and hi 29 give 29.
        for (int k = 0; k < 3; ++k) mean[k] = count ? sum[k] / count : double((hi[k] + lo[k]) / 2);
        if (count) {
            for (const Rgb& p : px)
                if (inside(p))
                    for (int k = 0; k < 3; ++k) var[k] += (p.c[k] - mean[k]) * (p.c[k] - mean[k]);
            // Population variance, divided by the count.
            for (double& v : var) v /= double(count);
        }
        if (depth >= levels) {
            list.push_back(
                {ZRgb(std::min(int(mean[0]), 255), std::min(int(mean[1]), 255), std::min(int(mean[2]), 255)),
                 0});
            return;
        }
        // Splits the component whose variance is strictly greatest; any tie, including all zero,
        // falls to blue.
        int split = 2;
        if (var[0] > var[1] && var[0] > var[2])
            split = 0;
        else if (var[1] > var[0] && var[1] > var[2])
            split = 1;
        // The lower child takes values up to the truncated mean minus one, and the upper takes
        // values from the truncated mean up. At mean 0 both take 0, so both children hold those
        // pixels.
        const int u = std::min(int(mean[split]), 255), v = std::max(u - 1, 0);
        int lowLo[3], lowHi[3], upLo[3], upHi[3];
        for (int k = 0; k < 3; ++k) {
            lowLo[k] = upLo[k] = smallest[k];
            lowHi[k] = upHi[k] = largest[k];
        }
        lowHi[split] = v;
        upLo[split] = u;
        process(lowLo, lowHi, depth + 1);
        process(upLo, upHi, depth + 1);
    };
    const int lo[3] = {0, 0, 0}, hi[3] = {255, 255, 255};
    process(lo, hi, 0);
    return list;
}

// With the one colour (10, 20, 30) every variance is 0, so blue splits at 30. The lower child's
// blue range 30..29 is empty, and its midpoint mean gives 29; the upper child keeps 30.
TEST(ZImageFilterDivC, SingleColourSplitsBlueIntoTheColourAndOneStepBelow) {
    struct Case {
        ZColour colour;
        std::vector<ZColour> expected;
    };
    const Case cases[] = {
        {ZRgb(10, 20, 30), {ZRgb(10, 20, 29), ZRgb(10, 20, 30)}},
        {ZRgb(200, 100, 1), {ZRgb(200, 100, 0), ZRgb(200, 100, 1)}},
        // Blue 0: both halves hold the picture.
        {ZRgb(10, 20, 0), {ZRgb(10, 20, 0), ZRgb(10, 20, 0)}},
    };
    for (const Case& c : cases) {
        const ZDIB dib = MakePicture(3, 2, std::vector<ZColour>(6, c.colour));
        ZColourItems list{{ZRgb(1, 1, 1), 7}};  // cleared first
        ASSERT_TRUE(ZColourDivisionFilter().Divide(dib, 1, list));
        EXPECT_EQ(Colours(list), c.expected) << std::hex << c.colour;
    }
}

TEST(ZImageFilterDivC, GivesExactlyTwoToTheLevelsColoursWithZeroTags) {
    const ZDIB photo = MakePhoto(40, 30, 11);
    for (int levels = 0; levels <= 7; ++levels) {
        ZColourItems list;
        ASSERT_TRUE(ZColourDivisionFilter().Divide(photo, levels, list));
        // The size is 2^levels even where boxes repeat a colour.
        EXPECT_EQ(list.size(), size_t(1) << levels) << levels;
        for (const ZTaggedColour& item : list) EXPECT_EQ(item.tag, 0u);
    }
}

TEST(ZImageFilterDivC, MatchesTheLiteralDivisionOnPhotosAndFlatPictures) {
    // Flat pictures leave boxes empty, whose children reach back to pixels outside them.
    std::vector<ZDIB> pictures;
    pictures.push_back(MakePhoto(23, 17, 2));
    pictures.push_back(MakePhoto(31, 9, 5));
    pictures.push_back(MakePicture(3, 1, {ZRgb(0, 0, 0), ZRgb(255, 255, 255), ZRgb(0, 0, 255)}));
    pictures.push_back(MakePicture(2, 2, {ZRgb(5, 0, 9), ZRgb(5, 0, 9), ZRgb(7, 1, 0), ZRgb(250, 3, 9)}));
    pictures.push_back(MakePicture(2, 1, {ZRgb(0, 0, 0), ZRgb(0, 0, 0)}));
    pictures.push_back(MakePicture(1, 1, {ZRgb(255, 255, 255)}));
    // Sixty pixels drawn from four colours, so many boxes end empty or repeat a colour.
    filtertest::Lcg rng(9);
    std::vector<ZColour> few;
    const ZColour palette[4] = {ZRgb(0, 0, 0), ZRgb(200, 10, 10), ZRgb(10, 200, 0), ZRgb(255, 255, 0)};
    for (int i = 0; i < 60; ++i) few.push_back(palette[rng.Below(4)]);
    pictures.push_back(MakePicture(12, 5, few));

    for (size_t p = 0; p < pictures.size(); ++p) {
        for (int levels = 0; levels <= 6; ++levels) {
            ZColourItems list;
            ASSERT_TRUE(ZColourDivisionFilter().Divide(pictures[p], levels, list));
            EXPECT_EQ(Colours(list), Colours(ReferenceDivide(pictures[p], levels)))
                << "picture " << p << " L=" << levels;
        }
    }
}

TEST(ZImageFilterDivC, RefusesOtherDepthsAndAbsurdLevelsWithAnEmptyList) {
    ZDIB indexed;
    ASSERT_TRUE(indexed.Create(4, 4, 8));
    const ZDIB photo = MakePhoto(4, 4);
    struct Case {
        const ZDIB* dib;
        int levels;
    };
    // An 8-bit picture, negative levels, and one level past kMaxLevels.
    const Case cases[] = {{&indexed, 1}, {&photo, -1}, {&photo, ZColourDivisionFilter::kMaxLevels + 1}};
    for (const Case& c : cases) {
        NotifyRecorder owner;
        ZColourDivisionFilter divc(&owner);
        ZColourItems list{{ZRgb(1, 2, 3), 0}};
        EXPECT_FALSE(divc.Divide(*c.dib, c.levels, list));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(divc.ErrorCode(), ZImageFilter::kErrorBadArgument);
        EXPECT_TRUE(owner.events.empty());  // refused before the start notification
    }
}

TEST(ZImageFilterDivC, NotifiesStartAndEndOnlyAndResetClearsTheModeSwitches) {
    NotifyRecorder owner;
    ZColourDivisionFilter divc(&owner);
    ZColourItems list;
    ASSERT_TRUE(divc.Divide(MakePhoto(30, 30), 3, list, 3));
    EXPECT_EQ(owner.events, (std::vector<std::string>{"N21006:201", "P", "N21006:202", "P"}));
    EXPECT_TRUE(divc.ModeSwitch1());
    EXPECT_TRUE(divc.ModeSwitch2());
    // Reset clears both switches that the four-argument Divide left set.
    divc.Reset();
    EXPECT_FALSE(divc.ModeSwitch1());
    EXPECT_FALSE(divc.ModeSwitch2());
}

}  // namespace
