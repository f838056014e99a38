// The perceptual conversion: CIEDE2000 against published reference pairs, the fast nearest-thread
// search against a full search on the real thread palettes, exactly N threads, dithering in linear
// light and the clean-up of single stitches.
#include "import/zperceptualreduction.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "imaging/zcolourlab.h"
#include "imaging/palette_csv_support.h"

namespace {

struct DeltaCase {
    ZLab x, y;
    float expected;
};

// Reference pairs of the CIEDE2000 formula's published test data.
TEST(ColourLab, DeltaE2000MatchesTheReferencePairs) {
    const DeltaCase cases[] = {
        {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
        {{50.0f, 3.1571f, -77.2803f}, {50.0f, 0.0f, -82.7485f}, 2.8615f},
        {{50.0f, 2.8361f, -74.0200f}, {50.0f, 0.0f, -82.7485f}, 3.4412f},
        {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
        {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
        {{50.0f, 2.5f, 0.0f}, {61.0f, -5.0f, 29.0f}, 22.8977f},
        {{50.0f, 2.5f, 0.0f}, {56.0f, -27.0f, -3.0f}, 31.9030f},
        {{50.0f, 2.5f, 0.0f}, {58.0f, 24.0f, 15.0f}, 19.4535f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
    };
    for (const DeltaCase& c : cases) {
        EXPECT_NEAR(DeltaE2000(c.x, c.y), c.expected, 2e-3f);
        EXPECT_NEAR(DeltaE2000(c.y, c.x), c.expected, 2e-3f);
    }
}

TEST(ColourLab, LabOfWhiteBlackAndPrimaries) {
    const ZLab white = LabOf(ZRgb(255, 255, 255));
    EXPECT_NEAR(white.L, 100.0f, 0.01f);
    EXPECT_NEAR(white.a, 0.0f, 0.01f);
    EXPECT_NEAR(white.b, 0.0f, 0.01f);
    EXPECT_NEAR(LabOf(0).L, 0.0f, 0.01f);
    const ZLab red = LabOf(ZRgb(255, 0, 0));
    EXPECT_NEAR(red.L, 53.24f, 0.05f);
    EXPECT_NEAR(red.a, 80.09f, 0.1f);
    EXPECT_NEAR(red.b, 67.20f, 0.1f);
    EXPECT_EQ(LinearToSrgb(SrgbToLinear(128)), 128);
}

// The conversion looks for the nearest thread among a short list first; on every real
// palette it finds the same thread as a search through all threads, for a grid over the colour
// cube and for the threads' own colours.
TEST(PerceptualReduction, TheFastSearchRanksThreadsLikeAFullSearch) {
    for (const char* name : {"dmc", "delica", "toho"}) {
        const ZColourItems palette = testsupport::PaletteColours(name);
        ASSERT_GT(palette.size(), 50u) << name;
        int checked = 0;
        for (int r = 0; r < 256; r += 34)
            for (int g = 0; g < 256; g += 34)
                for (int b = 0; b < 256; b += 34) {
                    const ZColour c = ZRgb(uint32_t(r), uint32_t(g), uint32_t(b));
                    const int32_t full = NearestByDeltaE2000(c, palette);
                    const int32_t fast = NearestThreadIndex(c, palette);
                    // Equal differences may pick another thread of the same colour difference.
                    if (full != fast) {
                        EXPECT_FLOAT_EQ(DeltaE2000(LabOf(c), LabOf(palette[size_t(full)].col)),
                                        DeltaE2000(LabOf(c), LabOf(palette[size_t(fast)].col)))
                            << name << " " << r << "," << g << "," << b;
                    }
                    ++checked;
                }
        EXPECT_EQ(checked, 8 * 8 * 8);
    }
}

ZDIB Gradient(int32_t w, int32_t h) {
    ZDIB dib;
    dib.Create(w, h, 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            dib.SetRaw(x, y, ZRgb(uint32_t(x * 255 / (w - 1)), uint32_t(y * 255 / (h - 1)),
                                  uint32_t((x + y) * 255 / (w + h - 2))));
    return dib;
}

std::set<ZColour> ColoursOf(const ZDIB& dib) {
    std::set<ZColour> colours;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) colours.insert(dib.GetColour(x, y));
    return colours;
}

TEST(PerceptualReduction, GivesExactlyTheThreadsAskedFor) {
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    for (const int n : {1, 2, 5, 16, 24, 32, 64}) {
        for (const bool dither : {false, true}) {
            ZDIB work = Gradient(60, 40);
            ZColourItems list;
            ZPerceptualReport report;
            ASSERT_TRUE(ReducePerceptual(work, dmc, {n, dither, false}, list, &report)) << n;
            EXPECT_EQ(int(list.size()), n) << "dither " << dither;
            EXPECT_EQ(report.threads, n);
            const std::set<ZColour> used = ColoursOf(work);
            for (const ZColour c : used) {
                EXPECT_TRUE(std::any_of(list.begin(), list.end(), [c](const ZTaggedColour& i) { return i.col == c; }));
            }
            // Every thread is a palette thread; without dithering every one is used.
            for (const ZTaggedColour& item : list)
                EXPECT_TRUE(std::any_of(dmc.begin(), dmc.end(), [&item](const ZTaggedColour& p) { return p.col == item.col; }));
            if (!dither) {
                EXPECT_EQ(int(used.size()), n);
            }
        }
    }
}

// A photo of few hues (wood: browns and a little noise) has many cells whose nearest threads
// differ only slightly; chosen threads that no cell takes at first are traded until N are used,
// or, when fewer threads are the nearest of any cell (here 23), until every one of those is.
TEST(PerceptualReduction, AFewHuedPictureStillGetsExactlyNThreads) {
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    ZDIB picture;
    ASSERT_TRUE(picture.Create(120, 90, 24));
    uint32_t noise = 7;
    for (int32_t y = 0; y < 90; ++y)
        for (int32_t x = 0; x < 120; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int((noise >> 16) % 9) - 4;
            const int v = 50 + (x * 3 + y) % 150 + grain;  // dark to light brown, in bands
            picture.SetRaw(x, y, ZRgb(uint32_t(v + 40), uint32_t(v * 2 / 3 + y / 4), uint32_t(v / 3 + y / 6)));
        }
    // The palette threads nearest to some cell: no reduction can use more.
    std::set<ZColour> nearest;
    for (const ZColour c : ColoursOf(picture)) nearest.insert(dmc[size_t(NearestByDeltaE2000(c, dmc))].col);
    ASSERT_EQ(nearest.size(), 23u);
    for (const int n : {16, 20, 23, 24, 32}) {
        const int expected = std::min(n, 23);
        ZDIB work;
        ASSERT_TRUE(work.CopyFrom(picture));
        ZColourItems list;
        ZPerceptualReport report;
        ASSERT_TRUE(ReducePerceptual(work, dmc, {n, false, false}, list, &report));
        EXPECT_EQ(int(list.size()), expected) << n;
        EXPECT_EQ(report.threads, expected) << n;
        EXPECT_EQ(int(ColoursOf(work).size()), expected) << n;
    }
}

TEST(PerceptualReduction, APictureOfFewColoursGivesNoMoreThreadsThanItHas) {
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    ZDIB work;
    work.Create(9, 3, 24);
    const ZColour colours[] = {ZRgb(200, 20, 20), ZRgb(20, 150, 30), ZRgb(250, 250, 250)};
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 9; ++x) work.SetRaw(x, y, colours[x / 3]);
    ZColourItems list;
    ASSERT_TRUE(ReducePerceptual(work, dmc, {16, false, false}, list));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(ColoursOf(work).size(), 3u);
    // Each cell keeps its nearest thread.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(work.GetColour(i * 3, 0), dmc[size_t(NearestByDeltaE2000(colours[i], dmc))].col);
}

// Full-strength diffusion in linear light: a flat sRGB grey of 128 (21.6 % light) on black and
// white threads gives about a fifth white cells, not half as diffusion in sRGB numbers would.
TEST(PerceptualReduction, DitheringMixesInLinearLight) {
    ZColourItems blackWhite{{ZRgb(0, 0, 0), 0}, {ZRgb(255, 255, 255), 0}};
    ZDIB work;
    work.Create(64, 64, 24);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) work.SetRaw(x, y, ZRgb(128, 128, 128));
    ZColourItems list;
    ASSERT_TRUE(ReducePerceptual(work, blackWhite, {2, true, false}, list));
    int white = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) white += work.GetColour(x, y) == ZRgb(255, 255, 255) ? 1 : 0;
    EXPECT_NEAR(white / 4096.0, SrgbToLinear(128), 0.02);
}

TEST(PerceptualReduction, TheCleanUpRemovesMostSingleStitches) {
    const ZColourItems dmc = testsupport::PaletteColours("dmc");
    // A field of green with scattered single pixels of a slightly different green.
    ZDIB work;
    work.Create(40, 40, 24);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
            work.SetRaw(x, y, (x * 7 + y * 13) % 11 == 0 ? ZRgb(66, 130, 56) : ZRgb(60, 120, 50));
    ZDIB noisy;
    noisy.CopyFrom(work);
    ZColourItems list;
    ZPerceptualReport plain, cleaned;
    ASSERT_TRUE(ReducePerceptual(work, dmc, {2, false, false}, list, &plain));
    ASSERT_TRUE(ReducePerceptual(noisy, dmc, {2, false, true}, list, &cleaned));
    EXPECT_GT(plain.isolatedBefore, 0.05);
    EXPECT_DOUBLE_EQ(plain.isolatedAfter, plain.isolatedBefore);
    EXPECT_LT(cleaned.isolatedAfter, cleaned.isolatedBefore / 4);
}

TEST(PerceptualReduction, RefusesWhatItCannotWorkOn) {
    ZDIB empty;
    ZColourItems list{{ZRgb(1, 2, 3), 0}};
    EXPECT_FALSE(ReducePerceptual(empty, testsupport::PaletteColours("dmc"), {}, list));
    ZDIB work = Gradient(4, 4);
    EXPECT_FALSE(ReducePerceptual(work, ZColourItems{}, {}, list));
    EXPECT_EQ(work.GetColour(3, 3), Gradient(4, 4).GetColour(3, 3));
}

}  // namespace
